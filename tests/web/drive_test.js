// Drive C: of the page in the browser's storage, and the page as the serve
// script hosts it, in headless Chromium:
//  - the serve script sends the content security policy and the cache rule,
//    and the page runs under them with no violation;
//  - the end: the page says over the last picture that the program ended,
//    and a start refusal (no adapter) is shown on the page.
// Every step waits on what the page shows, never on a fixed time.
//
// usage: node drive_test.js SITE-DIR REPLAY WORK-DIR
'use strict';
const http = require('http');
const path = require('path');
const { spawn } = require('child_process');
const { chromium } = require('playwright-core');
const { bufferRgb, count, waitScreen, started, DrawMenu } = require('./page_helpers');

const [site, , work] = process.argv.slice(2);
const Policy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; img-src 'self' data: blob:; " +
  "object-src 'none'; frame-ancestors 'none'";

// The site served by scripts/serve-web.py on a free port of the loopback.
function serveScript() {
  const script = path.join(__dirname, '..', '..', 'scripts', 'serve-web.py');
  const server = spawn('python3', [script, '--port', '0', site], { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = /http:\/\/\S+\//.exec(out);
      if (m) resolve({ base: m[0], close: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error('the serve script ended (' + code + ')')));
  });
}

function headersOf(url) {
  return new Promise((resolve, reject) => http.get(url, (res) => { res.resume(); resolve(res); }).on('error', reject));
}

let passed = 0, failed = 0;
let current = null;
function check(ok, what) {
  if (ok) { passed++; console.log('ok: ' + what); } else { failed++; console.log('FAIL: ' + what); }
}

// A page that counts the policy's violations and reports its errors.
async function openPage(context, url) {
  const page = await context.newPage();
  current = page;
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  await page.addInitScript(() => {
    window.policyViolations = [];
    document.addEventListener('securitypolicyviolation',
      (e) => window.policyViolations.push(e.violatedDirective + ' ' + e.blockedURI));
  });
  await page.goto(url);
  return page;
}

async function main() {
  const server = await serveScript();
  const base = server.base;
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM });
  try {
    // The headers, on the page and on the program's files.
    for (const file of ['', 'telmox.js', 'telmox.wasm']) {
      const res = await headersOf(base + file);
      check(res.statusCode === 200 && res.headers['content-security-policy'] === Policy &&
        res.headers['cache-control'] === 'no-cache' && res.headers['x-content-type-options'] === 'nosniff',
      'the serve script sends the policy and the cache rule with /' + file + ' (' + res.statusCode + ', ' +
        res.headers['cache-control'] + ')');
    }
    const wasm = await headersOf(base + 'telmox.wasm');
    check(wasm.headers['content-type'] === 'application/wasm', 'the program is sent as application/wasm');
    const again = await new Promise((resolve) => http.get(base + 'telmox.wasm',
      { headers: { 'If-Modified-Since': wasm.headers['last-modified'] } }, (res) => { res.resume(); resolve(res); }));
    check(again.statusCode === 304, 'an unchanged file is answered "not modified" (' + again.statusCode + ')');

    // The end: Alt-X, Y leaves the last picture with the page's word over it.
    const context = await browser.newContext({ viewport: { width: 1000, height: 600 } });
    const page = await openPage(context, base);
    await started(page);
    await waitScreen(page, 'Draw menu at start-up', (rgb) => count(rgb, DrawMenu) >= 300);
    await page.focus('#screen');
    await page.keyboard.press('Escape');
    await waitScreen(page, 'Draw menu closed', (rgb) => count(rgb, DrawMenu) < 20);
    const before = await bufferRgb(page);
    await page.keyboard.press('Alt+x');
    await waitScreen(page, 'the exit question', (rgb) => rgb.some((v, i) => v !== before[i]));
    await page.keyboard.press('y');
    await page.waitForSelector('#ended', { state: 'visible', timeout: 10000 });
    check((await page.textContent('#ended')).includes('Telmox has ended. Reload to start again.'),
      'after Alt-X, Y the page says over the picture that Telmox has ended');
    const last = await bufferRgb(page);
    check(count(last, [0, 0, 639, 12, 0x00AAAA]) >= 100, 'the last picture stays under it (the title\'s letters)');
    check((await page.evaluate(() => window.policyViolations)).length === 0,
      'the page ran under the policy with no violation (' + await page.evaluate(() => window.policyViolations.join('; ')) + ')');

    // No adapter: the program's refusal is on the page.
    const none = await openPage(context, base + '?adapter=none');
    await none.waitForSelector('#ended', { state: 'visible', timeout: 30000 });
    const said = await none.textContent('#ended');
    check(said.includes('Telmox has ended.') && said.includes('Need one of the following Graphics Cards'),
      'a start with no adapter shows the program\'s refusal on the page (' + said.replace(/\s+/g, ' ').trim() + ')');
    const text = await bufferRgb(none);
    check(text.some((v) => v !== 0), 'the text screen with the refusal is shown');
    await context.close();
  } catch (e) {
    const shot = path.join(process.env.TMPDIR || '/tmp', 'drive_test-failed.png');
    if (current) await current.screenshot({ path: shot }).catch(() => {});
    console.log('(screenshot of the page kept as ' + shot + ')');
    throw e;
  } finally {
    await browser.close();
    server.close();
  }
  console.log(passed + ' passed, ' + failed + ' failed');
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((e) => { console.log('FAIL: ' + e.message); console.log(passed + ' passed, ' + (failed + 1) + ' failed'); process.exit(1); });
