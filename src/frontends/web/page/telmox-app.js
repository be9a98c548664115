// The page as an app around the program (telmox-page.js holds its module):
// what a first visit needs (the legend, the load's progress), the keys the
// browser keeps (Tab to the panel, its zoom, full screen's keyboard lock),
// the focus handed back to the screen after every panel control, the soft
// keys and the system keyboard of touch screens, drive C:'s files deleted
// and renamed from the list, the drawing reopened at the next visit, and the
// offline worker whose updates start with the page's next start.
'use strict';
(() => {
  const M = Module;
  const screen = document.getElementById('screen');
  const statusLine = document.getElementById('status');
  const ModShift = 1, ModCtrl = 2, ModAlt = 4;

  // The browser's storage for the page's few settings; a browser that
  // refuses it only forgets them.
  function recall(key) {
    try { return window.localStorage.getItem(key); } catch (e) { return null; }
  }
  function remember(key, value) {
    try {
      if (value === null) window.localStorage.removeItem(key);
      else window.localStorage.setItem(key, value);
    } catch (e) { /* not kept */ }
  }
  const running = () => M.telmoxStarted !== undefined && M.telmoxStarted();

  // --- The load's progress: the program's .wasm and its data, in bytes -------
  // The whole is known only once the program's size is (programTotal): a
  // compressed response's length is not its body's, and then the bytes
  // alone are said, the bar going without a measure.
  const progress = document.getElementById('loading');
  const bytes = { program: 0, programTotal: 0, data: 0, dataTotal: 0 };
  let unable = false; // the browser cannot run the program: nothing more to say of a load
  function showProgress() {
    const done = bytes.program + bytes.data, total = bytes.programTotal + bytes.dataTotal;
    const kb = (n) => Math.round(n / 1024);
    const sized = bytes.programTotal > 0;
    if (sized) {
      progress.max = total;
      progress.value = Math.min(done, total);
    } else {
      progress.removeAttribute('value');
    }
    if (!running() && !unable) statusLine.textContent = 'Loading the program: ' + kb(done) + (sized ? ' of ' + kb(total) : '') + ' KB';
  }
  // The data package reports its download through the module's status.
  M.setStatus = (text) => {
    const m = /^Downloading data\.\.\. \((\d+)\/(\d+)\)/.exec(text);
    if (m) {
      bytes.data = Number(m[1]);
      bytes.dataTotal = Number(m[2]);
      showProgress();
    }
  };
  // The program itself, compiled while it streams in, its bytes counted on
  // the way.
  // The program uses two additions to WebAssembly's first version: SIMD (the
  // graphics kernel) and bulk memory (all of it). A browser without them
  // could not compile it after the whole download; it is told at once, with
  // what would run it. The probe is the smallest module using both: one
  // function that fills no bytes of one page of memory and drops a vector.
  const NeededFeatures = new Uint8Array([
    0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, // the header, version 1
    0x01, 0x04, 0x01, 0x60, 0x00, 0x00, // one type: no parameters, no results
    0x03, 0x02, 0x01, 0x00, // one function of that type
    0x05, 0x03, 0x01, 0x00, 0x01, // one page of memory
    0x0a, 0x12, 0x01, 0x10, 0x00, // the function's code, no locals:
    0x41, 0x00, 0x41, 0x00, 0x41, 0x00, 0xfc, 0x0b, 0x00, // memory.fill(0, 0, 0)
    0x41, 0x00, 0xfd, 0x0f, 0x1a, 0x0b, // drop(i8x16.splat(0)); end
  ]);
  M.instantiateWasm = (imports, receive) => {
    if (!WebAssembly.validate(NeededFeatures)) {
      unable = true;
      progress.hidden = true;
      statusLine.textContent = 'This browser cannot run Telmox: it lacks WebAssembly\'s SIMD and bulk memory ' +
        '(Chrome or Edge 91, Firefox 89, Safari 16.4 or later have them).';
      return {};
    }
    fetch('telmox.wasm', { credentials: 'same-origin' }).then((response) => {
      if (!response.ok) throw new Error('telmox.wasm: HTTP ' + response.status);
      const length = Number(response.headers.get('Content-Length')) || 0;
      bytes.programTotal = response.headers.get('Content-Encoding') ? 0 : length;
      showProgress();
      if (!response.body || typeof TransformStream === 'undefined') return WebAssembly.instantiateStreaming(response, imports);
      const counted = response.body.pipeThrough(new TransformStream({
        transform(chunk, out) {
          bytes.program += chunk.byteLength;
          showProgress();
          out.enqueue(chunk);
        },
      }));
      return WebAssembly.instantiateStreaming(new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }), imports);
    }).then((result) => {
      progress.hidden = true;
      receive(result.instance, result.module);
    }, (e) => {
      statusLine.textContent = 'The program could not be loaded: ' + (e.message || e) + '. Reload the page to try again.';
    });
    return {};
  };

  // --- The legend of a first visit, put away once the user has drawn ---------
  const legend = document.getElementById('legend');
  const DrawnKey = 'telmox-drawn';
  if (recall(DrawnKey) === null) legend.hidden = false;
  function legendDone() {
    if (legend.hidden) return;
    legend.hidden = true;
    remember(DrawnKey, '1');
  }
  document.getElementById('legend-close').addEventListener('click', legendDone);

  // After each frame: the legend goes once the drawing has changed; the
  // system keyboard follows the program's prompts; the first frame starts
  // the offline worker, so that it never competes with the load.
  let afterFrameQueued = false, workerStarted = false;
  const present = M.telmoxPresent;
  M.telmoxPresent = (plain, cursored) => {
    present(plain, cursored);
    if (afterFrameQueued) return;
    afterFrameQueued = true;
    setTimeout(() => {
      afterFrameQueued = false;
      if (!running()) return;
      if (!legend.hidden && M._telmox_drawing_changed() === 1) legendDone();
      followPrompt(M._telmox_text_wanted() !== 0);
      if (!workerStarted) {
        workerStarted = true;
        startWorker();
      }
    }, 0);
  };

  // --- Keys the browser keeps --------------------------------------------------
  // Before the page's own listener: Tab moves the focus on to the panel (the
  // program has no use for it), and Ctrl +, - and 0 zoom the page.
  const ZoomKeys = ['+', '=', '-', '_', '0'];
  screen.addEventListener('keydown', (e) => {
    const chord = e.ctrlKey || e.altKey || e.metaKey;
    const tab = e.key === 'Tab' && !chord;
    const zoom = (e.ctrlKey || e.metaKey) && !e.altKey && ZoomKeys.includes(e.key);
    if (tab || zoom) e.stopImmediatePropagation();
  }, true);

  // In full screen Esc is the program's where the browser can lock the keys
  // (holding Esc still leaves full screen).
  document.addEventListener('fullscreenchange', () => {
    const keyboard = navigator.keyboard;
    if (!keyboard || typeof keyboard.lock !== 'function') return;
    if (document.fullscreenElement) keyboard.lock().catch(() => {});
    else keyboard.unlock();
  });

  // --- The focus goes back to the screen after every panel control -----------
  document.getElementById('panel').addEventListener('click', (e) => {
    const control = e.target.closest('button, a');
    if (control === null || control.id === 'keyboard') return;
    // After the control's own action (a download, a question) is done; to
    // the system keyboard's field while a prompt wants text on a touch screen.
    setTimeout(() => (prompting && coarse.matches ? typing : screen).focus(), 0);
  });
  const upload = document.getElementById('upload');
  document.getElementById('add-files').addEventListener('click', () => upload.click());

  // --- Soft keys and the system keyboard ----------------------------------------
  const SoftMods = { alt: ModAlt, ctrl: ModCtrl };
  function key(code, name, mods) {
    if (running()) M.telmoxCall(M._telmox_key_down, [code, name], [mods]);
  }
  for (const button of document.querySelectorAll('#softkeys button[data-code]')) {
    // A press leaves the focus where it is: the system keyboard stays up.
    button.addEventListener('pointerdown', (e) => e.preventDefault());
    button.addEventListener('click', () => key(button.dataset.code, button.dataset.key, SoftMods[button.dataset.mods] || 0));
  }
  // Text typed on the system keyboard goes to the program a character at a
  // time; keys with names (Enter, Backspace, Esc) as the screen takes them.
  const typing = document.getElementById('typing');
  typing.addEventListener('keydown', (e) => {
    if (e.isComposing || e.key === 'Unidentified' || (e.key.length === 1 && !e.ctrlKey && !e.altKey)) return;
    if (e.key === 'Tab') return;
    const mods = (e.shiftKey ? ModShift : 0) | (e.ctrlKey ? ModCtrl : 0) | (e.altKey ? ModAlt : 0);
    if (running() && M.telmoxCall(M._telmox_key_down, [e.code, e.key], [mods]) !== 0) e.preventDefault();
  });
  typing.addEventListener('input', () => {
    for (const ch of typing.value) key('', ch, ch !== ch.toLowerCase() ? ModShift : 0);
    typing.value = '';
  });
  document.getElementById('keyboard').addEventListener('click', () => typing.focus());
  // On a touch screen a prompt of the program brings up the system keyboard
  // and its end puts it away.
  const coarse = window.matchMedia('(pointer: coarse)');
  let prompting = false;
  function followPrompt(wanted) {
    if (wanted === prompting) return;
    prompting = wanted;
    if (!coarse.matches) return;
    if (wanted) typing.focus();
    else if (document.activeElement === typing) screen.focus();
  }

  // --- Drive C:'s files: delete and rename from the list -------------------------
  // The program reads the folder whenever it lists it, so its listings follow.
  async function deleteFile(hostName, shown) {
    if (!window.confirm('Delete ' + shown + ' from drive C:?')) return;
    try {
      M.FS.unlink('/drive/' + hostName);
    } catch (e) {
      statusLine.textContent = shown + ' could not be deleted: ' + (e.message || e);
      return;
    }
    if (recall(DrawingKey) === stem(shown)) remember(DrawingKey, null);
    await M.telmoxDrive.flush();
    M.telmoxListFiles();
    statusLine.textContent = shown + ' deleted from drive C:.';
  }
  async function renameFile(hostName, shown) {
    const wanted = window.prompt('New name for ' + shown + ':', shown);
    if (wanted === null || wanted === '' || wanted === shown) return;
    const name = M.UTF8ToString(M.telmoxCall(M._telmox_drive_name, [wanted], [M.lengthBytesUTF8(wanted)]));
    const refused = name === '' ? M.UTF8ToString(M._telmox_name_message()) : M.FS.analyzePath('/drive/' + name).exists
      ? 'drive C: has a file of that name' : '';
    if (refused !== '') {
      statusLine.textContent = TelmoxDrive.displayName(wanted) + ' is not taken: ' + refused + '.';
      return;
    }
    try {
      M.FS.rename('/drive/' + hostName, '/drive/' + name);
    } catch (e) {
      statusLine.textContent = shown + ' could not be renamed: ' + (e.message || e);
      return;
    }
    const now = M.telmoxShownName(name) || name;
    if (recall(DrawingKey) === stem(shown)) remember(DrawingKey, stem(now));
    await M.telmoxDrive.flush();
    M.telmoxListFiles();
    statusLine.textContent = shown + ' is now ' + now + '.';
  }
  // The list's buttons for one file.
  M.telmoxFileControls = (hostName, shown) => {
    const controls = [['Rename', renameFile], ['Delete', deleteFile]].map(([label, act]) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = label;
      b.setAttribute('aria-label', label + ' ' + shown);
      b.addEventListener('click', () => act(hostName, shown));
      return b;
    });
    return controls;
  };

  // --- An uploaded schematic opens ------------------------------------------------------
  // The first schematic of an upload, by the name the program sees it under;
  // the program asks first when the drawing has changes not saved, and takes
  // it when no menu or dialog of its own is open.
  M.telmoxUploaded = (names) => {
    const schematic = names.find((name) => /\.SCH$/i.test(name));
    if (schematic === undefined || !running()) return;
    M.telmoxCall(M._telmox_open, [schematic]);
    statusLine.textContent += ' ' + schematic + ' opens when no menu or dialog is open.';
  };

  // --- The drawing reopened at the next visit ----------------------------------------
  // The name the program last loaded or saved, without its .SCH; the program
  // opens it at start unless the address names another (main.cpp).
  const DrawingKey = 'telmox-drawing';
  const stem = (name) => name.replace(/\.SCH$/i, '');
  M.telmoxDocument = (fileName) => {
    if (fileName !== '') remember(DrawingKey, stem(fileName));
  };
  M.telmoxStoredDrawing = () => recall(DrawingKey) || '';

  // --- Offline: the worker, and a new version taken at the next start -------------
  const worker = navigator.serviceWorker;
  function startWorker() {
    if (!worker || window.location.protocol === 'file:') return;
    // A new version that arrives while the page runs is only announced: the
    // program running goes on as it was loaded.
    const announce = () => {
      statusLine.textContent = 'A new version of Telmox is ready: it starts the next time the page is opened.';
    };
    const follow = (next) => {
      if (!next || !worker.controller) return;
      next.addEventListener('statechange', () => { if (next.state === 'activated') announce(); });
    };
    worker.register('telmox-sw.js').then((registration) => {
      follow(registration.waiting || registration.installing);
      registration.addEventListener('updatefound', () => follow(registration.installing));
    }).catch(() => { /* the page runs as it is, online only */ });
  }
})();
