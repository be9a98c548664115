// The page's benchmark (see web_bench.sh).
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');

const [site, nativeBench, work, sampleFile] = process.argv.slice(2);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css' };
const Records = 10000, RecordSize = 28;
const RepaintRounds = 9;

function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(site, name === '/' ? 'index.html' : name);
    if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// 10000 records: the sample drawing's records over and over, behind a count
// record that says 10000 (the sample's, its count word changed).
function benchSchematic() {
  const sample = fs.readFileSync(sampleFile);
  const n = sample.length / RecordSize - 1;
  const count = Buffer.from(sample.subarray(0, RecordSize));
  const at = [];
  for (let i = 0; i + 1 < RecordSize; i++) if (count.readUInt16LE(i) === n) at.push(i);
  if (at.length !== 1) throw new Error('cannot find the count in the sample\'s count record');
  count.writeUInt16LE(Records, at[0]);
  const out = Buffer.alloc((Records + 1) * RecordSize);
  count.copy(out, 0);
  for (let i = 0; i < Records; i++) sample.copy(out, (i + 1) * RecordSize, (1 + (i % n)) * RecordSize, (2 + (i % n)) * RecordSize);
  const file = path.join(work, 'BENCH.SCH');
  fs.writeFileSync(file, out);
  return file;
}

async function main() {
  const server = await serve();
  const base = 'http://127.0.0.1:' + server.address().port + '/';
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM });
  try {
    // Page load to first frame: navigation start to the first picture.
    // The files the first load asks for, up to its first frame.
    const firsts = [], loaded = new Set();
    for (let i = 0; i < 5; i++) {
      const ctx = await browser.newContext({ viewport: { width: 1000, height: 600 } });
      const page = await ctx.newPage();
      if (i === 0) page.on('request', (r) => loaded.add(new URL(r.url()).pathname));
      await page.goto(base);
      await page.waitForFunction(() => window.telmoxFirstFrameMs !== undefined, null, { timeout: 30000 });
      firsts.push(await page.evaluate(() => window.telmoxFirstFrameMs));
      await ctx.close();
    }
    console.log('web: page load to first frame: ' + median(firsts).toFixed(0) + ' ms (median of 5; target < 150 ms)');
    // The download, each file gzip-compressed as a host would send it: what
    // the first frame needs, and the whole site the offline worker keeps.
    const gz = (names) => names.reduce((sum, name) => sum + zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 9 }).length, 0);
    const firstFiles = [...loaded].map((p) => (p === '/' ? 'index.html' : p.slice(1))).filter((n) => fs.existsSync(path.join(site, n)));
    const siteFiles = fs.readdirSync(site).filter((n) => fs.statSync(path.join(site, n)).isFile());
    console.log('web: download to the first frame: ' + (gz(firstFiles) / 1024).toFixed(0) + ' KB gzip-compressed in ' +
      firstFiles.length + ' files; the whole site (the worker\'s precache): ' + (gz(siteFiles) / 1024).toFixed(0) + ' KB in ' +
      siteFiles.length + ' files (target < 300 KB)');

    // An idle tab: the main thread's busy time over 5 s with the editor waiting.
    const ctx = await browser.newContext({ viewport: { width: 1000, height: 600 } });
    const page = await ctx.newPage();
    await page.goto(base);
    await page.waitForFunction(() => window.telmoxFrames > 0, null, { timeout: 30000 });
    // The editor waiting in its main loop, the Draw menu closed.
    await page.focus('#screen');
    await page.keyboard.press('Escape');
    await page.waitForTimeout(2000);
    const cdp = await ctx.newCDPSession(page);
    await cdp.send('Performance.enable');
    const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const t0 = await busy(), w0 = Date.now();
    await page.waitForTimeout(5000);
    const idle = (await busy() - t0) / ((Date.now() - w0) / 1000) * 100;
    console.log('web: idle tab: ' + idle.toFixed(2) + ' % of a core (target < 1 %)');

    // The repaint of 10000 records, the page's and the native one.
    const file = benchSchematic();
    await page.setInputFiles('#upload', file);
    // The page opens an uploaded schematic itself; the load done, the
    // program waits in its main loop with the drawing shown, no prompt open,
    // as the native half has it.
    await page.waitForFunction((n) => Module._telmox_record_count() === n && Module._telmox_text_wanted() === 0 &&
      Module.UTF8ToString(Module._telmox_drawing_name()) === 'BENCH.SCH', Records, { timeout: 30000 });
    await page.waitForTimeout(500);
    // Rounds of each half in turn, so both see the same load of the
    // machine: in the page the median of 7 runs of 20 repaints (after 3 to
    // warm up), natively Google Benchmark's figure; the medians compared.
    const pageRuns = [], nativeRuns = [];
    let pageHash = 0, nativeHash = 0;
    for (let round = 0; round < RepaintRounds; round++) {
      pageRuns.push(await page.evaluate(() => {
        Module._telmox_bench_repaint(3);
        const runs = [];
        for (let i = 0; i < 7; i++) runs.push(Module._telmox_bench_repaint(20));
        return runs.sort((a, b) => a - b)[3];
      }));
      pageHash = await page.evaluate(() => Module._telmox_bench_drawing_hash());
      const json = JSON.parse(execFileSync(nativeBench, ['--benchmark_filter=BM_RepaintSchematicFile', '--benchmark_format=json'],
        { env: Object.assign({}, process.env, { TELMOX_BENCH_SCH: file }), stdio: ['ignore', 'pipe', 'ignore'] }).toString());
      const native = json.benchmarks.find((b) => b.name === 'BM_RepaintSchematicFile');
      nativeRuns.push(native.real_time * ({ ns: 1e-6, us: 1e-3, ms: 1, s: 1000 }[native.time_unit] || 1));
      nativeHash = native.drawing;
    }
    const pageMs = median(pageRuns), nativeMs = median(nativeRuns);
    // The two halves must have drawn the same picture for the figures to
    // compare.
    const same = pageHash === nativeHash ? 'the same picture' : 'NOT the same picture (page ' + pageHash + ', native ' + nativeHash + ')';
    console.log('web: repaint of 10000 records: page ' + pageMs.toFixed(2) + ' ms, native ' + nativeMs.toFixed(2) +
      ' ms, ' + (pageMs / nativeMs).toFixed(2) + 'x (median of ' + RepaintRounds + ' interleaved rounds; ' + same +
      '; target within 1.5x)');
    await ctx.close();

    // The program's size.
    let raw = 0, packed = 0;
    for (const name of ['telmox.wasm', 'telmox.js']) {
      const bytes = fs.readFileSync(path.join(site, name));
      raw += bytes.length;
      packed += zlib.gzipSync(bytes, { level: 9 }).length;
    }
    console.log('web: telmox.wasm + telmox.js: ' + (raw / 1048576).toFixed(2) + ' MB, ' + (packed / 1048576).toFixed(2) +
      ' MB gzip-compressed (targets < 3 MB, < 1 MB)');
  } finally {
    await browser.close();
    server.close();
  }
}
main().catch((e) => { console.log('web: benchmark stopped: ' + e.message); process.exit(0); });
