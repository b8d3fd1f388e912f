#!/usr/bin/python3
"""Writes the project's own fixture files, made by other encoders, to tests/fixtures/.

Pictures come from Pillow's GIF, PCX and BMP writers, sounds from Python's `wave` module
(the few WAV shapes it cannot write are its output patched or built byte by byte), and the
music file and the pack are built byte by byte here. Beside each picture go NAME.idx (its
palette indices, width x height, rows top to bottom) and NAME.pal (the palette entries the
file gives, 3 bytes each), and beside the music file its decoded samples (.pcm): all of
them computed from the data handed to the encoders, never by reading the files back with
the engine. Each file is then checked against what it must mean (Pillow reads the pictures
back; a small GIF walker checks frame placement and the code table; `wave` reads the
sounds back) so a writer that quietly changed the data stops the script.

Usage: scripts/make_fixtures.py [OUT_DIR]      (default: tests/fixtures beside scripts/)
Needs Pillow (Debian: python3-pil). The tests do not: the files are committed. Seeds are
fixed, so a re-run with the same Pillow writes the same bytes; tests/fixtures/README.md
says what each file exercises.
"""

import io
import os
import random
import struct
import sys
import wave

try:
    from PIL import Image
except ImportError:
    sys.exit("make_fixtures.py: Pillow is missing (apt-get install python3-pil, then run with /usr/bin/python3)")

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures")


def write(rel, data):
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    print(f"{rel}: {len(data)} bytes")


def check(condition, what):
    if not condition:
        sys.exit(f"make_fixtures.py: {what}")


def colour(k):
    """The k-th of 256 distinct RGB colours (k in 0..255)."""
    return bytes(((k * 37 + 11) % 256, (k * 91 + 50) % 256, (k * 53 + 200) % 256))


check(len({colour(k) for k in range(256)}) == 256, "the colour list repeats itself")


# ---------------------------------------------------------------- pictures

def paletted(width, height, indices, palette):
    im = Image.new("P", (width, height))
    im.putdata(list(indices))
    im.putpalette(bytes(palette))
    return im


def encode(im, fmt, **options):
    out = io.BytesIO()
    im.save(out, fmt, **options)
    return out.getvalue()


def read_back(data, width, height, indices, palette):
    """Pillow's own reader must see the indices and palette that were handed to its writer."""
    im = Image.open(io.BytesIO(data))
    check(im.size == (width, height), f"read back as {im.size}, not {width}x{height}")
    check(im.mode == "P", f"read back in mode {im.mode}")
    check(bytes(im.getdata()) == bytes(indices), "indices read back differ")
    got = bytes(im.getpalette())[: len(palette)]
    check(got == bytes(palette), "palette read back differs")


def gif_walk(data):
    """Global table and, per image: left, top, width, height, interlaced, local table, code size, LZW bytes."""
    check(data[:3] == b"GIF", "no GIF signature")
    flags = data[10]
    p = 13
    global_table = b""
    if flags & 0x80:
        n = 3 * (2 << (flags & 7))
        global_table = data[p : p + n]
        p += n
    images = []
    while p < len(data):
        kind = data[p]
        p += 1
        if kind == 0x21:
            p += 1
            while data[p]:
                p += 1 + data[p]
            p += 1
        elif kind == 0x2C:
            left, top, w, h, f = struct.unpack_from("<HHHHB", data, p)
            p += 9
            local = b""
            if f & 0x80:
                n = 3 * (2 << (f & 7))
                local = data[p : p + n]
                p += n
            size = data[p]
            p += 1
            lzw = bytearray()
            while data[p]:
                lzw += data[p + 1 : p + 1 + data[p]]
                p += 1 + data[p]
            p += 1
            images.append(dict(left=left, top=top, width=w, height=h, interlaced=bool(f & 0x40),
                               local=local, code_size=size, lzw=bytes(lzw)))
        else:
            break
    return global_table, images


def lzw_expand(code_size, lzw):
    """Pixels of one image and how far its code table got: (pixels, codes read, table full, clears)."""
    clear, end = 1 << code_size, (1 << code_size) + 1
    table = [bytes([i]) for i in range(clear)] + [b"", b""]
    width, pos, old, out = code_size + 1, 0, None, bytearray()
    codes = clears = 0
    full = False
    while pos + width <= 8 * len(lzw):
        code = int.from_bytes(lzw, "little") >> pos & ((1 << width) - 1)  # small files only
        pos += width
        codes += 1
        if code == end:
            break
        if code == clear:
            table = table[: clear + 2]
            width, old = code_size + 1, None
            clears += 1
            continue
        if code < len(table):
            entry = table[code]
            if old is not None and len(table) < 4096:
                table.append(table[old] + entry[:1])
        else:
            check(code == len(table) and old is not None, "LZW code past the table")
            entry = table[old] + table[old][:1]
            table.append(entry)
        out += entry
        full = full or len(table) == 4096
        if len(table) == 1 << width and width < 12:
            width += 1
        old = code
    return bytes(out), codes, full, clears


def interlaced_rows(height):
    return [y for start, step in ((0, 8), (4, 8), (2, 4), (1, 2)) for y in range(start, height, step)]


def gif_composite(data, width, height):
    """Every image painted over the last, and each colour table laid over the palette in turn."""
    global_table, images = gif_walk(data)
    palette = bytearray(global_table)
    canvas = bytearray(width * height)
    for im in images:
        if im["local"]:
            palette[: len(im["local"])] = im["local"]
        pixels, _, _, _ = lzw_expand(im["code_size"], im["lzw"])
        check(len(pixels) >= im["width"] * im["height"], "an image ends early")
        rows = interlaced_rows(im["height"]) if im["interlaced"] else range(im["height"])
        for r, y in enumerate(rows):
            row = pixels[r * im["width"] : (r + 1) * im["width"]]
            at = (im["top"] + y) * width + im["left"]
            canvas[at : at + im["width"]] = row
    return bytes(canvas), bytes(palette), images


def picture(name, data, width, height, indices, palette):
    write("images/" + name, data)
    write("images/" + name + ".idx", bytes(indices))
    write("images/" + name + ".pal", bytes(palette))


def gif_single(name, width, height, indices, palette, interlace, want_table):
    data = encode(paletted(width, height, indices, palette), "GIF", optimize=False, interlace=interlace)
    read_back(data, width, height, indices, palette)
    canvas, table, images = gif_composite(data, width, height)
    check(len(images) == 1 and images[0]["interlaced"] == interlace, f"{name}: interlacing not as asked")
    check(canvas == bytes(indices), f"{name}: LZW data do not give the indices")
    check(table == bytes(palette) and len(table) == 3 * want_table, f"{name}: colour table not as asked")
    picture(name, data, width, height, indices, palette)
    return images[0]


def make_gifs():
    rnd = random.Random(15)
    full = b"".join(colour(k) for k in range(256))

    # Interlaced, 256 colours; 37 rows, so the last pass is not full. Each row differs,
    # so a row landing in the wrong place shows.
    w, h = 60, 37
    idx = [(y * 7 + x // 3 + (x * y) % 5) % 256 for y in range(h) for x in range(w)]
    gif_single("interlaced_60x37.gif", w, h, idx, full, True, 256)

    # Not interlaced, width 253: a screen keeps 252 columns.
    w, h = 253, 19
    idx = [(x + 3 * y) % 256 if (x * 7 + y) % 11 else rnd.randrange(256) for y in range(h) for x in range(w)]
    gif_single("plain_253x19.gif", w, h, idx, full, False, 256)

    # A 16-entry global table: entries 16..255 of a palette stay as they were.
    w, h = 37, 29
    idx = [(x // 2 + y * 3) % 16 for y in range(h) for x in range(w)]
    pal16 = b"".join(colour(200 + k) for k in range(16))
    gif_single("pal16_37x29.gif", w, h, idx, pal16, True, 16)

    # Noise: so few repeats that the 4,096-entry code table fills before the end.
    w, h = 72, 72
    idx = [rnd.randrange(256) for _ in range(w * h)]
    noise_pal = bytes(rnd.randrange(256) for _ in range(768))
    image = gif_single("noise_72x72.gif", w, h, idx, noise_pal, False, 256)
    _, codes, table_full, clears = lzw_expand(image["code_size"], image["lzw"])
    check(table_full, "noise GIF: the code table never filled")
    print(f"  noise: {codes} codes, table filled, {clears} clear codes")

    make_frames3()


def rect_contains(r, x, y):
    left, top, w, h = r
    return left <= x < left + w and top <= y < top + h


def make_frames3():
    """Three images: a full first one with a 64-entry global table, then a 40x30 one at
    (7, 5) with a 128-entry local table, then a 34x12 one at (40, 28) reaching the
    right edge with a 64-entry local table, overlapping the second.

    Pillow writes only the rectangle where a frame's colours differ from the frame before,
    so each frame is handed over whole: outside its rectangle it shows the colours of the
    frame before (through its own table), inside every pixel changes colour."""
    w, h = 74, 50
    r2, r3 = (7, 5, 40, 30), (40, 28, 34, 12)
    base = [colour(k) for k in range(64)]  # every table holds these colours only

    pal1 = b"".join(base)
    idx1 = [(x // 2 + y * 5 + (x * y) % 7) % 64 for y in range(h) for x in range(w)]
    rgb1 = [base[i] for i in idx1]

    # Table 2: the 64 colours twice, in two orders, so indices up to 127 mean something.
    order2 = [(k * 5 + 3) % 64 for k in range(64)] + [(k * 27 + 1) % 64 for k in range(64)]
    pal2 = b"".join(base[c] for c in order2)
    where2 = {}
    for i, c in enumerate(order2):
        where2.setdefault(c, i)
    idx2 = []
    for y in range(h):
        for x in range(w):
            before = rgb1[y * w + x]
            if rect_contains(r2, x, y):
                i = (x * 3 + y * 11) % 128
                if pal2[3 * i : 3 * i + 3] == before:
                    i = (i + 1) % 128
                idx2.append(i)
            else:
                idx2.append(where2[base.index(before)])
    rgb2 = [pal2[3 * i : 3 * i + 3] for i in idx2]

    order3 = [(k * 13 + 7) % 64 for k in range(64)]
    pal3 = b"".join(base[c] for c in order3)
    idx3 = []
    for y in range(h):
        for x in range(w):
            before = rgb2[y * w + x]
            if rect_contains(r3, x, y):
                i = (x + y * 9) % 64
                if pal3[3 * i : 3 * i + 3] == before:
                    i = (i + 1) % 64
                idx3.append(i)
            else:
                idx3.append(order3.index(base.index(before)))

    frames = [paletted(w, h, idx1, pal1), paletted(w, h, idx2, pal2), paletted(w, h, idx3, pal3)]
    out = io.BytesIO()
    frames[0].save(out, "GIF", save_all=True, append_images=frames[1:], optimize=False,
                   interlace=False, duration=[100, 250, 40], loop=0)
    data = out.getvalue()

    # What a reader that paints each image over the last must get.
    want = list(idx1)
    for r, idx in ((r2, idx2), (r3, idx3)):
        for y in range(h):
            for x in range(w):
                if rect_contains(r, x, y):
                    want[y * w + x] = idx[y * w + x]
    want_pal = bytearray(pal2)
    want_pal[: len(pal3)] = pal3

    canvas, table, images = gif_composite(data, w, h)
    placed = [(i["left"], i["top"], i["width"], i["height"], len(i["local"]) // 3, i["interlaced"]) for i in images]
    check(placed == [(0, 0, w, h, 0, False), r2 + (128, False), r3 + (64, False)], f"frames3: images are {placed}")
    check(canvas == bytes(want), "frames3: painting the images does not give the expected indices")
    check(table == bytes(want_pal), "frames3: colour tables not as expected")
    picture("frames3_74x50.gif", data, w, h, want, want_pal)


def pcx_runs(data):
    """(longest run, whether a value of 192 or above was written as a run of one) in PCX data."""
    p, longest, escaped = 128, 0, False
    end = len(data) - 769
    while p < end:
        b = data[p]
        if b > 0xC0:
            longest = max(longest, b - 0xC0)
            escaped = escaped or (b == 0xC1 and data[p + 1] >= 0xC0)
            p += 2
        else:
            p += 1
    return longest, escaped


def make_pcx():
    rnd = random.Random(7)
    pal = bytes(rnd.randrange(256) for _ in range(768))

    # Odd width: lines of 124 bytes in the file, 123 pixels each.
    w, h = 123, 21
    idx = [(x * 5 + y * 13) % 256 if (x + y) % 9 else 0xC0 + (x % 64) for y in range(h) for x in range(w)]
    data = encode(paletted(w, h, idx, pal), "PCX")
    read_back(data, w, h, idx, pal)
    check(struct.unpack_from("<H", data, 66)[0] == 124, "odd PCX: bytes per line is not 124")
    picture("odd_123x21.pcx", data, w, h, idx, pal)

    # Long runs of values above 192 and below, and lone values of 192 and above.
    w, h = 200, 40
    idx = []
    for y in range(h):
        row = []
        while len(row) < w:
            value = rnd.choice([0, 1, 63, 191, 192, 193, 200, 254, 255])
            row += [value] * rnd.choice([1, 1, 2, 63, 64, 100, 150])
        idx += row[:w]
    data = encode(paletted(w, h, idx, pal), "PCX")
    read_back(data, w, h, idx, pal)
    longest, escaped = pcx_runs(data)
    check(longest == 63 and escaped, f"runs PCX: longest run {longest}, lone high value {escaped}")
    picture("runs_200x40.pcx", data, w, h, idx, pal)


def make_bmp():
    rnd = random.Random(3)
    for w, h in ((127, 9), (2, 5)):
        pal = bytes(rnd.randrange(256) for _ in range(768))
        idx = [rnd.randrange(256) for _ in range(w * h)]
        data = encode(paletted(w, h, idx, pal), "BMP")
        read_back(data, w, h, idx, pal)
        offset, bits, colours = struct.unpack_from("<I", data, 10)[0], struct.unpack_from("<H", data, 28)[0], \
            struct.unpack_from("<I", data, 46)[0]
        check(bits == 8 and offset == 54 + 1024 and colours in (0, 256), f"BMP {w}x{h}: header not as expected")
        check(len(data) == offset + ((w + 3) & ~3) * h, f"BMP {w}x{h}: rows are not padded to 4 bytes")
        picture(f"w{w}_h{h}.bmp", data, w, h, idx, pal)


# ---------------------------------------------------------------- sounds

def wav_bytes(channels, bits, rate, frames):
    out = io.BytesIO()
    with wave.open(out, "wb") as f:
        f.setnchannels(channels)
        f.setsampwidth(bits // 8)
        f.setframerate(rate)
        f.writeframes(frames)
    return out.getvalue()


def s16(values):
    return struct.pack(f"<{len(values)}h", *values)


def wave16(count, seed):
    rnd = random.Random(seed)
    v = [int(20000 * ((i * 37 % 200) / 100 - 1)) + rnd.randrange(-500, 500) for i in range(count)]
    v[1], v[2] = -32768, 32767
    return v


def chunks(data):
    """(id, body offset, size) of each chunk after the RIFF header."""
    p, out = 12, []
    while p + 8 <= len(data):
        cid, size = data[p : p + 4], struct.unpack_from("<I", data, p + 4)[0]
        out.append((cid, p + 8, size))
        p += 8 + size
    return out


def riff(body_chunks):
    body = b"WAVE" + b"".join(cid + struct.pack("<I", len(b)) + b for cid, b in body_chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def loads(name, data, bits, rate, samples):
    with wave.open(io.BytesIO(data)) as f:
        check((f.getnchannels(), f.getsampwidth() * 8, f.getframerate(), f.getnframes()) == (1, bits, rate, len(samples) // (bits // 8)),
              f"{name}: read back with other facts")
        check(f.readframes(f.getnframes()) == samples, f"{name}: samples read back differ")
    check(data.endswith(samples), f"{name}: the data chunk does not end the file")
    write("sounds/" + name, data)


def make_wavs():
    # 8-bit, 11025 Hz, 1000 samples, reaching 0 and 255.
    s8 = bytes((128 + int(127.5 * ((i * 13 % 256) / 128 - 1))) & 0xFF for i in range(1000))
    s8 = b"\x00\xff" + s8[2:]
    loads("s8_11025.wav", wav_bytes(1, 8, 11025, s8), 8, 11025, s8)

    # 16-bit, 22050 Hz, 777 samples, reaching both ends.
    v = s16(wave16(777, 1))
    loads("s16_22050.wav", wav_bytes(1, 16, 22050, v), 16, 22050, v)

    # An 18-byte "fmt " chunk (size of extra format bytes: 0) and a LIST chunk before the data.
    v = s16(wave16(500, 2))
    plain = wav_bytes(1, 16, 22050, v)
    (_, fmt_at, fmt_size), (_, data_at, data_size) = chunks(plain)
    listing = b"INFO" + b"ISFT" + struct.pack("<I", 14) + b"make_fixtures\0"
    data = riff([(b"fmt ", plain[fmt_at : fmt_at + fmt_size] + b"\0\0"), (b"LIST", listing),
                 (b"data", plain[data_at : data_at + data_size])])
    check([c[0] for c in chunks(data)] == [b"fmt ", b"LIST", b"data"] and chunks(data)[0][2] == 18, "fmt18_list.wav: chunks not as meant")
    loads("fmt18_list.wav", data, 16, 22050, v)

    # A LIST chunk before "fmt ": chunks before the format are skipped. 8-bit, 22050 Hz, 300 samples.
    s8b = bytes((i * 7) & 0xFF for i in range(300))
    plain = wav_bytes(1, 8, 22050, s8b)
    (_, fmt_at, fmt_size), (_, data_at, data_size) = chunks(plain)
    data = riff([(b"LIST", listing), (b"fmt ", plain[fmt_at : fmt_at + fmt_size]), (b"data", plain[data_at : data_at + data_size])])
    loads("list_first.wav", data, 8, 22050, s8b)

    # Must fail: two channels.
    v = wave16(800, 3)
    write("sounds/stereo.wav", wav_bytes(2, 16, 22050, s16(v)))

    # Must fail: format tag 17 (4-bit ADPCM), with its extra format bytes and a "fact" chunk.
    fmt = struct.pack("<HHIIHHHH", 17, 1, 22050, 22050 * 256 // 505, 256, 4, 2, 505)
    data = riff([(b"fmt ", fmt), (b"fact", struct.pack("<I", 505)), (b"data", bytes(random.Random(4).randrange(256) for _ in range(256)))])
    write("sounds/ima_adpcm.wav", data)

    # Must fail: the data chunk says 100,000 bytes; the file holds 600.
    data = bytearray(wav_bytes(1, 16, 22050, s16(wave16(300, 5))))
    (_, data_at, _), = [c for c in chunks(bytes(data)) if c[0] == b"data"]
    struct.pack_into("<I", data, data_at - 4, 100000)
    write("sounds/short_data.wav", bytes(data))


# ---------------------------------------------------------------- music

STEPS = [7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80, 88, 97,
         107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598, 658, 724, 796,
         876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871,
         5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623,
         27086, 29794, 32767]
INDEX_STEP = [-1, -1, -1, -1, 2, 4, 6, 8]


def adpcm_decode(codes_bytes):
    """4-bit codes, high nibble first, from predictor 0 and step index 0."""
    predictor, index, out = 0, 0, []
    for byte in codes_bytes:
        for code in (byte >> 4, byte & 15):
            step = STEPS[index]
            index = min(88, max(0, index + INDEX_STEP[code & 7]))
            diff = step >> 3
            if code & 4:
                diff += step
            if code & 2:
                diff += step >> 1
            if code & 1:
                diff += step >> 2
            predictor += -diff if code & 8 else diff
            predictor = min(32767, max(-32768, predictor))
            out.append(predictor)
    return out


def make_music():
    rnd = random.Random(42)
    codes = bytes(rnd.randrange(256) for _ in range(2000))
    # The longest artist a header holds: 63 bytes and the zero.
    artist = (b"The fixture makers, with a name as long as a header holds" + b"." * 63)[:63]
    header = b"VYK music\0" + b"junk!!" + artist.ljust(64, b"\0") + b"Noise".ljust(64, b"\0")
    header += struct.pack("<IIII", 0x10000, 22050, 1, 176)
    data = header + b"\xAB" * 16 + codes  # 16 bytes between the header and the data offset
    check(len(header) == 160 and len(data) == 176 + 2000, "music header not 160 bytes")
    samples = adpcm_decode(codes)
    check(min(samples) == -32768 and max(samples) == 32767, "music: the predictor is not clipped at both ends")
    try:  # a second decoder, where this Python still has one
        import warnings
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", DeprecationWarning)
            import audioop
        check(audioop.adpcm2lin(codes, 2, None)[0] == s16(samples), "music: decoders disagree")
        print("  music: the standard library's decoder agrees")
    except ImportError:
        pass
    write("music/noise.vyk", data)
    write("music/noise.vyk.pcm", s16(samples))


# ---------------------------------------------------------------- pack

def make_pack():
    """A pack laid out unusually but legally; the test lists its entries."""
    rnd = random.Random(99)
    out = bytearray(b"junk before the first file, never read\n")
    def content(n):
        return bytes(rnd.randrange(256) for _ in range(n))
    ab_at = len(out)
    out += content(300)              # data/levels/ab; data/sprites/shared is its first 100 bytes
    a_at = len(out)
    out += b"short"                  # data/levels/a
    zero_at = len(out)               # DATA\Music\Zero.vyk: no bytes
    big_at = len(out)
    out += content(3700)             # data/bgs/big: crosses a 2,048-byte sector boundary
    last_at = len(out)
    out += b"last file"              # data/last
    out += b"\xEE" * (6100 - len(out))  # unused, so that the directory crosses a sector
    entries = [
        (b"data/levels/ab", ab_at, 300, b"\0"),
        (b"data/levels/a", a_at, 5, b"\0padding"),     # longer than its name needs
        (b"DATA\\Music\\Zero.vyk", zero_at, 0, b"\0"),
        (b"data/sprites/shared", ab_at, 100, b"\0"),   # shares bytes with data/levels/ab
        (b"data/bgs/big", big_at, 3700, b"\0"),
        (b"data/last", last_at, 9, b""),                # no zero: the reader supplies it
    ]
    directory = len(out)
    for name, at, size, tail in entries:
        out += struct.pack("<III", 12 + len(name) + len(tail), at, size) + name + tail
    out += struct.pack("<I", directory)
    check(directory // 2048 != (len(out) - 5) // 2048, "pack: the directory does not cross a sector")
    write("packs/sectors.pak", bytes(out))
    for name, at, size, _ in entries:
        print(f"  {name.decode()}: offset {at}, {size} bytes")


if __name__ == "__main__":
    make_gifs()
    make_pcx()
    make_bmp()
    make_wavs()
    make_music()
    make_pack()
