// A setting changed in the options survives a reload: the page keeps the
// settings folder in the browser's storage (IndexedDB), and the game that
// starts on the next page load plays with them.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import {
  EVENT_BACK, PAD, freshFolder, openBrowser, pagePicture, pictureDifference, readScreenshot, replayText, runNative,
  waitForEnd,
} from './support.mjs';

// From the logo to the title's menu, down to "Options", Right twice on
// "Brightness" (0 to 16), then Escape, which leaves the menu and saves.
const OPTIONS = replayText(600, [
  { at: 30, pad0: PAD.START }, { at: 110, pad0: PAD.START }, { at: 190, pad0: PAD.START },
  { at: 270, pad0: PAD.START }, { at: 350, pad0: PAD.DOWN }, { at: 390, pad0: PAD.START },
  { at: 450, pad0: PAD.RIGHT }, { at: 480, pad0: PAD.RIGHT }, { at: 520, events: EVENT_BACK },
]);
// A run after the reload: the logo, whose colours the brightness changes.
const LATER_FRAMES = '400';
let folder, browser;

before(async () => {
  folder = freshFolder('settings');
  fs.writeFileSync(path.join(folder, 'options.txt'), OPTIONS);
  // Natively: the same changes saved, then the run that follows with them and without them.
  runNative(folder, ['--replay', 'options.txt', '--save-dir', 'changed']);
  runNative(folder, ['--frames', LATER_FRAMES, '--screenshot', 'changed.png', '--save-dir', 'changed']);
  runNative(folder, ['--frames', LATER_FRAMES, '--screenshot', 'default.png', '--save-dir', 'default']);
  browser = await openBrowser({ 'options.txt': OPTIONS });
});

after(async () => {
  await browser?.closeAll();
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

test('a setting changed in the options is in force after a reload', { timeout: 120000 }, async () => {
  const changed = readScreenshot(path.join(folder, 'changed.png'));
  const unchanged = readScreenshot(path.join(folder, 'default.png'));
  assert.notEqual(pictureDifference(changed, unchanged), '', 'the brightness shows in the picture');

  const first = await browser.newPage();
  await first.goto(`${browser.url}?replay=options.txt&headless`);
  assert.equal(await waitForEnd(first), 'ended', browser.log.join('\n'));
  assert.ok((await first.evaluate(() => window.vyk.stats().stores)) >= 1, 'the save was stored');
  await first.close();

  // A new page of the same site, in the same browser: the storage is all that carries over.
  const second = await browser.newPage();
  await second.goto(`${browser.url}?headless&frames=${LATER_FRAMES}`);
  assert.equal(await waitForEnd(second), 'ended', browser.log.join('\n'));
  assert.equal(pictureDifference(await pagePicture(second), changed), '');
  await second.close();
});
