// The browser build's figures, measured in Debian's headless chromium on
// this machine (node bench/web_page.mjs, after scripts/web --test has built
// the page and installed puppeteer-core):
//   - the page's size: vyk.wasm + vyk.js gzip'd (the pack, vyk.data, apart);
//   - the time from opening the page to its first picture;
//   - a busy level played live (the ship, both players by the autoplay
//     fighter): display frames a second and the share of a frame the game uses;
//   - the same level's frames run flat out with the headless clock, against
//     the native headless build in the same run (ms a frame, and the ratio).
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { NATIVE_BUILD, WEB_BUILD, freshFolder, openBrowser, waitForEnd } from '../tests/web/support.mjs';

const LEVEL = 'data/levels/ship.txt';
const LIVE_SECONDS = 20;
const FLAT_OUT_FRAMES = [600, 3000];
const PAGE_LOADS = 5;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

function sizes() {
  const gz = (file) => zlib.gzipSync(fs.readFileSync(path.join(WEB_BUILD, file)), { level: 9 }).length;
  const raw = (file) => fs.statSync(path.join(WEB_BUILD, file)).size;
  console.log(`page: vyk.wasm ${kib(raw('vyk.wasm'))} (${kib(gz('vyk.wasm'))} gzip'd), vyk.js ${kib(raw('vyk.js'))} ` +
    `(${kib(gz('vyk.js'))} gzip'd): ${kib(gz('vyk.wasm') + gz('vyk.js'))} gzip'd together; ` +
    `index.html + page.js ${kib(gz('index.html') + gz('page.js'))} gzip'd; the pack vyk.data ${kib(raw('vyk.data'))} ` +
    `(${kib(gz('vyk.data'))} gzip'd)`);
}

async function firstPicture(browser) {
  const times = [];
  for (let i = 0; i < PAGE_LOADS; i++) {
    const page = await browser.newPage();
    await page.goto(browser.url);
    await page.waitForFunction(() => (window.vyk.stats()?.draws ?? 0) > 0, { polling: 10 });
    times.push(await page.evaluate(() => window.vyk.stats().firstDrawMs));
    await page.close();
  }
  console.log(`first picture: ${median(times).toFixed(0)} ms after the page opened (median of ${PAGE_LOADS}: ` +
    `${times.map((t) => t.toFixed(0)).join(', ')} ms)`);
}

async function liveLevel(browser) {
  const page = await browser.newPage();
  await page.goto(`${browser.url}?level=${LEVEL}&autoplay=2`);
  await page.waitForFunction(() => (window.vyk.stats()?.frames ?? 0) > 60, { polling: 100 });
  const before = await page.evaluate(() => window.vyk.stats());
  await sleep(LIVE_SECONDS * 1000);
  const after = await page.evaluate(() => window.vyk.stats());
  await page.close();
  const frames = after.frames - before.frames;
  const perSecond = frames / ((after.lastWakeMs - before.lastWakeMs) / 1000);
  const busy = (after.busyMs - before.busyMs) / frames;
  console.log(`busy level live (${LEVEL}, two autoplay fighters, ${LIVE_SECONDS} s): ${perSecond.toFixed(1)} frames a ` +
    `second, the game ${busy.toFixed(2)} ms a frame: ${(100 * busy * perSecond / 1000).toFixed(1)}% of a frame`);
}

// The time a run of frames takes, less that of a shorter run: the frames'
// own cost, without the start-up either side pays once.
async function flatOut(browser) {
  const folder = freshFolder('bench');
  const { spawnSync } = await import('node:child_process');
  const native = (frames) => {
    const start = process.hrtime.bigint();
    const run = spawnSync(path.join(NATIVE_BUILD, 'vyk'), ['-pak', path.join(NATIVE_BUILD, 'vyk.pak'), '--headless',
      '--level', LEVEL, '--autoplay', '2', '--frames', String(frames), '--save-dir', folder], { cwd: folder, timeout: 120000 });
    if (run.status !== 0) throw new Error(`the native run ended with ${run.status}`);
    return Number(process.hrtime.bigint() - start) / 1e6;
  };
  const inPage = async (frames) => {
    const page = await browser.newPage();
    await page.goto(`${browser.url}?level=${LEVEL}&autoplay=2&headless&frames=${frames}`);
    await waitForEnd(page);
    const stats = await page.evaluate(() => window.vyk.stats());
    await page.close();
    return stats.endMs - stats.firstDrawMs;
  };
  try {
    const [short, long] = FLAT_OUT_FRAMES;
    const nativeMs = median([0, 1, 2].map(() => native(long) - native(short))) / (long - short);
    const pageRuns = [];
    for (let i = 0; i < 3; i++) pageRuns.push((await inPage(long)) - (await inPage(short)));
    const pageMs = median(pageRuns) / (long - short);
    console.log(`flat out, frames ${short}..${long} of ${LEVEL} with the headless clock (median of 3): the page ` +
      `${pageMs.toFixed(3)} ms a frame, native ${nativeMs.toFixed(3)} ms a frame: ratio ${(pageMs / nativeMs).toFixed(2)}`);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

sizes();
const browser = await openBrowser();
try {
  await firstPicture(browser);
  await liveLevel(browser);
  await flatOut(browser);
} finally {
  await browser.closeAll();
}
