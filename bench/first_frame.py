#!/usr/bin/env python3
"""Time from launch to the window's first frame, beside the floor's.

Starts telmox on the X display in $DISPLAY (a private Xvfb, see
first_frame.sh) and watches its window through Xlib: the time the window is
mapped, and the time its picture first holds anything but black (its top
quarter is looked at, where the menu bar is), which is the program's first
drawn screen. The watcher waits on the X server's events, not on a timer:
the root window's tells of each new window and its map, and the DAMAGE
extension's of each drawing into it, which is then looked at; the time is
the event's. (Without DAMAGE it looks every 2 ms instead, a coarser
figure.) Each run ends the program. Given the floor (an empty SDL
program that opens a window of the same size and shows one frame through
the same window surface, bench/floor/empty_window.cpp), the two are timed in
interleaved rounds, each round starting with the other one than the last,
so a change in the machine's load falls on both; the medians are reported,
telmox's as a ratio to the floor's, with the load average. Prints the
figures; never fails on them.

usage: first_frame.py PATH-TO-TELMOX [ROUNDS [PATH-TO-FLOOR]]
"""
import ctypes
import ctypes.util
import os
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TIMEOUT_S = 10.0
SETTLE_S = 0.03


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

x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]

# The DAMAGE extension, where libXdamage is installed.
try:
    xdamage = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xdamage") or "libXdamage.so.1")
    xdamage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                              ctypes.POINTER(ctypes.c_int)]
    xdamage.XDamageCreate.restype = ctypes.c_ulong
    xdamage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
except OSError:
    xdamage = None

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
CREATE_NOTIFY, MAP_NOTIFY = 16, 19
DAMAGE_NOTIFY = 0                # added to the extension's event base
DAMAGE_REPORT_RAW_RECTANGLES = 0


class XAnyWindowEvent(ctypes.Structure):
    """The fields of XEvent read here: CreateNotify's and MapNotify's
    window, DamageNotify's drawable (at the place of the others' parent or
    event window)."""
    _fields_ = [
        ("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p), ("first", ctypes.c_ulong), ("window", ctypes.c_ulong),
    ]


class XEvent(ctypes.Union):
    _fields_ = [("any", XAnyWindowEvent), ("pad", ctypes.c_long * 24)]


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


def window_title(display, window):
    name = ctypes.c_char_p()
    if not x11.XFetchName(display, window, ctypes.byref(name)) or name.value is None:
        return None
    title = name.value.decode(errors="replace")
    x11.XFree(name)
    return title


def start(argv, workdir):
    # Both programs start in the same environment: no sound server to wait
    # for, and a session bus address the D-Bus library refuses at once, so
    # neither forks a bus launcher (telmox would not, the floor would).
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", DBUS_SESSION_BUS_ADDRESS="disabled:")
    return subprocess.Popen(argv, cwd=workdir, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def stop(proc):
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(timeout=5)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    # The X server frees what the program left (its window, 5 MB of shared
    # picture) before the next one starts, so no run pays for the last.
    time.sleep(SETTLE_S)


class Watcher:
    """Times from launch to the mapped window and to its first frame, in ms
    (None when not seen), from the X server's events."""

    def __init__(self, display, root, damage_base):
        self.display, self.root, self.damage_base = display, root, damage_base
        self.fd = x11.XConnectionNumber(display)
        x11.XSelectInput(display, root, SUBSTRUCTURE_NOTIFY_MASK)
        x11.XSync(display, 0)

    def drain(self):
        event = XEvent()
        while x11.XPending(self.display):
            x11.XNextEvent(self.display, ctypes.byref(event))

    def run(self, argv, title, workdir):
        self.drain()
        poller = select.poll()
        poller.register(self.fd, select.POLLIN)
        event = XEvent()
        windows = set()      # the program's top-level windows, each with a damage
        mapped = first = None
        start_s = time.monotonic()
        proc = start(argv, workdir)
        try:
            while first is None and proc.poll() is None:
                left = TIMEOUT_S - (time.monotonic() - start_s)
                if left <= 0:
                    break
                x11.XFlush(self.display)
                if not x11.XPending(self.display):
                    poller.poll(min(left, 0.1) * 1000)
                    continue
                x11.XNextEvent(self.display, ctypes.byref(event))
                at = (time.monotonic() - start_s) * 1000
                kind, window = event.any.type, event.any.window
                if kind == CREATE_NOTIFY and event.any.first == self.root:
                    windows.add(window)
                    xdamage.XDamageCreate(self.display, window, DAMAGE_REPORT_RAW_RECTANGLES)
                elif kind == MAP_NOTIFY and window in windows and window_title(self.display, window) == title:
                    mapped = at
                    if shows_something(self.display, window):
                        first = at
                elif kind == self.damage_base + DAMAGE_NOTIFY and event.any.first in windows and mapped is not None:
                    if window_title(self.display, event.any.first) == title and shows_something(self.display, event.any.first):
                        first = at
        finally:
            stop(proc)
        return mapped, first


class Poller:
    """The same times where the server has no DAMAGE: the window is looked
    for and looked at every 2 ms."""

    def __init__(self, display, root):
        self.display, self.root = display, root

    def run(self, argv, title, workdir):
        start_s = time.monotonic()
        proc = start(argv, workdir)
        mapped = first = None
        window = 0
        try:
            while time.monotonic() - start_s < TIMEOUT_S and proc.poll() is None:
                if not window:
                    window = find_window(self.display, self.root, title)
                if window:
                    seen = shows_something(self.display, window)
                    if seen is not None and mapped is None:
                        mapped = (time.monotonic() - start_s) * 1000
                    if seen:
                        first = (time.monotonic() - start_s) * 1000
                        break
                time.sleep(0.002)
        finally:
            stop(proc)
        return mapped, first


def make_watcher(display, root):
    base, error = ctypes.c_int(), ctypes.c_int()
    if xdamage is not None and xdamage.XDamageQueryExtension(display, ctypes.byref(base), ctypes.byref(error)):
        return Watcher(display, root, base.value), "the X server's events"
    return Poller(display, root), "looking every 2 ms (no DAMAGE extension)"


class Figures:
    """One program's times over the rounds."""

    def __init__(self, name, argv, title):
        self.name, self.argv, self.title = name, argv, title
        self.mapped, self.first, self.gap = [], [], []

    def run(self, watcher, workdir):
        mapped, first = watcher.run(self.argv, self.title, workdir)
        if first is None:
            return
        self.first.append(first)
        if mapped is not None:
            self.mapped.append(mapped)
            self.gap.append(first - mapped)

    def report(self):
        if not self.first:
            print("first_frame: %s: no frame within %.0f s" % (self.name, TIMEOUT_S))
            return
        line = "first_frame: %s: first drawn frame after %.1f ms (median of %d; min %.1f, max %.1f)" % (
            self.name, statistics.median(self.first), len(self.first), min(self.first), max(self.first))
        if self.mapped:
            line += "; window mapped after %.1f ms, from the map to the frame %.1f ms" % (
                statistics.median(self.mapped), statistics.median(self.gap))
        print(line)


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip().splitlines()[-1])
        return 0
    telmox_path = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    floor_path = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
    display = x11.XOpenDisplay(None)
    if not display:
        print("first_frame: skipped, no X display")
        return 0
    x11.XSetErrorHandler(ctypes.cast(ERROR_HANDLER, ctypes.c_void_p))
    root = x11.XDefaultRootWindow(display)
    telmox = Figures("telmox", [telmox_path], "Telmox 2.0")
    programs = [telmox]
    floor = None
    if floor_path is not None and os.access(floor_path, os.X_OK):
        floor = Figures("floor (an empty SDL window)", [floor_path, FLOOR_TITLE], FLOOR_TITLE)
        programs.append(floor)
    watcher, how = make_watcher(display, root)
    load = os.getloadavg()
    with tempfile.TemporaryDirectory() as workdir:
        for r in range(rounds):
            for program in programs if r % 2 == 0 else reversed(programs):
                program.run(watcher, workdir)
    print("first_frame: %d rounds%s, watched through %s; load average %.2f %.2f %.2f at the start"
          % (rounds, ", telmox and the floor interleaved" if floor else "", how, *load))
    for program in programs:
        program.report()
    if floor and telmox.first and floor.first:
        print("first_frame: telmox takes %.2f times the floor (medians, %.1f ms against %.1f)"
              % (statistics.median(telmox.first) / statistics.median(floor.first),
                 statistics.median(telmox.first), statistics.median(floor.first)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
