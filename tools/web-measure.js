// Load-time and driving figures of the browser build in headless Chromium (run it under
// `taskset -c CORES` to pin the browser; tools/web-test installs puppeteer-core first):
//   node tools/web-measure.js SITE_DIR [--visits N] [--drive SECONDS] [--port PORT]
// Each run starts a fresh browser profile: the first visit is cold (no cache, no service worker),
// later ones load from the service worker. Prints, per visit, the milliseconds from navigation to
// the first drawn frame and to the menu; with --drive, walks to level 1 by taps, holds Gas and
// prints the frame rate over that many seconds with the car's positions (it must stay on the road
// for the figure to mean driving). --port uses a server already running there instead of its own.
// --full-size draws at the page's full resolution throughout (no lower drawing scale while
// frames come slowly). --passes times each drawing pass while driving (the GL finished after each: a slower frame, so
// its frame rate is not the game's) and prints the milliseconds a frame of each.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('../apps/skyway-web/tests/node_modules/puppeteer-core');
const { serve } = require('./web-serve.js');

const arg = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitFor(page, fn, a, seconds, what) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const value = await page.evaluate(fn, a).catch(() => undefined);
    if (value) return value;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}
const call = (page, name, args = []) =>
  page.evaluate((n, a) => Module.ccall(n, 'string', a.map(() => 'string'), a), name, args);
const scene = (page, index) =>
  waitFor(page, (i) => Module.ccall('skyway_scene', 'number', [], []) === i && performance.now(),
    index, 60, `scene ${index}`);

async function tap(page, op, a = '', seconds = 20) {
  const at = await waitFor(page, (x) => Module.ccall('skyway_button', 'string',
    ['string', 'string'], x), [op, a], seconds, op);
  const [x, y] = at.split(' ').map(Number);
  await page.touchscreen.tap(x, y);
  await sleep(300);
}

async function drive(page, seconds) {
  // The welcome panel shows once per store.
  await tap(page, 'MainManager.Btn_Continue', '', 3).catch(() => {});
  await tap(page, 'MainManager.ShowModesPanel', 'true');
  await sleep(2500);
  await tap(page, 'MainManager.ShowLevelsPanel', '0');
  await tap(page, 'GettingLevelNumber.Btn_OnClickToGetCurrentLevel', '1');
  await scene(page, 3);
  const gas = (await waitFor(page, (r) => Module.ccall('skyway_centre', 'string', ['string'], [r]),
    'TouchDriveControls.gas', 30, 'Gas')).split(' ').map(Number);
  await sleep(3500);  // the opening shot and count-down
  const cdp = await page.createCDPSession();
  await cdp.send('Input.dispatchTouchEvent',
    { type: 'touchStart', touchPoints: [{ x: gas[0], y: gas[1], id: 1 }] });
  await sleep(300);
  const frames = async () => Number((await call(page, 'skyway_frame_stats')).split(' ')[1]);
  const car0 = await call(page, 'skyway_car');
  const passes0 = passTotals(await call(page, 'skyway_pass_report'));
  const f0 = await frames();
  const t0 = Date.now();
  await sleep(seconds * 1000);
  const fps = (await frames() - f0) / ((Date.now() - t0) / 1000);
  const size = await page.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`);
  console.log(`driving: ${fps.toFixed(1)} fps over ${seconds} s, car from ${car0} to ` +
    `${await call(page, 'skyway_car')} (x y z heading); drawn at ${size}`);
  const passes1 = passTotals(await call(page, 'skyway_pass_report'));
  if (passes0 && passes1) {
    const n = passes1.frames - passes0.frames;
    const parts = Object.keys(passes1.ms).map((name) =>
      `${name} ${((passes1.ms[name] - passes0.ms[name]) / n).toFixed(2)}`);
    console.log(`passes while driving (ms a frame, GL finished after each): ${parts.join(' ')}`);
  }
}

// The report's averages times its frame count: milliseconds in all per pass since the page loaded.
function passTotals(report) {
  const m = report.match(/:(.*), total [\d.]+ over (\d+) frames/);
  if (!m) return null;
  const frames = Number(m[2]);
  const ms = {};
  for (const [, name, value] of m[1].matchAll(/(\w+) ([\d.]+)/g)) ms[name] = Number(value) * frames;
  return { frames, ms };
}

async function main() {
  const site = process.argv[2];
  const port = arg('--port');
  const server = port ? null : await serve(site, 0);
  const query = ['ads=none', ...['passes', 'full-size'].filter((o) => process.argv.includes(`--${o}`))
    .map((o) => o.replace('-', ''))].join('&');
  const url = `http://127.0.0.1:${port || server.address().port}/?${query}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skyway-measure-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--window-size=1280,720'],
    defaultViewport: { width: 1280, height: 720, hasTouch: true },
  });
  try {
    const page = await browser.newPage();
    const visits = Number(arg('--visits', '2'));
    for (let v = 0; v < visits; v++) {
      await page.goto(url, { waitUntil: 'load' });
      const menu = await scene(page, 1);
      const first = await page.evaluate(() => window.skywayTimes.firstFrame);
      console.log(`visit ${v + 1} (${v ? 'service worker' : 'cold'}): first frame ` +
        `${Math.round(first)} ms, menu ${Math.round(menu)} ms`);
      if (v + 1 < visits) {
        await waitFor(page, () => navigator.serviceWorker.controller, null, 30, 'the worker');
        await sleep(1000);
      }
    }
    const seconds = Number(arg('--drive', '0'));
    if (seconds > 0) await drive(page, seconds);
  } finally {
    await browser.close();
    if (server) server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((err) => {
  console.log(`web-measure: ${err.message}`);
  process.exit(1);
});
