// The browser build played by touch in headless chromium on a phone viewport: the page loads, a
// tap opens level 1, the drawn solution clears it, the result screen's next button opens level
// 2, a reload keeps the progress, the browser's back action is the back key, a hidden page is
// the background, with the server gone a reload still plays from the offline copy, at its own
// size and at one whose art set it never fetched, and a second finger's tap on the quit box
// answers nothing while the first one holds a button; the phone vibrates on joins, a refused step
// and the clear while the sound is on. A first visit fetches no file twice; a bad
// address option is reported on the page and the game starts without it; a puzzle code in the
// address plays the desktop's board of that code; the live region says
// what the screen shows; past the catalogue the generator worker makes the next endless level
// while the map plays, and its rows are the desktop's; today's daily puzzle is the desktop's
// board of the same date, and so is its code's. Each
// step's shot is compared with the desktop's headless shot of the same step and frame size, on
// an HD and an HDR phone, and on the HDR phone again with the art as PNG files (for browsers
// that cannot decode it themselves). The pictures the page decodes are compared pixel for pixel
// with the committed files as the desktop decodes them.
//   node play.cjs   (environment: SITE, MIRROWEND, PORT, OUT; NODE_PATH finds the packages)
// Exit 0: passed; 1: failed; 77: could not run (no browser), which CI counts as a failure.
'use strict';
const { spawn, spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');

const site = process.env.SITE;
const desktop = process.env.MIRROWEND;
const port = Number(process.env.PORT || 8140);
const out = process.env.OUT || fs.mkdtempSync('/tmp/mirrowend-web-');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const root = path.resolve(__dirname, '..', '..');
// A phone of 360 x 640 CSS pixels at a pixel ratio of 1.5: a 540 x 960 frame, the desktop's
// headless frame, with the HD art set; at a ratio of 3 (1080 x 1920) it takes the HDR set. Its
// visible design area is 270 x 480, y up from the bottom.
const viewport = { width: 360, height: 640, deviceScaleFactor: 1.5, isMobile: true, hasTouch: true };
const hdrViewport = { ...viewport, deviceScaleFactor: 3 };
const visible = { width: 270, height: 480 };
// Shots match when the mean difference per channel is small and at most this share of pixels
// differ by more than `channelStep` in a colour channel. Looser than the desktop's own picture
// checks: the browser plays in real time, so the moving background and the pulses stand a few
// frames apart, and the browser's GL filters where the software renderer does not.
const channelStep = 48;
const maxDifferentShare = 0.03;
const maxMeanDifference = 5.0;

// The game from level map to level 2, as the desktop script plays it too. Points are design
// units of the visible area; waits in seconds.
const steps = [
  ['wait', 1], ['shot', 'map'],
  ['tap', 135, 240], ['wait', 2.5], ['shot', 'help'],
  ['tap', 135, 132], ['wait', 0.6], ['shot', 'board'],
  // First down onto 4, out of turn (refused), back to the head, then 2, 3 and 4.
  ['drag', 77, 272, 77, 157, 77, 272, 193, 272, 193, 157, 77, 157], ['wait', 4], ['shot', 'result'],
  ['tap', 135, 192], ['wait', 2.5], ['shot', 'level2'],
];

const failures = [];
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures.push(what);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The shot names of a run: "map", or "hdr-map" for a run whose shots are named with "hdr-".
const shotNames = (prefix) => steps.filter(([op]) => op === 'shot').map(([, name]) => prefix + name);

// The desktop's headless shots of the steps in a frame of `frame` pixels, as desktop-PREFIXNAME.png.
function desktopShots(frame, prefix) {
  const lines = steps.map(([op, ...a]) =>
    op === 'shot' ? `shot ${path.join(out, 'desktop-' + prefix + a[0] + '.png')}` :
    op === 'drag' ? `drag ${a.join(' ')} over 0.6` : `${op} ${a.join(' ')}`);
  const script = path.join(out, 'steps.txt');
  fs.rmSync(path.join(out, 'desktop-data'), { recursive: true, force: true }); // a first start
  fs.writeFileSync(script, lines.join('\n') + '\n');
  const run = spawnSync(desktop, ['--headless', '--seed', '1', '--window', frame, '--data-dir',
                                  path.join(out, 'desktop-data'), '--script', script], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error('the desktop run failed: ' + run.stderr);
}

// web-NAME.png against desktop-DESKTOP.png (by default the same name).
function compareShots(name, desktopName = name) {
  const { PNG } = require('pngjs');
  const a = PNG.sync.read(fs.readFileSync(path.join(out, 'web-' + name + '.png')));
  const b = PNG.sync.read(fs.readFileSync(path.join(out, 'desktop-' + desktopName + '.png')));
  if (a.width !== b.width || a.height !== b.height) {
    check(false, `shot ${name}: web ${a.width}x${a.height}, desktop ${b.width}x${b.height}`);
    return;
  }
  let different = 0, sum = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    const r = Math.abs(a.data[i] - b.data[i]), g = Math.abs(a.data[i + 1] - b.data[i + 1]);
    const bl = Math.abs(a.data[i + 2] - b.data[i + 2]);
    sum += r + g + bl;
    if (Math.max(r, g, bl) > channelStep) ++different;
  }
  const share = different / (a.width * a.height);
  const mean = sum / (a.width * a.height * 3);
  check(share <= maxDifferentShare && mean <= maxMeanDifference,
        `shot ${name} matches the desktop's (mean difference ${mean.toFixed(2)}, ${(share * 100).toFixed(2)} % of pixels differ)`);
}

// What the server answered, one "METHOD PATH STATUS BYTES" line each (tools/web/serve.py).
const serverLog = path.join(out, 'server.log');
const answers = () => (fs.existsSync(serverLog) ? fs.readFileSync(serverLog, 'utf8').split('\n').filter(Boolean) : [])
  .map((l) => { const [method, file, status, bytes] = l.split(' '); return { method, file, status: Number(status), bytes: Number(bytes) }; });

function startServer() {
  fs.rmSync(serverLog, { force: true });
  const server = spawn('python3', [path.join(root, 'tools/web/serve.py'), site, '--port', String(port)],
                       { env: { ...process.env, MIRROWEND_SERVE_QUIET: '1', MIRROWEND_SERVE_LOG: serverLog },
                         stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.once('data', () => resolve(server));
    server.once('exit', (code) => reject(new Error('the web server ended with code ' + code)));
  });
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
  desktopShots('540x960', '');
  desktopShots('1080x1920', 'hdr-');
  let server = await startServer();
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: chromium, headless: true,
      // The browser's own pop-up blocking stays on: the rating tab must come from the tap.
      ignoreDefaultArgs: ['--disable-popup-blocking'],
      args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
    });
  } catch (e) {
    server.kill();
    console.log('cannot run: the browser did not start: ' + e.message);
    return 77;
  }
  try {
    await badAddresses(browser);
    await puzzleAddress(browser);
    for (const shape of shapes) await playShape(browser, shape);
    for (const language of languages) await playLanguage(browser, language);
    await playShots(browser, 'hdr-', false);
    await playShots(browser, 'hdr-png-', true);  // against the same desktop shots
    await offlineTurned(browser);
    await endlessInTheWorker(browser);
    await dailyInTheBrowser(browser);
    await play(browser, () => { server.kill(); server = null; });
  } finally {
    await browser.close();
    if (server) server.kill();
  }
  return failures.length ? 1 : 0;
}

// Phones from the smallest to the largest at their pixel ratios, and a wide desktop window: the
// frame is the canvas's pixels, the art set follows its height, and the map's middle (level 1)
// answers a tap (a click on the desktop). The desktop window then changes shape and the frame
// follows it.
const shapes = [
  { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  { width: 430, height: 932, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  { width: 1280, height: 720, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
];

async function playShape(browser, shape) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.emulate({ userAgent: shape.isMobile ? 'Mozilla/5.0 (Linux; Android 14) Mobile' : 'Mozilla/5.0 (X11; Linux x86_64)', viewport: shape });
    const lines = [];
    let shown;
    const first = new Promise((r) => (shown = r));
    page.on('console', (m) => { lines.push(m.text()); if (m.text().startsWith('mirrowend: first frame')) shown(); });
    await page.goto(`http://127.0.0.1:${port}/?trace`, { waitUntil: 'load' });
    await Promise.race([first, sleep(20000)]);
    const w = Math.floor(shape.width * shape.deviceScaleFactor), h = Math.floor(shape.height * shape.deviceScaleFactor);
    const name = `${shape.width}x${shape.height} at ${shape.deviceScaleFactor}`;
    const set = h > 1024 ? 'HDR' : h > 480 ? 'HD' : 'SD';
    check(lines.some((l) => l.includes(`Resolution set res/${set},`) && l.includes(`for a ${w} x ${h} frame`)),
          `${name}: a ${w} x ${h} frame with the ${set} art set`);
    if (!picturesChecked.has(set)) {
      picturesChecked.add(set);
      await checkPictures(page, set);
    }
    await sleep(1000);
    if (shape.hasTouch) await page.touchscreen.tap(shape.width / 2, shape.height / 2);
    else await page.mouse.click(shape.width / 2, shape.height / 2);
    await sleep(1500);
    check(lines.some((l) => / event SHOW_GAME$/.test(l)), `${name}: the middle of the map opens level 1`);
    if (!shape.isMobile) {
      await page.setViewport({ width: 500, height: 900, deviceScaleFactor: 1 });
      await sleep(800);
      const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
      check(size[0] === 500 && size[1] === 900, `the frame follows the window to 500 x 900 (${size.join(' x ')})`);
    }
    fs.writeFileSync(path.join(out, `console-${shape.width}x${shape.height}.log`), lines.join('\n') + '\n');
  } finally {
    await context.close();
  }
}

// The browser's languages pick the game's, and only that language's own font (if it has one) is
// fetched before the first frame; the options' language row then switches to the next language.
const languages = [
  { wanted: ['ja-JP', 'en-US'], file: 'ja', font: 'font-ja', next: 'zh', nextFont: 'font-zh' },
  { wanted: ['zh-TW', 'pt-PT'], file: 'pt', font: 'font-pt', next: 'fr', nextFont: null },
  { wanted: ['nl-NL'], file: 'en', font: null, next: 'kr', nextFont: null },
];

async function playLanguage(browser, language) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.emulate({ userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile', viewport });
    await page.evaluateOnNewDocument((wanted) => {
      Object.defineProperty(navigator, 'languages', { get: () => wanted });
      Object.defineProperty(navigator, 'language', { get: () => wanted[0] });
    }, language.wanted);
    const lines = [];
    const before = [], after = [];
    let shown;
    const first = new Promise((r) => (shown = r));
    page.on('console', (m) => { lines.push(m.text()); if (m.text().startsWith('mirrowend: first frame')) shown(); });
    page.on('request', (r) => (lines.some((l) => l.startsWith('mirrowend: first frame')) ? after : before).push(r.url()));
    await page.goto(`http://127.0.0.1:${port}/?trace`, { waitUntil: 'load' });
    await Promise.race([first, sleep(20000)]);
    const name = language.wanted.join(',');
    const traced = (what) => lines.some((l) => l.replace(/^\d+\.\d{3} /, '').startsWith(what));
    check(traced(`log Texts from res/locales/${language.file}.xml`), `a browser asking for ${name} gets ${language.file}`);
    const fonts = before.filter((u) => /\/font-[a-z]+-[0-9a-f]+\.pack$/.test(u)).map((u) => u.replace(/^.*\/(font-[a-z]+)-.*$/, '$1'));
    check(JSON.stringify(fonts) === JSON.stringify(language.font ? [language.font] : []),
          `${name}: before the first frame only ${language.font || 'the game font'} (${fonts.join(' ') || 'no font pack'})`);
    await sleep(2000);
    const at = (x, y) => [x * viewport.width / visible.width, (visible.height - y) * viewport.height / visible.height];
    await page.touchscreen.tap(...at(245, 456)); // the options
    await sleep(1000);
    await page.touchscreen.tap(...at(135, 281)); // the language row
    await sleep(500);
    check(traced(`setting language ${language.next}`) && traced(`log Texts from res/locales/${language.next}.xml`),
          `${name}: the options' language row switches to ${language.next}`);
    if (language.nextFont)
      check(after.some((u) => u.includes('/' + language.nextFont + '-')), `${name}: ${language.nextFont} follows the first frame`);
    check(!traced('log Font '), `${name}: every language's font was there when it was needed`);
    fs.writeFileSync(path.join(out, `console-language-${language.file}.log`), lines.join('\n') + '\n');
  } finally {
    await context.close();
  }
}

// An address option the game refuses (a locked level on a fresh profile, a level that is no
// number, an unknown option) is named on the page, and the game starts without it.
async function badAddresses(browser) {
  for (const [query, why] of [['level=5', '--level needs a level from 1 to 1'], ['level=abc', "not 'abc'"],
                              ['colour=blue', "unknown option '--colour=blue'"],
                              ['puzzle=8C1SD', "puzzle code '8C1SD' does not check out"]]) {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.emulate({ userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile', viewport });
      let shown;
      const first = new Promise((r) => (shown = r));
      page.on('console', (m) => { if (m.text().startsWith('mirrowend: first frame')) shown(); });
      await page.goto(`http://127.0.0.1:${port}/?trace&${query}`, { waitUntil: 'load' });
      const started = await Promise.race([first.then(() => true), sleep(20000).then(() => false)]);
      const notice = await page.evaluate(() => { const n = document.getElementById('notice'); return n.hidden ? '' : n.textContent; });
      check(started && notice.includes(why), `?${query}: the game starts and the page says why the option was dropped (${notice || 'no notice'})`);
    } finally {
      await context.close();
    }
  }
}

// A puzzle code in the address, and typed into the "make a puzzle" panel, plays the board it
// names, row for row the desktop's board of the same code (typed as a player might: lower case,
// with a dash).
async function puzzleAddress(browser) {
  const code = '8C1SC';
  const run = spawnSync(desktop, ['--headless', '--puzzle', code, '--data-dir', path.join(out, 'desktop-puzzle-data')],
                        { encoding: 'utf8' });
  const desktopRow = (run.stderr.match(new RegExp(`^Puzzle ${code}: (.*)$`, 'm')) || [])[1];
  check(run.status === 0 && !!desktopRow, `the desktop plays puzzle ${code} (${desktopRow || run.stderr})`);
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.emulate({ userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile', viewport });
    const lines = [];
    let shown;
    const first = new Promise((r) => (shown = r));
    page.on('console', (m) => { lines.push(m.text()); if (m.text().startsWith('mirrowend: first frame')) shown(); });
    await page.goto(`http://127.0.0.1:${port}/?trace&puzzle=8c1-sc`, { waitUntil: 'load' });
    await Promise.race([first, sleep(20000)]);
    await sleep(2000);
    // Made before the trace starts, so the console has the log line as it is.
    const webRow = lines.map((l) => (l.match(new RegExp(`^(?:[0-9.]+ log )?Puzzle ${code}: (.*)$`)) || [])[1])
      .find(Boolean);
    check(!!desktopRow && webRow === desktopRow, `?puzzle=8c1-sc plays the desktop's board of ${code} (${webRow || 'no board'})`);
    check(lines.some((l) => /event SHOW_GAME$/.test(l)), '?puzzle= opens its board');
    fs.writeFileSync(path.join(out, 'console-puzzle.log'), lines.join('\n') + '\n');

    // The same code typed on the keyboard into the "make a puzzle" panel's field.
    lines.length = 0;
    await page.goto(`http://127.0.0.1:${port}/?trace`, { waitUntil: 'load' });
    await sleep(1500);
    const at = (x, y) => [x * viewport.width / visible.width, (visible.height - y) * viewport.height / visible.height];
    await page.touchscreen.tap(...at(245, 456)); // the options
    await sleep(1500);
    await page.touchscreen.tap(...at(135, 135.5)); // their last row: make a puzzle
    await sleep(1000);
    await page.keyboard.type('8c1-sc', { delay: 50 });
    await page.keyboard.press('Enter');
    await sleep(2500);
    const typedRow = lines.map((l) => (l.match(new RegExp(`log Puzzle ${code}: (.*)$`)) || [])[1]).find(Boolean);
    check(!!desktopRow && typedRow === desktopRow, `${code} typed into the panel plays the same board (${typedRow || 'no board'})`);
    fs.writeFileSync(path.join(out, 'console-puzzle-typed.log'), lines.join('\n') + '\n');
  } finally {
    await context.close();
  }
}

// A phone page whose stored progress has reached `level`: opened, given the settings, and opened
// again, with its console lines from the second start on.
async function openAtLevel(context, level) {
  const page = await context.newPage();
  await page.emulate({ userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile', viewport });
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  await page.goto(`http://127.0.0.1:${port}/?trace`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.firstFrameShown, { timeout: 20000 });
  await page.evaluate((reached) => {
    Module.FS.writeFile('/save/settings.plist', '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>' +
      `<key>IMAGECACHE_STD</key><integer>${reached}</integer></dict></plist>\n`);
    return new Promise((r) => Module.FS.syncfs(false, r));
  }, level);
  lines.length = 0;
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.firstFrameShown, { timeout: 60000 });
  return { page, lines };
}

// Past the catalogue the game asks the generator worker for the next endless level once the first
// frame is up, and the page keeps playing meanwhile; the worker's rows are the desktop's, byte for
// byte (the worker is started here again from the site's files, as the page starts it).
async function endlessInTheWorker(browser) {
  const levelgen = path.join(path.dirname(desktop), 'levelgen');
  const context = await browser.createBrowserContext();
  try {
    // Level 251 open: it is made at the start, the next one by the worker.
    const { page, lines } = await openAtLevel(context, 251);
    const madeLine = () => lines.find((l) => /^mirrowend: endless 252 made by the generator worker in \d+ ms$/.test(l));
    for (let i = 0; i < 300 && !madeLine(); ++i) await sleep(100);
    const made = madeLine();
    check(made && !lines.some((l) => l.includes('no generator worker')),
          `the generator worker makes level 252 while the map plays (${made || lines.filter((l) => /generator/.test(l)).join('; ') || 'nothing'})`);
    const rows = await page.evaluate(async () => {
      const files = window.MIRROWEND_FILES.puzzles;
      const [script, wasm] = await Promise.all([files.script, files.wasm].map((f) => fetch(f.file).then((r) => r.arrayBuffer())));
      const worker = new Worker(URL.createObjectURL(new Blob([script], { type: 'text/javascript' })));
      worker.postMessage({ wasm }, [wasm]);
      const answers = [];
      const all = new Promise((resolve) => {
        worker.onmessage = (e) => { answers.push(e.data.made ? e.data.text : 'failed: ' + e.data.text); if (answers.length === 6) resolve(); };
      });
      for (let key = 251; key <= 256; ++key) worker.postMessage({ job: 'endless', key });
      await all;
      worker.terminate();
      return answers;
    });
    if (!fs.existsSync(levelgen)) {
      check(process.env.CI !== 'true', `no desktop levelgen at ${levelgen} to compare the worker's rows with`);
      console.log('web test: the worker\'s rows not compared: no ' + levelgen);
      return;
    }
    const want = spawnSync(levelgen, ['endless', '251', '256'], { encoding: 'utf8' }).stdout.split('\n').filter((l) => /^\d/.test(l));
    check(JSON.stringify(rows) === JSON.stringify(want), `the generator worker's rows for levels 251-256 are the desktop's (${rows[0]} ...)`);
  } finally {
    await context.close();
  }
}

// With the first ten levels cleared the map offers the day's puzzle: today's board in the browser
// is the desktop's board of the same date, and its code, played on the desktop, is that board too.
async function dailyInTheBrowser(browser) {
  const levelgen = path.join(path.dirname(desktop), 'levelgen');
  const context = await browser.createBrowserContext();
  try {
    const { page, lines } = await openAtLevel(context, 11);
    await sleep(1500);
    const at = (x, y) => [x * viewport.width / visible.width, (visible.height - y) * viewport.height / visible.height];
    await page.touchscreen.tap(...at(30, 450)); // the daily button, top left
    await sleep(1500);
    await page.keyboard.press('Enter'); // today's day, the calendar's last
    const opened = () => lines.map((l) => l.match(/log Puzzle of (\d{4}-\d\d-\d\d) \(([0-9A-Z]+)\): (.*)$/)).find(Boolean);
    for (let i = 0; i < 100 && !opened(); ++i) await sleep(100);
    const [, day, code, webRow] = opened() || [];
    fs.writeFileSync(path.join(out, 'console-daily.log'), lines.join('\n') + '\n');
    const localDay = await page.evaluate(() => {
      const d = new Date();
      return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
    });
    check(day === localDay, `the daily button opens the page's local date, ${localDay} (${day || 'nothing opened'})`);
    if (!fs.existsSync(levelgen)) {
      check(process.env.CI !== 'true', `no desktop levelgen at ${levelgen} to compare the day's board with`);
      return;
    }
    const want = spawnSync(levelgen, ['daily', '--date', localDay, '--days', '1'], { encoding: 'utf8' }).stdout.trim();
    const [wantDay, wantCode, ...wantRow] = want.split(' ');
    const rowOnly = (row) => (row || '').replace(/ seed \d+$/, '');
    check(wantDay === localDay && code === wantCode && rowOnly(webRow) === rowOnly(wantRow.join(' ')),
          `today's board in the browser is the desktop's (${code} ${webRow || 'no board'})`);
    const played = spawnSync(desktop, ['--headless', '--puzzle', code || 'none', '--data-dir', path.join(out, 'desktop-daily-data')],
                             { encoding: 'utf8' });
    const codeRow = (played.stderr.match(/^Puzzle [0-9A-Z]+: \d+ (.*)$/m) || [])[1];
    check(!!webRow && codeRow === rowOnly(webRow).replace(/^\d+ /, ''),
          `the day's code ${code} plays the same board on the desktop (${codeRow || played.stderr.trim()})`);
  } finally {
    await context.close();
  }
}

// Installed from an HDR phone, then opened offline in landscape (640 x 360 at 2: the HD set,
// never fetched): the game starts with the HDR set, its frame drawn at that set's size.
async function offlineTurned(browser) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.emulate({ userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile', viewport: hdrViewport });
    const lines = [];
    let ready, shown;
    const offline = new Promise((r) => (ready = r));
    let first = new Promise((r) => (shown = r));
    page.on('console', (m) => {
      lines.push(m.text());
      if (m.text().startsWith('mirrowend: ready offline')) ready(true);
      if (m.text().startsWith('mirrowend: first frame')) shown(true);
    });
    await page.goto(`http://127.0.0.1:${port}/?trace`, { waitUntil: 'load' });
    const kept = await Promise.race([offline, sleep(60000).then(() => false)]);
    check(kept, 'HDR phone: the page reports its offline copy ready');
    if (!kept) return;
    await page.setOfflineMode(true);
    await page.setViewport({ ...hdrViewport, width: 640, height: 360, deviceScaleFactor: 2 });
    lines.length = 0;
    first = new Promise((r) => (shown = r));
    await page.reload({ waitUntil: 'load' });
    const started = await Promise.race([first, sleep(20000).then(() => false)]);
    fs.writeFileSync(path.join(out, 'console-offline-turned.log'), lines.join('\n') + '\n');
    check(started && lines.some((l) => /offline without the HD art set: playing with the HDR set/.test(l)) &&
          lines.some((l) => l.includes('Resolution set res/HDR,')),
          'offline in landscape after an HDR visit: the game starts with the HDR set it has');
  } finally {
    await context.close();
  }
}

// The steps played in a fresh page on the HDR phone, each shot against the desktop's; with
// `asFiles`, in a browser that cannot decode pictures itself, so that the game reads the PNG.
async function playShots(browser, prefix, asFiles) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.emulate({ userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile', viewport: hdrViewport });
    if (asFiles) await page.evaluateOnNewDocument(() => { delete window.createImageBitmap; });
    // The GL contexts asked of the game's canvas: the page's own, made early, and the game's.
    await page.evaluateOnNewDocument(() => {
      window.contextRequests = [];
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, attributes) {
        if (this.id === 'canvas') window.contextRequests.push({ type, attributes: { ...attributes } });
        return getContext.call(this, type, attributes);
      };
    });
    const lines = [];
    let shown;
    const first = new Promise((r) => (shown = r));
    page.on('console', (m) => { lines.push(m.text()); if (m.text().startsWith('mirrowend: first frame')) shown(); });
    await page.goto(`http://127.0.0.1:${port}/?trace&seed=1`, { waitUntil: 'load' });
    const what = asFiles ? 'HDR phone, art as PNG files' : 'HDR phone';
    check(await Promise.race([first.then(() => true), sleep(20000).then(() => false)]), `${what}: the first frame`);
    check(lines.some((l) => l.startsWith('mirrowend: the atlas comes as PNG')) === asFiles,
          `${what}: the page ${asFiles ? 'leaves the pictures to the game' : 'decodes the pictures'}`);
    // The browser gives the game the page's context, whatever the game asks: so it must ask for
    // what the page made.
    const requests = await page.evaluate(() => window.contextRequests);
    const defaults = { alpha: true, depth: true, stencil: false, antialias: true, premultipliedAlpha: true,
                       preserveDrawingBuffer: false, powerPreference: 'default', failIfMajorPerformanceCaveat: false };
    const asked = requests.map((r) => r.type + ' ' + JSON.stringify(Object.keys(defaults).map((k) => r.attributes[k] ?? defaults[k])));
    check(asked.length === 2 && asked[0] === asked[1],
          `${what}: the game asks for the GL context the page made (${asked.join('; ')})`);
    await runSteps(page, hdrViewport, prefix);
    fs.writeFileSync(path.join(out, `console-${prefix}shots.log`), lines.join('\n') + '\n');
    for (const name of shotNames('hdr-')) compareShots(name.replace('hdr-', prefix), name);
  } finally {
    await context.close();
  }
}

// The steps, played by touch; each shot saved as web-PREFIXNAME.png (none without a prefix).
async function runSteps(page, shape, prefix) {
  const at = (x, y) => [x * shape.width / visible.width, (visible.height - y) * shape.height / visible.height];
  for (const [op, ...a] of steps) {
    if (op === 'wait') await sleep(a[0] * 1000);
    else if (op === 'tap') await page.touchscreen.tap(...at(a[0], a[1]));
    else if (op === 'shot' && prefix !== null) await page.screenshot({ path: path.join(out, 'web-' + prefix + a[0] + '.png') });
    else if (op === 'drag') {
      const pts = [];
      for (let i = 0; i < a.length; i += 2) pts.push(at(a[i], a[i + 1]));
      await page.touchscreen.touchStart(...pts[0]);
      for (let k = 1; k < pts.length; ++k)
        for (let i = 1; i <= 8; ++i) {
          await page.touchscreen.touchMove(pts[k - 1][0] + (pts[k][0] - pts[k - 1][0]) * i / 8,
                                           pts[k - 1][1] + (pts[k][1] - pts[k - 1][1]) * i / 8);
          await sleep(25);
        }
      await page.touchscreen.touchEnd();
    }
  }
}

// FNV-1a of each row of RGBA pixels, with the colour of a transparent pixel that no pixel beside
// it (diagonals too) makes visible counted as black: linear filtering never shows it, and the
// web build drops it. Runs in node and in the page alike.
function rowDigests(pixels, width, height) {
  const seen = (x, y) => x >= 0 && y >= 0 && x < width && y < height && pixels[(y * width + x) * 4 + 3] !== 0;
  const digests = [];
  for (let y = 0; y < height; ++y) {
    let h = 0x811c9dc5;
    for (let x = 0; x < width; ++x) {
      const i = (y * width + x) * 4;
      let shown = pixels[i + 3] !== 0;
      for (let dy = -1; dy <= 1 && !shown; ++dy)
        for (let dx = -1; dx <= 1 && !shown; ++dx) shown = seen(x + dx, y + dy);
      for (let c = 0; c < 4; ++c) h = Math.imul(h ^ (shown || c === 3 ? pixels[i + c] : 0), 0x01000193) >>> 0;
    }
    digests.push(h);
  }
  return digests;
}

// Every picture of the art set as the page decodes it, against the committed file decoded by
// the desktop's libraries (libpng and libjpeg, through Python's imaging library).
async function checkPictures(page, set) {
  const pictures = await page.evaluate((set) => window.MIRROWEND_FILES.pictures[set], set);
  check(pictures.length >= 2, `the ${set} set has pictures the page decodes (${pictures.map((p) => p.path).join(', ')})`);
  for (const picture of pictures) {
    const got = await page.evaluate(async (picture, digestSource) => {
      const rowDigests = new Function('return ' + digestSource)();
      const data = picture.file ? new Uint8Array(await (await fetch(picture.file)).arrayBuffer())
                                : Module.FS.readFile(picture.path);
      const bitmap = await Module.decodePicture(data, picture.type);
      const pixels = Module.texturePixels(bitmap);
      return { width: bitmap.width, height: bitmap.height, digests: rowDigests(pixels, bitmap.width, bitmap.height) };
    }, picture, rowDigests.toString());
    const file = path.join(root, picture.path);
    const read = spawnSync('/usr/bin/python3', ['-c',
      'import sys; from PIL import Image; i = Image.open(sys.argv[1]).convert("RGBA"); ' +
      'sys.stdout.write("%d %d\\n" % i.size); sys.stdout.flush(); sys.stdout.buffer.write(i.tobytes())', file],
      { maxBuffer: 1 << 28 });
    if (read.status !== 0) throw new Error('could not read ' + file + ': ' + read.stderr);
    const cut = read.stdout.indexOf(10);
    const [width, height] = read.stdout.subarray(0, cut).toString().split(' ').map(Number);
    const want = rowDigests(read.stdout.subarray(cut + 1), width, height);
    const row = want.findIndex((d, y) => d !== got.digests[y]);
    check(got.width === width && got.height === height && row < 0,
          `${picture.path} decodes in the page as on the desktop (${got.width} x ${got.height}` +
          (row >= 0 ? `, row ${row} differs` : '') + ')');
  }
}
const picturesChecked = new Set();

async function play(browser, stopServer) {
  const page = await browser.newPage();
  await page.emulate({ userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36', viewport });
  const lines = [];
  const waiters = [];
  page.on('console', (m) => {
    lines.push(m.text());
    for (const w of waiters.slice()) if (w.re.test(m.text())) { waiters.splice(waiters.indexOf(w), 1); w.resolve(m.text()); }
  });
  page.on('pageerror', (e) => lines.push('pageerror ' + e.message));
  const keepLog = (phase) => fs.writeFileSync(path.join(out, `console-${phase}.log`), lines.join('\n') + '\n');
  // The next console line that matches, from now on.
  const next = (re, ms = 20000) => new Promise((resolve) => {
    const w = { re, resolve };
    waiters.push(w);
    setTimeout(() => { const i = waiters.indexOf(w); if (i >= 0) { waiters.splice(i, 1); resolve(null); } }, ms);
  });
  const traced = (what) => lines.some((l) => l.replace(/^\d+\.\d{3} /, '').startsWith(what));
  const at = (x, y) => [x * viewport.width / visible.width, (visible.height - y) * viewport.height / visible.height];
  // The phone's vibrator, recorded: each call's pattern, in every page this tab loads.
  await page.evaluateOnNewDocument(() => {
    window.vibrations = [];
    Object.defineProperty(Navigator.prototype, 'vibrate', {
      configurable: true,
      value: (pattern) => { window.vibrations.push([].concat(pattern)); return true; },
    });
  });
  const felt = async () => JSON.stringify(await page.evaluate(() => window.vibrations));

  async function open(how) {
    const first = next(/^mirrowend: first frame/);
    lines.length = 0;
    await how();
    check(await first !== null, 'the page shows its first frame (' + (await first || 'none') + ')');
  }
  // The visit: from the first request to the offline copy's being ready.
  let visitEnd = null;
  const offline = next(/^mirrowend: ready offline/, 60000).then((l) => { visitEnd = answers().length; return l; });
  const before = answers().length;
  await open(() => page.goto(`http://127.0.0.1:${port}/?trace&seed=1`, { waitUntil: 'load' }));
  const spokenText = () => page.evaluate(() => document.getElementById('spoken').textContent);
  await sleep(300);
  check(await spokenText() === 'Level map. Level 1 is next.', `the live region names the screen (${await spokenText()})`);
  await runSteps(page, viewport, '');
  keepLog('first-load');
  check(traced('event SELECT_LEVEL') && traced('event SHOW_GAME'), 'a tap on the map opens level 1');
  check(traced('event CLEAR_LEVEL') && traced('event PROCESS_CLEAR'), 'the drawn path clears level 1');
  check(traced('setting IMAGECACHE_STD 2'), 'the progress is stored');
  check(traced('event NEXT_LEVEL') && traced('event UPDATE_PROCESS float 16.7'), "the result screen's next button opens level 2");
  check(traced('music play res/sounds/bgm.mp3'), 'the music is asked for');
  check(traced('announce Level 1: numbers in order.') && traced('announce Level 1 cleared!'),
        'the level, its family and the result are announced');
  const missing = lines.filter((l) => /Could not find (sound|music) file/.test(l));
  check(missing.length === 0, 'no sound is reported missing while the sounds are on their way (' + missing.join('; ') + ')');
  for (const name of shotNames('')) compareShots(name);
  // A short tap for each tile joined, a double buzz for the refused step, a longer one as the
  // board is solved; the map's and the result's buttons give none.
  const firstFelt = await felt();
  check(firstFelt === JSON.stringify([[30, 50, 30], [12], [12], [12], [40, 60, 120]]),
        `the phone vibrates on the refused step, each join and the clear (${firstFelt})`);

  // A hidden page is the background, a shown one the foreground.
  for (const hidden of [true, false]) {
    await page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await sleep(300);
  }
  check(traced('music pause') && traced('music resume'), 'hiding the page pauses the game, showing it resumes');

  // A reload keeps the progress: the map's middle is now level 2, whose board starts at 1/6.
  const back = ['wait', 1];
  await open(() => page.reload({ waitUntil: 'load' }));
  await sleep(back[1] * 1000);
  // The browser's back action on the map is the back key: the quit box opens.
  await page.touchscreen.tap(...at(20, 20));
  await sleep(300);
  await page.goBack();
  await sleep(800);
  check(traced('sound res/sounds/openwindow.wav'), "the browser's back action opens the map's quit box");
  await page.keyboard.press('Escape');
  await sleep(800);
  check(traced('event REMOVE_MESSAGEBOX'), 'Escape is the back key too: it closes the quit box');
  await page.touchscreen.tap(...at(135, 240));
  await sleep(2500);
  keepLog('reload');
  check(traced('event UPDATE_PROCESS float 16.7') && !traced('event UPDATE_PROCESS float 25.0'),
        'after a reload the map opens level 2: the progress was kept');

  // The options: a switch written to browser storage survives a reload; sharing goes to the share
  // sheet; rating opens the store in a new tab, which the pop-up blocker lets through.
  await open(() => page.reload({ waitUntil: 'load' }));
  await sleep(1000);
  await page.evaluate(() => {
    window.sharedText = null;
    navigator.share = (data) => { window.sharedText = data.text; return Promise.resolve(); };
  });
  await page.touchscreen.tap(...at(245, 456));
  await sleep(1000);
  await page.touchscreen.tap(...at(135, 313)); // sound: the second row, above the language row
  await sleep(500);
  await page.touchscreen.tap(...at(135, 208)); // share
  await sleep(300);
  const store = browser.waitForTarget((t) => t.url().startsWith('https://play.google.com/'), { timeout: 5000 }).catch(() => null);
  await page.touchscreen.tap(...at(135, 176)); // rate, above the map's "make a puzzle" row
  const tab = await store;
  check(tab !== null, 'rating opens the store page in a new tab');
  if (tab) { const p = await tab.page(); if (p) await p.close(); }
  check(traced('setting OPTION_SOUND false'), 'the sound switch is written');
  const shared = await page.evaluate(() => window.sharedText);
  check(typeof shared === 'string' && shared.includes('Mirrowend') && /https:\/\/\S+$/.test(shared),
        'sharing opens the share sheet with the link (' + shared + ')');
  await open(() => page.reload({ waitUntil: 'load' }));
  const stored = await page.evaluate(() => Module.FS.readFile('/save/settings.plist', { encoding: 'utf8' }));
  check(/<key>OPTION_SOUND<\/key>\s*<false\s*\/>/.test(stored) && /<key>IMAGECACHE_STD<\/key>\s*<integer>2</.test(stored),
        'after a reload the browser storage holds the switch and the progress');
  keepLog('options');

  // With the server gone, the page reloads and plays from the service worker's copy.
  check(await offline !== null, 'the page reports its offline copy ready');
  // A first visit (and the worker's install after it) fetched each file whole once.
  const visit = answers().slice(before, visitEnd ?? undefined).filter((a) => a.method === 'GET' && a.status === 200);
  const counts = new Map();
  for (const a of visit) counts.set(a.file, (counts.get(a.file) || 0) + 1);
  const twice = [...counts].filter(([, n]) => n > 1).map(([f, n]) => f + ' x' + n);
  console.log(`     the visit fetched ${visit.length} files, ${visit.reduce((sum, a) => sum + a.bytes, 0)} bytes`);
  check(twice.length === 0, 'no file is fetched twice on a first visit (' + twice.join(', ') + ')');
  stopServer();
  await open(() => page.reload({ waitUntil: 'load' }));
  await sleep(1000);
  await page.touchscreen.tap(...at(135, 240));
  await sleep(2500);
  keepLog('offline');
  check(traced('event SELECT_LEVEL') && traced('event UPDATE_PROCESS float 16.7'), 'offline, the reloaded page plays level 2');
  // The sound is off since the options: a join is silent and felt no more.
  await page.touchscreen.tap(...at(135, 132));
  await sleep(800);
  // From the placed 1 (left of the upper row) to the 2 beside it.
  await page.touchscreen.touchStart(...at(58, 253));
  for (let i = 1; i <= 8; ++i) { await page.touchscreen.touchMove(...at(58 + 77 * i / 8, 253)); await sleep(25); }
  await page.touchscreen.touchEnd();
  await sleep(300);
  keepLog('offline-silent');
  const silentFelt = await felt();
  check(traced('event UPDATE_PROCESS float 33.3') && silentFelt === '[]',
        `with the sound switched off a join vibrates no more (${silentFelt})`);

  // Offline at a size whose art set was never fetched (HDR), and turned to landscape (HD): the
  // game starts with the kept set.
  for (const [shape, log] of [[hdrViewport, /offline without the HDR art set: playing with the HD set/],
                              [{ ...viewport, width: 640, height: 360, deviceScaleFactor: 2 }, null]]) {
    await page.setViewport(shape);
    await open(() => page.reload({ waitUntil: 'load' }));
    const name = `offline at ${shape.width}x${shape.height} at ${shape.deviceScaleFactor}`;
    check(lines.some((l) => l.includes('Resolution set res/HD,')) && (!log || lines.some((l) => log.test(l))),
          `${name}: the game starts with the HD set it has`);
  }
  await page.setViewport(viewport);

  // Quitting from the map ends the run; the page then offers to play again, which starts anew.
  await open(() => page.reload({ waitUntil: 'load' }));
  await sleep(1000);
  await page.touchscreen.tap(...at(20, 20));
  await sleep(300);
  await page.goBack();
  await sleep(800);
  // Two fingers, as on a phone: with one held on yes, a second one's tap on no answers nothing,
  // and the held finger's own lift then quits.
  const ended = next(/^mirrowend: the run ended with code 0/);
  const cdp = await page.target().createCDPSession();
  const finger = (xy, id) => ({ x: xy[0], y: xy[1], id, radiusX: 1, radiusY: 1, force: 1 });
  const yes = finger(at(93, 182), 0), no = finger(at(177, 182), 1);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [yes] });
  await sleep(200);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [yes, no] });
  await sleep(200);
  // A point left out of the next event is lifted; an end lifts them all.
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [yes] });
  await sleep(800);
  keepLog('two-fingers');
  check(!traced('event REMOVE_MESSAGEBOX') && !traced('platform quit'),
        "a second finger's tap on no, with a finger held on yes, answers nothing");
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  check(await ended !== null, "quitting from the map ends the run, at the held finger's own lift on yes");
  await sleep(300);
  check(await page.evaluate(() => !document.getElementById('ended').hidden), 'the page then offers to play again');
  await open(() => page.click('#again'));
  check(!lines.some((l) => l.startsWith('pageerror')), 'no script errors on the page');
}

main().then((code) => {
  console.log(code === 0 ? 'web test passed' : code === 77 ? 'web test could not run' : `web test failed: ${failures.join('; ')}`);
  console.log('shots and console log in ' + out);
  process.exit(code);
}, (e) => {
  console.log('web test failed: ' + (e.stack || e));
  process.exit(1);
});
