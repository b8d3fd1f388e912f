// The page's side of the browser backend (declared in web_page.h): the
// canvas, the waits for the display, WebAudio and the settings storage.
// Linked into vyk.js with --js-library; the functions named in web.cmake's
// ASYNCIFY_IMPORTS suspend the program until the browser calls back.

var VykLibrary = {
  $VYK: {
    context: null,       // the canvas's 2D context
    image: null,         // an ImageData the size of the picture
    placed: '',          // size and TV offsets the page last placed the canvas for
    audio: null,         // the AudioContext, made on the first key press or click
    soundEnd: 0,         // the output time at which the queued sound ends
    channel: null,       // a MessageChannel: one turn of the event loop
    channelWake: null,
    // draws: pictures drawn; firstDrawMs, endMs: page times (ms since it opened) of the first picture
    // and of the game's end; frames, busyMs: display frames waited for, and the time the game took in
    // them; firstWakeMs, lastWakeMs: the first and last display frame; stores: saves stored;
    // soundSeconds: the sound queued to the output so far.
    stats: {draws: 0, firstDrawMs: -1, endMs: -1, frames: 0, busyMs: 0, firstWakeMs: -1, lastWakeMs: -1, wakeMs: -1,
            stores: 0, soundSeconds: 0},
  },

  vyk_web_open__deps: ['$VYK'],
  vyk_web_open: function(soundWanted) {
    Module['vykStats'] = function() { return Object.assign({}, VYK.stats); };
    var AudioContextClass = window['AudioContext'] || window['webkitAudioContext'];
    if (!AudioContextClass) return 0;
    if (soundWanted && !VYK.audioListening) {
      // Browsers start sound only from a player's action on the page.
      var start = function() {
        if (!VYK.audio) {
          try {
            VYK.audio = new AudioContextClass({sampleRate: 48000, latencyHint: 'interactive'});
          } catch (e) {
            try { VYK.audio = new AudioContextClass(); } catch (e2) { return; }
          }
          VYK.soundEnd = 0;
        }
        if (VYK.audio.state === 'suspended') VYK.audio.resume();
      };
      window.addEventListener('keydown', start, true);
      window.addEventListener('pointerdown', start, true);
      VYK.audioListening = true;
    }
    return 1;
  },

  vyk_web_draw__deps: ['$VYK'],
  vyk_web_draw: function(rgba, width, height, tvX, tvY) {
    var canvas = Module['canvas'];
    if (!canvas) return;
    if (canvas.width !== width || canvas.height !== height || !VYK.context) {
      canvas.width = width;
      canvas.height = height;
      VYK.context = canvas.getContext('2d', {alpha: false});
      VYK.image = VYK.context.createImageData(width, height);
    }
    VYK.image.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
    VYK.context.putImageData(VYK.image, 0, 0);
    var placed = width + 'x' + height + '@' + tvX + ',' + tvY;
    if (placed !== VYK.placed) {
      VYK.placed = placed;
      if (Module['vykPlace']) Module['vykPlace'](width, height, tvX, tvY);
    }
    if (VYK.stats.draws++ === 0) VYK.stats.firstDrawMs = performance.now();
  },

  vyk_web_wait_frame__deps: ['$VYK'],
  vyk_web_wait_frame: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      var stats = VYK.stats;
      // The time the game took since the display last let it run.
      if (stats.wakeMs >= 0) {
        stats.busyMs += performance.now() - stats.wakeMs;
        stats.frames++;
      }
      requestAnimationFrame(function() {
        stats.wakeMs = performance.now();
        if (stats.firstWakeMs < 0) stats.firstWakeMs = stats.wakeMs;
        stats.lastWakeMs = stats.wakeMs;
        wakeUp();
      });
    });
  },

  vyk_web_yield__deps: ['$VYK'],
  vyk_web_yield: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      if (!VYK.channel) {
        VYK.channel = new MessageChannel();
        VYK.channel.port1.onmessage = function() {
          var wake = VYK.channelWake;
          VYK.channelWake = null;
          if (wake) wake();
        };
      }
      VYK.channelWake = wakeUp;
      VYK.channel.port2.postMessage(0);
    });
  },

  vyk_web_sound_lead__deps: ['$VYK'],
  vyk_web_sound_lead: function() {
    var audio = VYK.audio;
    if (!audio || audio.state !== 'running') return -1;
    return Math.max(0, VYK.soundEnd - audio.currentTime);
  },

  vyk_web_sound_queue__deps: ['$VYK'],
  vyk_web_sound_queue: function(left, right, frames) {
    var audio = VYK.audio;
    if (!audio || frames <= 0) return;
    var buffer = audio.createBuffer(2, frames, 48000);
    var l = buffer.getChannelData(0), r = buffer.getChannelData(1);
    var li = left >> 1, ri = right >> 1;
    for (var i = 0; i < frames; i++) {
      l[i] = HEAP16[li + i] / 32768;
      r[i] = HEAP16[ri + i] / 32768;
    }
    var source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    // After what is queued; after a gap, a moment from now.
    var at = Math.max(VYK.soundEnd, audio.currentTime + 0.02);
    source.start(at);
    VYK.soundEnd = at + frames / 48000;
    VYK.stats.soundSeconds += frames / 48000;
  },

  vyk_web_storage_sync__deps: ['$VYK', '$FS'],
  vyk_web_storage_sync: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      FS.syncfs(false, function(error) {
        VYK.stats.stores++;
        wakeUp(error ? -1 : 0);
      });
    });
  },

  vyk_web_closed__deps: ['$VYK'],
  vyk_web_closed: function() {
    VYK.stats.endMs = performance.now();
    if (Module['vykClosed']) Module['vykClosed']();
  },
};

mergeInto(LibraryManager.library, VykLibrary);
