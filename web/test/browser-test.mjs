// The web edition's browser test: Debian's chromium driven by puppeteer-core plays the page
// served from build/web on 127.0.0.1. Every check is named and says ok or not ok; the exit
// status is the number of failed checks.
//
//   node web/test/browser-test.mjs [--site build/web] [--port 8700] [--screens docs/screens]
//                                  [--only NAME,NAME]
//
// The game is seen only through the page: the canvas's pixels (the board's layout is known in
// the game's 540x960 canvas), the saved data folder (read back with SQLite), the page's own
// notes (window.geez) and the clipboard.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const SITE = path.resolve(option('--site', 'build/web'));
const PORT = Number(option('--port', process.env.WEB_TEST_PORT || '8700'));
const SCREENS = option('--screens', '');
if (SCREENS) fs.mkdirSync(SCREENS, { recursive: true });  // a new folder for the screenshots is made
const ONLY = option('--only', '');
const ORIGIN = `http://127.0.0.1:${PORT}`;
const BROWSER = option('--browser', 'chromium');  // chromium or firefox (Firefox ESR)
const EXECUTABLE = BROWSER === 'firefox' ? (process.env.FIREFOX || '/usr/bin/firefox-esr')
  : (process.env.CHROMIUM || '/usr/bin/chromium');
const ROOT = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'geez-web-test-'));

// ---- the server and the browser --------------------------------------------------------------

let server = null;
async function startServer() {
  server = spawn('python3', [path.join(ROOT, 'tools/web-serve.py'), '--port', String(PORT),
    '--dir', SITE, '--quiet'], { stdio: ['ignore', 'pipe', 'inherit'] });
  for (let i = 0; i < 100; i++) {
    try {
      if ((await fetch(ORIGIN + '/')).ok) return;
    } catch { /* not up yet */ }
    await sleep(50);
  }
  throw new Error(`the server did not answer on ${ORIGIN}`);
}
async function stopServer() {
  if (server === null) return;
  const done = new Promise((r) => server.once('exit', r));
  server.kill('SIGTERM');
  await done;
  server = null;
}

// A browser on its own profile folder; the same folder again is a restart.
async function launch(profile) {
  if (BROWSER === 'firefox') {
    // A profile used before keeps the preferences puppeteer wrote; it looks for its user.js.
    fs.closeSync(fs.openSync(path.join(profile, 'user.js'), 'a'));
    return puppeteer.launch({ browser: 'firefox', executablePath: EXECUTABLE, userDataDir: profile,
      headless: true, extraPrefsFirefox: {
        'dom.events.asyncClipboard.readText': true, 'dom.events.testing.asyncClipboard': true,
        'media.autoplay.default': 1, 'dom.serviceWorkers.testing.enabled': true,
        'dom.w3c_touch_events.enabled': 1 } });
  }
  const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: EXECUTABLE, userDataDir: profile,
    args: flags, headless: true });
  await browser.defaultBrowserContext().overridePermissions(ORIGIN,
    ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  return browser;
}
const newProfile = () => fs.mkdtempSync(path.join(scratch, 'profile-'));

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const DESKTOP = { width: 1280, height: 800, deviceScaleFactor: 1 };
const TALL = { width: 540, height: 960, deviceScaleFactor: 1 };

async function open(browser, { viewport = TALL, query = '', page = null, waitFrame = true } = {}) {
  page = page || await browser.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') page.errors.push(m.text()); });
  await page.setViewport(viewport);
  await page.goto(`${ORIGIN}/${query}`);
  if (waitFrame) await firstFrame(page);
  return page;
}
const firstFrame = (page, timeout = 20000) =>
  page.waitForFunction(() => window.geez && window.geez.firstFrameAt > 0, { timeout });

// ---- where things are on the page ------------------------------------------------------------

// The game's 540x960 canvas, letterboxed into the viewport: design units to CSS pixels.
function toPage(viewport, x, y) {
  const scale = Math.min(viewport.width / 540, viewport.height / 960);
  return { x: (viewport.width - 540 * scale) / 2 + x * scale,
    y: (viewport.height - 960 * scale) / 2 + y * scale };
}
const PLAY = { x: 313, y: 845 };
const SHARE = { x: 482, y: 852 };
const cell = (col, row) => ({ x: 55 + 86 * col, y: 310 + 86 * row });
const CELL = 86;
// Where a cell shows whether it holds a tile: on the tile's plate below its numeral, since
// some numerals (፯, ፹) cross the tile's centre with a white stroke.
const plate = (col, row) => ({ x: cell(col, row).x, y: cell(col, row).y + 27 });

// The canvas's colour at a design point, averaged over a few device pixels.
async function colourAt(page, viewport, point) {
  const at = toPage(viewport, point.x, point.y);
  return page.evaluate((x, y, dpr) => {
    const canvas = document.getElementById('canvas');
    const px = canvas.getContext('2d').getImageData(Math.round(x * dpr) - 2, Math.round(y * dpr) - 2, 5, 5).data;
    const sum = [0, 0, 0];
    for (let i = 0; i < px.length; i += 4) for (let c = 0; c < 3; c++) sum[c] += px[i + c];
    return sum.map((v) => Math.round(v / (px.length / 4)));
  }, at.x, at.y, viewport.deviceScaleFactor || 1);
}
const colourful = ([r, g, b]) => Math.max(r, g, b) - Math.min(r, g, b) > 40;
const isPlayButton = ([r, g, b]) => g > r + 60 && g > 100 && b > r + 30;  // the teal button

// The columns of the bottom row holding a tile.
async function bottomTiles(page, viewport) {
  const cols = [];
  for (let c = 0; c < 6; c++) if (colourful(await colourAt(page, viewport, plate(c, 5)))) cols.push(c);
  return cols;
}
// The bottom row once it holds at least `n` tiles, or as it is after `ms`: the game runs in real
// time, and on a busy machine the last steered tile may still be on its way down.
async function bottomTilesOnceThereAre(page, viewport, n, ms = 10000) {
  const until = Date.now() + ms;
  for (;;) {
    const cols = await bottomTiles(page, viewport);
    if (cols.length >= n || Date.now() > until) return cols;
    await sleep(100);
  }
}
// Waits for the first tile to come in at the top of its column (steering before it is there
// would be owed to no tile).
async function tileEntered(page, viewport) {
  for (let i = 0; i < 60; i++) {
    if (colourful(await colourAt(page, viewport, plate(2, 0)))) return;
    await sleep(10);
  }
  throw new Error('no tile came in at the top of the third column');
}
// Waits for the first tile to land; returns its column.
async function firstLanding(page, viewport) {
  for (let i = 0; i < 60; i++) {
    const cols = await bottomTiles(page, viewport);
    if (cols.length === 1) return cols[0];
    if (cols.length > 1) throw new Error(`tiles in columns ${cols} at once`);
    await sleep(50);
  }
  throw new Error('no tile landed within 3 s');
}

async function pressPlay(page, viewport, how) {
  const at = toPage(viewport, PLAY.x, PLAY.y);
  if (!isPlayButton(await colourAt(page, viewport, PLAY))) throw new Error('no Play button on the start screen');
  if (how === 'touch') await page.touchscreen.tap(at.x, at.y);
  else await page.mouse.click(at.x, at.y);
  for (let i = 0; i < 40; i++) {
    await sleep(50);
    if (!isPlayButton(await colourAt(page, viewport, PLAY))) return;
  }
  throw new Error(`Play by ${how} did not start a game`);
}

// A finger (CDP touch events) or the mouse dragging sideways from the falling tile, in `steps`
// moves `pause` ms apart: by default a drag over about an eighth of a second.
async function drag(page, viewport, how, cells, { steps = 8, pause = 16 } = {}) {
  const from = toPage(viewport, cell(2, 0).x, cell(2, 0).y);
  const to = toPage(viewport, cell(2, 0).x + cells * CELL, cell(2, 0).y);
  if (how === 'mouse') {
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    for (let i = 1; i <= steps; i++) {
      await page.mouse.move(from.x + (to.x - from.x) * i / steps, from.y);
      if (pause) await sleep(pause);
    }
    await page.mouse.up();
    return;
  }
  const finger = await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= steps; i++) {
    await finger.move(from.x + (to.x - from.x) * i / steps, from.y);
    if (pause) await sleep(pause);
  }
  await finger.end();
}
// A quick flick: the finger crosses the cells in two moves and lets go at once.
const flick = (page, viewport, cells) => drag(page, viewport, 'touch', cells, { steps: 2, pause: 0 });

// ---- the saved game --------------------------------------------------------------------------

// The best score as the page's data folder holds it (read with SQLite from a copy).
async function bestInPage(page) {
  const files = await page.evaluate(() => {
    const FS = window.Module && window.Module.FS;
    if (!FS) return null;
    const out = {};
    for (const name of ['prefs.db', 'prefs.db-wal']) {
      try {
        const bytes = FS.readFile('/data/' + name);
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        out[name] = btoa(text);
      } catch { /* not there */ }
    }
    return out;
  });
  if (!files || !files['prefs.db']) return 0;
  const dir = fs.mkdtempSync(path.join(scratch, 'db-'));
  for (const [name, b64] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), Buffer.from(b64, 'base64'));
  const out = execFileSync('python3', ['-c', `
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
row = db.execute("SELECT ivalue FROM prefs WHERE key = 'HIGHSCORE'").fetchone()
print(row[0] if row else 0)`, path.join(dir, 'prefs.db')]).toString().trim();
  return Number(out);
}
async function waitForBest(page, above, timeout = 30000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    const best = await bestInPage(page);
    if (best > above) return best;
    await sleep(100);
  }
  throw new Error(`no best score above ${above} within ${timeout / 1000} s`);
}
const synced = (page) => page.waitForFunction(() => !window.geez.pending(), { timeout: 5000 });

// ---- the checks ------------------------------------------------------------------------------

const checks = [];
// Headless Firefox ESR on Linux synthesises no touch input (its remote protocol fails on it),
// and has no sound output here (a context never leaves "suspended"): what needs those is left
// out of a Firefox run by name, saying so.
const NO_TOUCH = BROWSER === 'firefox' ? 'headless Firefox ESR on Linux has no touch input' : '';
const NO_SOUND_OUTPUT = BROWSER === 'firefox' ? 'headless Firefox has no sound output here' : '';
class Skip extends Error {}
const check = (name, run) => checks.push({ name, run });

check('first frame', async () => {
  const browser = await launch(newProfile());
  try {
    const page = await open(browser, { viewport: TALL });
    const ms = await page.evaluate(() => window.geez.firstFrameAt);
    if (page.errors.length) throw new Error('page errors: ' + page.errors.join(' | '));
    return `first picture ${Math.round(ms)} ms after the page began loading`;
  } finally { await browser.close(); }
});

check('play by click', async () => {
  const browser = await launch(newProfile());
  try {
    const page = await open(browser, { viewport: TALL });
    await pressPlay(page, TALL, 'click');
    return 'the Play button started a game';
  } finally { await browser.close(); }
});

check('play by touch', async () => {
  if (NO_TOUCH) throw new Skip(NO_TOUCH);
  const browser = await launch(newProfile());
  try {
    const page = await open(browser, { viewport: PHONE });
    await pressPlay(page, PHONE, 'touch');
    return 'a tap on Play started a game on the phone viewport';
  } finally { await browser.close(); }
});

// Without steering the first tile lands in the column it entered (the third); each way of
// steering must move it.
check('steering by finger drag, mouse drag and keys', async () => {
  const browser = await launch(newProfile());
  const seen = [];
  try {
    const ways = [
      { name: 'no steering', viewport: TALL, play: 'click', steer: async () => {}, want: 2 },
      { name: 'finger drag of one cell', viewport: PHONE, play: 'touch', steer: (p, v) => drag(p, v, 'touch', 1.25), want: 3 },
      { name: 'mouse drag of one cell left', viewport: TALL, play: 'click', steer: (p, v) => drag(p, v, 'mouse', -1.25), want: 1 },
      { name: 'Left key', viewport: TALL, play: 'click', steer: (p) => p.keyboard.press('ArrowLeft'), want: 1 },
      { name: 'Right key twice', viewport: TALL, play: 'click', steer: async (p) => { await p.keyboard.press('ArrowRight'); await p.keyboard.press('ArrowRight'); }, want: 4 },
    ];
    for (const way of ways) {
      if (NO_TOUCH && way.play === 'touch') {
        seen.push(`${way.name}: left out (${NO_TOUCH})`);
        continue;
      }
      const page = await open(browser, { viewport: way.viewport });
      await pressPlay(page, way.viewport, way.play);
      await tileEntered(page, way.viewport);
      await way.steer(page, way.viewport);
      const col = await firstLanding(page, way.viewport);
      seen.push(`${way.name}: column ${col + 1}`);
      if (col !== way.want) throw new Error(`${way.name}: landed in column ${col + 1}, not ${way.want + 1} (${seen.join('; ')})`);
      await page.close();
    }
    return seen.join('; ');
  } finally { await browser.close(); }
});

// A still screen asks the browser for (almost) no animation frames: the loop naps until the
// engine's next deadline (at least once a second) or an event. A click, a key or a tap then
// wakes it at once. The page's own requestAnimationFrame is counted: a napping start screen
// asks for a few in 2 s, a loop that never naps for about 120.
check('a still screen naps, and a click, a key or a tap wakes it', async () => {
  const browser = await launch(newProfile());
  const seen = [];
  try {
    const wakers = [
      { name: 'click', viewport: TALL, wake: (p, v) => { const at = toPage(v, PLAY.x, PLAY.y); return p.mouse.click(at.x, at.y); } },
      { name: 'Enter key', viewport: TALL, wake: (p) => p.keyboard.press('Enter') },
      { name: 'tap', viewport: PHONE, wake: (p, v) => { const at = toPage(v, PLAY.x, PLAY.y); return p.touchscreen.tap(at.x, at.y); } },
    ];
    for (const waker of wakers) {
      if (NO_TOUCH && waker.viewport === PHONE) {
        seen.push(`${waker.name}: left out (${NO_TOUCH})`);
        continue;
      }
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(() => {
        const ask = window.requestAnimationFrame.bind(window);
        window.geezFramesAsked = 0;
        window.requestAnimationFrame = (f) => { window.geezFramesAsked++; return ask(f); };
      });
      await open(browser, { viewport: waker.viewport, page });
      await sleep(1500);  // the start screen settles
      const before = await page.evaluate(() => window.geezFramesAsked);
      await sleep(2000);
      const asked = await page.evaluate(() => window.geezFramesAsked) - before;
      if (asked > 30) throw new Error(`the still start screen asked for ${asked} animation frames in 2 s`);
      if (!isPlayButton(await colourAt(page, waker.viewport, PLAY))) throw new Error('no Play button on the start screen');
      await waker.wake(page, waker.viewport);
      let started = false;
      for (let i = 0; i < 40 && !started; i++) {
        await sleep(50);
        started = !isPlayButton(await colourAt(page, waker.viewport, PLAY));
      }
      if (!started) throw new Error(`a ${waker.name} on the napping start screen did not start a game`);
      seen.push(`${waker.name}: ${asked} animation frames asked in 2 s still, then a game started`);
      await page.close();
    }
    return seen.join('; ');
  } finally { await browser.close(); }
});

// On the phone a quick flick over several cells moves the falling tile as many columns, however
// few frames the flick spans; a drag of one cell, slow or quick, moves it one.
check('a flick moves the tile several columns, a one-cell drag one', async () => {
  if (NO_TOUCH) throw new Skip(NO_TOUCH);
  const browser = await launch(newProfile());
  const seen = [];
  try {
    const ways = [
      { name: 'slow drag of one cell right', steer: (p, v) => drag(p, v, 'touch', 1.25), want: 3 },
      { name: 'quick flick of one cell right', steer: (p, v) => flick(p, v, 1.25), want: 3 },
      { name: 'quick flick of three cells right', steer: (p, v) => flick(p, v, 3.25), want: 5 },
      { name: 'quick flick of two cells left', steer: (p, v) => flick(p, v, -2.25), want: 0 },
    ];
    for (const way of ways) {
      const page = await open(browser, { viewport: PHONE });
      await pressPlay(page, PHONE, 'touch');
      await tileEntered(page, PHONE);
      await way.steer(page, PHONE);
      const col = await firstLanding(page, PHONE);
      seen.push(`${way.name}: column ${col + 1}`);
      if (col !== way.want) throw new Error(`${way.name}: landed in column ${col + 1}, not ${way.want + 1} (${seen.join('; ')})`);
      await page.close();
    }
    return `the tile entered column 3; ${seen.join('; ')}`;
  } finally { await browser.close(); }
});

// The sounds are made in the page by our generator's worker; sound opens at the first click,
// as browsers allow, and not before.
check('sound made in the page, started by the first click', async () => {
  const browser = await launch(newProfile());
  try {
    const page = await open(browser, { viewport: TALL });
    await page.waitForFunction(() => {
      try { return window.Module.FS.stat('/assets/sounds/background.wav').size > 0; } catch { return false; }
    }, { timeout: 10000 });
    const music = await page.evaluate(() => window.Module.FS.stat('/assets/sounds/background.wav').size);
    await sleep(500);
    const before = await page.evaluate(() => !!(window.Module.SDL2 && window.Module.SDL2.audioContext));
    if (before) throw new Error('sound was opened before the player touched the page');
    await pressPlay(page, TALL, 'click');
    await page.waitForFunction(() => window.Module.SDL2 && window.Module.SDL2.audio &&
      window.Module.SDL2.audio.scriptProcessorNode, { timeout: 5000 });
    if (NO_SOUND_OUTPUT) {
      return `the music (${music} bytes of WAV) made in the page; sound opened at the first click (its running is left out: ${NO_SOUND_OUTPUT})`;
    }
    await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'running', { timeout: 5000 });
    return `the music (${music} bytes of WAV) made in the page; sound running after the first click`;
  } finally { await browser.close(); }
});

check('Amharic', async () => {
  const browser = await launch(newProfile());
  try {
    const region = async (page) => page.evaluate(() => {
      const c = document.getElementById('canvas');
      return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data.filter((_, i) => i % 4 === 0 && i % 16 === 0)).join(',');
    });
    const english = await open(browser, { viewport: TALL, query: '?lang=eng' });
    await sleep(300);
    const eng = await region(english);
    await english.close();  // one tab plays at a time
    const amharic = await open(browser, { viewport: TALL, query: '?lang=amh' });
    await sleep(300);
    const amh = await region(amharic);
    if (eng === amh) throw new Error('the Amharic start screen looks the same as the English one');
    if (SCREENS) await amharic.screenshot({ path: path.join(SCREENS, 'web-amharic-540x960.png') });
    if (amharic.errors.length) throw new Error('page errors: ' + amharic.errors.join(' | '));
    return 'the start screen is written in Amharic' + (SCREENS ? ' (web-amharic-540x960.png)' : '');
  } finally { await browser.close(); }
});

check('phone viewport filled and sharp', async () => {
  const browser = await launch(newProfile());
  try {
    const page = await open(browser, { viewport: PHONE });
    await sleep(300);
    const size = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { w: c.width, h: c.height, cssW: r.width, cssH: r.height };
    });
    if (size.cssW !== 390 || size.cssH !== 844) throw new Error(`the canvas covers ${size.cssW}x${size.cssH} of 390x844`);
    if (size.w !== 1170 || size.h !== 2532) throw new Error(`the canvas has ${size.w}x${size.h} pixels, not 1170x2532`);
    // The picture is drawn in device pixels: the Play button is where the full-size picture
    // has it (a picture drawn in CSS pixels filled only the top-left third of the canvas).
    if (!isPlayButton(await colourAt(page, PHONE, PLAY))) throw new Error('no Play button where the full-size picture has it');
    if (SCREENS) await page.screenshot({ path: path.join(SCREENS, 'web-phone-start-390x844@3.png') });
    return 'canvas 1170x2532 device pixels over the whole 390x844 viewport' + (SCREENS ? ' (web-phone-start-390x844@3.png)' : '');
  } finally { await browser.close(); }
});

check('desktop window letterboxed', async () => {
  const browser = await launch(newProfile());
  try {
    const page = await open(browser, { viewport: DESKTOP });
    await sleep(300);
    const bar = await page.evaluate(() => Array.from(document.getElementById('canvas').getContext('2d').getImageData(20, 400, 1, 1).data).slice(0, 3));
    const body = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    if (!isPlayButton(await colourAt(page, DESKTOP, PLAY))) throw new Error('no Play button in the letterboxed board');
    if (SCREENS) await page.screenshot({ path: path.join(SCREENS, 'web-desktop-start-1280x800.png') });
    return `bars ${bar}, page ${body}` + (SCREENS ? ' (web-desktop-start-1280x800.png)' : '');
  } finally { await browser.close(); }
});

// A few seconds of a game on the phone by touch and on the desktop by keys (Enter plays).
check('a game by touch on the phone and by keys on the desktop', async () => {
  const browser = await launch(newProfile());
  try {
    if (NO_TOUCH) throw new Skip(NO_TOUCH + ' (the keys are checked in the steering check)');
    const phone = await open(browser, { viewport: PHONE, query: '?seed=7' });
    await pressPlay(phone, PHONE, 'touch');
    for (let i = 0; i < 10; i++) {
      await tileEntered(phone, PHONE).catch(() => {});
      await drag(phone, PHONE, 'touch', i % 3 === 0 ? -1.25 : 1.25);
      await sleep(500);
    }
    const phoneTiles = await bottomTilesOnceThereAre(phone, PHONE, 2);
    if (phoneTiles.length < 2) throw new Error(`after ten steered tiles the bottom row holds ${phoneTiles.length}`);
    if (SCREENS) await phone.screenshot({ path: path.join(SCREENS, 'web-phone-390x844@3.png') });
    await phone.close();
    const desktop = await open(browser, { viewport: DESKTOP, query: '?seed=7' });
    await desktop.keyboard.press('Enter');
    await sleep(300);
    if (isPlayButton(await colourAt(desktop, DESKTOP, PLAY))) throw new Error('Enter did not start a game');
    for (let i = 0; i < 10; i++) {
      await tileEntered(desktop, DESKTOP).catch(() => {});
      await desktop.keyboard.press(i % 3 === 0 ? 'ArrowLeft' : 'ArrowRight');
      await sleep(500);
    }
    const desktopTiles = await bottomTilesOnceThereAre(desktop, DESKTOP, 2);
    if (desktopTiles.length < 2) throw new Error(`after ten steered tiles the bottom row holds ${desktopTiles.length}`);
    if (SCREENS) await desktop.screenshot({ path: path.join(SCREENS, 'web-desktop-1280x800.png') });
    return `bottom row columns ${phoneTiles.map((c) => c + 1)} on the phone, ${desktopTiles.map((c) => c + 1)} on the desktop` +
      (SCREENS ? ' (web-phone-390x844@3.png, web-desktop-1280x800.png)' : '');
  } finally { await browser.close(); }
});

// A best score made by the built-in player, then the page reloaded, the browser closed and
// started again, and the browser killed half a second after a new best.
check('best score survives reload, restart and kill', async () => {
  const profile = newProfile();
  const notes = [];
  let browser = await launch(profile);
  try {
    let page = await open(browser, { viewport: TALL, query: '?autoplay&seed=7' });
    const best = await waitForBest(page, 0);
    await synced(page);
    const delay = await page.evaluate(() => window.geez.storage.worstDelay);
    notes.push(`best ${best}, in IndexedDB at most ${Math.round(delay)} ms after the write`);
    if (delay > 100) throw new Error(`a write reached IndexedDB only after ${Math.round(delay)} ms`);
    await page.goto(`${ORIGIN}/`);
    await firstFrame(page);
    const reloaded = await bestInPage(page);
    if (reloaded < best) throw new Error(`after a reload the best is ${reloaded}, not ${best}`);
    notes.push(`reload ${reloaded}`);
    await browser.close();

    browser = await launch(profile);
    page = await open(browser, { viewport: TALL, query: '?autoplay&seed=8' });
    const restarted = await bestInPage(page);
    if (restarted < best) throw new Error(`after a restart the best is ${restarted}, not ${best}`);
    notes.push(`restart ${restarted}`);
    const newer = await waitForBest(page, restarted);
    const wroteAt = await page.evaluate(() => window.geez.storage.lastWriteAt);
    const now = await page.evaluate(() => performance.now());
    await sleep(Math.max(0, 500 - (now - wroteAt)));
    browser.process().kill('SIGKILL');
    await new Promise((r) => browser.process().once('exit', r)).catch(() => {});
    await sleep(500);  // puppeteer tidies the profile once it sees the browser gone
    browser = await launch(profile);
    page = await open(browser, { viewport: TALL });
    const killed = await bestInPage(page);
    if (killed < newer) throw new Error(`killed 0.5 s after a best of ${newer}, the browser came back with ${killed}`);
    notes.push(`killed 0.5 s after ${newer}, back with ${killed}`);
    return notes.join('; ');
  } finally { await browser.close().catch(() => {}); }
});

check('two tabs lose nothing', async () => {
  const browser = await launch(newProfile());
  try {
    const first = await open(browser, { viewport: TALL, query: '?autoplay&seed=3' });
    const bestFirst = await waitForBest(first, 0);
    const second = await open(browser, { viewport: TALL, waitFrame: false });
    await second.waitForFunction(() => window.geez && window.geez.waiting === true, { timeout: 10000 });
    const says = await second.$eval('#elsewhere-text', (e) => e.textContent);
    if (!/open in another tab/.test(says)) throw new Error(`the second tab says "${says}"`);
    if (await second.evaluate(() => !!window.Module)) throw new Error('the second tab loaded the game too');
    await second.click('#play-here');
    await firstFrame(second);
    const firstSays = await first.$eval('#elsewhere-text', (e) => e.textContent);
    if (!/another tab/.test(firstSays)) throw new Error(`the first tab says "${firstSays}" after the take-over`);
    const bestSecond = await bestInPage(second);
    if (bestSecond < await bestInPage(first)) throw new Error(`the second tab started with ${bestSecond}, the first had ${await bestInPage(first)}`);
    // The first tab closes its game; reopened after the second closes, it has the second's.
    await second.goto(`${ORIGIN}/?autoplay&seed=5`);
    await firstFrame(second);
    const newer = await waitForBest(second, bestSecond);
    await synced(second);
    await second.close({ runBeforeUnload: true });
    await first.reload();
    await firstFrame(first);
    const back = await bestInPage(first);
    if (back < newer) throw new Error(`the first tab came back with ${back}, the second had made ${newer}`);
    return `first ${bestFirst}; the second waited, took over with ${bestSecond}, made ${newer}; the first came back with ${back}`;
  } finally { await browser.close(); }
});

check('share reaches the clipboard', async () => {
  const browser = await launch(newProfile());
  try {
    const page = await open(browser, { viewport: TALL });
    await page.evaluate(() => navigator.clipboard.writeText('nothing yet'));
    const at = toPage(TALL, SHARE.x, SHARE.y);
    await page.mouse.click(at.x, at.y);
    await page.waitForFunction(() => window.geez.lastShare === 'clipboard', { timeout: 5000 });
    const text = await page.evaluate(() => navigator.clipboard.readText());
    if (!/https:\/\//.test(text)) throw new Error(`the clipboard holds "${text}"`);
    const sheet = await page.evaluate(() => !!navigator.share);
    if (sheet) throw new Error('this browser has a share sheet, yet the invitation went to the clipboard');
    return `no share sheet in this browser: the invitation (${text.length} characters) is on the clipboard`;
  } finally { await browser.close(); }
});

check('quit does not freeze the page', async () => {
  const browser = await launch(newProfile());
  try {
    const page = await open(browser, { viewport: TALL });
    await page.keyboard.press('Escape');
    await sleep(600);
    const yes = toPage(TALL, 170, 510);
    await page.mouse.click(yes.x, yes.y);
    await page.waitForSelector('#goodbye:not([hidden])', { timeout: 5000 });
    await page.click('#play-again');
    await firstFrame(page);
    return 'Escape, Yes: a goodbye page; Play again starts the game again';
  } finally { await browser.close(); }
});

check('offline start after one visit', async () => {
  const browser = await launch(newProfile());
  try {
    const page = await open(browser, { viewport: TALL });
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => !!navigator.serviceWorker.controller, { timeout: 10000 }).catch(() => {});
    await stopServer();
    try {
      await page.reload();
      await firstFrame(page);
    } finally {
      await startServer();
    }
    const cache = await page.evaluate(async () => (await caches.keys()).join(','));
    return `with the server stopped the page started from the cache ${cache}`;
  } finally { await browser.close(); }
});

// ---- run -------------------------------------------------------------------------------------

let failed = 0;
let skipped = 0;
await startServer();
try {
  for (const { name, run } of checks) {
    if (ONLY && !ONLY.split(',').some((n) => name.startsWith(n))) continue;
    const started = Date.now();
    try {
      const note = await run();
      console.log(`ok - ${name} (${((Date.now() - started) / 1000).toFixed(1)} s): ${note}`);
    } catch (e) {
      if (e instanceof Skip) {
        skipped++;
        console.log(`skip - ${name}: ${e.message}`);
        continue;
      }
      failed++;
      console.log(`not ok - ${name}: ${e.message}`);
    }
  }
} finally {
  await stopServer();
  fs.rmSync(scratch, { recursive: true, force: true });
}
const left = skipped ? `, ${skipped} left out, as said above` : '';
console.log(failed ? `${failed} check(s) failed in ${BROWSER}${left}` : `all checks passed in ${BROWSER}${left}`);
process.exit(failed);
