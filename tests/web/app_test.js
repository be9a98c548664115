// The page as an app, in headless Chromium:
//  - a first visit shows the legend and the load's progress; the legend
//    goes once something is drawn, and stays away;
//  - the drawing saved is opened again by a reload, and downloads are
//    named after it; the PDF reads as the export tool's;
//  - an uploaded schematic opens, asking first over unsaved changes; files
//    of drive C: are renamed and deleted from the list; an opened folder's
//    files come onto drive C: and its changes go to the folder;
//  - every panel control hands the focus back to the screen, Tab leaves the
//    screen for the panel, the browser's zoom keys stay the browser's, full
//    screen locks the keyboard;
//  - the manifest is JSON whose icons are served; after one visit the page
//    reloads offline; a new build is taken at the next start, not under the
//    running page;
//  - on a 390x844 touch screen the picture takes the width at 4:3 above the
//    panel, a long press closes the Draw menu, a touch drag and a long press
//    draw a figure, a soft key opens the save prompt and the system
//    keyboard types its name.
// Every step waits on what the page shows, never on a fixed time.
//
// usage: node app_test.js SITE-DIR REPLAY WORK-DIR (the export tool beside the replay)
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');
const { serveSite, bufferRgb, count, waitScreen, screenPoint, pointAt, started, DrawMenu, FilePrompt, check, runTest } = require('./page_helpers');

const [siteDir, replay, work] = process.argv.slice(2);


async function click(page, x, y, button = 'left') {
  await pointAt(page, x, y);
  await page.mouse.down({ button });
  await page.mouse.up({ button });
}

// A rectangle from (x1, y1) to (x2, y2), kept with a right click, as a
// mouse draws it; the Draw menu is closed first when it is open.
async function drawRectangle(page, [x1, y1, x2, y2]) {
  if (count(await bufferRgb(page), DrawMenu) >= 300) {
    await click(page, 250, 60, 'right');
    await waitScreen(page, 'Draw menu closed', (rgb) => count(rgb, DrawMenu) < 20);
  }
  await click(page, x1, y1);
  await pointAt(page, x2, y2);
  await waitScreen(page, 'rectangle dragged', (rgb) => count(rgb, [x1, y2, x2, y2, 0x0000AA]) >= (x2 - x1) / 2);
  await page.mouse.down({ button: 'right' });
  await page.mouse.up({ button: 'right' });
  await page.waitForFunction(() => Module._telmox_drawing_changed() === 1);
}

// Waits until the page's test holds, async or not, asking again across the
// page's own reloads.
async function until(page, test, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  while (!await page.evaluate(test).catch(() => false)) {
    if (Date.now() > end) throw new Error('timed out waiting for ' + test);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Whether the focus is on the screen (or comes back to it at once).
// The program's question in the middle of the screen: its red ground.
const Question = [200, 88, 440, 98, 0xAA0000];

const onScreen = (page) => page.waitForFunction(() => document.activeElement === document.getElementById('screen'), null,
  { timeout: 2000 }).then(() => true, () => false);

async function desktop(browser, base) {
  const context = await browser.newContext({ viewport: { width: 1100, height: 700 } });
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  // What the status line says on the way, and whether the page kept keys.
  await page.addInitScript(() => {
    window.statusSeen = [];
    window.keyEvents = [];
    window.addEventListener('keydown', (e) => window.keyEvents.push(e), true);
    new MutationObserver(() => window.statusSeen.push(document.getElementById('status').textContent))
      .observe(document, { subtree: true, childList: true, characterData: true });
  });
  await page.goto(base);
  await started(page);
  await waitScreen(page, 'Draw menu at start-up', (rgb) => count(rgb, DrawMenu) >= 300);
  const loading = await page.evaluate(() => window.statusSeen.filter((s) => s.startsWith('Loading the program:')));
  check(loading.length > 0 && /Loading the program: \d+ of \d+ KB/.test(loading[loading.length - 1]),
    'the load shows its progress in bytes (' + loading[loading.length - 1] + ')');
  check(await page.isVisible('#legend'), 'a first visit shows the legend');

  // Keys: Tab leaves the screen for the panel, the zoom keys stay the
  // browser's, a function key is the program's.
  await page.focus('#screen');
  await page.keyboard.press('Tab');
  const tabbed = await page.evaluate(() => document.activeElement.closest('#panel') !== null);
  await page.focus('#screen');
  for (const key of ['Control+=', 'Control+-', 'Control+0']) await page.keyboard.press(key);
  await page.keyboard.press('F10');
  // Whether the page kept each key from the browser, once it was handled.
  const kept = await page.evaluate(() => Object.fromEntries(window.keyEvents.map((e) => [e.key, e.defaultPrevented])));
  check(tabbed, 'Tab moves the focus from the screen to the panel');
  check(kept['='] === false && kept['-'] === false && kept['0'] === false && kept.F10 === true,
    'Ctrl =, - and 0 stay the browser\'s, F10 the program\'s (' + JSON.stringify(kept) + ')');
  await page.keyboard.press('Escape');

  // Full screen locks the keyboard where the browser can.
  await page.evaluate(() => {
    window.keyboardLocked = 0;
    if (!navigator.keyboard) Object.defineProperty(navigator, 'keyboard', { value: {} });
    navigator.keyboard.lock = () => { window.keyboardLocked++; return Promise.resolve(); };
    navigator.keyboard.unlock = () => {};
  });
  await page.focus('#screen');
  await page.keyboard.press('Alt+Enter');
  await page.waitForFunction(() => document.fullscreenElement !== null && window.keyboardLocked > 0, null, { timeout: 5000 })
    .then(() => check(true, 'full screen locks the keyboard'), () => check(false, 'full screen locks the keyboard'));
  await page.keyboard.press('Alt+Enter');
  await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 }).catch(() => {});

  // Drawing puts the legend away; it stays away.
  await page.focus('#screen');
  await drawRectangle(page, [200, 100, 300, 150]);
  await page.waitForFunction(() => document.getElementById('legend').hidden, null, { timeout: 5000 })
    .then(() => check(true, 'the legend goes once something is drawn'), () => check(false, 'the legend goes once something is drawn'));

  // Saved as KEEP, the drawing is opened again by a reload.
  await page.keyboard.press('Alt+s');
  await waitScreen(page, 'file name prompt after Alt-S', (rgb) => count(rgb, FilePrompt) >= 200);
  await page.keyboard.type('KEEP');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => Module.FS.analyzePath('/drive/KEEP.SCH').exists && !Module.telmoxDriveDirty &&
    Module._telmox_drawing_changed() === 0, null, { timeout: 10000 });
  // The name is told to the page with the frame after the save.
  await page.waitForFunction(() => document.title === 'KEEP.SCH - Telmox 2.0', null, { timeout: 5000 });
  const records = await page.evaluate(() => Module._telmox_record_count());
  await page.reload();
  await started(page);
  const reopened = await page.waitForFunction((n) => document.title === 'KEEP.SCH - Telmox 2.0' &&
    Module._telmox_record_count() === n, records, { timeout: 10000 }).then(() => true, () => false);
  check(reopened, 'a reload opens the drawing saved last (' + await page.title() + ')');
  check(await page.isHidden('#legend'), 'the legend stays away after a reload');

  // Downloads are named after the drawing.
  for (const [button, want] of [['#png-view', 'KEEP-view.png'], ['#svg-sheet', 'KEEP.svg']]) {
    const [download] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
    check(download.suggestedFilename() === want, button + ' downloads ' + want + ' (' + download.suggestedFilename() + ')');
    check(await onScreen(page), 'the focus is back on the screen after ' + button);
  }

  // An uploaded schematic opens; over unsaved changes the program asks
  // first, and a no keeps the drawing.
  const other = path.join(work, 'OTHER.SCH');
  fs.copyFileSync(path.join(__dirname, '..', '..', 'data', 'sample', 'SAMPLE.SCH'), other);
  await page.focus('#screen');
  await drawRectangle(page, [100, 60, 150, 90]);
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#add-files')]);
  await chooser.setFiles(other);
  await page.waitForFunction(() => document.getElementById('files').textContent.includes('OTHER.SCH'));
  check(await onScreen(page), 'the focus is back on the screen after "Add files..."');
  await waitScreen(page, 'the question before the upload replaces a changed drawing', (rgb) => count(rgb, Question) >= 1000);
  await page.keyboard.press('n');
  await waitScreen(page, 'the question answered', (rgb) => count(rgb, Question) < 100);
  check(await page.title() === 'KEEP.SCH * - Telmox 2.0' && await page.evaluate(() => Module._telmox_drawing_changed()) === 1,
    'answered no, the changed drawing stays (' + await page.title() + ')');
  await page.setInputFiles('#upload', other);
  await page.click('#question-choices button:first-child');   // replace the OTHER.SCH uploaded before
  await waitScreen(page, 'the question again', (rgb) => count(rgb, Question) >= 1000);
  await page.keyboard.press('y');
  const opened = await page.waitForFunction(() => document.title === 'OTHER.SCH - Telmox 2.0' &&
    Module._telmox_drawing_changed() === 0, null, { timeout: 10000 }).then(() => true, () => false);
  check(opened, 'answered yes, the uploaded OTHER.SCH opens (' + await page.title() + ')');

  // The whole sheet as a PDF, named after the drawing: poppler reads it,
  // and its text is the export tool's PDF's of the same file.
  const [pdfDownload] = await Promise.all([page.waitForEvent('download'), page.click('#pdf-sheet')]);
  const pdfFile = path.join(work, 'page.pdf');
  await pdfDownload.saveAs(pdfFile);
  const exportedPdf = path.join(work, 'export.pdf');
  execFileSync(path.join(path.dirname(replay), 'telmox-export'), [other, exportedPdf]);
  const pdfText = (file) => execFileSync('pdftotext', ['-layout', file, '-']).toString();
  const info = execFileSync('pdfinfo', [pdfFile]).toString();
  check(pdfDownload.suggestedFilename() === 'OTHER.pdf' && /Pages:\s+1\n/.test(info) &&
    pdfText(pdfFile) === pdfText(exportedPdf) && pdfText(pdfFile).includes('OTHER.SCH'),
  'the page\'s whole-sheet PDF reads as the export tool\'s (' + pdfDownload.suggestedFilename() + ', ' +
    fs.statSync(pdfFile).size + ' bytes)');

  // Rename and delete from the list.
  const notes = path.join(work, 'notes.txt');
  fs.writeFileSync(notes, 'parts to order\r\n');
  await page.setInputFiles('#upload', notes);
  await page.waitForFunction(() => document.getElementById('files').textContent.includes('NOTES.TXT'));
  page.once('dialog', (d) => d.accept('todo.txt'));
  await page.click('#files button[aria-label="Rename NOTES.TXT"]');
  const renamed = await page.waitForFunction(() => Module.FS.analyzePath('/drive/TODO.TXT').exists &&
    !Module.FS.analyzePath('/drive/NOTES.TXT').exists && document.getElementById('files').textContent.includes('TODO.TXT') &&
    !Module.telmoxDriveDirty, null, { timeout: 5000 }).then(() => true, () => false);
  check(renamed, 'Rename in the list renames NOTES.TXT to TODO.TXT on drive C:');
  check(await onScreen(page), 'the focus is back on the screen after Rename');
  page.once('dialog', (d) => d.dismiss());
  await page.click('#files button[aria-label="Delete TODO.TXT"]');
  check(await page.evaluate(() => Module.FS.analyzePath('/drive/TODO.TXT').exists), 'a delete not confirmed keeps the file');
  page.once('dialog', (d) => d.accept());
  await page.click('#files button[aria-label="Delete TODO.TXT"]');
  const deleted = await page.waitForFunction(() => !Module.FS.analyzePath('/drive/TODO.TXT').exists &&
    !document.getElementById('files').textContent.includes('TODO.TXT') && !Module.telmoxDriveDirty, null,
  { timeout: 5000 }).then(() => true, () => false);
  check(deleted, 'Delete in the list removes TODO.TXT from drive C:');
  check(await onScreen(page), 'the focus is back on the screen after Delete');
  const [zip] = await Promise.all([page.waitForEvent('download'), page.click('#zip')]);
  check(zip.suggestedFilename() === 'DRIVE-C.ZIP' && await onScreen(page), 'the focus is back on the screen after "All as ZIP"');
  // A link of the list keeps the focus for the screen too.
  const [fileDownload] = await Promise.all([page.waitForEvent('download'), page.click('#files a')]);
  check(fileDownload.suggestedFilename() === 'KEEP.SCH', 'a file of the list downloads (' + fileDownload.suggestedFilename() + ')');
  check(await onScreen(page), 'the focus is back on the screen after a file link');

  // The manifest and its icons.
  const manifest = await page.evaluate(async () => {
    const href = document.querySelector('link[rel=manifest]').href;
    const json = await (await fetch(href)).json();
    const icons = [];
    for (const icon of json.icons) {
      const r = await fetch(new URL(icon.src, href));
      const b = new Uint8Array(await r.arrayBuffer());
      icons.push([icon.src, r.status, r.headers.get('Content-Type'), icon.type === 'image/png' ? b[1] === 0x50 && b[2] === 0x4E : b.length > 0]);
    }
    return { json, icons };
  });
  check(manifest.json.display === 'standalone' && manifest.json.name === 'Telmox 2.0' && manifest.json.theme_color,
    'the manifest is JSON naming the app, standalone, with its colours');
  check(manifest.icons.length >= 3 && manifest.icons.some(([src]) => src.endsWith('256.png')) &&
    manifest.icons.every(([, status, type, ok]) => status === 200 && ok && type.startsWith('image/')),
  'the manifest\'s icons are served (' + manifest.icons.map((i) => i[0] + ' ' + i[1]).join(', ') + ')');

  // Offline after one visit: the worker controls the page once it is
  // ready, and a reload without a network starts the program again.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });
  await context.setOffline(true);
  await page.reload();
  const offline = await started(page).then(() => true, () => false);
  check(offline && await page.title() === 'OTHER.SCH - Telmox 2.0', 'offline, a reload starts the page with the drawing');
  await context.setOffline(false);
  await context.close();
}

// "Open a folder...": the folder the picker would give is one of the
// browser's private folders of the site (the same File System Access
// handles), holding FOLDER.SCH; its files come onto drive C:, and a save,
// a rename and a delete on drive C: are made to the folder's files.
async function folder(browser, base) {
  const context = await browser.newContext({ viewport: { width: 1100, height: 700 } });
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  await page.addInitScript(() => {
    window.showDirectoryPicker = async () => (await navigator.storage.getDirectory()).getDirectoryHandle('drive', { create: true });
  });
  await page.goto(base);
  await started(page);
  const sample = Array.from(fs.readFileSync(path.join(__dirname, '..', '..', 'data', 'sample', 'SAMPLE.SCH')));
  await page.evaluate(async (bytes) => {
    const dir = await window.showDirectoryPicker();
    const writable = await (await dir.getFileHandle('FOLDER.SCH', { create: true })).createWritable();
    await writable.write(new Uint8Array(bytes));
    await writable.close();
  }, sample);
  const inFolder = () => page.evaluate(async () => {
    const out = {};
    for await (const h of (await window.showDirectoryPicker()).values()) {
      out[h.name] = Array.from(new Uint8Array(await (await h.getFile()).arrayBuffer()));
    }
    return out;
  });
  await page.click('#open-folder');
  await page.waitForFunction(() => Module.FS.analyzePath('/drive/FOLDER.SCH').exists &&
    document.getElementById('status').textContent.includes('writes to the folder'), null, { timeout: 5000 });
  const taken = await page.evaluate(() => Array.from(Module.FS.readFile('/drive/FOLDER.SCH')));
  check(Buffer.from(taken).equals(Buffer.from(sample)) && await onScreen(page), '"Open a folder..." puts the folder\'s FOLDER.SCH on drive C:');

  // A save on drive C: is written to the folder.
  await waitScreen(page, 'Draw menu at start-up', (rgb) => count(rgb, DrawMenu) >= 300);
  await drawRectangle(page, [200, 100, 300, 150]);
  await page.keyboard.press('Alt+s');
  await waitScreen(page, 'file name prompt after Alt-S', (rgb) => count(rgb, FilePrompt) >= 200);
  await page.keyboard.type('INFOLDER');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => Module.FS.analyzePath('/drive/INFOLDER.SCH').exists && !Module.telmoxDriveDirty &&
    Module._telmox_drawing_changed() === 0, null, { timeout: 10000 });
  const savedHere = Buffer.from(await page.evaluate(() => Array.from(Module.FS.readFile('/drive/INFOLDER.SCH'))));
  let files = {};
  await until(page, async () => {
    for await (const h of (await window.showDirectoryPicker()).values()) if (h.name === 'INFOLDER.SCH') return true;
    return false;
  }, 5000).catch(() => {});
  files = await inFolder();
  check(files['INFOLDER.SCH'] && Buffer.from(files['INFOLDER.SCH']).equals(savedHere) &&
    !Object.keys(files).some((n) => n.startsWith('.')), 'the program\'s save is written to the folder, no temporary left (' +
    Object.keys(files).join(', ') + ')');

  // Renamed and deleted from the list, in the folder too.
  page.once('dialog', (d) => d.accept('moved.sch'));
  await page.click('#files button[aria-label="Rename FOLDER.SCH"]');
  await page.waitForFunction(() => Module.FS.analyzePath('/drive/MOVED.SCH').exists);
  page.once('dialog', (d) => d.accept());
  await page.click('#files button[aria-label="Delete INFOLDER.SCH"]');
  await page.waitForFunction(() => !Module.FS.analyzePath('/drive/INFOLDER.SCH').exists);
  await until(page, async () => {
    const names = [];
    for await (const h of (await window.showDirectoryPicker()).values()) names.push(h.name);
    return names.sort().join() === 'MOVED.SCH';
  }, 5000).catch(() => {});
  files = await inFolder();
  check(Object.keys(files).sort().join() === 'MOVED.SCH' && Buffer.from(files['MOVED.SCH']).equals(Buffer.from(sample)),
    'a rename and a delete in the list are made in the folder (' + Object.keys(files).join(', ') + ')');
  await context.close();
}

// A new build of the site: a page that knows it is the new one.
function nextBuild() {
  const next = path.join(work, 'site-next');
  fs.cpSync(siteDir, next, { recursive: true });
  const index = path.join(next, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>', '<meta name="telmox-build" content="next">\n<title>'));
  const sw = path.join(next, 'telmox-sw.js');
  fs.writeFileSync(sw, fs.readFileSync(sw, 'utf8').replace(/const Version = '([0-9a-f]+)'/, "const Version = '$1-next'"));
  return next;
}

async function update(browser, base, serveNext) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 600 } });
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  const isNext = () => page.evaluate(() => document.querySelector('meta[name=telmox-build]') !== null);
  await page.goto(base);
  await started(page);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });
  serveNext();
  // The visit after the new build: the page is still the old one while the
  // new version installs and takes over the worker, and it runs on.
  await page.reload();
  await started(page);
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('new version'), null,
    { timeout: 15000 }).catch(() => {});
  const during = await isNext();
  const said = await page.textContent('#status');
  const frames = await page.evaluate(() => window.telmoxFrames);
  await pointAt(page, 300, 100);
  await page.waitForFunction((n) => window.telmoxFrames > n, frames, { timeout: 5000 }).catch(() => {});
  check(!during && said.includes('new version') && await page.evaluate((n) => window.telmoxFrames > n, frames),
    'a new build is announced while the running page goes on as it was (' + said + ')');
  // The start after it takes the new version.
  await page.reload();
  const taken = await until(page, () => document.querySelector('meta[name=telmox-build]') !== null &&
    window.telmoxFrames > 0, 20000).then(() => true, () => false);
  // The old version's cache goes as the new one activates.
  await until(page, async () => (await caches.keys()).length === 1).catch(() => {});
  const caches = await page.evaluate(() => caches.keys());
  check(taken && caches.length === 1 && caches[0].endsWith('-next'),
    'the next start takes the new build, its cache alone left (' + caches.join(', ') + ')');
  await context.close();
}

// CDP's touch points at screen pixels.
async function touch(cdp, page, type, points) {
  const touchPoints = [];
  for (const [x, y] of points) {
    const [cx, cy] = await screenPoint(page, x, y);
    touchPoints.push({ x: cx, y: cy });
  }
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
}

async function phone(browser, base) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true,
    deviceScaleFactor: 2 });
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  await page.goto(base);
  await started(page);
  await waitScreen(page, 'Draw menu at start-up', (rgb) => count(rgb, DrawMenu) >= 300);
  const box = await page.evaluate(() => {
    const s = document.getElementById('screen').getBoundingClientRect();
    const p = document.getElementById('panel').getBoundingClientRect();
    return { w: s.width, h: s.height, bottom: s.bottom, panel: p.top, keys: document.getElementById('softkeys').offsetHeight };
  });
  check(box.w === 390 && Math.abs(box.h - 292.5) < 1 && box.panel >= box.bottom && box.keys > 0,
    'at 390x844 the picture takes the width at 4:3, the panel and its soft keys under it (' + JSON.stringify(box) + ')');

  const cdp = await context.newCDPSession(page);
  const longPress = async (x, y) => {
    await touch(cdp, page, 'touchStart', [[x, y]]);
    await page.waitForTimeout(700);
    await touch(cdp, page, 'touchEnd', []);
  };
  await longPress(250, 60);
  const closed = await waitScreen(page, 'Draw menu closed by a long press', (rgb) => count(rgb, DrawMenu) < 20)
    .then(() => true, () => false);
  check(closed, 'a long press closes the Draw menu');

  // A touch drag starts and sizes a rectangle, a long press keeps it.
  await touch(cdp, page, 'touchStart', [[200, 100]]);
  for (let i = 1; i <= 10; i++) await touch(cdp, page, 'touchMove', [[200 + 10 * i, 100 + 5 * i]]);
  await touch(cdp, page, 'touchEnd', []);
  await waitScreen(page, 'rectangle dragged by touch', (rgb) => count(rgb, [200, 150, 300, 150, 0x0000AA]) >= 50)
    .then(() => check(true, 'a touch drag sizes a rectangle'), () => check(false, 'a touch drag sizes a rectangle'));
  await longPress(300, 150);
  const drawn = await page.waitForFunction(() => Module._telmox_drawing_changed() === 1, null, { timeout: 5000 })
    .then(() => true, () => false);
  check(drawn, 'a long press keeps the rectangle');

  // A two-finger tap is the middle button: the flood fill inside it (the
  // fingers landing one after the other, as hands do).
  const before = await page.evaluate(() => Module._telmox_record_count());
  await touch(cdp, page, 'touchStart', [[250, 125]]);
  await touch(cdp, page, 'touchStart', [[250, 125], [262, 131]]);
  await touch(cdp, page, 'touchEnd', []);
  const filled = await page.waitForFunction((n) => Module._telmox_record_count() === n + 1, before, { timeout: 5000 })
    .then(() => true, () => false);
  check(filled, 'a two-finger tap inside the rectangle fills it, as the middle button does');

  // The soft key Alt-S opens the save prompt; the system keyboard comes up
  // for it and types the name.
  await page.tap('#softkeys button[data-code="KeyS"]');
  await waitScreen(page, 'the save prompt after the soft key Alt-S', (rgb) => count(rgb, FilePrompt) >= 200);
  const typing = await page.waitForFunction(() => document.activeElement === document.getElementById('typing'), null,
    { timeout: 5000 }).then(() => true, () => false);
  check(typing, 'a prompt of the program focuses the text field of the system keyboard');
  await page.keyboard.type('Touch');
  await page.keyboard.press('Enter');
  const saved = await page.waitForFunction(() => Module.FS.analyzePath('/drive/TOUCH.SCH').exists &&
    document.activeElement !== document.getElementById('typing'), null, { timeout: 10000 }).then(() => true, () => false);
  check(saved, 'the name typed on the system keyboard saves TOUCH.SCH, and the keyboard goes with the prompt');
  await context.close();
}

async function main() {
  let site = siteDir;
  const server = await serveSite(() => site);
  const base = 'http://127.0.0.1:' + server.address().port + '/';
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM });
  try {
    await desktop(browser, base);
    await phone(browser, base);
    await folder(browser, base);
    const next = nextBuild();
    await update(browser, base, () => { site = next; });
  } finally {
    await browser.close();
    server.close();
  }
}

runTest(main);
