// Two tabs of the browser build on one browser storage, as a player who opens the game twice:
// one clears level 1 while the other, idle since it opened, then switches the music off; and
// the other way round. A third tab opened afterwards finds both changes in the storage, so no
// tab's copy of the settings undid the other's.
//   node two-tabs.cjs   (environment: SITE, PORT; NODE_PATH finds the packages)
// Exit 0: passed; 1: failed; 77: could not run (no browser), which CI counts as a failure.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');

const site = process.env.SITE;
const port = Number(process.env.PORT || 8140) + 1;
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const root = path.resolve(__dirname, '..', '..');
// The phone of the other browser test: its visible design area is 270 x 480, y up.
const viewport = { width: 360, height: 640, deviceScaleFactor: 1.5, isMobile: true, hasTouch: true };
const visible = { width: 270, height: 480 };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const failures = [];
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures.push(what);
}

function startServer() {
  const server = spawn('python3', [path.join(root, 'tools/web/serve.py'), site, '--port', String(port)],
                       { env: { ...process.env, MIRROWEND_SERVE_QUIET: '1' }, stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.once('data', () => resolve(server));
    server.once('exit', (code) => reject(new Error('the web server ended with code ' + code)));
  });
}

// A tab of the game: its console lines, and a wait for the next one that matches.
async function openTab(context) {
  const page = await context.newPage();
  await page.emulate({ userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile', viewport });
  const tab = { page, lines: [], waiters: [] };
  page.on('console', (m) => {
    tab.lines.push(m.text());
    for (const w of tab.waiters.slice())
      if (w.re.test(m.text())) { tab.waiters.splice(tab.waiters.indexOf(w), 1); w.resolve(m.text()); }
  });
  page.on('pageerror', (e) => tab.lines.push('pageerror ' + e.message));
  tab.next = (re, ms = 20000) => new Promise((resolve) => {
    const w = { re, resolve };
    tab.waiters.push(w);
    setTimeout(() => { const i = tab.waiters.indexOf(w); if (i >= 0) { tab.waiters.splice(i, 1); resolve(null); } }, ms);
  });
  const first = tab.next(/^mirrowend: first frame/);
  await page.goto(`http://127.0.0.1:${port}/?trace&seed=1`, { waitUntil: 'load' });
  if (await first === null) throw new Error('a tab did not show its first frame: ' + tab.lines.join(' | '));
  await sleep(1000); // the level map's own entrance
  return tab;
}

const at = (x, y) => [x * viewport.width / visible.width, (visible.height - y) * viewport.height / visible.height];

// Taps and drags in design units, as the desktop's scripts give them.
async function tap(tab, x, y) { await tab.page.touchscreen.tap(...at(x, y)); }
async function drag(tab, points) {
  const pts = [];
  for (let i = 0; i < points.length; i += 2) pts.push(at(points[i], points[i + 1]));
  await tab.page.touchscreen.touchStart(...pts[0]);
  for (let k = 1; k < pts.length; ++k)
    for (let i = 1; i <= 8; ++i) {
      await tab.page.touchscreen.touchMove(pts[k - 1][0] + (pts[k][0] - pts[k - 1][0]) * i / 8,
                                           pts[k - 1][1] + (pts[k][1] - pts[k - 1][1]) * i / 8);
      await sleep(25);
    }
  await tab.page.touchscreen.touchEnd();
}

// Each returns once the game has traced the change it stored.
async function clearLevelOne(tab) {
  await tab.page.bringToFront();
  const stored = tab.next(/ setting IMAGECACHE_STD /);
  await tap(tab, 135, 240);
  await sleep(2500);
  await tap(tab, 135, 132);
  await sleep(600);
  await drag(tab, [77, 272, 193, 272, 193, 157, 77, 157]);
  return stored;
}
async function musicOff(tab) {
  await tab.page.bringToFront();
  const stored = tab.next(/ setting OPTION_MUSIC /);
  await tap(tab, 245, 455);
  await sleep(1000);
  await tap(tab, 135, 340);
  return stored;
}

// The settings file as a fresh tab reads it from the storage.
async function storedSettings(context) {
  const tab = await openTab(context);
  const text = await tab.page.evaluate(() => {
    try { return new TextDecoder().decode(Module.FS.readFile('/save/settings.plist')); } catch (e) { return ''; }
  });
  await tab.page.close();
  return text;
}

async function playOrder(browser, what, first, second) {
  const context = await browser.createBrowserContext();
  try {
    const idle = await openTab(context);
    const busy = await openTab(context);
    const did = await first(busy);
    check(did !== null, `${what}: the first tab stored its change (${did})`);
    await sleep(1000); // its copy to the storage
    const then = await second(idle);
    check(then !== null, `${what}: the tab idle until now stored its change (${then})`);
    await sleep(1000);
    const text = await storedSettings(context);
    check(/<key>IMAGECACHE_STD<\/key>\s*<integer>2<\/integer>/.test(text), `${what}: the cleared level is kept`);
    check(/<key>OPTION_MUSIC<\/key>\s*<false\s*\/>/.test(text), `${what}: the music switch is kept`);
    if (failures.length) console.log(text);
  } finally {
    await context.close();
  }
}

async function main() {
  let puppeteer;
  try {
    puppeteer = require('puppeteer-core');
  } catch (e) {
    console.log('cannot run: puppeteer-core is not installed (' + e.message + ')');
    return 77;
  }
  if (!fs.existsSync(chromium)) {
    console.log('cannot run: no browser at ' + chromium);
    return 77;
  }
  if (!site || !fs.existsSync(path.join(site, 'index.html'))) throw new Error('no web build in SITE=' + site);
  const server = await startServer();
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: chromium, headless: true,
      args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
    });
  } catch (e) {
    server.kill();
    console.log('cannot run: the browser did not start: ' + e.message);
    return 77;
  }
  try {
    await playOrder(browser, 'level cleared, then the idle tab switches the music', clearLevelOne, musicOff);
    await playOrder(browser, 'music switched, then the idle tab clears a level', musicOff, clearLevelOne);
  } finally {
    await browser.close();
    server.kill();
  }
  return failures.length ? 1 : 0;
}

main().then((code) => process.exit(code), (e) => { console.log('FAIL ' + e.stack); process.exit(1); });
