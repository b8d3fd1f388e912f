// What the browser tests share: the builds they use, a server for the page
// on the loopback, headless chromium with a fresh profile, native runs of
// the game, replay files, and the pictures on both sides.
//
// Every wait is bounded; the server and the browser end with the test file
// (closeAll), and the profile folder is removed.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { startServer } from '../../scripts/web_server.mjs';
import { decodePng } from './png.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const WEB_BUILD = process.env.VYK_WEB_BUILD_DIR || path.join(ROOT, 'build-web');
export const NATIVE_BUILD = process.env.VYK_BUILD_DIR || path.join(ROOT, 'build');
const CHROMIUM = process.env.VYK_CHROMIUM || '/usr/bin/chromium';
const CHROMIUM_FLAGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];
export const PAGE_TIMEOUT_MS = 60000;   // loading the page, or a run to its end
const NATIVE_TIMEOUT_MS = 60000;

// Pad bits (the replay format's) and the back key's event bit.
export const PAD = {
  L2: 1 << 0, R2: 1 << 1, L1: 1 << 2, R1: 1 << 3, TRIANGLE: 1 << 4, CIRCLE: 1 << 5, CROSS: 1 << 6, SQUARE: 1 << 7,
  SELECT: 1 << 8, L3: 1 << 9, R3: 1 << 10, START: 1 << 11, UP: 1 << 12, RIGHT: 1 << 13, DOWN: 1 << 14, LEFT: 1 << 15,
};
export const EVENT_BACK = 1;

// A folder of the test's own under the system's temporary folder.
export function freshFolder(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `vyk-web-${name}-`));
}

// A replay file's text: frames lines, with the presses given as
// {at, pad0, pad1, events} held for two frames each, and the headless
// clock's timer readings (262.5 counts a frame).
export function replayText(frames, presses) {
  const lines = ['vyk-replay 1', '# pad0 pad1 events timer'];
  for (let i = 0; i < frames; i++) {
    let pad0 = 0, pad1 = 0, events = 0;
    for (const p of presses) {
      if (i >= p.at && i < p.at + 2) {
        pad0 |= p.pad0 ?? 0;
        pad1 |= p.pad1 ?? 0;
        events |= p.events ?? 0;
      }
    }
    const hex = (v) => v.toString(16).padStart(4, '0');
    lines.push(`${hex(pad0)} ${hex(pad1)} ${events} ${(((i + 1) * 525) >> 1) & 0xffff}`);
  }
  return lines.join('\n') + '\n';
}

// Runs the native game headless in folder with args; returns its output.
// Throws with the output when it fails or outlives its time.
export function runNative(folder, args) {
  const vyk = path.join(NATIVE_BUILD, 'vyk');
  const result = spawnSync(vyk, ['-pak', path.join(NATIVE_BUILD, 'vyk.pak'), '--headless', ...args],
    { cwd: folder, encoding: 'utf8', timeout: NATIVE_TIMEOUT_MS });
  if (result.status !== 0) {
    throw new Error(`${vyk} ${args.join(' ')} ended with ${result.status ?? result.signal}:\n${result.stdout}${result.stderr}`);
  }
  return result.stdout;
}

// The native screenshot at file as {width, height, rgb}.
export function readScreenshot(file) {
  return decodePng(fs.readFileSync(file));
}

// Starts the page's server (with extra files by name) and the browser.
// Returns {url, browser, newPage(), closeAll()}.
export async function openBrowser(extra = {}) {
  for (const file of ['index.html', 'page.js', 'vyk.js', 'vyk.wasm', 'vyk.data']) {
    if (!fs.existsSync(path.join(WEB_BUILD, file))) throw new Error(`${WEB_BUILD}/${file} is missing: build it with scripts/web`);
  }
  const site = await startServer({ root: WEB_BUILD, extra });
  const profile = freshFolder('profile');
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: CHROMIUM, headless: false, args: [...CHROMIUM_FLAGS, `--user-data-dir=${profile}`],
      timeout: PAGE_TIMEOUT_MS, protocolTimeout: PAGE_TIMEOUT_MS,
    });
  } catch (error) {
    await site.close();
    fs.rmSync(profile, { recursive: true, force: true });
    throw error;
  }
  const log = [];
  return {
    url: site.url,
    browser,
    log,
    async newPage() {
      const page = await browser.newPage();
      page.setDefaultTimeout(PAGE_TIMEOUT_MS);
      page.on('console', (message) => log.push(message.text()));
      page.on('pageerror', (error) => log.push(`page error: ${error.message}`));
      await page.setViewport({ width: 800, height: 640 });
      return page;
    },
    async closeAll() {
      await browser.close().catch(() => {});
      await site.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Waits until the page's game has ended (or failed); returns the state.
export async function waitForEnd(page) {
  await page.waitForFunction(() => ['ended', 'failed'].includes(window.vyk?.state()),
    { timeout: PAGE_TIMEOUT_MS, polling: 100 });
  return page.evaluate(() => window.vyk.state());
}

// The page's last picture as {width, height, rgb}.
export async function pagePicture(page) {
  const picture = await page.evaluate(() => {
    const p = window.vyk.picture();
    if (!p) return null;
    let text = '';
    for (let i = 0; i < p.rgba.length; i += 8192) text += String.fromCharCode.apply(null, p.rgba.subarray(i, i + 8192));
    return { width: p.width, height: p.height, rgba: btoa(text) };
  });
  if (!picture) throw new Error('the page has no picture');
  const rgba = Buffer.from(picture.rgba, 'base64');
  const rgb = Buffer.alloc(picture.width * picture.height * 3);
  for (let i = 0; i < picture.width * picture.height; i++) rgba.copy(rgb, i * 3, i * 4, i * 4 + 3);
  return { width: picture.width, height: picture.height, rgb };
}

// How two pictures differ: '' when they are the same, pixel for pixel.
export function pictureDifference(actual, expected) {
  if (actual.width !== expected.width || actual.height !== expected.height) {
    return `size ${actual.width}x${actual.height}, expected ${expected.width}x${expected.height}`;
  }
  let count = 0, first = -1;
  for (let i = 0; i < actual.width * actual.height; i++) {
    if (actual.rgb.compare(expected.rgb, i * 3, i * 3 + 3, i * 3, i * 3 + 3) !== 0) {
      if (first < 0) first = i;
      count++;
    }
  }
  if (!count) return '';
  const x = first % actual.width, y = Math.floor(first / actual.width);
  return `${count} pixels differ, the first at ${x},${y}`;
}
