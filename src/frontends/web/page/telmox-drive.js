// Drive C: of the page: a folder in the program's memory (/drive), each of
// its files kept as a record of its own in the browser's storage
// (IndexedDB), so tabs of the site share the drive file by file:
//  - at start every stored file is put in the folder before the program
//    runs;
//  - a change the program makes (a save, an erase, a rename, a record
//    appended) is written to the store before the program's file operation
//    ends (the DOS layer's keeper waits for it), that one file alone; any
//    other write to the folder (the print file, an upload) is stored at the
//    program's next idle poll;
//  - a write another tab made is announced on a broadcast channel and taken
//    into this tab's folder at its next idle poll, so the listings follow;
//  - the program saving a file that another tab changed since this tab's
//    program read it (or this tab last stored it) is asked about first;
//  - a tab holds the recovery files its program writes by a Web Lock of
//    each path, which the browser lets go when the tab goes (closed,
//    crashed or killed), so another tab neither offers nor writes over
//    them while it runs;
//  - when the store refuses (full, closed, cleared, blocked, or no IndexedDB
//    at all), the program's operation ends in its disk write error, the
//    file stays in the folder (for the zip download) and is written again
//    with the next change; the page is told, to say so.
// The records keep the layout the page used before (the store of the
// emscripten IDBFS folder at /drive), so a drive kept then is read now.
'use strict';
const TelmoxDrive = (() => {
  const Root = '/drive';
  const DbName = '/drive', DbVersion = 21, StoreName = 'FILE_DATA';
  const Channel = 'telmox-drive';
  const RecoveryLock = 'telmox-recovery:';
  // The DOS layer's hidden temporaries of a save live only for its moment.
  const Temporary = /\/\.telmox-\d+-[A-Za-z0-9]{6}$/;
  const StatusOk = 0, StatusAccessDenied = 5, StatusWriteFailed = 101;
  const ModeFile = 0o100644;
  // A store that refused is tried again with the next change, or after this
  // long at an idle poll.
  const RetryMs = 5000;

  const onDrive = (path) => typeof path === 'string' && path.startsWith(Root + '/') && !Temporary.test(path);
  const versionOf = (record) => record.version || String(new Date(record.timestamp).getTime());
  let counter = 0;
  const newVersion = () => Date.now().toString(36) + '-' + Math.random().toString(36).slice(2, 8) + '-' + (++counter);

  // A request or a transaction as a promise.
  const done = (req) => new Promise((resolve, reject) => {
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
  const finished = (tx) => new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onabort = tx.onerror = () => reject(tx.error || new DOMException('the write was given up', 'AbortError'));
  });

  // What a refusal of the store is called on the page.
  function reasonOf(error) {
    const name = error && error.name;
    if (name === 'QuotaExceededError') return 'the browser\'s storage for this site is full';
    if (name === 'InvalidStateError') return 'the browser\'s storage was closed or cleared';
    if (name === 'SecurityError') return 'the browser does not let this page keep files';
    if (name === 'AbortError') return 'the browser gave the write up';
    return 'the browser\'s storage refused (' + (error && (error.message || error) || 'no reason given') + ')';
  }

  // options: onChange() (the folder changed: list it again), onTrouble(reason
  // or null) (files are not / are again being kept), ask(text, choices) ->
  // Promise of the choice taken.
  function make(options) {
    let FS = null;
    let db = null;               // null: not open (memory only, or to be opened again)
    let trouble = null;          // why files are not being kept; null while they are
    let everOpened = false;
    const mem = new Map();       // path -> version of the folder's copy (as stored)
    const seen = new Map();      // path -> version the program last read or wrote
    const pending = new Set();   // paths changed in the folder and not yet stored
    const remote = new Set();    // paths another tab changed, to take in
    let applying = false;        // the drive itself writes the folder
    let flushing = null;         // the flush under way
    let persistAsked = false;
    let failedAt = 0;
    let channel = null;
    const heldNames = new Map();  // recovery path -> the release of its lock

    function setTrouble(reason) {
      if (reason === trouble) return;
      trouble = reason;
      options.onTrouble(reason);
    }

    async function openDb() {
      if (!window.indexedDB) throw new DOMException('this browser has no IndexedDB', 'SecurityError');
      const req = window.indexedDB.open(DbName, DbVersion);
      req.onupgradeneeded = () => {
        const store = req.result.objectStoreNames.contains(StoreName) ? req.transaction.objectStore(StoreName)
          : req.result.createObjectStore(StoreName);
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      const opened = await done(req);
      // Storage cleared or the browser closing it: every file is to be
      // stored again once a store opens.
      opened.onclose = () => {
        lost();
        setTrouble(reasonOf(new DOMException('', 'InvalidStateError')));
      };
      // A newer page wants the database: it is let go, and opened again
      // (or found refused) at the next write.
      opened.onversionchange = () => {
        opened.close();
        lost();
      };
      everOpened = true;
      return opened;
    }

    function lost() {
      db = null;
      for (const path of mem.keys()) pending.add(path);
    }

    // The store, opened again after a failure; null while it cannot be.
    async function store() {
      if (db !== null) return db;
      if (everOpened || window.indexedDB) {
        try { db = await openDb(); } catch (e) { setTrouble(reasonOf(e)); return null; }
      }
      return db;
    }

    function exists(path) {
      const found = FS.analyzePath(path);
      return found.exists && FS.isFile(found.object.mode);
    }

    // Writes the folder's copy of the file (or its absence) to the store.
    // checkBase: the version the program knows; a stored copy of another
    // version is not overwritten and 'conflict' comes back with it.
    async function storeOne(path, checkBase) {
      const d = await store();
      if (d === null) throw new DOMException(trouble || 'no store', 'InvalidStateError');
      const here = exists(path);
      let tx;
      try {
        tx = d.transaction(StoreName, 'readwrite');
      } catch (e) {
        // A connection closed under the page without saying so.
        if (e.name === 'InvalidStateError') lost();
        throw e;
      }
      const records = tx.objectStore(StoreName);
      const version = newVersion();
      let conflict = null;
      const end = finished(tx);
      if (!here) {
        records.delete(path);
      } else {
        const bytes = FS.readFile(path);
        const put = () => records.put({ timestamp: new Date(), mode: ModeFile, contents: bytes, version }, path);
        if (checkBase === undefined) {
          put();
        } else {
          const got = records.get(path);
          got.onsuccess = () => {
            const old = got.result;
            if (old && old.contents && versionOf(old) !== checkBase) {
              conflict = old;
              tx.abort();
            } else {
              put();
            }
          };
        }
      }
      try {
        await end;
      } catch (e) {
        if (conflict !== null) return { conflict };
        throw e;
      }
      if (here) mem.set(path, version);
      else mem.delete(path);
      if (channel) channel.postMessage({ path });
      return { version };
    }

    // Stores every pending change; failures stay pending. The one path asked
    // for (the program's) is checked against what the program knows.
    async function flushAll(path, checked) {
      let outcome = null;
      const paths = Array.from(pending);
      if (path !== undefined && !pending.has(path)) paths.push(path);
      let failure = null;
      for (const p of paths) {
        pending.delete(p);
        try {
          const r = await storeOne(p, p === path && checked ? baseOf(p) : undefined);
          if (p === path) outcome = r;
        } catch (e) {
          pending.add(p);
          failure = failure || e;
          if (p === path) outcome = { error: e };
        }
      }
      if (failure !== null) {
        failedAt = Date.now();
        setTrouble(reasonOf(failure));
      } else if (db !== null) {
        setTrouble(null);
      }
      return outcome;
    }

    function serialised(work) {
      const run = (flushing || Promise.resolve()).then(work, work);
      const tail = run.finally(() => { if (flushing === tail) flushing = null; });
      flushing = tail;
      return run;
    }

    const baseOf = (path) => seen.has(path) ? seen.get(path) : mem.has(path) ? mem.get(path) : null;

    // The folder's file replaced by bytes (or removed), as a save replaces
    // one: a file the program has open keeps what it had.
    function putInFolder(path, bytes) {
      applying = true;
      try {
        if (bytes === null) {
          if (exists(path)) FS.unlink(path);
          return;
        }
        const temporary = path.replace(/[^/]*$/, '.telmox-drive');
        FS.writeFile(temporary, bytes);
        FS.rename(temporary, path);
      } finally {
        applying = false;
      }
    }

    // Another tab's changes into the folder, unless this tab has its own
    // change of that file waiting (which is stored over it).
    async function takeRemote() {
      if (remote.size === 0) return false;
      const d = await store();
      if (d === null) return false;
      const paths = Array.from(remote).filter((p) => !pending.has(p));
      remote.clear();
      const records = d.transaction(StoreName, 'readonly').objectStore(StoreName);
      // A record that cannot be read is taken in later, never taken as gone.
      const Unread = {};
      const got = await Promise.all(paths.map((p) => done(records.get(p)).catch(() => Unread)));
      let changed = false;
      paths.forEach((path, i) => {
        const r = got[i];
        if (r === Unread) {
          remote.add(path);
          return;
        }
        if (r === undefined || !r.contents) {
          if (!mem.has(path) && !exists(path)) return;
          putInFolder(path, null);
          mem.delete(path);
        } else {
          if (mem.get(path) === versionOf(r)) return;
          putInFolder(path, r.contents);
          mem.set(path, versionOf(r));
        }
        changed = true;
      });
      return changed;
    }

    return {
      // Called by the program's module before it starts: watches the
      // folder's writes and fills it from the store.
      attach(fs) {
        FS = fs;
        const hook = (name, paths) => {
          const original = FS[name];
          FS[name] = function () {
            const result = original.apply(this, arguments);
            if (!applying) for (const p of paths(arguments, result)) if (onDrive(p)) pending.add(p);
            return result;
          };
        };
        // A file is changed by a write, or by an open that makes or empties
        // it (O_CREAT, O_TRUNC); opened for reading and writing alone, it is not.
        const Creating = 64 | 512;
        hook('open', (a, stream) => (typeof a[1] === 'number' && (a[1] & Creating) !== 0 && stream ? [stream.path] : []));
        hook('write', (a) => [a[0].path]);
        hook('unlink', (a) => [a[0]]);
        hook('rename', (a) => [a[0], a[1]]);
        // What the program reads it has seen; the page's own reads (a
        // download, the zip) are no reading by the program.
        let pageReading = false;
        const read = FS.read, readFile = FS.readFile;
        FS.read = function (stream) {
          if (!pageReading && onDrive(stream.path) && mem.has(stream.path)) seen.set(stream.path, mem.get(stream.path));
          return read.apply(this, arguments);
        };
        FS.readFile = function () {
          pageReading = true;
          try { return readFile.apply(this, arguments); } finally { pageReading = false; }
        };
      },

      async load() {
        FS.mkdir(Root);
        try {
          db = await openDb();
        } catch (e) {
          setTrouble(reasonOf(e));
          return;
        }
        try {
          const records = db.transaction(StoreName, 'readonly').objectStore(StoreName);
          const [keys, values] = await Promise.all([done(records.getAllKeys()), done(records.getAll())]);
          applying = true;
          try {
            keys.forEach((path, i) => {
              const r = values[i];
              if (typeof path !== 'string' || !path.startsWith(Root + '/')) return;
              if (!r.contents) {
                if (!FS.analyzePath(path).exists) FS.mkdirTree(path);
                return;
              }
              FS.writeFile(path, r.contents);
              mem.set(path, versionOf(r));
            });
          } finally {
            applying = false;
          }
        } catch (e) {
          setTrouble(reasonOf(e));
        }
        if (window.BroadcastChannel) {
          channel = new BroadcastChannel(Channel);
          channel.onmessage = (e) => {
            if (e.data && typeof e.data.path === 'string' && onDrive(e.data.path)) remote.add(e.data.path);
          };
        }
      },

      // The program's change of one file: stored before its operation ends.
      // Returns the DOS status the operation ends with.
      keep(path) {
        return serialised(() => keepOne(path).catch((e) => {
          setTrouble(reasonOf(e));
          return StatusWriteFailed;
        }));
      },

      // Whether poll has anything to do (the program's idle poll asks); a
      // store in trouble is tried again only every RetryMs.
      due() {
        if (trouble !== null && Date.now() - failedAt < RetryMs) return false;
        return remote.size > 0 || pending.size > 0 || (trouble !== null && everOpened && db === null);
      },

      // The program's idle poll: other writes stored, other tabs' taken in.
      poll() {
        return serialised(async () => {
          try {
            const had = pending.size > 0;
            if (had || trouble !== null) {
              failedAt = Date.now();
              await flushAll();
            }
            const took = await takeRemote();
            if (had || took) options.onChange();
          } catch (e) {
            setTrouble(reasonOf(e));
          }
        });
      },

      // The page's own writes (uploads) stored now.
      flush() {
        return serialised(async () => {
          try { await flushAll(); } catch (e) { setTrouble(reasonOf(e)); }
          options.onChange();
        });
      },

      // The recovery file at path taken for this tab unless another tab
      // holds it: true when it is this tab's. A browser without Web Locks
      // holds nothing, as every tab was before.
      holdName(path) {
        if (heldNames.has(path)) return Promise.resolve(true);
        if (!navigator.locks) return Promise.resolve(true);
        return new Promise((resolve) => {
          navigator.locks.request(RecoveryLock + path, { ifAvailable: true }, (lock) => {
            if (!lock) {
              resolve(false);
              return undefined;
            }
            resolve(true);
            return new Promise((release) => heldNames.set(path, release));
          }).catch(() => resolve(true));
        });
      },
      // Whether a tab (this one too) holds the recovery file at path.
      async heldName(path) {
        if (heldNames.has(path)) return true;
        if (!navigator.locks || !navigator.locks.query) return false;
        try {
          const state = await navigator.locks.query();
          return state.held.some((lock) => lock.name === RecoveryLock + path);
        } catch (e) {
          return false;
        }
      },
      letGoName(path) {
        const release = heldNames.get(path);
        heldNames.delete(path);
        if (release) release();
      },

      // Nothing waits to be stored and no write is under way.
      idle() { return pending.size === 0 && flushing === null; },
      trouble() { return trouble; },
      // Files of drive C: the store has not taken.
      unkept() { return trouble !== null && pending.size > 0; },
    };

    // The program's change of one file, stored; the DOS status it ends with.
    async function keepOne(path) {
      // The first save asks the browser to keep the site's storage for good.
      if (!persistAsked && navigator.storage && navigator.storage.persist) {
        persistAsked = true;
        navigator.storage.persist().catch(() => {});
      }
      const outcome = await flushAll(path, true);
      if (outcome && outcome.conflict) {
        const name = path.slice(Root.length + 1);
        const choice = await options.ask(name + ' was changed in another tab of this page since this tab read it. ' +
          'Saving here replaces that version.', ['Replace it', 'Keep the other tab\'s']);
        if (choice !== 0) {
          // The other tab's copy stays, here too.
          putInFolder(path, outcome.conflict.contents);
          mem.set(path, versionOf(outcome.conflict));
          options.onChange();
          return StatusAccessDenied;
        }
        pending.add(path);
        const forced = await flushAll(path, false);
        if (forced && forced.error) return StatusWriteFailed;
      } else if (outcome && outcome.error) {
        options.onChange();
        return StatusWriteFailed;
      }
      if (mem.has(path)) seen.set(path, mem.get(path));
      else seen.delete(path);
      options.onChange();
      return StatusOk;
    }
  }

  // A host name as the page shows it: control characters, and the
  // characters that turn the direction of text (which can make
  // "bad\u202Egnp.sch" look like a .png), as escapes, never as themselves.
  const Unshown = /[\u0000-\u001F\u007F-\u009F\u061C\u200E\u200F\u2028-\u202E\u2066-\u2069]/g;
  function displayName(name) {
    return name.replace(Unshown, (c) => '\\u' + c.charCodeAt(0).toString(16).toUpperCase().padStart(4, '0'));
  }

  return { make, onDrive, displayName };
})();
