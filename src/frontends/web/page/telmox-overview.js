// The overview beside the picture: the pages of the sheet that hold records
// (the program's Ctrl-O overview, read from it twice a second), the page
// shown filled; a click shows the page clicked.
'use strict';
(() => {
  const canvas = document.getElementById('overview');
  const caption = document.getElementById('overview-page');
  const ctx = canvas.getContext('2d');
  let layout = null;   // [firstCol, firstRow, cols, rows, pageCol, pageRow, flags...]

  function read() {
    const M = Module;
    if (!M.calledRun || typeof M._telmox_overview !== 'function') return null;
    const p = M._telmox_overview() >> 2;
    const cols = M.HEAP32[p + 2], rows = M.HEAP32[p + 3];
    return Array.from(M.HEAP32.subarray(p, p + 6 + cols * rows));
  }

  // Page (col, row)'s rectangle on the canvas.
  function pageBox(l, col, row) {
    const w = canvas.width / l[2], h = canvas.height / l[3];
    return [(col - l[0]) * w, (row - l[1]) * h, w, h];
  }

  function paint() {
    const l = read();
    if (l === null) return;
    if (layout !== null && l.length === layout.length && l.every((v, i) => v === layout[i])) return;
    layout = l;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    const [firstCol, firstRow, cols, rows, pageCol, pageRow] = l;
    ctx.fillStyle = '#ffff55';
    const shown = pageBox(l, pageCol, pageRow);
    ctx.fillRect(shown[0], shown[1], shown[2], shown[3]);
    ctx.strokeStyle = '#00aaaa';
    ctx.lineWidth = 1;
    for (let r = 0; r < rows; r++) {
      for (let c = 0; c < cols; c++) {
        if (l[6 + r * cols + c] === 0) continue;
        const b = pageBox(l, firstCol + c, firstRow + r);
        ctx.strokeRect(b[0] + 0.5, b[1] + 0.5, Math.max(1, b[2] - 1), Math.max(1, b[3] - 1));
      }
    }
    caption.textContent = 'Page ' + pageCol + ',' + pageRow + ' shown; pages ' + firstCol + '..' +
      (firstCol + cols - 1) + ' across, ' + firstRow + '..' + (firstRow + rows - 1) + ' down.';
  }

  canvas.addEventListener('click', (e) => {
    if (layout === null) return;
    const rect = canvas.getBoundingClientRect();
    const col = layout[0] + Math.floor((e.clientX - rect.left) / rect.width * layout[2]);
    const row = layout[1] + Math.floor((e.clientY - rect.top) / rect.height * layout[3]);
    Module._telmox_show_page(col, row);
    layout = null;
    document.getElementById('screen').focus();
  });
  setInterval(paint, 500);
})();
