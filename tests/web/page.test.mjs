// The page loads and shows the game's title as the native build does, and
// the keyboard and game pads of the page reach the game's pads.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import {
  PAD, freshFolder, openBrowser, pagePicture, pictureDifference, readScreenshot, replayText, runNative, waitForEnd,
} from './support.mjs';

// Start skips the logo, then the intro; at frame 300 the title shows "PRESS START".
const TITLE = replayText(300, [{ at: 30, pad0: PAD.START }, { at: 110, pad0: PAD.START }, { at: 190, pad0: PAD.START }]);
const LATCH_TIMEOUT_MS = 5000;
let folder, browser;

before(async () => {
  folder = freshFolder('page');
  fs.writeFileSync(path.join(folder, 'title.txt'), TITLE);
  runNative(folder, ['--replay', 'title.txt', '--screenshot', 'title.png', '--save-dir', 'save']);
  browser = await openBrowser({ 'title.txt': TITLE });
});

after(async () => {
  await browser?.closeAll();
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

test('the page loads and shows the title as the native build does', { timeout: 120000 }, async () => {
  const page = await browser.newPage();
  await page.goto(`${browser.url}?replay=title.txt&headless`);
  assert.equal(await page.title(), 'Vyk');
  assert.equal(await waitForEnd(page), 'ended', browser.log.join('\n'));
  const picture = await pagePicture(page);
  assert.equal(pictureDifference(picture, readScreenshot(path.join(folder, 'title.png'))), '');
  // The canvas shows it at a whole-number scale of the game's 320x240.
  const shown = await page.$eval('#screen', (c) => [c.width, c.height, c.clientWidth, c.clientHeight]);
  assert.deepEqual(shown.slice(0, 2), [320, 240]);
  assert.equal(shown[2] % 320, 0);
  assert.equal(shown[3] * 320, shown[2] * 240);
  await page.close();
});

// Waits until the pads latched at a frame are [pad0, pad1].
async function waitForPads(page, expected, what) {
  await page.waitForFunction((want) => {
    const pads = window.vyk.pads();
    return pads[0] === want[0] && pads[1] === want[1];
  }, { timeout: LATCH_TIMEOUT_MS, polling: 'raf' }, expected).catch(async () => {
    const pads = await page.evaluate(() => window.vyk.pads());
    assert.fail(`${what}: pads ${pads.map((p) => p.toString(16))}, expected ${expected.map((p) => p.toString(16))}`);
  });
}

// Each bound key, as the window binds it: [key, modifier, port, bit].
const KEYS = [
  ['ArrowUp', null, 0, PAD.UP], ['ArrowDown', null, 0, PAD.DOWN], ['ArrowLeft', null, 0, PAD.LEFT],
  ['ArrowRight', null, 0, PAD.RIGHT], ['KeyZ', null, 0, PAD.SQUARE], ['KeyX', null, 0, PAD.CROSS],
  ['KeyC', null, 0, PAD.TRIANGLE], ['KeyV', null, 0, PAD.CIRCLE], ['KeyA', null, 0, PAD.L1], ['KeyS', null, 0, PAD.R1],
  ['KeyQ', null, 0, PAD.L2], ['KeyW', null, 0, PAD.R2], ['Enter', null, 0, PAD.START], ['Tab', null, 0, PAD.SELECT],
  ['KeyI', null, 1, PAD.UP], ['KeyK', null, 1, PAD.DOWN], ['KeyJ', null, 1, PAD.LEFT], ['KeyL', null, 1, PAD.RIGHT],
  ['KeyU', null, 1, PAD.SQUARE], ['KeyO', null, 1, PAD.CROSS], ['KeyP', null, 1, PAD.TRIANGLE],
  ['Semicolon', null, 1, PAD.CIRCLE], ['KeyY', null, 1, PAD.L1], ['KeyH', null, 1, PAD.R1],
  ['Digit7', null, 1, PAD.L2], ['Digit8', null, 1, PAD.R2], ['Space', null, 1, PAD.START],
  ['Backspace', null, 1, PAD.SELECT],
  // With Shift: a capital letter, a sign on the digit row, a colon.
  ['KeyZ', 'Shift', 0, PAD.SQUARE], ['Digit7', 'Shift', 1, PAD.L2], ['Semicolon', 'Shift', 1, PAD.CIRCLE],
  // Alt+Enter is the page's fullscreen key and presses nothing; other keys press nothing.
  ['Enter', 'Alt', 0, 0], ['KeyB', null, 0, 0], ['Digit1', null, 0, 0], ['F5', 'Shift', 0, 0],
];

test('each bound key reaches its pad while held, and only it', { timeout: 120000 }, async () => {
  const page = await browser.newPage();
  await page.goto(browser.url);
  await page.waitForFunction(() => (window.vyk.stats()?.frames ?? 0) > 5, { polling: 100 });
  for (const [key, modifier, port, bit] of KEYS) {
    const what = `${modifier ? modifier + '+' : ''}${key}`;
    if (modifier) await page.keyboard.down(modifier);
    await page.keyboard.down(key);
    const held = port === 0 ? [bit, 0] : [0, bit];
    await waitForPads(page, held, `${what} held`);
    if (bit) {
      // Held over more frames it stays pressed.
      const frames = await page.evaluate(() => window.vyk.stats().frames);
      await page.waitForFunction((f) => window.vyk.stats().frames >= f + 3, { polling: 'raf' }, frames);
      await waitForPads(page, held, `${what} still held`);
    }
    await page.keyboard.up(key);
    if (modifier) await page.keyboard.up(modifier);
    await waitForPads(page, [0, 0], `${what} let go`);
  }
  assert.equal(await page.evaluate(() => window.vyk.state()), 'running');
  await page.close();
});

test('sound starts with the first key press', { timeout: 60000 }, async () => {
  const page = await browser.newPage();
  await page.goto(browser.url);
  await page.waitForFunction(() => (window.vyk.stats()?.frames ?? 0) > 30, { polling: 100 });
  assert.equal(await page.evaluate(() => window.vyk.stats().soundSeconds), 0, 'no sound before the player acts');
  await page.keyboard.press('KeyB');
  await page.waitForFunction(() => window.vyk.stats().soundSeconds > 0.1, { polling: 100 });
  await page.close();
});

test('a tap between two frames still counts for a frame', { timeout: 60000 }, async () => {
  const page = await browser.newPage();
  await page.goto(browser.url);
  await page.waitForFunction(() => (window.vyk.stats()?.frames ?? 0) > 5, { polling: 100 });
  // Down and up in one turn of the page's events, with no frame between them.
  await page.evaluate(() => {
    window.vykSeen = [];
    const watch = () => {
      window.vykSeen.push(window.vyk.pads()[1]);
      if (window.vykSeen.length < 10) requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
    for (const type of ['keydown', 'keyup']) window.dispatchEvent(new KeyboardEvent(type, { key: 'u', code: 'KeyU' }));
  });
  await page.waitForFunction(() => window.vykSeen.length >= 10, { polling: 50 });
  const seen = await page.evaluate(() => window.vykSeen);
  assert.equal(seen.filter((pad) => pad === PAD.SQUARE).length, 1, `player 2's pad over the frames: ${seen}`);
  await page.close();
});

test('game pads take the free ports in turn and reach their pads', { timeout: 60000 }, async () => {
  const page = await browser.newPage();
  // Game pads the test holds in its hand: navigator.getGamepads() gives them.
  await page.evaluateOnNewDocument(() => {
    const pad = (index, id) => ({
      id, index, connected: true, mapping: 'standard', timestamp: 0,
      axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })),
    });
    window.testPads = [pad(0, 'First pad'), pad(1, 'Second pad'), pad(2, 'Third pad')];
    Object.defineProperty(Navigator.prototype, 'getGamepads', { configurable: true, value: () => window.testPads.slice() });
    window.pressPad = (index, button, value = 1) => {
      window.testPads[index].buttons[button] = { pressed: value > 0.5, value };
    };
  });
  await page.goto(browser.url);
  await page.waitForFunction(() => (window.vyk.stats()?.frames ?? 0) > 5, { polling: 100 });
  // [what the hands do, the pads expected]: standard buttons 0 A, 2 X, 6 the left trigger, 9 Start,
  // 12 the d-pad's up; the left stick's axes 0 and 1.
  const steps = [
    ['pressPad(0, 0)', [PAD.CROSS, 0]],
    ['pressPad(0, 0, 0); pressPad(1, 2)', [0, PAD.SQUARE]],
    ['pressPad(1, 2, 0); pressPad(0, 6, 0.3)', [0, 0]],
    ['pressPad(0, 6, 0.9); pressPad(1, 9); pressPad(1, 12)', [PAD.L2, PAD.START | PAD.UP]],
    ['pressPad(0, 6, 0); pressPad(1, 9, 0); pressPad(1, 12, 0); testPads[0].axes[0] = -0.9; testPads[1].axes[1] = 0.2',
      [PAD.LEFT, 0]],
    // The first pad unplugged: the third, waiting, takes its port.
    ['testPads[0] = null; pressPad(2, 3)', [PAD.TRIANGLE, 0]],
  ];
  for (const [hands, expected] of steps) {
    await page.evaluate(hands);
    await waitForPads(page, expected, hands);
  }
  assert.ok(browser.log.includes('Controller "First pad" on port 1'), browser.log.join('\n'));
  assert.ok(browser.log.includes('Controller "Third pad" on port 1'));
  await page.close();
});
