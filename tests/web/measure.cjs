// Measures the browser build: time to the first frame and bytes transferred before it under
// puppeteer's "Fast 4G" network (cache off, a fresh browser each run), and the game's frame
// rate on the level map and on the busiest boards (level 213: 41 slots; 250: 36 tiles) on the HD
// and the largest HDR phone in headless chromium with software GL; with LEVELGEN (the desktop's
// levelgen) the generator worker's time for endless levels 251 to 280 against the desktop's, and
// the page's longest frame while the worker makes them. Prints a table; asserts nothing.
//   node measure.cjs   (environment: SITE, PORT, RUNS (default 3), FRAME_RATES=0 to measure only
//                       the loads, LEVELGEN; NODE_PATH finds the packages)
'use strict';
const { spawn } = require('child_process');
const path = require('path');
const puppeteer = require('puppeteer-core');

const site = process.env.SITE;
const port = Number(process.env.PORT || 8142);
const runs = Number(process.env.RUNS || 3);
const root = path.resolve(__dirname, '..', '..');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const phones = [
  { name: 'HD phone (360x640 CSS px at 1.5: 540x960, HD set)', viewport: { width: 360, height: 640, deviceScaleFactor: 1.5, isMobile: true, hasTouch: true } },
  { name: 'HDR phone (360x640 CSS px at 2: 720x1280, HDR set)', viewport: { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true } },
  { name: 'HDR phone (390x844 CSS px at 3: 1170x2532, HDR set)', viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
];

async function launch() {
  return puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'] });
}

// One cold load under Fast 4G: milliseconds from navigation to the first frame, and bytes.
async function coldLoad(viewport) {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.emulate({ userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile', viewport });
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await page.emulateNetworkConditions(puppeteer.PredefinedNetworkConditions['Fast 4G']);
    const bytes = new Map();
    cdp.on('Network.dataReceived', (e) => bytes.set(e.requestId, (bytes.get(e.requestId) || 0) + e.encodedDataLength));
    cdp.on('Network.loadingFinished', (e) => bytes.set(e.requestId, e.encodedDataLength));
    let done;
    const first = new Promise((r) => (done = r));
    page.on('console', (m) => {
      if (m.text().startsWith('mirrowend: first frame')) done([...bytes.values()].reduce((a, b) => a + b, 0));
    });
    const t0 = Date.now();
    await page.goto(`http://127.0.0.1:${port}/`);
    const before = await Promise.race([first, sleep(60000).then(() => null)]);
    const ms = Date.now() - t0;
    const frameMs = await page.evaluate(() => performance.getEntriesByType('navigation')[0] ? performance.now() : null);
    return { wallMs: ms, pageMs: Math.round(frameMs), bytes: before };
  } finally {
    await browser.close();
  }
}

// The game's frames (main-loop passes) and the page's animation frames per second over 3 s.
async function frameRate(page) {
  return page.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const before = Module.postMainLoop;
    Module.postMainLoop = () => { ++frames; before(); };
    const t0 = performance.now();
    setTimeout(() => {
      Module.postMainLoop = before;
      resolve((frames * 1000) / (performance.now() - t0));
    }, 3000);
  }));
}

async function frameRates(viewport) {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.emulate({ userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile', viewport });
    const firstFrame = () => new Promise((r) => page.on('console', (m) => { if (m.text().startsWith('mirrowend: first frame')) r(); }));
    let shown = firstFrame();
    await page.goto(`http://127.0.0.1:${port}/`);
    await shown;
    await sleep(1000);
    const map = await frameRate(page);
    const at = (x, y) => [x * viewport.width / 270, (480 - y) * viewport.height / 480];
    const boards = {};
    // The boards with the most slots (213: a 41-step path) and the most tiles (250: 6 x 6).
    for (const level of [213, 250]) {
      // Unlock up to the level, then open it from the map's middle (the current level).
      await page.evaluate((n) => {
        Module.FS.writeFile('/save/settings.plist', '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>' +
          '<key>IMAGECACHE_STD</key><integer>' + n + '</integer></dict></plist>\n');
        return new Promise((r) => Module.FS.syncfs(false, r));
      }, level);
      shown = firstFrame();
      await page.reload();
      await shown;
      await sleep(1000);
      await page.touchscreen.tap(...at(135, 240));
      await sleep(3000);
      const idle = await frameRate(page);
      // And while a finger draws across it.
      const drawing = frameRate(page);
      await page.touchscreen.touchStart(...at(40, 120));
      for (let i = 0; i < 60; ++i) { await page.touchscreen.touchMove(...at(40 + (i % 20) * 10, 120 + Math.floor(i / 20) * 40)); await sleep(40); }
      await page.touchscreen.touchEnd();
      await page.screenshot({ path: path.join(process.env.OUT || '/tmp', `measure-board-${level}-${viewport.width}x${viewport.height}.png`) });
      boards[level] = { idle, drawing: await drawing };
    }
    return { map, boards };
  } finally {
    await browser.close();
  }
}

// The generator worker makes endless levels 251 to LAST (each after the ones before it, as the game
// asks for them) while the level map plays: each level's time in the worker, and the page's frames
// meanwhile. The desktop's levelgen makes the same levels on one core.
async function generation(viewport, last = 280) {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.emulate({ userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile', viewport });
    const made = [];
    page.on('console', (m) => {
      const found = /^mirrowend: endless (\d+) made by the generator worker in (\d+) ms$/.exec(m.text());
      if (found) made.push(Number(found[2]));
    });
    await page.goto(`http://127.0.0.1:${port}/`);
    await page.waitForFunction(() => window.Module && Module.firstFrameShown, { timeout: 60000 });
    await sleep(1000);
    await page.evaluate((last) => {
      window.frameGaps = [];
      let before = performance.now();
      const tick = (now) => {
        window.frameGaps.push(now - before);
        before = now;
        if (!window.stopFrames) requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
      for (let level = 251; level <= last; ++level) Module.askPuzzle('endless', level);
    }, last);
    for (let i = 0; i < 6000 && made.length < last - 250; ++i) await sleep(100);
    const gaps = await page.evaluate(() => { window.stopFrames = true; return window.frameGaps; });
    const sorted = [...made].sort((a, b) => a - b);
    return { made, total: made.reduce((a, b) => a + b, 0), median: sorted[sorted.length >> 1], slowest: sorted[sorted.length - 1],
             frames: gaps.length, longestFrame: Math.max(...gaps) };
  } finally {
    await browser.close();
  }
}

async function main() {
  const server = spawn('python3', [path.join(root, 'tools/web/serve.py'), site, '--port', String(port)],
                       { env: { ...process.env, MIRROWEND_SERVE_QUIET: '1' }, stdio: ['ignore', 'pipe', 'inherit'] });
  await new Promise((r) => server.stdout.once('data', r));
  try {
    for (const phone of phones) {
      const results = [];
      for (let i = 0; i < runs; ++i) results.push(await coldLoad(phone.viewport));
      const ms = results.map((r) => r.wallMs).sort((a, b) => a - b);
      console.log(`${phone.name}, Fast 4G: first frame ${ms.join(' / ')} ms (median ${ms[Math.floor(ms.length / 2)]}), ` +
                  `bytes before it ${results.map((r) => (r.bytes / 1e6).toFixed(2)).join(' / ')} MB`);
    }
    if (process.env.LEVELGEN) {
      const g = await generation(phones[0].viewport);
      const t0 = Date.now();
      require('child_process').execFileSync(process.env.LEVELGEN, ['endless', '251', '280'], { stdio: 'ignore' });
      const desktopMs = Date.now() - t0;
      console.log(`Endless levels 251-280 in the generator worker: ${g.made.length} levels in ${g.total} ms (median ${g.median}, ` +
                  `slowest ${g.slowest} ms); desktop levelgen ${desktopMs} ms (${(g.total / desktopMs).toFixed(2)}x); ` +
                  `longest frame meanwhile ${g.longestFrame.toFixed(1)} ms over ${g.frames} frames`);
    }
    if (process.env.FRAME_RATES === '0') return;
    for (const phone of [phones[0], phones[phones.length - 1]]) {
      const f = await frameRates(phone.viewport);
      console.log(`${phone.name}, frame rate: level map ${f.map.toFixed(1)} fps; ` + Object.entries(f.boards).map(([level, r]) =>
        `level ${level} board ${r.idle.toFixed(1)} fps, drawing on it ${r.drawing.toFixed(1)} fps`).join('; '));
    }
  } finally {
    server.kill();
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
