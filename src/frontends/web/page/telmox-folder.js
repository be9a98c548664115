// "Open a folder...", where the browser offers the File System Access API
// (Chromium): the folder's files come onto drive C: as uploads do, and from
// then on every change made to a file of drive C: (the program's saves,
// erases and renames, the list's too) is made to the folder's file itself.
// Drive C: stays in the browser's storage as well, the fallback where the
// API is missing (the button then stays hidden).
'use strict';
(() => {
  const M = Module;
  const button = document.getElementById('open-folder');
  if (typeof window.showDirectoryPicker !== 'function') return;
  button.hidden = false;
  const statusLine = document.getElementById('status');
  const Root = '/drive/';
  // A file of drive C: the folder keeps: not the DOS layer's hidden
  // temporaries of a save, nor any other hidden file.
  const kept = (path) => typeof path === 'string' && path.startsWith(Root) && !path.slice(Root.length).includes('/') &&
    !path.slice(Root.length).startsWith('.');
  const nameOf = (path) => path.slice(Root.length);

  let folder = null;
  let work = Promise.resolve();   // the folder's writes, one after another
  function queue(what, job) {
    work = work.then(job).catch((e) => {
      statusLine.textContent = 'The folder ' + folder.name + ' was not changed (' + what + '): ' + (e.message || e) + '.';
    });
  }
  function write(path) {
    const name = nameOf(path);
    queue(name, async () => {
      if (!M.FS.analyzePath(path).exists) return;
      const bytes = M.FS.readFile(path);
      const writable = await (await folder.getFileHandle(name, { create: true })).createWritable();
      await writable.write(bytes);
      await writable.close();
    });
  }
  function remove(path) {
    const name = nameOf(path);
    queue(name, () => folder.removeEntry(name).catch((e) => { if (e.name !== 'NotFoundError') throw e; }));
  }

  // The hooks over drive C:'s operations, set once a folder is open.
  function follow(FS) {
    const close = FS.close, unlink = FS.unlink, rename = FS.rename;
    FS.close = function (stream) {
      const path = stream.path, wrote = (stream.flags & 3) !== 0;   // O_WRONLY or O_RDWR
      const result = close.apply(this, arguments);
      if (folder !== null && wrote && kept(path)) write(path);
      return result;
    };
    FS.unlink = function (path) {
      const result = unlink.apply(this, arguments);
      if (folder !== null && kept(path)) remove(path);
      return result;
    };
    // A save puts its temporary in place under the file's name.
    FS.rename = function (from, to) {
      const result = rename.apply(this, arguments);
      if (folder !== null && kept(to)) write(to);
      if (folder !== null && kept(from)) remove(from);
      return result;
    };
  }

  button.addEventListener('click', async () => {
    if (!M.telmoxStarted()) return;
    let chosen;
    try {
      chosen = await window.showDirectoryPicker({ id: 'telmox-drive', mode: 'readwrite' });
    } catch (e) {
      return;   // not chosen
    }
    const files = [];
    for await (const handle of chosen.values()) if (handle.kind === 'file') files.push(await handle.getFile());
    if (folder === null) follow(M.FS);
    folder = null;   // what comes from the folder is not written back to it
    await M.telmoxPutFiles(files, false);
    folder = chosen;
    statusLine.textContent += ' Drive C: writes to the folder ' + chosen.name + ' now.';
  });
})();
