// A zip archive of whole files, stored without compression: a local header
// and the bytes of each file, then the central directory. Names are the 8.3
// names the program knows drive C:'s files by; whatever else an entry's name
// holds that an unzipper could take for a folder, a way up or a line break
// (a slash or backslash, "..", a control character, anything beyond plain
// ASCII) is written as "_". Times are left at the DOS epoch.
'use strict';
const TelmoxZip = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  function crc32(bytes) {
    let c = 0xFFFFFFFF;
    for (let i = 0; i < bytes.length; i++) c = table[(c ^ bytes[i]) & 0xFF] ^ (c >>> 8);
    return (c ^ 0xFFFFFFFF) >>> 0;
  }
  const entryName = (name) => name.replace(/[^!-~]|[\\/:]/g, '_').replace(/\.\.+/g, '_');
  // files: [{name, bytes: Uint8Array}] -> Uint8Array of the archive.
  function make(files) {
    const enc = new TextEncoder();
    const parts = [];
    const central = [];
    let offset = 0;
    for (const f of files) {
      const name = enc.encode(entryName(f.name));
      const crc = crc32(f.bytes);
      const flags = 0;
      const local = new DataView(new ArrayBuffer(30));
      local.setUint32(0, 0x04034B50, true);
      local.setUint16(4, 10, true);            // version needed: 1.0
      local.setUint16(6, flags, true);
      local.setUint16(8, 0, true);             // stored
      local.setUint16(10, 0, true);            // time
      local.setUint16(12, 0x21, true);         // date: 1980-01-01
      local.setUint32(14, crc, true);
      local.setUint32(18, f.bytes.length, true);
      local.setUint32(22, f.bytes.length, true);
      local.setUint16(26, name.length, true);
      local.setUint16(28, 0, true);
      parts.push(new Uint8Array(local.buffer), name, f.bytes);
      const entry = new DataView(new ArrayBuffer(46));
      entry.setUint32(0, 0x02014B50, true);
      entry.setUint16(4, 20, true);            // made by: DOS, 2.0
      entry.setUint16(6, 10, true);
      entry.setUint16(8, flags, true);
      entry.setUint16(10, 0, true);
      entry.setUint16(12, 0, true);
      entry.setUint16(14, 0x21, true);
      entry.setUint32(16, crc, true);
      entry.setUint32(20, f.bytes.length, true);
      entry.setUint32(24, f.bytes.length, true);
      entry.setUint16(28, name.length, true);
      entry.setUint32(42, offset, true);
      central.push(new Uint8Array(entry.buffer), name);
      offset += 30 + name.length + f.bytes.length;
    }
    const centralSize = central.reduce((n, p) => n + p.length, 0);
    const end = new DataView(new ArrayBuffer(22));
    end.setUint32(0, 0x06054B50, true);
    end.setUint16(8, files.length, true);
    end.setUint16(10, files.length, true);
    end.setUint32(12, centralSize, true);
    end.setUint32(16, offset, true);
    const all = parts.concat(central, [new Uint8Array(end.buffer)]);
    const out = new Uint8Array(all.reduce((n, p) => n + p.length, 0));
    let at = 0;
    for (const p of all) { out.set(p, at); at += p.length; }
    return out;
  }
  return { make, crc32, entryName };
})();
