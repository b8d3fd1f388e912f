// A replay played in the page gives the native headless run's final picture,
// pixel for pixel: a level with a fight in it, recorded natively by the
// autoplay fighter; and a replay the page cannot play says why.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import {
  freshFolder, openBrowser, pagePicture, pictureDifference, readScreenshot, runNative, waitForEnd,
} from './support.mjs';

const LEVEL = 'data/levels/street.txt';
const FRAMES = 1500;
let folder, replay, native, browser;

before(async () => {
  folder = freshFolder('replay');
  runNative(folder, ['--level', LEVEL, '--autoplay', '--record', 'street.txt', '--frames', String(FRAMES),
    '--save-dir', 'save']);
  runNative(folder, ['--level', LEVEL, '--replay', 'street.txt', '--screenshot', 'native.png', '--save-dir', 'save']);
  replay = fs.readFileSync(path.join(folder, 'street.txt'));
  native = readScreenshot(path.join(folder, 'native.png'));
  browser = await openBrowser({
    'street.txt': replay,
    'broken.txt': 'vyk-replay 1\n0000 0000 0 262\nnot a frame\n',
  });
});

after(async () => {
  await browser?.closeAll();
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

test('a level replayed in the page ends on the native picture', { timeout: 120000 }, async () => {
  const page = await browser.newPage();
  await page.goto(`${browser.url}?level=${LEVEL}&replay=street.txt&headless`);
  assert.equal(await waitForEnd(page), 'ended', browser.log.join('\n'));
  const picture = await pagePicture(page);
  assert.equal(pictureDifference(picture, native), '');
  // The run was the level's, not a still title: its enemies came.
  assert.ok(browser.log.some((line) => line.startsWith("View ") && line.includes("spawn")),
    'the level spawned its enemies');
  await page.close();
});

test('a broken replay stops the game with the file and the line', { timeout: 60000 }, async () => {
  const page = await browser.newPage();
  await page.goto(`${browser.url}?replay=broken.txt&headless`);
  assert.equal(await waitForEnd(page), 'ended');
  const status = await page.$eval('#status', (e) => e.textContent);
  assert.match(status, /replay file '\/replays\/broken\.txt' line 3/);
  await page.close();
});

test('a replay named by anything but a file beside the page is refused', { timeout: 60000 }, async () => {
  const page = await browser.newPage();
  for (const name of ['../vyk.js', 'http://127.0.0.1:1/r.txt', '/etc/passwd', '']) {
    await page.goto(`${browser.url}?replay=${encodeURIComponent(name)}`);
    assert.equal(await waitForEnd(page), 'failed', name);
    const status = await page.$eval('#status', (e) => e.textContent);
    assert.match(status, /file name beside the page/, name);
  }
  await page.close();
});
