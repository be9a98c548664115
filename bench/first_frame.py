#!/usr/bin/env python3
"""Time from launch to the window's first frame.

Starts telmox on the X display in $DISPLAY (a private Xvfb, see
first_frame.sh) several times and watches its window through Xlib: the time
the window is mapped, and the time its picture first holds anything but
black (its top quarter is looked at, where the menu bar is), which is the
program's first drawn screen. Each run
ends the program. Given the floor (an empty SDL program that opens a window,
bench/floor/empty_window.cpp), it is timed the same way and telmox's median
is reported as a ratio to it. Prints the figures; never fails on them.

usage: first_frame.py PATH-TO-TELMOX [RUNS [PATH-TO-FLOOR]]
"""
import ctypes
import ctypes.util
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TIMEOUT_S = 10.0


class XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
    ]


class XWindowAttributes(ctypes.Structure):
    # Only map_state is read; the rest is room for the whole struct.
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
        ("root", ctypes.c_ulong), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
        ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
        ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
        ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
        ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
        ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
        ("screen", ctypes.c_void_p),
    ]


IS_VIEWABLE = 2
Z_PIXMAP = 2
ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)

x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                           ctypes.POINTER(ctypes.c_uint)]
x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XSetErrorHandler.argtypes = [ctypes.c_void_p]

# A window that goes away between the look-up and the grab is no error here.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)


def find_window(display, root, title):
    root_ret, parent = ctypes.c_ulong(), ctypes.c_ulong()
    children = ctypes.POINTER(ctypes.c_ulong)()
    count = ctypes.c_uint()
    if not x11.XQueryTree(display, root, ctypes.byref(root_ret), ctypes.byref(parent),
                          ctypes.byref(children), ctypes.byref(count)):
        return 0
    found = 0
    for i in range(count.value):
        name = ctypes.c_char_p()
        if x11.XFetchName(display, children[i], ctypes.byref(name)) and name.value is not None:
            if name.value.decode(errors="replace") == title:
                found = children[i]
            x11.XFree(name)
        if found:
            break
    if children:
        x11.XFree(children)
    return found


def shows_something(display, window):
    attrs = XWindowAttributes()
    if not x11.XGetWindowAttributes(display, window, ctypes.byref(attrs)):
        return None
    if attrs.map_state != IS_VIEWABLE:
        return None
    # The top quarter holds the menu bar of every screen the program starts
    # with; a smaller grab keeps the X server free for the program's frames.
    image = x11.XGetImage(display, window, 0, 0, attrs.width, max(1, attrs.height // 4), ALL_PLANES, Z_PIXMAP)
    if not image:
        return False
    size = image.contents.bytes_per_line * image.contents.height
    data = ctypes.string_at(image.contents.data, size)
    x11.XFree(image.contents.data)
    x11.XFree(image)
    return data.count(0) != size


FLOOR_TITLE = "first frame floor"


def one_run(display, root, argv, title, workdir):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    start = time.monotonic()
    proc = subprocess.Popen(argv, cwd=workdir, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    mapped = first = None
    window = 0
    try:
        while time.monotonic() - start < TIMEOUT_S and proc.poll() is None:
            if not window:
                window = find_window(display, root, title)
            if window:
                seen = shows_something(display, window)
                if seen is not None and mapped is None:
                    mapped = time.monotonic() - start
                if seen:
                    first = time.monotonic() - start
                    break
            time.sleep(0.002)
    finally:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    return mapped, first


def measure(display, root, argv, title, runs):
    """Median times to the mapped window and to the first frame, in ms."""
    mapped_ms, first_ms = [], []
    with tempfile.TemporaryDirectory() as workdir:
        for _ in range(runs):
            mapped, first = one_run(display, root, argv, title, workdir)
            if mapped is not None:
                mapped_ms.append(mapped * 1000)
            if first is not None:
                first_ms.append(first * 1000)
    return mapped_ms, first_ms


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip().splitlines()[-1])
        return 0
    telmox = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    floor = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
    display = x11.XOpenDisplay(None)
    if not display:
        print("first_frame: skipped, no X display")
        return 0
    x11.XSetErrorHandler(ctypes.cast(ERROR_HANDLER, ctypes.c_void_p))
    root = x11.XDefaultRootWindow(display)
    mapped_ms, first_ms = measure(display, root, [telmox], "Telmox 2.0", runs)
    if not first_ms:
        print("first_frame: no frame within %.0f s" % TIMEOUT_S)
        return 0
    if mapped_ms:
        print("first_frame: window mapped after %.0f ms (median of %d)" % (statistics.median(mapped_ms), len(mapped_ms)))
    print("first_frame: first drawn frame after %.0f ms (median of %d; min %.0f, max %.0f)"
          % (statistics.median(first_ms), len(first_ms), min(first_ms), max(first_ms)))
    if floor is None or not os.access(floor, os.X_OK):
        return 0
    _, floor_ms = measure(display, root, [floor, FLOOR_TITLE], FLOOR_TITLE, runs)
    if floor_ms:
        print("first_frame: floor (an empty SDL window) %.0f ms (median of %d); telmox takes %.2f times the floor"
              % (statistics.median(floor_ms), len(floor_ms), statistics.median(first_ms) / statistics.median(floor_ms)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
