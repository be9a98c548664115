// The page as a person uses it, in headless Chromium, checked against the
// native replay running the same input:
//  - the start-up shows the title and the open Draw menu (pixels of the
//    canvas's 640x200 buffer, at the geometry the window test uses);
//  - a rectangle drawn with the mouse and saved with Alt-S is the very file
//    the replay writes for the same steps; the leave-page question is asked
//    only while the drawing differs from what was saved;
//  - after a reload the file is still on drive C: and opened again;
//  - a schematic uploaded, which opens, shows exactly the replay's screenshot
//    of it, in the 16-colour and the two-colour display class; uploads of
//    long names land under their aliases;
//  - the sample's circuit files (netlist, deck, bill of materials, check)
//    are the export tool's, and Ctrl-K marks a net of it;
//  - the sample's pictures (PNG and SVG, view and whole sheet) are the
//    export tool's of the same file.
// Every step waits on what the page shows, never on a fixed time.
//
// usage: node page_test.js SITE-DIR REPLAY WORK-DIR
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { execFileSync, spawnSync } = require('child_process');
const { chromium } = require('playwright-core');
const { serveSite, bufferRgb, count, waitScreen, screenPoint, pointAt, started, DrawMenu, FilePrompt, check, runTest } = require('./page_helpers');

const [site, replay, work] = process.argv.slice(2);

// The replay in a folder of its own (its drive C:); returns that folder.
function runReplay(name, steps, args = [], files = []) {
  const dir = path.join(work, name);
  fs.mkdirSync(dir, { recursive: true });
  for (const f of files) fs.copyFileSync(f, path.join(dir, path.basename(f)));
  fs.writeFileSync(path.join(dir, 'steps.rps'), steps.join('\n') + '\n');
  // Options before the script, the program's arguments after it.
  const dash = args.indexOf('--');
  const options = dash < 0 ? args : args.slice(0, dash), program = dash < 0 ? [] : args.slice(dash);
  execFileSync(replay, [...options, 'steps.rps', ...program], { cwd: dir, stdio: ['ignore', 'ignore', 'inherit'] });
  return dir;
}

// A PNG, indexed in 4 or 8 bits (the replay's screenshots, the export tool's
// pictures) or RGB(A) (the browser's): its pixels as 0xRRGGBB.
function readPng(file) {
  const b = fs.readFileSync(file);
  let at = 8, width = 0, height = 0, type = 0, depth = 8, palette = null;
  const idat = [];
  while (at < b.length) {
    const len = b.readUInt32BE(at), chunk = b.toString('ascii', at + 4, at + 8), data = b.subarray(at + 8, at + 8 + len);
    if (chunk === 'IHDR') { width = data.readUInt32BE(0); height = data.readUInt32BE(4); depth = data[8]; type = data[9]; }
    if (chunk === 'PLTE') palette = data;
    if (chunk === 'IDAT') idat.push(data);
    at += 12 + len;
  }
  const bpp = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[type];
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = depth === 4 ? (width + 1) >> 1 : width * bpp, packed = new Uint8Array(stride * height);
  let px = packed;
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= bpp ? px[y * stride + x - bpp] : 0, up = y > 0 ? px[(y - 1) * stride + x] : 0;
      const c = x >= bpp && y > 0 ? px[(y - 1) * stride + x - bpp] : 0;
      let v = row[x];
      if (f === 1) v += a;
      else if (f === 2) v += up;
      else if (f === 3) v += (a + up) >> 1;
      else if (f === 4) { const p = a + up - c, pa = Math.abs(p - a), pb = Math.abs(p - up), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? up : c; }
      px[y * stride + x] = v & 0xFF;
    }
  }
  if (depth === 4) {
    // Two pixels a byte, the left one in the high half.
    px = new Uint8Array(width * height);
    for (let y = 0; y < height; y++)
      for (let x = 0; x < width; x++) px[y * width + x] = (packed[y * stride + (x >> 1)] >> (x & 1 ? 0 : 4)) & 15;
  }
  const rgb = new Array(width * height);
  for (let i = 0; i < rgb.length; i++) {
    if (type === 3) { const v = px[i]; rgb[i] = (palette[3 * v] << 16) | (palette[3 * v + 1] << 8) | palette[3 * v + 2]; }
    else if (type === 2 || type === 6) rgb[i] = (px[bpp * i] << 16) | (px[bpp * i + 1] << 8) | px[bpp * i + 2];
    else rgb[i] = px[bpp * i] * 0x010101;
  }
  return { width, height, px, palette, rgb };
}

let current = null;  // the page in use, for a screenshot when a step fails

// The title's cyan letters in the top rows.
const Title = [0, 0, 639, 12, 0x00AAAA];

async function main() {
  const server = await serveSite(() => site);
  const base = 'http://127.0.0.1:' + server.address().port + '/';
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM });
  try {
    const context = await browser.newContext({ viewport: { width: 1100, height: 700 } });
    const page = await context.newPage();
    current = page;
    const dialogs = [];
    page.on('dialog', (d) => { dialogs.push(d.type()); d.accept(); });
    page.on('pageerror', (e) => console.log('page error: ' + e.message));

    // Start-up: the title and the Draw menu.
    await page.goto(base);
    await started(page);
    const first = await waitScreen(page, 'Draw menu at start-up', (rgb) => count(rgb, DrawMenu) >= 300);
    check(count(first, Title) >= 100, 'the title shows in the top rows at start-up');

    // Alt-Enter is the page's own: full screen on and off.
    await page.focus('#screen');
    await page.keyboard.press('Alt+Enter');
    const fullOn = await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 })
      .then(() => true, () => false);
    await page.keyboard.press('Alt+Enter');
    const fullOff = await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 })
      .then(() => true, () => false);
    check(fullOn && fullOff && count(await bufferRgb(page), DrawMenu) >= 300,
      'Alt-Enter toggles full screen, the Draw menu still open');

    // The rectangle, as the window test draws it, then saved as WEBTEST.
    const steps = ['click right 250 60', 'click left 200 100', 'move 300 150', 'click right',
      'key alt-s', 'type WEBTEST', 'key enter', 'key alt-x', 'type y'];
    const expected = fs.readFileSync(path.join(runReplay('rect', steps), 'WEBTEST.SCH'));

    await page.focus('#screen');
    await pointAt(page, 250, 60);
    await page.mouse.down({ button: 'right' });
    await page.mouse.up({ button: 'right' });
    await waitScreen(page, 'Draw menu closed', (rgb) => count(rgb, DrawMenu) < 20);
    await pointAt(page, 200, 100);
    await page.mouse.down();
    await page.mouse.up();
    await pointAt(page, 300, 150);
    await waitScreen(page, 'rectangle dragged', (rgb) => count(rgb, [200, 150, 300, 150, 0x0000AA]) >= 50);
    await page.mouse.down({ button: 'right' });
    await page.mouse.up({ button: 'right' });
    await page.waitForFunction(() => Module._telmox_drawing_changed() === 1);
    await page.keyboard.press('Alt+s');
    await waitScreen(page, 'file name prompt after Alt-S', (rgb) => count(rgb, FilePrompt) >= 200);
    await page.keyboard.type('WEBTEST');
    await page.keyboard.press('Enter');
    await waitScreen(page, 'file name prompt closed', (rgb) => count(rgb, FilePrompt) < 20);
    await page.waitForFunction(() => Module.FS.analyzePath('/drive/WEBTEST.SCH').exists &&
      !Module.telmoxDriveDirty && Module._telmox_drawing_changed() === 0, null, { timeout: 10000 });
    await page.waitForFunction(() => document.title === 'WEBTEST.SCH - Telmox 2.0', null, { timeout: 5000 })
      .then(() => check(true, 'the tab\'s title names the saved drawing'),
        async () => check(false, 'the tab\'s title names the saved drawing (' + await page.title() + ')'));
    const saved = Buffer.from(await page.evaluate(() => Array.from(Module.FS.readFile('/drive/WEBTEST.SCH'))));
    check(saved.equals(expected), 'WEBTEST.SCH is byte for byte what the replay saves (' + saved.length + ' bytes)');

    // Reload: drive C: comes back from the browser's storage; a saved
    // drawing asks no leave-page question.
    await page.reload();
    await started(page);
    check(dialogs.length === 0, 'no leave-page question for a saved drawing');
    const kept = await page.evaluate(() => Module.FS.analyzePath('/drive/WEBTEST.SCH').exists &&
      Array.from(Module.FS.readFile('/drive/WEBTEST.SCH')));
    check(kept && Buffer.from(kept).equals(expected), 'WEBTEST.SCH is still on drive C: after a reload');

    // All of drive C: as one zip, as Python's zipfile reads it back.
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#zip')]);
    const zipFile = path.join(work, 'drive.zip');
    await download.saveAs(zipFile);
    const unzipped = JSON.parse(execFileSync('python3', ['-c', 'import json, sys, zipfile\n' +
      'z = zipfile.ZipFile(sys.argv[1])\nassert z.testzip() is None\n' +
      'print(json.dumps({n: z.read(n).hex() for n in z.namelist()}))', zipFile]).toString());
    check(Object.keys(unzipped).join() === 'WEBTEST.SCH' && unzipped['WEBTEST.SCH'] === expected.toString('hex'),
      'the zip of drive C: holds WEBTEST.SCH byte for byte (' + Object.keys(unzipped).join(', ') + ')');
    await page.focus('#screen');

    // The reload opened the drawing saved last, as ?open=WEBTEST would
    // (its first screen has no Draw menu open). A changed drawing does ask.
    await page.waitForFunction(() => document.title === 'WEBTEST.SCH - Telmox 2.0', null, { timeout: 10000 })
      .then(() => check(true, 'the reload opens WEBTEST.SCH again'),
        async () => check(false, 'the reload opens WEBTEST.SCH again (' + await page.title() + ')'));
    await pointAt(page, 100, 60);
    await page.mouse.down();
    await page.mouse.up();
    await pointAt(page, 150, 90);
    await page.mouse.down({ button: 'right' });
    await page.mouse.up({ button: 'right' });
    await page.waitForFunction(() => Module._telmox_drawing_changed() === 1);
    await page.reload();
    await started(page);
    check(dialogs.includes('beforeunload'), 'the leave-page question for a changed drawing');
    await context.close();

    // Upload and load, in both display classes.
    const drawing = ['click right 250 60', 'click left 60 50', 'move 200 120', 'click right',
      'click left 500 100', 'move 560 140', 'click right', 'key alt-s', 'type UPLOAD', 'key enter',
      'key alt-x', 'type y'];
    const upload = path.join(runReplay('upload', drawing), 'UPLOAD.SCH');
    for (const adapter of ['vga', 'cga']) {
      const shotDir = runReplay('shot-' + adapter, ['adapter ' + adapter, 'click right 250 60', 'key alt-l',
        'type UPLOAD', 'key enter', 'idle 500', 'screenshot shot.png', 'key alt-x', 'type y'], [], [upload]);
      const ctx = await browser.newContext({ viewport: { width: 1000, height: 600 } });
      const p = await ctx.newPage();
      current = p;
      p.on('pageerror', (e) => console.log('page error: ' + e.message));
      await p.goto(base + '?adapter=' + adapter);
      await started(p);
      // Inside the Draw menu: its text and lines, white in two colours.
      const menu = [100, 40, 400, 100, adapter === 'cga' ? 0xFFFFFF : 0x55FFFF];
      await waitScreen(p, 'Draw menu (' + adapter + ')', (rgb) => count(rgb, menu) >= 300);
      await p.setInputFiles('#upload', upload);
      await p.waitForFunction(() => Module.FS.analyzePath('/drive/UPLOAD.SCH').exists);
      if (adapter === 'vga') {
        // Names drive C: cannot carry as they are: a long name keeps its
        // name in the folder and shows under its alias (opened below by it),
        // a hidden one is written under its alias, the printer's file is refused.
        const uploads = [
          // host name, in the folder as, the status says
          ['my amplifier.sch', 'my amplifier.sch', 'MY62CF~1.SCH (my amplifier.sch)'],
          ['.hidden.sch', 'HIB6C2~1.SCH', 'HIB6C2~1.SCH (.hidden.sch)'],
          ['lpt1.prn', null, 'lpt1.prn: LPT1.PRN is the printer\'s file'],
        ];
        const files = uploads.map(([name]) => {
          const f = path.join(work, 'uploads', name);
          fs.mkdirSync(path.dirname(f), { recursive: true });
          fs.copyFileSync(upload, f);
          return f;
        });
        await p.setInputFiles('#upload', files);
        await p.waitForFunction(() => document.getElementById('status').textContent.includes('Not taken'));
        const said = await p.textContent('#status');
        const drive = await p.evaluate(() => Module.FS.readdir('/drive').filter((n) => !n.startsWith('.')).sort());
        const wantDrive = ['UPLOAD.SCH', ...uploads.filter((u) => u[1]).map((u) => u[1])].sort();
        for (const [name, kept, says] of uploads) {
          const bytes = kept && drive.includes(kept) &&
            Buffer.from(await p.evaluate((n) => Array.from(Module.FS.readFile('/drive/' + n)), kept));
          check(said.includes(says) && (kept === null || (bytes && bytes.equals(fs.readFileSync(upload)))),
            'an upload named "' + name + '" ' + (kept ? 'lands as "' + kept + '"' : 'is refused') + ' (' + said + ')');
        }
        check(drive.join() === wantDrive.join(), 'drive C: holds ' + wantDrive.join(', ') + ' (' + drive.join(', ') + ')');
        const listed = await p.textContent('#files');
        check(listed.includes('MY62CF~1.SCH (my amplifier.sch)'), 'the list shows the long name beside its alias');
      }
      // The upload opens once the Draw menu is closed, as Alt-L and its
      // name would load it (in 16 colours the last upload's schematic, a
      // copy of UPLOAD.SCH under a long name).
      await p.focus('#screen');
      await pointAt(p, 250, 60);
      await p.mouse.down({ button: 'right' });
      await p.mouse.up({ button: 'right' });
      const shot = readPng(path.join(shotDir, 'shot.png'));
      // Colour numbers: in two colours 1 shows white.
      const want = adapter === 'cga' ? Array.from(shot.px, (v) => ((v & 1) ? 0xFFFFFF : 0)) : shot.rgb;
      let diff = -1;
      try {
        await waitScreen(p, 'the loaded schematic (' + adapter + ')', (rgb) => {
          diff = 0;
          for (let i = 0; i < rgb.length; i++) if (rgb[i] !== want[i]) diff++;
          return diff === 0;
        });
      } catch (e) {
        await p.screenshot({ path: path.join(process.env.TMPDIR || '/tmp', 'web_test-' + adapter + '.png') });
      }
      check(diff === 0, 'the uploaded schematic shows as the replay shows it, pixel for pixel (' + adapter +
        (diff > 0 ? ', ' + diff + ' pixels differ' : '') + ')');
      if (adapter === 'vga') {
        // A notch of the wheel down scrolls the sheet as the Down key does.
        const scrolled = readPng(path.join(runReplay('wheel', ['click right 250 60', 'key alt-l', 'type UPLOAD',
          'key enter', 'idle 500', 'key down', 'idle 500', 'screenshot shot.png', 'key alt-x', 'type y'], [], [upload]),
        'shot.png')).rgb;
        await p.mouse.wheel(0, 100);
        let wheelDiff = -1;
        await waitScreen(p, 'the sheet scrolled by the wheel', (rgb) => {
          wheelDiff = 0;
          for (let i = 0; i < rgb.length; i++) if (rgb[i] !== scrolled[i]) wheelDiff++;
          return wheelDiff === 0;
        }).catch(() => {});
        check(wheelDiff === 0, 'a notch of the wheel scrolls as the Down key does in the replay' +
          (wheelDiff > 0 ? ' (' + wheelDiff + ' pixels differ)' : ''));

        // The long-named upload opens by its alias (the file name prompt
        // takes no "~", as on DOS: the address names it) and is the drawing.
        const opened = readPng(path.join(runReplay('open-upload', ['idle 500', 'screenshot shot.png', 'key alt-x',
          'type y'], ['--', 'UPLOAD'], [upload]), 'shot.png')).rgb;
        await p.goto(base + '?open=MY62CF~1');
        await started(p);
        let openDiff = -1;
        await waitScreen(p, 'the upload opened by its alias', (rgb) => {
          openDiff = 0;
          for (let i = 0; i < rgb.length; i++) if (rgb[i] !== opened[i]) openDiff++;
          return openDiff === 0;
        }).catch(() => {});
        const title = await p.title();
        check(openDiff === 0 && title === 'my amplifier.sch - Telmox 2.0', '?open=MY62CF~1 opens "my amplifier.sch" (' +
          title + (openDiff !== 0 ? ', ' + openDiff + ' pixels differ' : '') + ')');
        // Its PDF is named after it as the title names it, and reads as the
        // export tool's PDF of the file.
        const [longPdf] = await Promise.all([p.waitForEvent('download'), p.click('#pdf-sheet')]);
        const longText = execFileSync('pdftotext', [await longPdf.path(), '-']).toString();
        const exportedText = execFileSync(path.join(path.dirname(replay), 'telmox-export'),
          ['--format', 'pdf', path.join(work, 'uploads', 'my amplifier.sch'), '-']);
        const wantText = execFileSync('pdftotext', ['-', '-'], { input: exportedText }).toString();
        check(longPdf.suggestedFilename() === 'my amplifier.pdf' && longText === wantText && longText.includes('my amplifier.sch'),
          'the whole sheet\'s PDF downloads as "my amplifier.pdf", captioned as the export tool\'s (' +
          longPdf.suggestedFilename() + ', ' + JSON.stringify(longText.trim()) + ')');
        // An upload by the alias's name, told to replace the file there,
        // replaces the long-named file in place.
        const byAlias = path.join(work, 'uploads', 'my62cf~1.sch');
        fs.copyFileSync(path.join(__dirname, '..', '..', 'data', 'sample', 'SAMPLE.SCH'), byAlias);
        await p.setInputFiles('#upload', byAlias);
        await p.click('#question button:text-is("Replace it")');
        await p.waitForFunction(() => document.getElementById('status').textContent.startsWith('On drive C:'));
        const replaced = await p.evaluate(() => [Module.FS.readdir('/drive').filter((n) => !n.startsWith('.')).sort(),
          Array.from(Module.FS.readFile('/drive/my amplifier.sch'))]);
        check(replaced[0].join() === 'HIB6C2~1.SCH,UPLOAD.SCH,my amplifier.sch' &&
          Buffer.from(replaced[1]).equals(fs.readFileSync(byAlias)),
          'an upload named "my62cf~1.sch" replaces "my amplifier.sch" (' + replaced[0].join(', ') + ')');
      }
      await ctx.close();
    }

    // ?open=SAMPLE: the sample drawing of the data folder, loaded at start
    // as the command line loads it.
    const sampleDir = runReplay('sample', ['idle 500', 'screenshot shot.png', 'key alt-x', 'type y'],
      ['--', 'SAMPLE'], [path.join(__dirname, '..', '..', 'data', 'sample', 'SAMPLE.SCH')]);
    const sample = readPng(path.join(sampleDir, 'shot.png'));
    const sampleRgb = sample.rgb;
    const ctx = await browser.newContext({ viewport: { width: 1000, height: 600 } });
    const sp = await ctx.newPage();
    current = sp;
    await sp.goto(base + '?open=SAMPLE');
    await started(sp);
    let sampleDiff = -1;
    await waitScreen(sp, 'the sample drawing at start', (rgb) => {
      sampleDiff = 0;
      for (let i = 0; i < rgb.length; i++) if (rgb[i] !== sampleRgb[i]) sampleDiff++;
      return sampleDiff === 0;
    }).catch(() => {});
    check(sampleDiff === 0, '?open=SAMPLE shows the data folder\'s sample as the replay shows it' +
      (sampleDiff > 0 ? ' (' + sampleDiff + ' pixels differ)' : ''));

    // The whole sheet as a PNG: the export tool's picture of the same file,
    // pixel for pixel; the screen is left as it was.
    const exported = path.join(sampleDir, 'sheet.png');
    execFileSync(path.join(path.dirname(replay), 'telmox-export'), ['SAMPLE.SCH', exported], { cwd: sampleDir });
    const beforeSheet = await bufferRgb(sp);
    const [sheetDownload] = await Promise.all([sp.waitForEvent('download'), sp.click('#png-sheet')]);
    const sheetFile = path.join(work, 'sheet-page.png');
    await sheetDownload.saveAs(sheetFile);
    const want = readPng(exported), got = readPng(sheetFile);
    let sheetDiff = want.width === got.width && want.height === got.height ? 0 : -1;
    if (sheetDiff === 0) for (let i = 0; i < want.rgb.length; i++) if (want.rgb[i] !== got.rgb[i]) sheetDiff++;
    check(sheetDiff === 0, 'the page\'s whole-sheet PNG is the export tool\'s, pixel for pixel (' + got.width + 'x' +
      got.height + (sheetDiff !== 0 ? ' against ' + want.width + 'x' + want.height + ', ' + sheetDiff + ' differ' : '') + ')');
    const afterSheet = await bufferRgb(sp);
    check(afterSheet.every((v, i) => v === beforeSheet[i]), 'the screen is untouched by the whole-sheet picture');

    // Its test points printed on LPT1 land in LPT1.PRN on drive C:, listed
    // for download, as the replay prints them.
    const printed = fs.readFileSync(path.join(runReplay('print', ['click right 200 60', 'click left 290 20', 'key p',
      'key x', 'key esc', 'key alt-x', 'key y'], ['--append', path.join(__dirname, '..', '..', 'data', 'sample'), '--',
      'SAMPLE']), 'LPT1.PRN'));
    await sp.focus('#screen');
    await pointAt(sp, 200, 60);
    await sp.mouse.down({ button: 'right' });
    await sp.mouse.up({ button: 'right' });
    await waitScreen(sp, 'Draw menu closed', (rgb) => count(rgb, DrawMenu) < 20);
    await pointAt(sp, 290, 20);
    await sp.mouse.down();
    await sp.mouse.up();
    const SpecialMenu = [205, 30, 410, 105, 0xAA5500];
    await waitScreen(sp, 'the Special menu', (rgb) => count(rgb, SpecialMenu) >= 2000);

    // The same pictures as SVG: byte for byte the export tool's documents of
    // the same file (its view with page 1, 1 current, where the sample
    // opens); drawing the view again for its vectors leaves the screen as it
    // was, the Special menu over it.
    const exportTool = path.join(path.dirname(replay), 'telmox-export');
    for (const [button, args, what] of [['#svg-sheet', [], 'whole-sheet'], ['#svg-view', ['--view', '1,1'], 'view']]) {
      const wantSvg = execFileSync(exportTool, ['--format', 'svg', ...args, 'SAMPLE.SCH', '-'], { cwd: sampleDir });
      const before = await bufferRgb(sp);
      const [svgDownload] = await Promise.all([sp.waitForEvent('download'), sp.click(button)]);
      const svgFile = path.join(work, what + '-page.svg');
      await svgDownload.saveAs(svgFile);
      const gotSvg = fs.readFileSync(svgFile);
      check(gotSvg.equals(wantSvg) && svgDownload.suggestedFilename() === (what === 'view' ? 'SAMPLE-view.svg' : 'SAMPLE.svg'), 'the page\'s ' + what +
        ' SVG is telmox-export ' + ['--format', 'svg', ...args].join(' ') + ' byte for byte (' + gotSvg.length + ' against ' +
        wantSvg.length + ' bytes)');
      // The pointer moved (inside the menu's frame, below its items, where
      // the menu holds it) makes the page present the screen again.
      const frames = await sp.evaluate(() => window.telmoxFrames);
      await pointAt(sp, 400 + frames % 3, 112);
      await sp.waitForFunction((n) => window.telmoxFrames > n, frames, { timeout: 5000 });
      const after = await bufferRgb(sp);
      check(after.every((v, i) => v === before[i]) && count(after, SpecialMenu) >= 2000,
        'the screen (the Special menu open over the drawing) is untouched by the ' + what + ' SVG');
    }

    // The drawing's circuit files: what telmox-export writes of the same
    // file with the same libraries and its parts list (the data folder's,
    // beside it), the netlist's tool line aside, which names the program
    // that wrote it.
    const dataSample = path.join(__dirname, '..', '..', 'data', 'sample');
    for (const format of ['net', 'cir', 'bom', 'erc']) {
      // The check's exit code is 3 when it finds anything.
      const run = spawnSync(exportTool, ['--format', format, 'SAMPLE.SCH', '-'], { cwd: dataSample });
      check(run.status === 0 || (format === 'erc' && run.status === 3), 'telmox-export --format ' + format + ' ran');
      const want = run.stdout.toString();
      const [fileDownload] = await Promise.all([sp.waitForEvent('download'), sp.click('#' + format + '-file')]);
      const got = fs.readFileSync(await fileDownload.path()).toString();
      const toolLine = /\(tool "[^"]*"\)/;
      const same = format === 'net' ? got.replace(toolLine, '') === want.replace(toolLine, '') : got === want;
      check(same && fileDownload.suggestedFilename() === 'SAMPLE' + (format === 'bom' ? '.bom.csv' : '.' + format),
        'the page\'s ' + format + ' file, named after the drawing, is telmox-export ' +
        '--format ' + format + '\'s (' + got.length + ' against ' + want.length + ' bytes, ' + fileDownload.suggestedFilename() + ')');
    }

    await sp.keyboard.press('p');
    await waitScreen(sp, 'the printer question', (rgb) => count(rgb, [222, 108, 436, 118, 0xFFFF55]) >= 200);
    await sp.keyboard.press('x');
    await sp.waitForFunction(() => Module.FS.analyzePath('/drive/LPT1.PRN').exists && !Module.telmoxDriveDirty &&
      document.getElementById('files').textContent.includes('LPT1.PRN'), null, { timeout: 10000 });
    const lpt = Buffer.from(await sp.evaluate(() => Array.from(Module.FS.readFile('/drive/LPT1.PRN'))));
    check(lpt.equals(printed), 'LPT1.PRN on drive C: is what the replay prints, and is listed (' + lpt.length + ' bytes)');
    await ctx.close();

    // The panel's overview: the sample's page framed and the page shown
    // filled; a click on the page right of it below shows that page.
    {
      const oc = await browser.newContext({ viewport: { width: 1100, height: 700 } });
      const op = await oc.newPage();
      current = op;
      await op.goto(base + '?open=SAMPLE');
      await started(op);
      const shown = () => op.evaluate(() => { const p = Module._telmox_overview() >> 2; return [Module.HEAP32[p + 4], Module.HEAP32[p + 5]]; });
      await op.waitForFunction(() => document.getElementById('overview-page').textContent.includes('Page 1,1'), null, { timeout: 10000 });
      const yellow = await op.evaluate(() => {
        const c = document.getElementById('overview'), d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        let n = 0;
        for (let i = 0; i < d.length; i += 4) if (d[i] === 255 && d[i + 1] === 255 && d[i + 2] === 85) n++;
        return n;
      });
      // The sample uses page (1,1) alone: the overview is pages 1..2 by 1..2.
      const box = await op.locator('#overview').boundingBox();
      await op.mouse.click(box.x + box.width * 0.75, box.y + box.height * 0.75);
      const moved = await op.waitForFunction(() => { const p = Module._telmox_overview() >> 2; return Module.HEAP32[p + 4] === 2 && Module.HEAP32[p + 5] === 2; },
        null, { timeout: 5000 }).then(() => true, () => false);
      check(yellow > 1000 && moved && await op.evaluate(() => document.activeElement.id) === 'screen',
        'the panel\'s overview marks the page shown and a click on it shows page 2,2 (' + yellow + ' yellow pixels, shown ' +
        (await shown()).join(',') + ')');
      // Ctrl-J and Ctrl-F reach the program, not the browser's downloads and find bar.
      await op.focus('#screen');
      await op.keyboard.press('Escape');
      await op.keyboard.press('Control+j');
      // The prompts take what is typed once they are open (a key typed
      // ahead is flushed, as at every prompt of the program).
      await waitScreen(op, 'the page number prompt', (rgb) => count(rgb, FilePrompt) >= 200);
      await op.keyboard.type('3,4');
      await op.keyboard.press('Enter');
      const jumped = await op.waitForFunction(() => { const p = Module._telmox_overview() >> 2; return Module.HEAP32[p + 4] === 3 && Module.HEAP32[p + 5] === 4; },
        null, { timeout: 5000 }).then(() => true, () => false);
      await op.keyboard.press('Control+f');
      await waitScreen(op, 'the find prompt', (rgb) => count(rgb, FilePrompt) >= 200);
      await op.keyboard.type('4K7');
      await op.keyboard.press('Enter');
      const found = await op.waitForFunction(() => { const p = Module._telmox_overview() >> 2; return Module.HEAP32[p + 4] === 1 && Module.HEAP32[p + 5] === 1; },
        null, { timeout: 5000 }).then(() => true, () => false);
      check(jumped && found, 'Ctrl-J 3,4 shows page 3,4 and Ctrl-F 4K7 goes back to the sample\'s "R1 4k7" on page 1,1 (shown ' +
        (await shown()).join(',') + ')');
      // Ctrl-K on the sample's blue wire from R1 to C1 (world 108..198, row
      // 42; the screen 2 right of and 28 below it) marks its net: the wire
      // turns yellow, and the next key takes it off.
      const wireYellow = (rgb) => count(rgb, [120, 70, 190, 70, 0xFFFF55]);
      await pointAt(op, 152, 70);
      await op.keyboard.press('Control+k');
      const marked = await waitScreen(op, 'the net marked', (rgb) => wireYellow(rgb) >= 60, 8000).then(() => true, () => false);
      await op.keyboard.press('F8');
      const unmarked = await waitScreen(op, 'the mark taken off', (rgb) => wireYellow(rgb) === 0, 8000).then(() => true, () => false);
      check(marked && unmarked, 'Ctrl-K marks the net under the pointer in the page until the next key');
      // Ctrl-P downloads the drawing's PDF, as the window prints it, and
      // says so until a key.
      const [pdfDownload] = await Promise.all([op.waitForEvent('download', { timeout: 10000 }), op.keyboard.press('Control+p')]);
      const pdfFile = path.join(work, 'print-page.pdf');
      await pdfDownload.saveAs(pdfFile);
      const pdfText = execFileSync('pdftotext', [pdfFile, '-']).toString();
      const pdfPages = execFileSync('pdfinfo', [pdfFile]).toString().match(/^Pages:\s*(\d+)/m);
      check(pdfDownload.suggestedFilename() === 'SAMPLE.PDF' && pdfPages && pdfPages[1] === '1' && pdfText.includes('SAMPLE.SCH') &&
        pdfText.includes('4k7'), 'Ctrl-P downloads the drawing as SAMPLE.PDF, one page that poppler reads (' +
        pdfDownload.suggestedFilename() + ', ' + (pdfPages ? pdfPages[1] : 'no') + ' pages)');
      await op.keyboard.press('Escape');
      await oc.close();
    }
    // Group editing: a rectangle selected with Ctrl-A, copied with Cmd-C
    // (Cmd acts as Ctrl), pasted once with Ctrl-V and a right click, then
    // both mirrored with Ctrl-M; saved, the file is what the replay saves.
    {
      const gc = await browser.newContext({ viewport: { width: 1100, height: 700 } });
      const gp = await gc.newPage();
      current = gp;
      gp.on('pageerror', (e) => console.log('page error: ' + e.message));
      const groupSteps = ['click right 250 60', 'click left 200 100', 'move 300 150', 'click right',
        'key ctrl-a', 'key ctrl-c', 'key ctrl-v', 'move 400 60', 'click right', 'key esc',
        'key ctrl-a', 'key ctrl-m', 'key esc', 'key alt-s', 'type GROUPS', 'key enter', 'key alt-x', 'type y'];
      const groupExpected = fs.readFileSync(path.join(runReplay('groups', groupSteps), 'GROUPS.SCH'));
      const blue = (rgb, x1, x2, y) => count(rgb, [x1, y, x2, y, 0x0000AA]);
      const click = async (x, y, button) => {
        await pointAt(gp, x, y);
        await gp.mouse.down({ button });
        await gp.mouse.up({ button });
      };
      await gp.goto(base);
      await started(gp);
      await waitScreen(gp, 'Draw menu at start-up', (rgb) => count(rgb, DrawMenu) >= 300);
      await gp.focus('#screen');
      await click(250, 60, 'right');
      await waitScreen(gp, 'Draw menu closed', (rgb) => count(rgb, DrawMenu) < 20);
      await click(200, 100, 'left');
      await pointAt(gp, 300, 150);
      await waitScreen(gp, 'rectangle dragged', (rgb) => blue(rgb, 200, 300, 150) >= 50);
      await gp.mouse.down({ button: 'right' });
      await gp.mouse.up({ button: 'right' });
      await gp.waitForFunction(() => Module._telmox_drawing_changed() === 1);
      // The selection's box is dotted a pixel outside the rectangle.
      await gp.keyboard.press('Control+a');
      await waitScreen(gp, 'the selection\'s box', (rgb) => blue(rgb, 200, 300, 99) >= 40);
      await gp.keyboard.press('Meta+c');
      await gp.keyboard.press('Control+v');
      await pointAt(gp, 400, 60);
      await waitScreen(gp, 'the copy\'s box at the pointer', (rgb) => blue(rgb, 400, 500, 59) >= 40);
      await gp.mouse.down({ button: 'right' });
      await gp.mouse.up({ button: 'right' });
      await waitScreen(gp, 'the copy placed', (rgb) => blue(rgb, 400, 500, 60) >= 100);
      await gp.keyboard.press('Escape');
      await gp.keyboard.press('Control+a');
      await gp.keyboard.press('Control+m');
      // Mirrored across the box of both, the copy stands where the first was.
      await waitScreen(gp, 'both mirrored', (rgb) => blue(rgb, 200, 300, 60) >= 100 && blue(rgb, 400, 500, 60) < 60);
      await gp.keyboard.press('Escape');
      await gp.keyboard.press('Alt+s');
      await waitScreen(gp, 'file name prompt after Alt-S', (rgb) => count(rgb, FilePrompt) >= 200);
      await gp.keyboard.type('GROUPS');
      await gp.keyboard.press('Enter');
      await gp.waitForFunction(() => Module.FS.analyzePath('/drive/GROUPS.SCH').exists && !Module.telmoxDriveDirty &&
        Module._telmox_drawing_changed() === 0, null, { timeout: 10000 });
      const groupSaved = Buffer.from(await gp.evaluate(() => Array.from(Module.FS.readFile('/drive/GROUPS.SCH'))));
      check(groupSaved.equals(groupExpected), 'a rectangle copied with Cmd-C, pasted and mirrored saves as the replay ' +
        'saves it (' + groupSaved.length + ' bytes against ' + groupExpected.length + ')');
      await gc.close();
    }
  } catch (e) {
    const shot = path.join(process.env.TMPDIR || '/tmp', 'web_test-failed.png');
    if (current) await current.screenshot({ path: shot }).catch(() => {});
    console.log('(screenshot of the page kept as ' + shot + ')');
    if (current) console.log('state: ' + await current.evaluate(() => JSON.stringify([Module.telmoxDriveDirty, Module._telmox_drawing_changed(), 0])).catch((x) => String(x)));
    throw e;
  } finally {
    await browser.close();
    server.close();
  }
}

runTest(main);
