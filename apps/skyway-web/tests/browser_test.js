// The browser build in headless Chromium, driven by touch as a phone would be:
//   node apps/skyway-web/tests/browser_test.js SITE_DIR [--shots DIR]
// Loads the page, reaches the menu, walks by taps (welcome, play, modes, campaign, level 1) into
// the gameplay scene (its pause icon drawn from the icon font), holds Gas and steers with a second finger (the car moves and turns),
// reloads (coins and the welcome flag are kept) and expects no console error. Prints the load
// and frame figures. Exit 0 when all pass, 1 otherwise.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../../../tools/web-serve.js');

const site = path.resolve(process.argv[2] || 'build/web/site');
const shotsAt = process.argv.indexOf('--shots');
const shots = shotsAt > 0 ? path.resolve(process.argv[shotsAt + 1]) : null;
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

let failures = 0;
function check(ok, what, detail) {
  console.log(`${ok ? 'PASS' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  if (!ok) failures++;
  return ok;
}

async function waitFor(page, fn, arg, seconds, what) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const value = await page.evaluate(fn, arg).catch(() => undefined);
    if (value) return value;
    if (Date.now() > until) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await sleep(100);
  }
}

const call = (page, name, type, args = []) =>
  page.evaluate((n, t, a) => Module.ccall(n, t, a.map(() => 'string'), a), name, type, args);

async function open(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  return waitFor(page, () => window.skywayTimes && window.skywayTimes.firstFrame, null, 120,
    'the first frame');
}

// A tap on the button bound to the operation, where it is on the page.
async function tap(page, op, arg = '') {
  const at = await waitFor(page, (a) => Module.ccall('skyway_button', 'string',
    ['string', 'string'], a), [op, arg], 20, `a button bound to ${op} ${arg}`);
  const [x, y] = at.split(' ').map(Number);
  await page.touchscreen.tap(x, y);
  await sleep(300);
}

async function centreOf(page, ref) {
  const at = await waitFor(page, (r) => Module.ccall('skyway_centre', 'string', ['string'], [r]),
    ref, 30, `${ref} on screen`);
  const [x, y] = at.split(' ').map(Number);
  return { x, y };
}

// Pixels near white in a square of the page around a point: the browser's own screenshot,
// decoded in the page (no image library needed).
async function whitePixels(page, at, half) {
  const png = await page.screenshot({ encoding: 'base64',
    clip: { x: at.x - half, y: at.y - half, width: 2 * half, height: 2 * half } });
  return page.evaluate(async (data) => {
    const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const ctx = canvas.getContext('2d');
    ctx.drawImage(image, 0, 0);
    const px = ctx.getImageData(0, 0, image.width, image.height).data;
    let n = 0;
    for (let i = 0; i < px.length; i += 4) if (px[i] > 220 && px[i + 1] > 220 && px[i + 2] > 220) n++;
    return n;
  }, png);
}

const pose = async (page) => (await call(page, 'skyway_car', 'string')).split(' ').map(Number);
const pref = (page, key) => call(page, 'skyway_pref', 'string', [key]);

async function main() {
  const server = await serve(site, 0);
  const url = `http://127.0.0.1:${server.address().port}/?ads=none`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skyway-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--autoplay-policy=no-user-gesture-required', '--window-size=1280,720'],
    defaultViewport: { width: 1280, height: 720, hasTouch: true, isMobile: false },
  });
  const errors = [];
  try {
    const page = await browser.newPage();
    // Chromium's own notice that it made a touch uncancelable while the page was busy (SDL asks
    // to cancel every touch) is about the browser's scheduling, not an error of the game.
    const notice = /^Ignored attempt to cancel a touch\w* event with cancelable=false/;
    page.on('console', (m) => {
      if (m.type() === 'error' && !notice.test(m.text())) errors.push(m.text());
    });
    page.on('pageerror', (e) => errors.push(String(e)));

    const first = await open(page, url);
    console.log(`load to first frame: ${Math.round(first)} ms`);
    await waitFor(page, () => Module.ccall('skyway_scene', 'number', [], []) === 1, null, 30,
      'the menu');
    const menuAt = await page.evaluate(() => performance.now());
    check(true, 'the menu is reached', `${Math.round(menuAt)} ms after load`);

    await tap(page, 'MainManager.Btn_Continue');
    await waitFor(page, () => Module.ccall('skyway_pref', 'string', ['string'], ['Coins']) === '500',
      null, 10, 'the welcome coins');
    check(true, 'the welcome bonus is paid by a tap');
    if (shots) await page.screenshot({ path: path.join(shots, 'web-menu.png') });
    await tap(page, 'MainManager.ShowModesPanel', 'true');
    await sleep(2500);  // the loading-ad panel
    await tap(page, 'MainManager.ShowLevelsPanel', '0');
    await tap(page, 'GettingLevelNumber.Btn_OnClickToGetCurrentLevel', '1');
    await waitFor(page, () => Module.ccall('skyway_scene', 'number', [], []) === 3, null, 60,
      'the gameplay scene');
    check(true, 'taps reach the gameplay scene of level 1');
    // The pause button's icon comes from the icon font: without that font the button is plain.
    const pauseAt = await waitFor(page, () => Module.ccall('skyway_button', 'string',
      ['string', 'string'], ['LevelManager.Pause', '']), null, 20, 'the pause button');
    const [px, py] = pauseAt.split(' ').map(Number);
    // The scene is current a frame before its first frame reaches the page, so look for a while.
    let iconPixels = 0;
    for (const until = Date.now() + 5000; iconPixels <= 100 && Date.now() < until;) {
      iconPixels = await whitePixels(page, { x: px, y: py }, 30);
    }
    check(iconPixels > 100, 'the pause button shows its icon', `${iconPixels} white pixels`);

    // Two fingers at once: one holds Gas, the other Right.
    const gas = await centreOf(page, 'TouchDriveControls.gas');
    const right = await centreOf(page, 'TouchDriveControls.right');
    await sleep(3000);  // the level's opening shot and count-down
    const client = await page.createCDPSession();
    const touch = (type, points) => client.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    const start = await pose(page);
    const statsBefore = await call(page, 'skyway_frame_stats', 'string');
    const t0 = Date.now();
    await touch('touchStart', [{ x: gas.x, y: gas.y, id: 1 }]);
    await touch('touchStart', [{ x: gas.x, y: gas.y, id: 1 }, { x: right.x, y: right.y, id: 2 }]);
    let moved = 0, turned = 0;
    for (let i = 0; i < 150 && !(moved > 5 && Math.abs(turned) > 15); i++) {
      await sleep(100);
      const now = await pose(page);
      moved = Math.hypot(now[0] - start[0], now[2] - start[2]);
      turned = ((now[3] - start[3] + 540) % 360) - 180;
    }
    if (shots) await page.screenshot({ path: path.join(shots, 'web-gameplay.png') });
    // The frame rate over 8 s of driving with both fingers down.
    while (Date.now() - t0 < 8000) await sleep(200);
    const seconds = (Date.now() - t0) / 1000;
    const statsAfter = await call(page, 'skyway_frame_stats', 'string');
    await touch('touchEnd', []);
    check(moved > 5, 'Gas held by one finger moves the car', `${moved.toFixed(1)} m`);
    check(Math.abs(turned) > 15, 'a second finger on Right turns it meanwhile',
      `${turned.toFixed(1)} degrees`);
    const frames = (s) => Number(s.split(' ')[1]);
    const fps = (frames(statsAfter) - frames(statsBefore)) / seconds;
    console.log(`driving: ${fps.toFixed(1)} fps over ${seconds.toFixed(1)} s, ` +
      `median frame work ${Number(statsAfter.split(' ')[3]).toFixed(2)} ms`);

    // The saves outlive a reload: coins and the welcome flag come back from the browser.
    const coins = await pref(page, 'Coins');
    await waitFor(page, () => navigator.serviceWorker.controller, null, 30, 'the service worker');
    await sleep(1000);
    const again = await open(page, url);
    await waitFor(page, () => Module.ccall('skyway_scene', 'number', [], []) === 1, null, 30,
      'the menu after the reload');
    const menuAgain = await page.evaluate(() => performance.now());
    console.log(`second visit: first frame ${Math.round(again)} ms, menu ${Math.round(menuAgain)} ms`);
    // Every file of the game came from the service worker's cache.
    const fromWorker = await page.evaluate(() => ['skyway.js', 'skyway.wasm', 'skyway.data']
      .every((f) => performance.getEntriesByType('resource')
        .some((e) => e.name.endsWith('/' + f) && e.workerStart > 0)));
    check(fromWorker, 'the second visit loads from the service worker');
    check(await pref(page, 'Coins') === coins, 'coins are kept across a reload', coins);
    check(await pref(page, 'Welcome') === '1', 'the welcome flag is kept across a reload');
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  check(errors.length === 0, 'no console error', errors.join(' | '));
}

main().then(() => process.exit(failures ? 1 : 0), (err) => {
  console.log(`FAIL ${err.message}`);
  process.exit(1);
});
