#!/usr/bin/env python3
"""CPU share and frames per second of the window while the pointer moves.

Starts telmox on the X display in $DISPLAY (a private Xvfb, see
window_motion.sh), closes the Draw menu that opens at start-up with a right
click inside it, and moves the pointer in a circle through XTest at about
125 moves a second for SECONDS, twice: first with a rectangle's rubber band
following the pointer (a left click anchors it), then, after Esc, with
nothing but the cursor moving. The presents are counted as the X server's
damage reports on the window. Prints the CPU time telmox used as a share of
one core and the presents per second; never fails on them.

usage: window_motion.py PATH-TO-TELMOX [SECONDS]
"""
import ctypes
import ctypes.util
import math
import os
import signal
import subprocess
import sys
import tempfile
import time

import first_frame as ff

MOVE_INTERVAL_S = 0.008
X11 = ff.x11


def load(name, soname):
    return ctypes.cdll.LoadLibrary(ctypes.util.find_library(name) or soname)


xtst = load("Xtst", "libXtst.so.6")
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xdamage = load("Xdamage", "libXdamage.so.1")
xdamage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
xdamage.XDamageCreate.restype = ctypes.c_ulong
xdamage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
xdamage.XDamageSubtract.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
X11.XFlush.argtypes = [ctypes.c_void_p]
X11.XPending.argtypes = [ctypes.c_void_p]
X11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
X11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
X11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                      ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(ctypes.c_ulong)]
DAMAGE_REPORT_NON_EMPTY = 3
XK_ESCAPE = 0xFF1B


class Window:
    """The telmox window: its place on the root and the 4:3 box inside it."""

    def __init__(self, display, root, window):
        self.display, self.window = display, window
        attrs = ff.XWindowAttributes()
        X11.XGetWindowAttributes(display, window, ctypes.byref(attrs))
        x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        X11.XTranslateCoordinates(display, window, root, 0, 0, ctypes.byref(x), ctypes.byref(y), ctypes.byref(child))
        self.x, self.y, w, h = x.value, y.value, attrs.width, attrs.height
        if w * 3 > h * 4:
            self.bw, self.bh = h * 4 // 3, h
        else:
            self.bw, self.bh = w, w * 3 // 4
        self.bx, self.by = (w - self.bw) // 2, (h - self.bh) // 2

    def move(self, sx, sy):
        """Puts the pointer on the centre of screen pixel (sx, sy)."""
        wx = self.bx + int((sx + 0.5) * self.bw / 640)
        wy = self.by + int((sy + 0.5) * self.bh / 200)
        xtst.XTestFakeMotionEvent(self.display, -1, self.x + wx, self.y + wy, 0)
        X11.XFlush(self.display)

    def click(self, button):
        xtst.XTestFakeButtonEvent(self.display, button, 1, 0)
        X11.XFlush(self.display)
        time.sleep(0.15)
        xtst.XTestFakeButtonEvent(self.display, button, 0, 0)
        X11.XFlush(self.display)
        time.sleep(0.3)

    def key(self, keysym):
        code = X11.XKeysymToKeycode(self.display, keysym)
        xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        X11.XFlush(self.display)
        time.sleep(0.3)


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def drain(display, damage, damage_event):
    """Counts the damage reports waiting; each is one present (or more than
    one, where presents come faster than this loop takes them)."""
    n = 0
    event = ctypes.create_string_buffer(192)
    while X11.XPending(display):
        X11.XNextEvent(display, event)
        if ctypes.c_int.from_buffer(event).value == damage_event:
            n += 1
    if n:
        xdamage.XDamageSubtract(display, damage, 0, 0)
    return n


def circle(win, pid, seconds, damage, damage_event):
    """Moves the pointer round a circle for seconds; CPU share and presents/s."""
    drain(win.display, damage, damage_event)
    cpu0, t0 = cpu_seconds(pid), time.monotonic()
    frames, step = 0, 0
    while time.monotonic() - t0 < seconds:
        a = step * 0.05
        win.move(320 + int(150 * math.cos(a)), 110 + int(50 * math.sin(a)))
        step += 1
        time.sleep(MOVE_INTERVAL_S)
        frames += drain(win.display, damage, damage_event)
    wall = time.monotonic() - t0
    return 100 * (cpu_seconds(pid) - cpu0) / wall, frames / wall


def main():
    telmox = os.path.abspath(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10
    display = X11.XOpenDisplay(None)
    if not display:
        print("window_motion: skipped, no X display")
        return 0
    X11.XSetErrorHandler(ctypes.cast(ff.ERROR_HANDLER, ctypes.c_void_p))
    root = X11.XDefaultRootWindow(display)
    event_base, error_base = ctypes.c_int(), ctypes.c_int()
    if not xdamage.XDamageQueryExtension(display, ctypes.byref(event_base), ctypes.byref(error_base)):
        print("window_motion: skipped, the X server has no DAMAGE extension")
        return 0
    with tempfile.TemporaryDirectory() as workdir:
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        proc = subprocess.Popen([telmox], cwd=workdir, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            window = 0
            for _ in range(100):
                window = ff.find_window(display, root, "Telmox 2.0")
                if window:
                    break
                time.sleep(0.1)
            if not window:
                print("window_motion: no window within 10 s")
                return 0
            time.sleep(3)  # the start-up and the Draw menu
            win = Window(display, root, window)
            damage = xdamage.XDamageCreate(display, window, DAMAGE_REPORT_NON_EMPTY)
            win.move(250, 60)
            win.click(3)  # closes the Draw menu
            win.move(200, 100)
            win.click(1)  # anchors a rectangle: its band follows the pointer
            cpu, fps = circle(win, proc.pid, seconds, damage, event_base.value)
            print("window_motion: rubber band following the pointer: CPU %.1f%% of one core, %.0f presents/s"
                  % (cpu, fps))
            win.key(XK_ESCAPE)  # drops the band
            cpu, fps = circle(win, proc.pid, seconds, damage, event_base.value)
            print("window_motion: only the pointer moving: CPU %.1f%% of one core, %.0f presents/s" % (cpu, fps))
        finally:
            proc.send_signal(signal.SIGTERM)
            try:
                proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
