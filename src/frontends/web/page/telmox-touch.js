// Touch drives the program's mouse: a touch and drag is the left button
// held, a short tap a left click, a long press (half a second, the finger
// still) a right click, a two-finger tap the middle button. The pointer
// goes where the finger is first, so the program sees the move before the
// press, as it would with a mouse.
'use strict';
(() => {
  const M = Module;
  const screen = document.getElementById('screen');
  const LeftButton = 1, RightButton = 2, MiddleButton = 4;
  const LongPressMs = 500, TwoFingerTapMs = 400;
  const StillPx = 10;   // how far a finger may wander and still be held still

  let touch = null;   // the finger followed: where it started, what it is doing
  function pointer(x, y, buttons) {
    const rect = screen.getBoundingClientRect();
    M._telmox_pointer(x - rect.left, y - rect.top, buttons);
  }
  function click(x, y, button) {
    pointer(x, y, button);
    pointer(x, y, 0);
  }
  const running = () => M.telmoxStarted !== undefined && M.telmoxStarted();
  const followed = (list) => touch && Array.from(list).find((t) => t.identifier === touch.id);

  screen.addEventListener('touchstart', (e) => {
    e.preventDefault();   // and no mouse events made up from it
    screen.focus();
    if (!running()) return;
    // A second finger before the first moved or was held: a two-finger tap
    // (both may land in one event too).
    if (e.touches.length === 2 && (touch === null || touch.mode === 'waiting')) {
      if (touch !== null) clearTimeout(touch.timer);
      const t = e.touches[0];
      if (touch === null) pointer(t.clientX, t.clientY, 0);
      touch = { id: t.identifier, x: t.clientX, y: t.clientY, mode: 'two', since: performance.now() };
      return;
    }
    if (e.touches.length !== 1) return;
    const t = e.changedTouches[0];
    touch = { id: t.identifier, x: t.clientX, y: t.clientY, startX: t.clientX, startY: t.clientY, mode: 'waiting' };
    pointer(t.clientX, t.clientY, 0);
    touch.timer = setTimeout(() => {
      if (touch === null || touch.mode !== 'waiting') return;
      touch.mode = 'done';
      click(touch.x, touch.y, RightButton);
    }, LongPressMs);
  }, { passive: false });

  screen.addEventListener('touchmove', (e) => {
    e.preventDefault();
    const t = followed(e.changedTouches);
    if (!t || !running()) return;
    touch.x = t.clientX;
    touch.y = t.clientY;
    if (touch.mode === 'waiting' && Math.hypot(t.clientX - touch.startX, t.clientY - touch.startY) > StillPx) {
      clearTimeout(touch.timer);
      touch.mode = 'dragging';
      pointer(touch.startX, touch.startY, LeftButton);
    }
    if (touch.mode === 'dragging') pointer(t.clientX, t.clientY, LeftButton);
  }, { passive: false });

  function end(e) {
    e.preventDefault();
    if (touch === null || !running()) return;
    if (e.touches.length > 0 && touch.mode !== 'two' && !followed(e.changedTouches)) return;
    clearTimeout(touch.timer);
    if (touch.mode === 'waiting') click(touch.x, touch.y, LeftButton);
    else if (touch.mode === 'dragging') pointer(touch.x, touch.y, 0);
    else if (touch.mode === 'two' && performance.now() - touch.since < TwoFingerTapMs) click(touch.x, touch.y, MiddleButton);
    touch = null;
  }
  screen.addEventListener('touchend', end, { passive: false });
  screen.addEventListener('touchcancel', (e) => {
    if (touch !== null && touch.mode === 'dragging' && running()) pointer(touch.x, touch.y, 0);
    if (touch !== null) clearTimeout(touch.timer);
    touch = null;
    e.preventDefault();
  }, { passive: false });
})();
