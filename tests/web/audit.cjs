// The audit a store would run: Lighthouse (mobile, its default simulated slow phone and network)
// on the browser build served locally, in Debian's chromium. Prints each category's score and
// the figures behind the performance one; with GOAL set ("performance=90,accessibility=100,
// best-practices=100") it fails when a score falls short. The page is loaded RUNS times (default
// 1) and the median performance run is reported.
//   node audit.cjs   (environment: SITE, PORT (default 8143), RUNS, GOAL, OUT for the reports;
//                     NODE_PATH finds the packages)
// Exit 0: passed; 1: a score fell short; 77: could not run (no browser).
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');

const site = process.env.SITE;
const port = Number(process.env.PORT || 8143);
const runs = Number(process.env.RUNS || 1);
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const root = path.resolve(__dirname, '..', '..');
const categories = ['performance', 'accessibility', 'best-practices'];

function startServer() {
  const server = spawn('python3', [path.join(root, 'tools/web/serve.py'), site, '--port', String(port)],
                       { env: { ...process.env, MIRROWEND_SERVE_QUIET: '1' }, stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.once('data', () => resolve(server));
    server.once('exit', (code) => reject(new Error('the web server ended with code ' + code)));
  });
}

async function main() {
  let puppeteer, lighthouse;
  try {
    puppeteer = require('puppeteer-core');
    // An ES module: import() does not search NODE_PATH as require does.
    const folder = (process.env.NODE_PATH || '').split(path.delimiter).map((d) => path.join(d, 'lighthouse'))
      .find((d) => fs.existsSync(d));
    if (!folder) throw new Error('lighthouse is not installed');
    lighthouse = (await import(pathToFileURL(path.join(folder, 'core', 'index.js')).href)).default;
  } catch (e) {
    console.log('cannot run: ' + e.message);
    return 77;
  }
  if (!fs.existsSync(chromium)) {
    console.log('cannot run: no browser at ' + chromium);
    return 77;
  }
  const server = await startServer();
  const results = [];
  try {
    for (let i = 0; i < runs; ++i) {
      // A fresh browser each run: nothing cached, no service worker.
      const browser = await puppeteer.launch({
        executablePath: chromium, headless: true,
        args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--remote-debugging-port=0'],
      });
      try {
        const debugPort = Number(new URL(browser.wsEndpoint()).port);
        const result = await lighthouse(`http://127.0.0.1:${port}/`, {
          port: debugPort, output: 'json', logLevel: 'error', onlyCategories: categories,
        });
        results.push(result.lhr);
        if (process.env.OUT) fs.writeFileSync(path.join(process.env.OUT, `lighthouse-${i + 1}.json`), result.report);
      } finally {
        await browser.close();
      }
    }
  } finally {
    server.kill();
  }
  results.sort((a, b) => a.categories.performance.score - b.categories.performance.score);
  const lhr = results[Math.floor(results.length / 2)];
  const score = (name) => Math.round(lhr.categories[name].score * 100);
  const audit = (id) => lhr.audits[id] && lhr.audits[id].displayValue;
  console.log('Lighthouse ' + lhr.lighthouseVersion + ' (' + lhr.configSettings.formFactor + '), median of ' + runs);
  for (const name of categories) console.log('  ' + name.padEnd(15) + score(name));
  for (const id of ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'speed-index',
                    'cumulative-layout-shift', 'bootup-time'])
    console.log('  ' + id.padEnd(25) + audit(id));
  for (const name of categories)
    for (const ref of lhr.categories[name].auditRefs)
      if (ref.weight > 0 && lhr.audits[ref.id].score !== null && lhr.audits[ref.id].score < 0.9)
        console.log('  below: ' + name + ' / ' + ref.id + ' (' + lhr.audits[ref.id].score + ')');
  let ok = true;
  for (const goal of (process.env.GOAL || '').split(',').filter(Boolean)) {
    const [name, least] = goal.split('=');
    const met = score(name) >= Number(least);
    console.log((met ? 'ok   ' : 'FAIL ') + name + ' ' + score(name) + ' (goal ' + least + ')');
    ok = ok && met;
  }
  return ok ? 0 : 1;
}

main().then((code) => process.exit(code), (e) => {
  console.log('audit failed: ' + (e.stack || e));
  process.exit(1);
});
