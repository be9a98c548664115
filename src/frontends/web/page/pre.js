// Runs inside the program's module before it starts: drive C: is /drive, a
// folder in memory that the page's drive (telmox-drive.js) fills from the
// browser's storage before the program starts and keeps there file by file.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  const drive = Module.telmoxDrive;
  drive.attach(FS);
  addRunDependency('telmox-drive');
  drive.load().finally(() => removeRunDependency('telmox-drive'));
});
