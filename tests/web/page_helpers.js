// What the page's browser tests share: a loopback server of a site folder,
// the buffer canvas's pixels, waiting on frames, pointing at screen pixels.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css',
  '.data': 'application/octet-stream', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json' };

// Serves the folder site() names at the time of each request (a test may
// point it at another build of the site) on a port of the loopback.
function serveSite(site) {
  const server = http.createServer((req, res) => {
    const root = site();
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Content-Length': fs.statSync(file).size });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The buffer canvas's pixels as 0xRRGGBB.
async function bufferRgb(page) {
  return page.evaluate(() => {
    const d = document.getElementById('buffer').getContext('2d').getImageData(0, 0, 640, 200).data;
    const out = new Array(640 * 200);
    for (let i = 0; i < out.length; i++) out[i] = (d[4 * i] << 16) | (d[4 * i + 1] << 8) | d[4 * i + 2];
    return out;
  });
}

// Pixels of colour rgb in the screen rectangle (x1, y1)-(x2, y2), ends included.
function count(rgb, [x1, y1, x2, y2, want]) {
  let n = 0;
  for (let y = y1; y <= y2; y++) for (let x = x1; x <= x2; x++) if (rgb[y * 640 + x] === want) n++;
  return n;
}

// Waits until the buffer passes test, looking again at every new frame.
async function waitScreen(page, what, test, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const frames = await page.evaluate(() => window.telmoxFrames || 0);
    const rgb = await bufferRgb(page);
    if (test(rgb)) return rgb;
    if (Date.now() > end) throw new Error('no ' + what + ' within ' + timeoutMs / 1000 + ' s');
    await page.waitForFunction((n) => (window.telmoxFrames || 0) > n, frames,
      { timeout: Math.max(1, end - Date.now()) }).catch(() => {});
  }
}

// Where screen pixel (x, y) is in the page's CSS pixels.
async function screenPoint(page, x, y) {
  return page.evaluate(([sx, sy]) => {
    const out = Module._telmox_screen_point(sx, sy) >> 2;
    const r = document.getElementById('screen').getBoundingClientRect();
    return [r.left + Module.HEAP32[out], r.top + Module.HEAP32[out + 1]];
  }, [x, y]);
}

// The pointer moved to screen pixel (x, y), as a hand would move it.
async function pointAt(page, x, y) {
  const [cx, cy] = await screenPoint(page, x, y);
  await page.mouse.move(cx, cy);
}

async function started(page) {
  await page.waitForFunction(() => window.telmoxFrames > 0, null, { timeout: 30000 });
}

// The geometry of the window test: the Draw menu's yellow frame, the file
// prompt's blue field.
const DrawMenu = [86, 24, 404, 109, 0xFFFF55];
const FilePrompt = [170, 30, 230, 40, 0x0000AA];

// The tests' tally: each check said as it is made, the closing line
// "N passed, N failed" and the exit code from it; a test that throws counts
// one more failure.
let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) { passed++; console.log('ok: ' + what); } else { failed++; console.log('FAIL: ' + what); }
}
function runTest(main) {
  main().then(() => {
    console.log(passed + ' passed, ' + failed + ' failed');
    process.exit(failed === 0 ? 0 : 1);
  }, (e) => {
    console.log('FAIL: ' + e.message);
    console.log(passed + ' passed, ' + (failed + 1) + ' failed');
    process.exit(1);
  });
}

module.exports = { serveSite, bufferRgb, count, waitScreen, screenPoint, pointAt, started, DrawMenu, FilePrompt, check, runTest };
