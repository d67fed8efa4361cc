// The web edition's figures, measured from 127.0.0.1 in headless chromium: sizes, first frame
// cold and on reload, main-thread share while playing, and memory over many games.
//
//   node web/test/measure.mjs [--site build/web] [--port 8701] [--seconds 10]
//                             [--only sizes,first,main,present,memory] [--repeat N]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const args = process.argv.slice(2);
const option = (name, fallback) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : fallback; };
const SITE = path.resolve(option('--site', 'build/web'));
const PORT = Number(option('--port', '8701'));
const SECONDS = Number(option('--seconds', '10'));
// The parts to measure (all by default), and how often to measure each main-thread case.
const ONLY = option('--only', 'sizes,first,main,present,memory').split(',');
const REPEAT = Number(option('--repeat', '1'));
const ORIGIN = `http://127.0.0.1:${PORT}`;
const ROOT = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'geez-web-measure-'));
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

// Sizes: every file of the site, as it is and gzip-compressed (as a server sends it).
function sizes() {
  let total = 0;
  let totalGzip = 0;
  console.log('== sizes (target: all files at most 1.6 MB gzip)');
  for (const name of fs.readdirSync(SITE).sort()) {
    const bytes = fs.readFileSync(path.join(SITE, name));
    const gz = zlib.gzipSync(bytes, { level: 9 }).length;
    total += bytes.length;
    totalGzip += gz;
    console.log(`  ${name.padEnd(22)} ${String(bytes.length).padStart(9)} bytes, ${String(gz).padStart(8)} gzip`);
  }
  console.log(`  all files: ${mb(total)}, ${mb(totalGzip)} gzip`);
}

const server = spawn('python3', [path.join(ROOT, 'tools/web-serve.py'), '--port', String(PORT), '--dir', SITE, '--quiet'],
  { stdio: ['ignore', 'ignore', 'inherit'] });
for (let i = 0; i < 100; i++) {
  try { if ((await fetch(ORIGIN + '/')).ok) break; } catch { /* not up yet */ }
  await sleep(50);
}
async function launch() {
  const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  return puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    userDataDir: fs.mkdtempSync(path.join(scratch, 'profile-')), args: flags, headless: true });
}
const firstFrame = (page) => page.waitForFunction(() => window.geez && window.geez.firstFrameAt > 0, { timeout: 20000 })
  .then(() => page.evaluate(() => window.geez.firstFrameAt));

async function firstFrames() {
  console.log('== first frame (targets: 500 ms cold, 200 ms on reload), median of 5');
  const cold = [];
  const warm = [];
  for (let i = 0; i < 5; i++) {
    const browser = await launch();
    const page = await browser.newPage();
    await page.setViewport({ width: 540, height: 960 });
    await page.goto(ORIGIN + '/');
    cold.push(await firstFrame(page));
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    warm.push(await firstFrame(page));
    await browser.close();
  }
  console.log(`  cold ${Math.round(median(cold))} ms (${cold.map(Math.round).join(', ')})`);
  console.log(`  reload ${Math.round(median(warm))} ms (${warm.map(Math.round).join(', ')})`);
}

async function mainThread() {
  // The main thread's busy share while the built-in player plays: the renderer's task time
  // (CDP Performance.getMetrics TaskDuration) over wall time.
  console.log(`== main thread while playing, ${SECONDS} s of autoplay (targets: 5% at 540x960, 15% at 390x844 x3 with the CPU slowed 4x)`);
  const cases = [
    { name: '540x960', viewport: { width: 540, height: 960, deviceScaleFactor: 1 }, throttle: 1 },
    { name: '390x844 x3, CPU slowed 4x', viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, throttle: 4 },
    { name: '540x960, still start screen', viewport: { width: 540, height: 960, deviceScaleFactor: 1 }, throttle: 1, still: true },
    { name: '390x844 x3, CPU slowed 4x, still start screen', viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, throttle: 4, still: true },
  ];
  // One case in a fresh browser: the busy share over the measuring time.
  const measure = async (c) => {
    const browser = await launch();
    const page = await browser.newPage();
    await page.setViewport(c.viewport);
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    await page.goto(ORIGIN + (c.still ? '/' : '/?autoplay&seed=7'));
    await firstFrame(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: c.throttle });
    await sleep(1000);
    const metric = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
    const a = await metric();
    await sleep(SECONDS * 1000);
    const b = await metric();
    await browser.close();
    return (b.TaskDuration - a.TaskDuration) / (b.Timestamp - a.Timestamp);
  };
  const percent = (share) => (share * 100).toFixed(1) + '%';
  for (const c of cases) {
    const shares = [];
    for (let i = 0; i < REPEAT; i++) shares.push(await measure(c));
    const each = REPEAT > 1 ? ` (median of ${REPEAT}: ${shares.map(percent).join(', ')})` : '';
    console.log(`  ${c.name}: main thread busy ${percent(median(shares))} of the time${each}`);
  }
}

// What the game puts on the canvas while the built-in player plays on the phone: the frames that
// changed it, the rectangles (putImageData calls) and the share of the canvas they cover. Only
// the repainted rectangles should go to the canvas, never the whole of it for a small change.
async function present() {
  console.log(`== what reaches the canvas, ${SECONDS} s of autoplay at 390x844 x3`);
  const browser = await launch();
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    const seen = window.geezPuts = { calls: 0, pixels: 0, frames: 0, frame: -1 };
    let frame = 0;
    const count = () => { frame++; requestAnimationFrame(count); };
    requestAnimationFrame(count);
    CanvasRenderingContext2D.prototype.putImageData = function (image, dx, dy, x, y, w, h) {
      seen.calls++;
      seen.pixels += w === undefined ? image.width * image.height : w * h;
      if (seen.frame !== frame) { seen.frames++; seen.frame = frame; }
      return put.apply(this, arguments);
    };
  });
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await page.goto(ORIGIN + '/?autoplay&seed=7');
  await firstFrame(page);
  await sleep(1000);
  const read = () => page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { ...window.geezPuts, at: performance.now(), area: c.width * c.height, size: `${c.width}x${c.height}` };
  });
  const a = await read();
  await sleep(SECONDS * 1000);
  const b = await read();
  await browser.close();
  const frames = b.frames - a.frames;
  const seconds = (b.at - a.at) / 1000;
  const share = frames ? (b.pixels - a.pixels) / frames / b.area : 0;
  console.log(`  ${frames} frames changed the canvas (${(frames / seconds).toFixed(1)} a second) in ` +
    `${b.calls - a.calls} rectangles, on average ${(share * 100).toFixed(1)}% of the ${b.size} canvas a frame`);
}

async function memory() {
  // Memory: the headless games in the page, 2 then 20 (the wasm memory and JS heap after
  // each), and the window game sampled over the measuring time.
  console.log('== memory');
  const after = {};
  for (const games of [2, 20]) {
    const browser = await launch();
    const page = await browser.newPage();
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    await page.goto(`${ORIGIN}/?games=${games}&seed=7`);
    await page.waitForFunction(() => false, { timeout: 200 }).catch(() => {});
    for (let i = 0; i < 600 && !lines.some((l) => l.startsWith('games=')); i++) await sleep(100);
    const cdp = await page.createCDPSession();
    await cdp.send('HeapProfiler.collectGarbage');
    const heap = await cdp.send('Runtime.getHeapUsage');
    const wasm = await page.evaluate(() => window.Module.HEAP8 ? window.Module.HEAP8.length : -1);
    after[games] = { heap: heap.usedSize, wasm, line: lines.find((l) => l.startsWith('games=')) };
    console.log(`  after ${games} headless games in the page: wasm memory ${mb(wasm)}, JS heap ${mb(heap.usedSize)} (${after[games].line})`);
    await browser.close();
  }
  {
    const browser = await launch();
    const page = await browser.newPage();
    await page.setViewport({ width: 540, height: 960 });
    const cdp = await page.createCDPSession();
    await page.goto(ORIGIN + '/?autoplay&seed=7');
    await firstFrame(page);
    const sample = async () => {
      await cdp.send('HeapProfiler.collectGarbage');
      return { heap: (await cdp.send('Runtime.getHeapUsage')).usedSize,
        wasm: await page.evaluate(() => window.Module.HEAP8.length) };
    };
    await sleep(2000);
    const a = await sample();
    await sleep(SECONDS * 3000);
    const b = await sample();
    console.log(`  window game, autoplay: after 2 s wasm ${mb(a.wasm)}, JS heap ${mb(a.heap)}; after ${2 + SECONDS * 3} s wasm ${mb(b.wasm)}, JS heap ${mb(b.heap)}`);
    await browser.close();
  }
}

const parts = { sizes, first: firstFrames, main: mainThread, present, memory };
try {
  for (const name of ONLY) await parts[name]();
} finally {
  server.kill('SIGTERM');
  fs.rmSync(scratch, { recursive: true, force: true });
}
