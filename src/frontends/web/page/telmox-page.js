// The page around the program: the canvas and its letterbox, the host's
// keys, pointer and wheel handed to the program, the speaker, full screen,
// the leave-page question, and drive C:'s files in and out. The program
// (telmox.js) maps the keys and does the arithmetic; this script only
// listens and shows.
'use strict';
var Module = (() => {
  const screen = document.getElementById('screen');
  const buffer = document.getElementById('buffer');
  const statusLine = document.getElementById('status');
  const bufferCtx = buffer.getContext('2d');
  const cursorCanvas = document.createElement('canvas');
  cursorCanvas.width = 640;
  cursorCanvas.height = 200;
  const cursorCtx = cursorCanvas.getContext('2d');
  const scaled = document.createElement('canvas');
  const scaledCtx = scaled.getContext('2d');
  const screenCtx = screen.getContext('2d');
  let box = [0, 0, 640, 480];
  let started = false;

  // What the program wrote on standard output (its text screen's lines): a
  // refusal at start is shown on the page when the program ends.
  const printed = [];
  const M = {
    noInitialRun: false,
    print: (text) => { console.log(text); printed.push(text); if (printed.length > 25) printed.shift(); },
    printErr: (text) => console.warn(text),
  };

  function status(text) { statusLine.textContent = text; }

  // Calls the program's function with strings passed in its memory (ccall
  // would hand back a promise while the program waits under Asyncify).
  function callWithStrings(fn, strings, numbers = []) {
    const pointers = strings.map((text) => {
      const size = M.lengthBytesUTF8(text) + 1;
      const p = M._malloc(size);
      M.stringToUTF8(text, p, size);
      return p;
    });
    try {
      return fn(...pointers, ...numbers);
    } finally {
      pointers.forEach((p) => M._free(p));
    }
  }
  M.telmoxStatus = status;
  M.telmoxCall = callWithStrings;
  M.telmoxStarted = () => started;
  M.onAbort = (what) => status('The program stopped: ' + what);
  // The end: the last picture stays, and the page says over it that the
  // program ended, with what the program wrote last.
  let ended = false;
  M.telmoxEnded = (code) => {
    ended = true;
    status('The program ended (exit code ' + code + '). Reload the page to start it again.');
    document.getElementById('ended-output').textContent = printed.join('\n').trim();
    document.getElementById('ended').hidden = false;
  };
  document.getElementById('reload').addEventListener('click', () => location.reload());

  // --- The picture ---------------------------------------------------------
  function draw() {
    screenCtx.fillStyle = '#000';
    screenCtx.fillRect(0, 0, screen.width, screen.height);
    // Whole-number nearest scaling first, so every emulated pixel is equally
    // wide and tall; then smoothly into the 4:3 box.
    scaledCtx.imageSmoothingEnabled = false;
    scaledCtx.drawImage(cursorCanvas, 0, 0, scaled.width, scaled.height);
    screenCtx.imageSmoothingEnabled = true;
    screenCtx.drawImage(scaled, box[0], box[1], box[2], box[3]);
  }

  M.telmoxPresent = (plain, cursored) => {
    const bytes = 640 * 200 * 4;
    bufferCtx.putImageData(new ImageData(new Uint8ClampedArray(M.HEAPU8.buffer, plain, bytes).slice(), 640, 200), 0, 0);
    cursorCtx.putImageData(new ImageData(new Uint8ClampedArray(M.HEAPU8.buffer, cursored, bytes).slice(), 640, 200), 0, 0);
    draw();
    if (window.telmoxFirstFrameMs === undefined) window.telmoxFirstFrameMs = performance.now();
    window.telmoxFrames = (window.telmoxFrames || 0) + 1;
  };

  function layout() {
    if (!started) return;
    const rect = screen.getBoundingClientRect();
    const dpr = window.devicePixelRatio || 1;
    const out = M._telmox_layout(Math.round(rect.width), Math.round(rect.height), dpr) >> 2;
    box = Array.from(M.HEAP32.subarray(out, out + 4));
    screen.width = Math.max(1, Math.round(rect.width * dpr));
    screen.height = Math.max(1, Math.round(rect.height * dpr));
    scaled.width = Math.max(1, M.HEAP32[out + 4]);
    scaled.height = Math.max(1, M.HEAP32[out + 5]);
    draw();
  }
  window.addEventListener('resize', layout);

  // --- Speaker: a square wave, started on the first gesture -----------------
  let audio = null, oscillator = null, gain = null, toneHz = 0;
  function startAudio() {
    if (audio !== null) { if (audio.state === 'suspended') audio.resume(); return; }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio = new Context();
    oscillator = audio.createOscillator();
    oscillator.type = 'square';
    gain = audio.createGain();
    gain.gain.value = 0;
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start();
    M.telmoxTone(toneHz);
  }
  M.telmoxTone = (hz) => {
    toneHz = hz;
    if (audio === null) return;
    const now = audio.currentTime;
    if (hz > 0) oscillator.frequency.setValueAtTime(hz, now);
    gain.gain.setValueAtTime(hz > 0 ? 0.08 : 0, now);
  };

  // --- Keys, pointer, wheel ----------------------------------------------------
  const ModShift = 1, ModCtrl = 2, ModAlt = 4, ModAltGr = 8, ModNumLock = 16;
  // Cmd (the Meta key) acts as Ctrl, so the Ctrl chords (undo, copy, paste...)
  // are where a Mac user's fingers look for them.
  screen.addEventListener('keydown', (e) => {
    startAudio();
    if (!started) return;
    const mods = (e.shiftKey ? ModShift : 0) | (e.ctrlKey || e.metaKey ? ModCtrl : 0) | (e.altKey ? ModAlt : 0) |
      (e.getModifierState('AltGraph') ? ModAltGr : 0) | (e.getModifierState('NumLock') ? ModNumLock : 0);
    const r = callWithStrings(M._telmox_key_down, [e.code, e.key], [mods]);
    if (r !== 0) e.preventDefault();
    if (r === 2 && !e.repeat) toggleFullscreen();
  });
  // Alt on its own moves the focus to some browsers' menu bar.
  screen.addEventListener('keyup', (e) => { if (e.key === 'Alt') e.preventDefault(); });

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.getElementById('view').requestFullscreen().catch(() => {});
  }
  document.addEventListener('fullscreenchange', () => requestAnimationFrame(layout));

  let pressed = 0, lastX = 0, lastY = 0;
  function pointer(e, buttons) {
    if (!started) return;
    const rect = screen.getBoundingClientRect();
    lastX = e.clientX - rect.left;
    lastY = e.clientY - rect.top;
    M._telmox_pointer(lastX, lastY, buttons);
  }
  screen.addEventListener('mousedown', (e) => {
    startAudio();
    screen.focus();
    e.preventDefault();
    pressed = e.buttons & 7;
    pointer(e, pressed);
  });
  window.addEventListener('mousemove', (e) => {
    if (e.target === screen || pressed !== 0) pointer(e, pressed = (e.buttons & 7));
  });
  window.addEventListener('mouseup', (e) => {
    if (pressed === 0 && e.target !== screen) return;
    pressed = e.buttons & 7;
    pointer(e, pressed);
  });
  screen.addEventListener('contextmenu', (e) => e.preventDefault());
  screen.addEventListener('auxclick', (e) => e.preventDefault());
  // Buttons released outside the page are never reported.
  window.addEventListener('blur', () => {
    if (pressed !== 0 && started) M._telmox_pointer(lastX, lastY, 0);
    pressed = 0;
  });

  let wheel = 0, wheelX = 0;
  const Notch = 100;
  screen.addEventListener('wheel', (e) => {
    e.preventDefault();
    if (!started) return;
    const unit = e.deltaMode === 1 ? 33 : e.deltaMode === 2 ? 800 : 1;
    wheel += e.deltaY * unit;
    wheelX += e.deltaX * unit;
    const ny = Math.trunc(wheel / Notch), nx = Math.trunc(wheelX / Notch);
    wheel -= ny * Notch;
    wheelX -= nx * Notch;
    if (ny !== 0 || nx !== 0) M._telmox_wheel(ny, nx, e.shiftKey ? 1 : 0);
  }, { passive: false });

  // --- Leaving the page ----------------------------------------------------------
  window.addEventListener('beforeunload', (e) => {
    // A drawing not saved, or files on drive C: the store would not keep.
    if (started && ((!ended && M._telmox_drawing_changed() !== 0) || M.telmoxDrive.unkept())) {
      e.preventDefault();
      e.returnValue = '';
    }
  });

  // --- Drive C:'s files ----------------------------------------------------------
  // The page's questions (an upload over a file, a save over another tab's
  // change): a dialog of choices; Esc takes the last, which loses nothing.
  function ask(text, choices) {
    const dialog = document.getElementById('question');
    document.getElementById('question-text').textContent = text;
    const row = document.getElementById('question-choices');
    row.textContent = '';
    return new Promise((resolve) => {
      let answer = choices.length - 1;
      choices.forEach((label, i) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = label;
        button.addEventListener('click', () => { answer = i; dialog.close(); });
        row.appendChild(button);
      });
      dialog.addEventListener('close', () => { screen.focus(); resolve(answer); }, { once: true });
      dialog.showModal();
    });
  }
  // Files not kept: said beside the status, with the way to keep them.
  function showTrouble(reason) {
    const warning = document.getElementById('drive-warning');
    warning.hidden = reason === null;
    if (reason !== null) {
      document.getElementById('drive-warning-text').textContent = 'Files are not being kept in this browser (' +
        reason + '): drive C: is only in this tab\'s memory, and a reload or closing the tab loses it. ' +
        'Download the files to keep them.';
    }
  }
  M.telmoxDrive = TelmoxDrive.make({ onChange: () => { if (started) listFiles(); }, onTrouble: showTrouble, ask });
  // The tests wait on this: nothing of drive C: still to be stored.
  Object.defineProperty(M, 'telmoxDriveDirty', { get: () => !M.telmoxDrive.idle() });

  function driveFiles() {
    const names = M.FS.readdir('/drive').filter((n) => n !== '.' && n !== '..' && !n.startsWith('.'));
    return names.filter((n) => M.FS.isFile(M.FS.stat('/drive/' + n).mode)).sort();
  }
  function download(name, bytes, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type: type || 'application/octet-stream' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }
  // Ctrl-P's PDF (main.cpp).
  M.telmoxDownload = download;
  // The name the program sees a file of drive C:'s folder under.
  function shownName(hostName) {
    return M.UTF8ToString(callWithStrings(M._telmox_drive_shown, [hostName]));
  }
  const displayName = TelmoxDrive.displayName;
  function listFiles() {
    const list = document.getElementById('files');
    list.textContent = '';
    for (const name of driveFiles()) {
      const li = document.createElement('li');
      const a = document.createElement('a');
      a.href = '#';
      // A long name beside the alias the program shows it under.
      const shown = shownName(name);
      a.textContent = shown === '' || shown === name ? displayName(name) : shown + ' (' + displayName(name) + ')';
      a.addEventListener('click', (e) => { e.preventDefault(); download(name, M.FS.readFile('/drive/' + name)); });
      const size = document.createElement('span');
      size.textContent = M.FS.stat('/drive/' + name).size + ' B';
      li.append(a, size);
      if (M.telmoxFileControls) li.append(...M.telmoxFileControls(name, shown === '' ? displayName(name) : shown));
      list.appendChild(li);
    }
  }
  M.telmoxListFiles = listFiles;
  M.telmoxShownName = shownName;
  // Every file under the 8.3 name the program knows it by, so the archive
  // unpacks alike everywhere.
  function downloadZip() {
    if (!started) return;
    const files = driveFiles().map((name) => ({ name: shownName(name), bytes: M.FS.readFile('/drive/' + name) }))
      .filter((f) => f.name !== '');
    download('DRIVE-C.ZIP', TelmoxZip.make(files), 'application/zip');
  }
  document.getElementById('zip').addEventListener('click', downloadZip);
  document.getElementById('drive-warning-zip').addEventListener('click', downloadZip);

  // The host name an upload takes in drive C:'s folder ('' when refused, the
  // message then says why), and the next free alias for keeping both.
  function driveName(hostName) {
    return M.UTF8ToString(callWithStrings(M._telmox_drive_name, [hostName], [M.lengthBytesUTF8(hostName)]));
  }

  // Host files onto drive C:: a DOS name in capitals, a long name kept, the
  // drive showing it under its alias (the program names the aliases). Over
  // a file already there the user chooses: replace it, or keep both, the
  // new one under the next free alias. Files dropped while the page starts
  // wait for drive C:.
  const early = [];
  async function putFiles(fileList, open = true) {
    if (!started) {
      early.push(...fileList);
      status('Starting\u2026 ' + early.length + (early.length === 1 ? ' file goes' : ' files go') +
        ' onto drive C: once it is ready.');
      return;
    }
    const put = [], refused = [], names = [];
    for (const file of fileList) {
      try {
        const bytes = new Uint8Array(await file.arrayBuffer());
        let name = driveName(file.name);
        if (name === '') {
          refused.push(displayName(file.name) + ': ' + M.UTF8ToString(M._telmox_name_message()));
          continue;
        }
        if (M.FS.analyzePath('/drive/' + name).exists) {
          const there = shownName(name);
          const choice = await ask(there + (there === name ? '' : ' (' + displayName(name) + ')') +
            ' is on drive C: already. Replace it with the uploaded ' + displayName(file.name) + '?',
          ['Replace it', 'Keep both']);
          if (choice !== 0) name = M.UTF8ToString(callWithStrings(M._telmox_drive_free_alias, [name]));
        }
        M.FS.writeFile('/drive/' + name, bytes);
        const shown = shownName(name);
        names.push(shown);
        put.push(shown === file.name.toUpperCase() ? shown : shown + ' (' + displayName(file.name) + ')');
      } catch (e) {
        refused.push(displayName(file.name) + ': ' + (e.message || e));
      }
    }
    await M.telmoxDrive.flush();
    listFiles();
    const parts = [];
    if (put.length) parts.push('On drive C: ' + put.join(', ') + '.');
    if (refused.length) parts.push('Not taken: ' + refused.join('; ') + '.');
    status(parts.join(' '));
    if (open && M.telmoxUploaded) M.telmoxUploaded(names);
    screen.focus();
  }
  M.telmoxPutFiles = putFiles;
  const upload = document.getElementById('upload');
  upload.addEventListener('change', () => { putFiles(Array.from(upload.files)); upload.value = ''; });
  document.addEventListener('dragover', (e) => { e.preventDefault(); document.body.classList.add('dropping'); });
  document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    document.body.classList.remove('dropping');
    if (e.dataTransfer && e.dataTransfer.files.length) putFiles(Array.from(e.dataTransfer.files));
  });

  // --- Pictures --------------------------------------------------------------------
  // The bytes of a picture of the view or of the whole sheet, in the format named.
  function pictureBytes(format, wholeSheet) {
    if (format === 'svg') {
      // The export tool's SVG, made in the program.
      const p = M._telmox_svg(wholeSheet), n = M._telmox_svg_size();
      return Promise.resolve(new Uint8Array(M.HEAPU8.buffer, p, n).slice());
    }
    if (format === 'png') {
      // The pixels from the program, compressed by the browser.
      const p = M._telmox_picture(wholeSheet);
      const w = M._telmox_picture_width(), h = M._telmox_picture_height();
      const canvas = document.createElement('canvas');
      canvas.width = w;
      canvas.height = h;
      canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(M.HEAPU8.buffer, p, w * h * 4).slice(), w, h), 0, 0);
      return new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
    }
    if (format === 'pdf') {
      // The export tool's PDF, written in the program.
      const p = M._telmox_pdf(wholeSheet), n = M._telmox_svg_size();
      if (n === 0) return Promise.reject(new Error('The PDF could not be made.'));
      return Promise.resolve(new Uint8Array(M.HEAPU8.buffer, p, n).slice());
    }
    return Promise.reject(new Error('the page makes no ' + format));
  }
  // Downloads are named after the drawing as the title names it:
  // AMP-view.png, AMP.svg, "my amplifier.pdf" (TELMOX before it has a name);
  // by its alias where the long name holds a character the page writes as
  // an escape, so that no download's name shows what it is not.
  function downloadName(wholeSheet, ending) {
    const title = M.UTF8ToString(M._telmox_drawing_title());
    const name = displayName(title) === title ? title : M.UTF8ToString(M._telmox_drawing_name());
    return (name.replace(/\.SCH$/i, '') || 'TELMOX') + (wholeSheet ? '' : '-view') + ending;
  }
  // A button for each picture the export tool's table of formats lists for
  // the page (telmox-formats.js, made by the build), of the view and of the
  // whole sheet.
  const pictures = document.getElementById('pictures');
  for (const format of TelmoxFormats) {
    for (const [wholeSheet, what] of [[0, 'This view'], [1, 'Whole sheet']]) {
      const button = document.createElement('button');
      button.type = 'button';
      button.id = format.name + '-' + (wholeSheet ? 'sheet' : 'view');
      button.textContent = what + ' (' + format.name.toUpperCase() + ')';
      button.addEventListener('click', () => {
        if (!started) return;
        const name = downloadName(wholeSheet, format.ending);
        pictureBytes(format.name, wholeSheet).then((bytes) => download(name, bytes, format.mime),
          (e) => status(e.message));
        screen.focus();
      });
      pictures.appendChild(button);
    }
  }

  // A button for each file of the drawing's circuit the table of formats
  // lists for the page (a netlist, a SPICE deck, a bill of materials, the
  // check), named after the drawing.
  const circuit = document.getElementById('circuit');
  for (const format of TelmoxFileFormats) {
    const button = document.createElement('button');
    button.type = 'button';
    button.id = format.name + '-file';
    button.textContent = format.title + ' (' + format.ending + ')';
    button.addEventListener('click', () => {
      if (!started) return;
      const p = callWithStrings(M._telmox_circuit_file, [format.name]), n = M._telmox_circuit_file_size();
      download(downloadName(1, format.ending), new Uint8Array(M.HEAPU8.buffer, p, n).slice(), format.mime);
      screen.focus();
    });
    circuit.appendChild(button);
  }

  M.onRuntimeInitialized = () => {
    started = true;
    status(M.telmoxDrive.trouble() === null ? 'Drive C: is kept in this browser. Click the screen to type.'
      : 'Click the screen to type.');
    layout();
    listFiles();
    screen.focus();
    if (early.length) putFiles(early.splice(0));
  };
  return M;
})();
