// Runs inside the program's module before it starts: drive C: is /drive, a
// folder kept in the browser's storage (IndexedDB), filled from it before
// the program starts; every file the program closes after writing, every
// write, erase or rename marks it to be written back, which the program's
// next poll waits for.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/drive');
  FS.mount(IDBFS, {}, '/drive');
  addRunDependency('telmox-drive');
  FS.syncfs(true, function (err) {
    if (err && Module.telmoxStatus) Module.telmoxStatus('Drive C: could not be read from the browser: ' + err);
    removeRunDependency('telmox-drive');
  });

  const onDrive = (path) => typeof path === 'string' && path.startsWith('/drive/');
  const close = FS.close;
  FS.close = function (stream) {
    const path = stream.path;
    const wrote = (stream.flags & 3) !== 0;  // O_WRONLY or O_RDWR
    const result = close.apply(this, arguments);
    if (onDrive(path) && wrote) Module.telmoxDriveDirty = true;
    return result;
  };
  // The print file stays open while the program runs: every write to it
  // (to any file of drive C:) is kept too.
  const write = FS.write;
  FS.write = function (stream) {
    const result = write.apply(this, arguments);
    if (onDrive(stream.path)) Module.telmoxDriveDirty = true;
    return result;
  };
  const unlink = FS.unlink;
  FS.unlink = function (path) {
    const result = unlink.apply(this, arguments);
    if (onDrive(path)) Module.telmoxDriveDirty = true;
    return result;
  };
  const rename = FS.rename;
  FS.rename = function (from, to) {
    const result = rename.apply(this, arguments);
    if (onDrive(from) || onDrive(to)) Module.telmoxDriveDirty = true;
    return result;
  };
});
