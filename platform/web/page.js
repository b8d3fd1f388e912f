// The page around the game: starts vyk.js with a command line made from the
// page's address, keeps the settings folder in the browser's storage, places
// the picture, and lets scripts read what the game shows (window.vyk).
//
// The address can ask for what the command line asks for:
//   ?level=data/levels/street.txt&hero=NAME&players=2&autoplay[=2]
//   ?frames=N          end after N frames
//   ?replay=FILE       play FILE, a replay file beside the page, with the headless clock
//   ?headless          the headless clock, no sound, no waiting for the display
'use strict';

(function () {
  var SAVE_DIR = '/vyk';         // the settings folder, kept in IndexedDB
  var REPLAY_DIR = '/replays';
  var GAME_WIDTH = 320, GAME_HEIGHT = 240;
  // A replay is named by its file name alone: no folder, no other site.
  var REPLAY_NAME = /^[A-Za-z0-9][A-Za-z0-9._-]{0,99}$/;
  var VALUE_OPTIONS = [['level', '--level'], ['hero', '--hero'], ['players', '--players'], ['frames', '--frames']];
  var CONTROLS = 'Player 1: arrows, Z X C, Enter \u2014 Player 2: I J K L, U O P, Space \u2014 Escape backs out';

  var stage = document.getElementById('stage');
  var canvas = document.getElementById('screen');
  var status = document.getElementById('status');
  var fullscreenButton = document.getElementById('fullscreen');
  var params = new URLSearchParams(window.location.search);
  var state = 'loading';         // then 'running', and 'ended' or 'failed'
  var lastProblem = '';
  var tv = {x: 0, y: 0};
  var game = null;

  function show(text, problem) {
    status.textContent = text;
    status.className = problem ? 'problem' : '';
  }

  function fail(text) {
    state = 'failed';
    show(text, true);
  }

  // The command line: each value is one argument, checked by the game as
  // it checks its own command line.
  function gameArguments(replayName) {
    var args = ['-pak', '/vyk.pak', '--save-dir', SAVE_DIR];
    VALUE_OPTIONS.forEach(function (option) {
      if (params.has(option[0])) args.push(option[1], params.get(option[0]));
    });
    if (params.has('autoplay')) {
      args.push('--autoplay');
      if (params.get('autoplay')) args.push(params.get('autoplay'));
    }
    if (params.has('headless')) args.push('--headless');
    if (replayName) args.push('--replay', REPLAY_DIR + '/' + replayName);
    return args;
  }

  // The settings folder on the browser's storage, filled before the game starts.
  function mountStorage(module) {
    var FS = module.FS;
    FS.mkdir(SAVE_DIR);
    try {
      FS.mount(FS.filesystems.IDBFS, {}, SAVE_DIR);
    } catch (e) {
      console.warn('No storage for the settings: ' + e);
      return;
    }
    module.addRunDependency('vyk-storage');
    FS.syncfs(true, function (error) {
      if (error) console.warn('The browser keeps no settings here; they last until the page is left.');
      module.removeRunDependency('vyk-storage');
    });
  }

  // The replay file, fetched from beside the page before the game starts.
  function fetchReplay(module, name) {
    module.addRunDependency('vyk-replay');
    fetch(name, {cache: 'no-store'}).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    }).then(function (data) {
      module.FS.mkdir(REPLAY_DIR);
      module.FS.writeFile(REPLAY_DIR + '/' + name, new Uint8Array(data));
      module.removeRunDependency('vyk-replay');
    }).catch(function (error) {
      fail('Unable to fetch the replay \'' + name + '\' (' + error.message + ')');
    });
  }

  // The 4:3 picture as large as the stage allows, by whole steps of the
  // game's 320x240 pixels where it fits, centred and moved by the TV offsets.
  function layout() {
    var box = stage.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    var scale = Math.floor(Math.min(box.width * ratio / GAME_WIDTH, box.height * ratio / GAME_HEIGHT));
    var w, h;
    if (scale >= 1) {
      w = GAME_WIDTH * scale / ratio;
      h = GAME_HEIGHT * scale / ratio;
    } else if (box.width * 3 <= box.height * 4) {
      w = box.width;
      h = box.width * 3 / 4;
    } else {
      h = box.height;
      w = box.height * 4 / 3;
    }
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    canvas.style.left = ((box.width - w) / 2 + tv.x * w / GAME_WIDTH) + 'px';
    canvas.style.top = ((box.height - h) / 2 + tv.y * w / GAME_WIDTH) + 'px';
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(function () {});
  }

  fullscreenButton.addEventListener('click', function () {
    toggleFullscreen();
    fullscreenButton.blur();  // Space is player 2's start, not this button's
  });
  window.addEventListener('keydown', function (event) {
    if (event.key === 'Enter' && event.altKey) {
      event.preventDefault();
      if (!event.repeat) toggleFullscreen();
    }
  }, true);
  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);
  layout();

  // What scripts (the browser tests, a person at the console) read.
  window.vyk = {
    state: function () { return state; },
    // The last picture: {width, height, rgba} (RGBA bytes, R first), or null.
    picture: function () {
      if (!game || !game._web_picture_rgba) return null;
      var at = game._web_picture_rgba();
      if (!at) return null;
      var width = game._web_picture_width(), height = game._web_picture_height();
      return {width: width, height: height, rgba: game.HEAPU8.slice(at, at + width * height * 4)};
    },
    // The pads latched at the last frame: [pad 1's mask, pad 2's mask].
    pads: function () {
      if (!game || !game._web_latched_pads) return [0, 0];
      var both = game._web_latched_pads() >>> 0;
      return [both & 0xFFFF, both >>> 16];
    },
    // Frames waited for, time the game used, first picture and saves stored.
    stats: function () { return game && game.vykStats ? game.vykStats() : null; },
  };

  var replayName = params.get('replay');
  if (replayName !== null && !REPLAY_NAME.test(replayName)) {
    fail('The replay must be named by a file name beside the page, not \'' + replayName + '\'');
    return;
  }

  var config = {
    canvas: canvas,
    arguments: gameArguments(replayName),
    preRun: [function (module) {
      mountStorage(module);
      if (replayName) fetchReplay(module, replayName);
    }],
    print: function (text) { console.log(text); },
    printErr: function (text) {
      console.error(text);
      lastProblem = text;
    },
    onRuntimeInitialized: function () {
      state = 'running';
      show(CONTROLS, false);
    },
    onAbort: function (what) { fail('The game stopped: ' + what); },
    vykPlace: function (width, height, tvX, tvY) {
      tv.x = tvX;
      tv.y = tvY;
      layout();
    },
    vykClosed: function () {
      if (state === 'failed') return;
      state = 'ended';
      if (lastProblem) show(lastProblem, true);
      else show('The game has ended. Reload the page to play again.', false);
    },
  };
  game = config;
  if (typeof window.createVyk !== 'function') {
    fail('vyk.js did not load');
    return;
  }
  window.createVyk(config);
})();
