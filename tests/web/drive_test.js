// Drive C: of the page in the browser's storage, and the page as the serve
// script hosts it, in headless Chromium:
//  - the serve script sends the content security policy and the cache rule,
//    and the page runs under them with no violation;
//  - two tabs saving two files keep both; a tab saving a file the other tab
//    changed since it read it is asked first, and either answer holds;
//  - a store squeezed to nothing (the DevTools protocol's quota override)
//    gives the program's disk write error, the drawing keeps its change mark
//    and the leave question, the page says files are not kept, and the next
//    save once there is room loses nothing; a page with no IndexedDB starts
//    with drive C: in memory and says so; the first save asks for lasting
//    storage; storage cleared under the open page is said at once and the
//    next save stores drive C: whole again; a drive the page kept before
//    (the emscripten folder's records) is read;
//  - a file dropped while the page starts lands once drive C: is ready; an
//    upload over a file asks (keep both puts it under the next alias);
//  - upload names: control characters and DOS device names refused, the
//    direction controls shown as escapes, zip entries by their 8.3 names;
//  - the end: the page says over the last picture that the program ended,
//    a drawing given up so asks no leave question, and a start refusal (no
//    adapter) is shown on the page.
// Every step waits on what the page shows, never on a fixed time.
//
// usage: node drive_test.js SITE-DIR REPLAY WORK-DIR
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const { execFileSync, spawn } = require('child_process');
const { chromium } = require('playwright-core');
const { bufferRgb, count, waitScreen, screenPoint, started, DrawMenu, FilePrompt, check, runTest } = require('./page_helpers');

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

let current = null;

// A page that counts the policy's violations and reports its errors.
async function openPage(context, url) {
  const page = await context.newPage();
  current = page;
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  await page.addInitScript(() => {
    window.policyViolations = [];
    document.addEventListener('securitypolicyviolation',
      (e) => window.policyViolations.push(e.violatedDirective + ' ' + e.blockedURI));
    // What the status line says of the load on the way.
    window.loadSaid = [];
    new MutationObserver(() => {
      const said = document.getElementById('status').textContent;
      if (said.startsWith('Loading') && window.loadSaid[window.loadSaid.length - 1] !== said) window.loadSaid.push(said);
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
  await page.goto(url);
  return page;
}

// The program's dialogs: the overwrite question's red line, the I/O error
// window's red field below its lines of text.
const Overwrite = [200, 89, 300, 97, 0xAA0000];
const IoError = [110, 140, 490, 155, 0xAA0000];
// The program's yes/no question at start (the recovery offer).
const Question = [0, 80, 639, 110, 0xAA0000];
const seen = (area, n) => (rgb) => count(rgb, area) >= n;
const gone = (area) => (rgb) => count(rgb, area) < 20;

async function pointAt(page, x, y) {
  const p = await screenPoint(page, x, y);
  await page.mouse.move(p[0], p[1]);
}
async function click(page, x, y, button) {
  await pointAt(page, x, y);
  await page.mouse.down({ button });
  await page.mouse.up({ button });
}


// A started page with the Draw menu closed, the screen focused. (A page
// that reopened the drawing last saved starts with the menu closed.)
async function ready(page) {
  await started(page);
  await page.focus('#screen');
  let menu = false;
  await waitScreen(page, 'Draw menu at start-up, or a drawing reopened', (rgb) => {
    menu = seen(DrawMenu, 300)(rgb);
    return menu;
  }, 3000).catch(() => {});
  if (!menu && /\.SCH/.test(await page.title())) return;
  if (!menu) throw new Error('no Draw menu at start-up and no drawing reopened');
  await click(page, 250, 60, 'right');
  await waitScreen(page, 'Draw menu closed', gone(DrawMenu));
}

// A rectangle from (x, y), 60 by 30, made permanent.
async function rectangle(page, x, y) {
  await click(page, x, y, 'left');
  await pointAt(page, x + 60, y + 30);
  await waitScreen(page, 'rectangle dragged', (rgb) => count(rgb, [x + 10, y + 30, x + 50, y + 30, 0x0000AA]) >= 30);
  await click(page, x + 60, y + 30, 'right');
  await page.waitForFunction(() => Module._telmox_drawing_changed() === 1);
}

// Alt-S: a new name typed, or the name offered taken (and, over a file
// there, the overwrite question answered yes). Returns once the program
// goes on, with the I/O error window, the page's question or neither.
// A name is offered after a load (the reopened drawing's too), until it is
// refused once.
async function save(page, { name = null, overwrite = false, refuseOffer = false } = {}) {
  current = page;
  await page.keyboard.press('Alt+s');
  const prompt = await waitScreen(page, 'the file name prompt', seen(FilePrompt, 200));
  if (refuseOffer) {
    // The name offered is refused first.
    await page.keyboard.press('n');
    await waitScreen(page, 'the name entry', (rgb) => {
      for (let y = 31; y <= 39; y++) for (let x = 34; x <= 160; x++) if (rgb[y * 640 + x] !== prompt[y * 640 + x]) return true;
      return false;
    });
  }
  if (name !== null) {
    await page.keyboard.type(name);
    await page.keyboard.press('Enter');
  } else {
    await page.keyboard.press('y');
  }
  if (overwrite) {
    await waitScreen(page, 'the overwrite question', seen(Overwrite, 300));
    await page.keyboard.press('y');
  }
  await waitScreen(page, 'the file dialogs closed', (rgb) => gone(FilePrompt)(rgb) &&
    (gone(Overwrite)(rgb) || seen(IoError, 2000)(rgb)));
  await page.waitForFunction(() => document.getElementById('question').open || Module.telmoxDrive.idle() ||
    Module.telmoxDrive.trouble() !== null, null, { timeout: 10000 });
}

async function storedFile(page, name) {
  const bytes = await page.evaluate((n) => Module.FS.analyzePath('/drive/' + n).exists &&
    Array.from(Module.FS.readFile('/drive/' + n)), name);
  return bytes && Buffer.from(bytes);
}

// Files put on the page as a drop on it puts them (names a file chooser
// could not give, a NUL among them).
async function drop(page, files) {
  await page.evaluate((list) => {
    const data = new DataTransfer();
    for (const [name, bytes] of list) data.items.add(new File([new Uint8Array(bytes)], name));
    document.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
  }, files.map(([name, bytes]) => [name, Array.from(bytes)]));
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
    // The program gzip-compressed to a browser that takes it (the download
    // the benchmark counts), as it is to one that does not.
    const packed = await new Promise((resolve, reject) => http.get(base + 'telmox.wasm',
      { headers: { 'Accept-Encoding': 'gzip, deflate, br' } }, (res) => {
        const parts = [];
        res.on('data', (d) => parts.push(d));
        res.on('end', () => resolve({ res, body: Buffer.concat(parts) }));
      }).on('error', reject));
    check(packed.res.headers['content-encoding'] === 'gzip' && wasm.headers['content-encoding'] === undefined &&
      zlib.gunzipSync(packed.body).equals(fs.readFileSync(path.join(site, 'telmox.wasm'))),
    'the program is sent gzip-compressed when the browser takes it (' + packed.body.length + ' bytes), else as it is');

    // Two tabs of one site: each saves a file, each lists the other's, and
    // both are there after a reload.
    const tabs = await browser.newContext({ viewport: { width: 1000, height: 600 } });
    const a = await openPage(tabs, base), b = await openPage(tabs, base);
    await ready(a);
    await ready(b);
    // The program came compressed, its size unknown: the load's progress
    // says the bytes so far, never a part of them as the whole.
    const loadSaid = await a.evaluate(() => window.loadSaid);
    const overWhole = loadSaid.filter((t) => { const m = /(\d+) of (\d+) KB/.exec(t); return m && Number(m[1]) > Number(m[2]); });
    check(loadSaid.length > 0 && overWhole.length === 0 && /^Loading the program: \d+ KB$/.test(loadSaid[loadSaid.length - 1]),
      'the load of the compressed program says its bytes without a wrong whole (' + loadSaid[loadSaid.length - 1] +
      (overWhole.length ? '; ' + overWhole[0] : '') + ')');
    await save(a, { name: 'AFILE' });
    await save(b, { name: 'BFILE' });
    const listed = (p, n) => p.waitForFunction((x) => document.getElementById('files').textContent.includes(x), n,
      { timeout: 10000 }).then(() => true, () => false);
    check(await listed(a, 'BFILE.SCH') && await listed(b, 'AFILE.SCH'), 'each tab lists the file the other tab saved');
    await a.reload();
    await started(a);
    const kept = await a.evaluate(() => Module.FS.readdir('/drive').filter((n) => !n.startsWith('.')).sort().join());
    check(kept === 'AFILE.SCH,BFILE.SCH', 'both tabs\' files are kept after a reload (' + kept + ')');

    // The same file: B loads SAME, A saves it again, B saves its own over
    // it and is asked; keeping the other tab's ends B's save refused, the
    // drawing still changed; replacing it stores B's.
    await ready(a);
    check(await a.title() === 'BFILE.SCH - Telmox 2.0', 'the reload reopened the drawing last saved (' + await a.title() + ')');
    await save(a, { name: 'SAME', refuseOffer: true });
    check(await listed(b, 'SAME.SCH'), 'the other tab lists SAME.SCH');
    await b.keyboard.press('Alt+l');
    await waitScreen(b, 'the load prompt', seen(FilePrompt, 200));
    await b.keyboard.type('SAME');
    await b.keyboard.press('Enter');
    await b.waitForFunction(() => document.title.startsWith('SAME.SCH'));
    await rectangle(a, 100, 60);
    await save(a, { name: 'SAME', overwrite: true });
    const fromA = await storedFile(a, 'SAME.SCH');
    await rectangle(b, 300, 100);
    await save(b, { overwrite: true });
    const asked = await b.evaluate(() => document.getElementById('question').open &&
      document.getElementById('question-text').textContent);
    check(asked && asked.includes('SAME.SCH was changed in another tab'),
      'saving a file the other tab changed since this tab read it asks first (' + asked + ')');
    await b.click('#question button:text-is("Keep the other tab\'s")');
    await waitScreen(b, 'the I/O error window', seen(IoError, 2000));
    await b.keyboard.press('Enter');
    await waitScreen(b, 'the I/O error window closed', gone(IoError));
    const keptA = await storedFile(b, 'SAME.SCH');
    check(keptA && keptA.equals(fromA) && await b.title() === 'SAME.SCH * - Telmox 2.0' &&
      await b.evaluate(() => Module._telmox_drawing_changed()) === 1,
    'keeping the other tab\'s version leaves it on drive C: and this drawing changed (' + await b.title() + ')');
    await save(b, { overwrite: true });
    await b.click('#question button:text-is("Replace it")');
    await b.waitForFunction(() => Module._telmox_drawing_changed() === 0 && Module.telmoxDrive.idle());
    const fromB = await storedFile(b, 'SAME.SCH');
    await a.reload();
    await started(a);
    const stored = await storedFile(a, 'SAME.SCH');
    check(stored && stored.equals(fromB) && !stored.equals(fromA) && fromB.length > fromA.length - 28,
      'replacing it stores this tab\'s drawing, as a reload of the other tab finds (' + (stored && stored.length) + ' bytes)');
    await tabs.close();

    // A full store: the save is the program's disk write error and nothing
    // is lost.
    const squeezed = await browser.newContext({ viewport: { width: 1000, height: 600 } });
    await squeezed.addInitScript(() => {
      window.persistAsked = 0;
      if (navigator.storage) {
        const persist = navigator.storage.persist.bind(navigator.storage);
        navigator.storage.persist = () => { window.persistAsked++; return persist(); };
      }
    });
    const q = await openPage(squeezed, base);
    await ready(q);
    const cdp = await squeezed.newCDPSession(q);
    const origin = base.replace(/\/$/, '');
    await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
    await rectangle(q, 150, 80);
    await save(q, { name: 'QFILE' });
    await waitScreen(q, 'the I/O error window', seen(IoError, 2000));
    const warning = await q.evaluate(() => !document.getElementById('drive-warning').hidden &&
      document.getElementById('drive-warning').textContent);
    check(warning && warning.includes('Files are not being kept in this browser') && warning.includes('ZIP'),
      'a full store is said plainly, with the zip download (' + (warning || '').replace(/\s+/g, ' ') + ')');
    await q.keyboard.press('Enter');
    await waitScreen(q, 'the I/O error window closed', gone(IoError));
    check(await q.title() === '* Telmox 2.0' && await q.evaluate(() => Module._telmox_drawing_changed()) === 1,
      'the failed save leaves the drawing changed in the title (' + await q.title() + ')');
    const inMemory = await storedFile(q, 'QFILE.SCH');
    const [zipped] = await Promise.all([q.waitForEvent('download'), q.click('#drive-warning-zip')]);
    const zipFile = path.join(work, 'squeezed.zip');
    await zipped.saveAs(zipFile);
    const names = execFileSync('python3', ['-c', 'import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1])\n' +
      'print(",".join(z.namelist()))', zipFile]).toString().trim();
    check(inMemory && inMemory.length > 28 && names === 'QFILE.SCH', 'the drawing is in the tab\'s drive C:, ' +
      'and in the zip (' + names + ')');
    const leave = await new Promise((resolve) => {
      q.once('dialog', (d) => { d.dismiss().then(() => resolve(d.type())); });
      q.close({ runBeforeUnload: true });
      setTimeout(() => resolve(null), 10000);
    });
    check(leave === 'beforeunload' && !q.isClosed(), 'the leave question stays armed (' + leave + ')');
    await cdp.send('Storage.overrideQuotaForOrigin', { origin });
    await q.focus('#screen');
    await save(q, { name: 'QFILE', overwrite: true });
    await q.waitForFunction(() => Module._telmox_drawing_changed() === 0 && Module.telmoxDrive.idle() &&
      document.getElementById('drive-warning').hidden, null, { timeout: 10000 });
    check(await q.evaluate(() => window.persistAsked) === 1, 'the first save asked for lasting storage, once');
    await q.reload();
    await started(q);
    const after = await storedFile(q, 'QFILE.SCH');
    check(after && after.equals(inMemory), 'once there is room the save keeps the drawing: it is there after a reload');

    // Storage cleared while the page is open: said at once, and the next
    // save stores drive C: whole again.
    await ready(q);
    await cdp.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb' });
    await q.waitForFunction(() => !document.getElementById('drive-warning').hidden, null, { timeout: 10000 })
      .then(() => check(true, 'storage cleared under the page is said at once'),
        () => check(false, 'storage cleared under the page is said at once'));
    await rectangle(q, 300, 120);
    await save(q, { name: 'CLEARED', refuseOffer: true });
    await q.waitForFunction(() => Module._telmox_drawing_changed() === 0 && Module.telmoxDrive.idle() &&
      document.getElementById('drive-warning').hidden, null, { timeout: 10000 });
    await q.reload();
    await started(q);
    const whole = await q.evaluate(() => Module.FS.readdir('/drive').filter((n) => !n.startsWith('.')).sort().join());
    check(whole === 'CLEARED.SCH,QFILE.SCH', 'the save after the clearing stored drive C: whole again (' + whole + ')');
    await squeezed.close();

    // No IndexedDB at all: drive C: in memory, and said.
    const bare = await browser.newContext({ viewport: { width: 1000, height: 600 } });
    await bare.addInitScript(() => { delete window.indexedDB; Object.defineProperty(window, 'indexedDB', { value: undefined }); });
    const m = await openPage(bare, base);
    await ready(m);
    const bareSaid = await m.evaluate(() => [document.getElementById('status').textContent,
      !document.getElementById('drive-warning').hidden && document.getElementById('drive-warning').textContent]);
    check(bareSaid[1] && bareSaid[1].includes('Files are not being kept') && !bareSaid[0].includes('Aborted'),
      'with no IndexedDB the page starts, drive C: in memory, and says files are not kept (' + bareSaid.join(' / ') + ')');
    await save(m, { name: 'MEMFILE' });
    await waitScreen(m, 'the I/O error window', seen(IoError, 2000));
    check(!!await storedFile(m, 'MEMFILE.SCH'), 'a save there is the disk write error, the file in memory');
    await m.keyboard.press('Enter');
    await waitScreen(m, 'the I/O error window closed', gone(IoError));
    const unkept = await new Promise((resolve) => {
      m.once('dialog', (d) => { d.dismiss().then(() => resolve(d.type())); });
      m.close({ runBeforeUnload: true });
      setTimeout(() => resolve(null), 10000);
    });
    check(unkept === 'beforeunload' && await m.evaluate(() => Module._telmox_drawing_changed()) === 0,
      'leaving asks while a file is not kept, even with the drawing unchanged (' + unkept + ')');
    await bare.close();

    // A drive the page kept before it kept files one by one (the emscripten
    // folder's records, the folder's own among them) is read.
    const older = await browser.newContext();
    const o = await older.newPage();
    current = o;
    await o.goto(base + 'telmox-page.css');
    await o.evaluate(() => new Promise((resolve, reject) => {
      const req = indexedDB.open('/drive', 21);
      req.onupgradeneeded = () => req.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
      req.onsuccess = () => {
        const tx = req.result.transaction('FILE_DATA', 'readwrite');
        tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o40777 }, '/drive');
        tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100666, contents: new Uint8Array([1, 2, 3]) },
          '/drive/OLDPAGE.SCH');
        tx.oncomplete = () => { req.result.close(); resolve(); };
        tx.onerror = () => reject(tx.error);
      };
      req.onerror = () => reject(req.error);
    }));
    await o.goto(base);
    await started(o);
    const old = await storedFile(o, 'OLDPAGE.SCH');
    check(old && old.join() === '1,2,3', 'a drive kept by the page before is read (' + (old && old.join()) + ')');
    await older.close();

    // Uploads: a drop while the page starts waits for drive C:; an upload
    // over a file asks, and keeping both puts the new one under an alias.
    const up = await browser.newContext({ viewport: { width: 1000, height: 600 } });
    const u = await up.newPage();
    current = u;
    let release;
    const held = new Promise((r) => { release = r; });
    await u.route('**/telmox.wasm', async (route) => { await held; await route.continue(); });
    await u.goto(base);
    const early = Buffer.from('early upload');
    await drop(u, [['early.sch', early]]);
    const starting = await u.textContent('#status');
    release();
    await started(u);
    await u.waitForFunction(() => document.getElementById('files').textContent.includes('EARLY.SCH'));
    check((await storedFile(u, 'EARLY.SCH')).equals(early) && await u.evaluate(() => window.telmoxFrames > 0),
      'a file dropped while the page starts lands on drive C: once it is ready (' + starting + ')');
    const second = Buffer.from('second upload');
    await drop(u, [['Early.sch', second]]);
    await u.waitForSelector('#question', { state: 'visible' });
    const question = await u.textContent('#question-text');
    await u.click('#question button:text-is("Keep both")');
    await u.waitForFunction(() => document.getElementById('status').textContent.includes('(Early.sch)'));
    const both = await u.evaluate(() => Module.FS.readdir('/drive').filter((n) => !n.startsWith('.')).sort());
    const newOne = both.find((n) => n !== 'EARLY.SCH') || '';
    check(question.includes('EARLY.SCH is on drive C: already') && both.length === 2 &&
      (await storedFile(u, 'EARLY.SCH')).equals(early) && (await storedFile(u, newOne)).equals(second),
    'an upload over a file asks, and keeping both keeps the old one and the new one as ' + newOne + ' (' + question + ')');

    // Names: refused with their reasons, direction controls shown as
    // escapes, the zip's entries 8.3 names.
    const uploads = [
      // name, taken, the status says
      ['bad\u202Egnp.sch', true, '(bad\\u202Egnp.sch)'],
      ['nul\u0000.sch', false, 'nul\\u0000.sch: a file name may not hold a control character'],
      ['line\nbreak.sch', false, 'line\\u000Abreak.sch: a file name may not hold a control character'],
      ['CON', false, 'CON: CON is the name of a DOS device'],
      ['aux.sch', false, 'aux.sch: AUX is the name of a DOS device'],
      ['Com1.prt', false, 'Com1.prt: COM1 is the name of a DOS device'],
      ['lpt9', false, 'lpt9: LPT9 is the name of a DOS device'],
      ['CONSOLE.SCH', true, 'CONSOLE.SCH'],
      ['a\\..\\..\\evil.sch', true, '(a\\..\\..\\evil.sch)'],
    ];
    // The one with the direction control a drawing, which opens once the
    // Draw menu is closed.
    const drawing = fs.readFileSync(path.join(__dirname, '..', '..', 'data', 'sample', 'SAMPLE.SCH'));
    await drop(u, uploads.map(([name]) => [name, name.startsWith('bad') ? drawing : Buffer.from(name)]));
    await u.waitForFunction(() => document.getElementById('status').textContent.includes('Not taken'));
    const status = await u.textContent('#status');
    for (const [name, taken, says] of uploads) {
      check(status.includes(says),
        'an upload named "' + name.replace(/[^ -~]/g, (c) => '\\u' + c.charCodeAt(0).toString(16).padStart(4, '0')) + '"' + (taken ? ' is taken' : ' is refused') + ' (' + says + ')');
    }
    const list = await u.textContent('#files');
    check(list.includes('bad\\u202Egnp.sch') && !/[\u0000-\u001F\u202E]/.test(list + status),
      'the list and the status show the direction control as an escape, never as itself');
    await u.focus('#screen');
    await u.keyboard.press('Escape');
    const titled = await u.waitForFunction(() => document.title.includes('gnp'), null, { timeout: 10000 }).then(() => true, () => false);
    const [picture] = await Promise.all([u.waitForEvent('download'), u.click('#pdf-sheet')]);
    const tabTitle = await u.title();
    check(titled && tabTitle === 'bad\\u202Egnp.sch - Telmox 2.0' && picture.suggestedFilename() === 'BA634B~1.pdf',
      'opened, it is named with the escape in the tab\'s title and by its alias in a download (' +
      JSON.stringify(tabTitle) + ', ' + JSON.stringify(picture.suggestedFilename()) + ')');
    const [zip] = await Promise.all([u.waitForEvent('download'), u.click('#zip')]);
    const zipped2 = path.join(work, 'names.zip');
    await zip.saveAs(zipped2);
    const entries = execFileSync('python3', ['-c', 'import sys, zipfile\n' +
      'print("\\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))', zipped2]).toString().trim().split('\n');
    const dosName = /^[A-Z0-9~!#$%&'()@^_`{}-]{1,8}(\.[A-Z0-9~!#$%&'()@^_`{}-]{1,3})?$/;
    check(entries.length === 5 && entries.every((e) => dosName.test(e)), 'the zip\'s entries are clean 8.3 names (' +
      entries.join(', ') + ')');

    // A hidden file (the program's recovery file is one) is kept like any
    // file, and never listed or zipped.
    await u.evaluate(() => Module.FS.writeFile('/drive/.CONSOLE.SCH', 'recovered'));
    await u.waitForFunction(() => !Module.telmoxDriveDirty);
    await u.reload();
    await started(u);
    const hidden = await storedFile(u, '.CONSOLE.SCH');
    check(hidden && hidden.toString() === 'recovered' && !(await u.textContent('#files')).includes('.CONSOLE'),
      'a hidden file is kept through a reload and not listed');
    await up.close();

    // A tab that goes with unsaved changes and no leave question (a crash,
    // a kill) leaves the recovery file; the next visit offers the drawing
    // back, and a yes gives it back changed.
    {
      const lost = await browser.newContext({ viewport: { width: 1000, height: 600 } });
      const gonePage = await openPage(lost, base);
      await ready(gonePage);
      // Two changes, so the tab writes its file twice (the second over its
      // own first) and still holds it.
      await rectangle(gonePage, 200, 100);
      await gonePage.waitForFunction(() => Module.FS.analyzePath('/drive/.telmox.recovery').exists &&
        Module.telmoxDrive.idle(), null, { timeout: 15000 });
      await rectangle(gonePage, 200, 150);
      await gonePage.waitForFunction(() => Module.FS.analyzePath('/drive/.telmox.recovery').exists &&
        Module.FS.stat('/drive/.telmox.recovery').size === 84 && Module.telmoxDrive.idle(), null, { timeout: 15000 });
      const copy = await storedFile(gonePage, '.telmox.recovery');
      // A second tab while the first runs: no question about the first's
      // file, its own change in a file of its own beside it, which its exit
      // takes away again.
      const second = await openPage(lost, base);
      await ready(second);
      const asked = await waitScreen(second, 'a recovery question', (rgb) => count(rgb, Question) >= 200, 3000)
        .then(() => true, () => false);
      await rectangle(second, 300, 120);
      await second.waitForFunction(() => Module.FS.analyzePath('/drive/.telmox.2.recovery').exists &&
        Module.telmoxDrive.idle(), null, { timeout: 15000 });
      const kept = await storedFile(second, '.telmox.recovery');
      const drawn = await bufferRgb(second);
      await second.keyboard.press('Alt+x');
      await waitScreen(second, 'the exit question', (rgb) => rgb.some((v, i) => v !== drawn[i]));
      await second.keyboard.press('y');
      await second.waitForSelector('#ended', { state: 'visible', timeout: 10000 });
      const left = await second.evaluate(() => Module.FS.analyzePath('/drive/.telmox.2.recovery').exists);
      check(!asked && kept && copy && kept.equals(copy) && !left,
        'a second tab neither offers nor writes over the first tab\'s recovery file (asked ' + asked + ', kept ' +
        (kept && copy && kept.equals(copy)) + ') and its exit takes its own away (left ' + left + ')');
      await second.close();
      await gonePage.close({ runBeforeUnload: false });
      const back = await openPage(lost, base);
      await started(back);
      await back.focus('#screen');
      // The question comes at the editor's first pass, once the Draw menu
      // of the start is closed.
      await waitScreen(back, 'Draw menu at start-up', seen(DrawMenu, 300));
      await click(back, 250, 60, 'right');
      const offered = await waitScreen(back, 'the recovery question', (rgb) => count(rgb, Question) >= 200, 10000).then(() => true, () => false);
      await back.keyboard.press('y');
      const recovered = await back.waitForFunction(() => Module._telmox_record_count() === 2 &&
        Module._telmox_drawing_changed() === 1, null, { timeout: 10000 }).then(() => true, () => false);
      check(copy && copy.length === 84 && offered && recovered && !(await back.textContent('#files')).includes('recovery'),
        'a tab gone with a change leaves its recovery file (' + (copy && copy.length) + ' bytes; offered ' + offered +
        ', recovered ' + recovered + '), the next visit ' +
        'offers it and a yes gives the drawing back, changed; the file is not listed');
      await lost.close();
    }

    // The end: Alt-X, Y leaves the last picture with the page's word over
    // it; the drawing given up so asks no leave question.
    const context = await browser.newContext({ viewport: { width: 1000, height: 600 } });
    const page = await openPage(context, base);
    await ready(page);
    await rectangle(page, 200, 100);
    const before = await bufferRgb(page);
    await page.keyboard.press('Alt+x');
    await waitScreen(page, 'the exit question', (rgb) => rgb.some((v, i) => v !== before[i]));
    await page.keyboard.press('y');
    await page.waitForSelector('#ended', { state: 'visible', timeout: 10000 });
    check((await page.textContent('#ended')).includes('Telmox has ended. Reload to start again.'),
      'after Alt-X, Y the page says over the picture that Telmox has ended');
    const last = await bufferRgb(page);
    check(count(last, [0, 0, 639, 12, 0x00AAAA]) >= 100, 'the last picture stays under it (the title\'s letters)');
    check(count(last, [210, 130, 250, 130, 0x0000AA]) >= 30, 'and the drawing with it');
    check((await page.evaluate(() => window.policyViolations)).length === 0,
      'the page ran under the policy with no violation (' + await page.evaluate(() => window.policyViolations.join('; ')) + ')');
    const leaveAsked = await new Promise((resolve) => {
      page.once('dialog', (d) => { d.accept().then(() => resolve(d.type())); });
      page.once('close', () => resolve(null));
      page.close({ runBeforeUnload: true });
    });
    check(leaveAsked === null && page.isClosed(), 'an ended program asks no leave question (' + leaveAsked + ')');

    // No adapter: the program's refusal is on the page.
    const none = await openPage(context, base + '?adapter=none');
    await none.waitForSelector('#ended', { state: 'visible', timeout: 30000 });
    const said = await none.textContent('#ended');
    check(said.includes('Telmox has ended.') && said.includes('Need one of the following Graphics Cards'),
      'a start with no adapter shows the program\'s refusal on the page (' + said.replace(/\s+/g, ' ').trim() + ')');
    const text = await bufferRgb(none);
    check(text.some((v) => v !== 0), 'the text screen with the refusal is shown');

    // A browser whose WebAssembly lacks what the program is built with is
    // told so, and the program is not downloaded for nothing.
    const unable = await context.newPage();
    await unable.addInitScript(() => { WebAssembly.validate = () => false; });
    let fetched = false;
    unable.on('request', (r) => { if (r.url().endsWith('/telmox.wasm')) fetched = true; });
    await unable.goto(base);
    await unable.waitForFunction(() => document.getElementById('status').textContent.includes('cannot run Telmox'),
      null, { timeout: 15000 }).catch(() => {});
    const refused = await unable.textContent('#status');
    check(refused.includes('SIMD') && refused.includes('Safari 16.4') && !fetched,
      'a browser without WebAssembly SIMD is told what runs the page, before any download (' + refused + ')');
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
}

runTest(main);
