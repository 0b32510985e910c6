"""A small X driver for the built Standalone: it runs the application on a private Xvfb display with
a private HOME, sends real pointer and key events through XTEST at positions given in the panel's
image pixels, and reads the plug-in's state back from what the Standalone saves when its window is
closed. Uses Debian's python3 with python3-xlib, python3-pil and python3-numpy (scripts/setup-debian.sh).
"""
import glob
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time
import xml.etree.ElementTree as ET

import numpy as np
from PIL import Image
from Xlib import X, XK, Xatom, display as xdisplay, error as xerror
from Xlib.ext import xtest
from Xlib.protocol import event as xevent

APP_NAME = "VelmoraFX"          # the window's title and the settings file's name
PANEL_W, PANEL_H = 2200, 1480   # the panel's image pixels
UNIT = 126.43678                # image pixels per panel unit; the panel's origin sits at (8.7, 740 / UNIT)


class DriverError(RuntimeError):
    pass


def image_point(x, y):
    """Image pixels of a point given in panel units."""
    return (x + 8.7) * UNIT, 740.0 - y * UNIT


def juce_base64_decode(text):
    """JUCE's MemoryBlock text form, in which the Standalone keeps the plug-in's state: the size, a
    dot, then 6-bit groups taken little-endian from the start of the block."""
    alphabet = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"
    size, dot, chars = text.partition(".")
    if not dot or not size.isdigit():
        raise DriverError("not a JUCE memory block: %r" % text[:40])
    value = 0
    for i, ch in enumerate(chars):
        value |= alphabet.index(ch) << (6 * i)
    size = int(size)
    return (value & ((1 << (8 * size)) - 1)).to_bytes(size, "little")


def show_state(cli, state):
    """{parameter id: plain value} of saved-state bytes, decoded by `velmorafx state show`."""
    with tempfile.NamedTemporaryFile(suffix=".velmorafx") as f:
        f.write(state)
        f.flush()
        r = subprocess.run([cli, "state", "show", f.name], capture_output=True, text=True, timeout=60)
    if r.returncode != 0:
        raise DriverError("state show failed: " + r.stderr.strip())
    root = ET.fromstring(r.stdout[r.stdout.index("<?xml"):])
    return {e.get("id"): float(e.get("value")) for e in root.iter("PARAM")}


class Standalone:
    """The Standalone on its own display. Use as a context manager: everything started ends with it."""

    def __init__(self, standalone, cli, screen=(2400, 1600), editor_size=None):
        """`editor_size` (width, height): the size the user last gave the editor, as its settings file
        beside the preset folder keeps it; the Standalone opens at it."""
        self.standalone, self.cli, self.screen = os.path.abspath(standalone), os.path.abspath(cli), screen
        self.editor_size = editor_size
        self.work = tempfile.mkdtemp(prefix="velmorafx-ui-")
        self.home = os.path.join(self.work, "home")
        self.xvfb = self.app = self.d = None
        self.window = self.decor = None

    def __enter__(self):
        try:
            self._start_xvfb()
            self._start_app()
        except BaseException as e:
            self.__exit__(type(e))
            raise
        return self

    def __exit__(self, kind=None, *exc):
        if self.d is not None:
            self.d.close()
        for p in (self.app, self.xvfb):
            if p is not None and p.poll() is None:
                os.killpg(p.pid, signal.SIGKILL)
                p.wait(timeout=10)
        if kind is None:
            shutil.rmtree(self.work, ignore_errors=True)
        else:
            print("the Standalone's files (app.log, its HOME) are kept in " + self.work)

    # -- start ---------------------------------------------------------------------------------
    def _start_xvfb(self):
        # -displayfd picks a free display and tells its number: other servers are left alone.
        r, w = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "%dx%dx24" % self.screen,
                                      "-nolisten", "tcp", "-noreset"], pass_fds=(w,), stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        os.close(w)
        number = b""
        deadline = time.time() + 30
        while not number.endswith(b"\n"):
            if not select.select([r], [], [], max(0.0, deadline - time.time()))[0]:
                raise DriverError("Xvfb did not start")
            chunk = os.read(r, 16)
            if not chunk:
                raise DriverError("Xvfb exited at start")
            number += chunk
        os.close(r)
        self.display_name = ":" + number.decode().strip()
        self.d = xdisplay.Display(self.display_name)
        # Without a window manager nobody creates these atoms, and JUCE asks for the close request only
        # when they already exist.
        for atom in ("WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING"):
            self.d.intern_atom(atom)
        self.d.sync()

    def _start_app(self, timeout=60):
        os.makedirs(os.path.join(self.home, ".config"))
        if self.editor_size is not None:
            folder = os.path.join(self.home, ".config", "Marrowick", "VelmoraFX")
            os.makedirs(folder)
            with open(os.path.join(folder, "Editor.settings"), "w") as f:
                f.write('<VELMORAFX_SETTINGS editorWidth="%d" editorHeight="%d"/>\n' % self.editor_size)
        env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "DBUS_", "WAYLAND"))}
        env.update(HOME=self.home, DISPLAY=self.display_name, XDG_CONFIG_HOME=os.path.join(self.home, ".config"))
        log = open(os.path.join(self.work, "app.log"), "wb")
        self.app = subprocess.Popen([self.standalone], env=env, cwd=self.work, stdin=subprocess.DEVNULL,
                                    stdout=log, stderr=log, start_new_session=True)
        deadline = time.time() + timeout
        while self.window is None:
            if self.app.poll() is not None:
                raise DriverError("the Standalone exited (status %s)" % self.app.returncode)
            if time.time() > deadline:
                raise DriverError("no window after %d s" % timeout)
            named = [w for w in self._windows() if w["name"] == APP_NAME]
            self.window = named[0] if named else None
            time.sleep(0.05)
        self._calibrate(deadline)
        self.settle()

    def _windows(self):
        found = []
        for win in self.d.screen().root.query_tree().children:
            try:
                attributes = win.get_attributes()
                if attributes.map_state != X.IsViewable or attributes.override_redirect:
                    continue
                name = win.get_full_property(Xatom.WM_NAME, X.AnyPropertyType)
                name = name.value.decode("utf-8", "replace") if name is not None and isinstance(name.value, bytes) else ""
                g = win.get_geometry()
                found.append(dict(id=win.id, name=name, x=g.x, y=g.y, w=g.width, h=g.height))
            except xerror.XError:
                continue
        return found

    def _grab(self, x, y, w, h):
        raw = self.d.screen().root.get_image(x, y, w, h, X.ZPixmap, 0xffffffff)
        return np.asarray(Image.frombytes("RGB", (w, h), raw.data, "raw", "BGRX")).astype(np.int16)

    def _window_image(self):
        w = self.window
        return self._grab(w["x"], w["y"], min(w["w"], self.screen[0] - w["x"]), min(w["h"], self.screen[1] - w["y"]))

    def editor_image(self):
        """The editor as the window shows it, without the window's border and title bar."""
        left, top, (w, h) = self.decor
        return Image.fromarray(self._window_image()[top:top + h, left:left + w].astype(np.uint8))

    def _calibrate(self, deadline):
        """Finds the editor inside the window: JUCE draws its own border and title bar (there is no
        window manager) and a strip saying that audio input is muted (there is no sound card). Each
        layout is compared with the command-line host's offscreen paint of the editor at that size."""
        references = {}
        previous = None
        while True:
            image = self._window_image()
            best = (0.0, None)
            if image.std() > 5:   # painted
                for border in (4, 1, 0):
                    for strip in (30, 0):
                        left, top = border, border + 26 + strip
                        size = (self.window["w"] - 2 * border, self.window["h"] - top - border)
                        if size not in references:
                            references[size] = self._reference(size)
                        editor = image[top:top + size[1], left:left + size[0]]
                        reference = references[size][:editor.shape[0], :editor.shape[1]]
                        score = (np.abs(editor[::3, ::3] - reference[::3, ::3]).max(axis=2) <= 2).mean()
                        best = max(best, (score, (left, top, size)), key=lambda b: b[0])
            still = previous is not None and np.array_equal(previous, image)
            if best[0] > 0.97 or (best[0] > 0.5 and still):
                self.decor = best[1]
                return
            if time.time() > deadline:
                raise DriverError("the editor was not found in the window (best match %.3f)" % best[0])
            previous = image
            time.sleep(0.2)

    def _reference(self, size):
        path = os.path.join(self.work, "reference-%dx%d.png" % size)
        r = subprocess.run([self.cli, "screenshot", path, "--size", "%dx%d" % size], capture_output=True, timeout=120)
        if r.returncode != 0:
            raise DriverError("velmorafx screenshot failed: " + r.stderr.decode().strip())
        return np.asarray(Image.open(path).convert("RGB")).astype(np.int16)

    # -- waiting -------------------------------------------------------------------------------
    def _cpu_ticks(self):
        with open("/proc/%d/stat" % self.app.pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])

    def settle(self, timeout=10.0, quiet=0.3):
        """Waits until the application has used no CPU and the window has not changed for `quiet` s."""
        deadline = time.time() + timeout
        ticks, image, since = self._cpu_ticks(), self._window_image(), time.time()
        while time.time() < deadline:
            time.sleep(0.05)
            now_ticks, now_image = self._cpu_ticks(), self._window_image()
            if now_ticks - ticks > 1 or not np.array_equal(now_image, image):
                ticks, image, since = now_ticks, now_image, time.time()
            elif time.time() - since >= quiet:
                return
        raise DriverError("the Standalone did not settle in %.0f s" % timeout)

    # -- input ---------------------------------------------------------------------------------
    def _screen(self, x, y):
        """The screen pixel on which the editor sees image point (x, y)."""
        left, top, (w, h) = self.decor
        scale = min(w / PANEL_W, h / PANEL_H)
        ox, oy = (w - PANEL_W * scale) / 2, (h - PANEL_H * scale) / 2
        return (int(np.floor(self.window["x"] + left + ox + x * scale)),
                int(np.floor(self.window["y"] + top + oy + y * scale)))

    def _send(self, kind, detail=0, **where):
        xtest.fake_input(self.d, kind, detail, **where)
        self.d.sync()
        time.sleep(0.02)

    def move(self, x, y):
        sx, sy = self._screen(x, y)
        self._send(X.MotionNotify, x=sx, y=sy)

    def press(self, x, y):
        self.move(x, y)
        self._send(X.ButtonPress, 1)

    def release(self, x, y):
        self.move(x, y)
        self._send(X.ButtonRelease, 1)

    def context_click(self, x, y):
        """The right button: a context menu."""
        self.move(x, y)
        self._send(X.ButtonPress, 3)
        self._send(X.ButtonRelease, 3)

    def double_click(self, x, y):
        self.move(x, y)
        for _ in range(2):
            self._send(X.ButtonPress, 1)
            self._send(X.ButtonRelease, 1)

    def _keycode(self, keysym):
        code = self.d.keysym_to_keycode(keysym)
        if code == 0:
            raise DriverError("keysym %#x is not on the keyboard map" % keysym)
        return code

    def key(self, name):
        """A named key: "Return", "Escape"."""
        code = self._keycode(XK.string_to_keysym(name))
        self._send(X.KeyPress, code)
        self._send(X.KeyRelease, code)

    def type_text(self, text):
        """Characters as key presses, with Shift where the keyboard map puts a character on it."""
        shift = self._keycode(XK.XK_Shift_L)
        for ch in text:
            found = list(self.d.keysym_to_keycodes(ord(ch)))
            if not found:
                raise DriverError("%r is not on the keyboard map" % ch)
            code, index = found[0]
            if index % 2:
                self._send(X.KeyPress, shift)
            self._send(X.KeyPress, code)
            self._send(X.KeyRelease, code)
            if index % 2:
                self._send(X.KeyRelease, shift)

    # -- the state -----------------------------------------------------------------------------
    def quit(self, timeout=20):
        """Closes the window as a window manager would (WM_DELETE_WINDOW); the Standalone then stores
        the plug-in state in its settings file. Returns the parameters of that state."""
        win = self.d.create_resource_object("window", self.window["id"])
        protocols = self.d.intern_atom("WM_PROTOCOLS")
        close = self.d.intern_atom("WM_DELETE_WINDOW")
        win.send_event(xevent.ClientMessage(window=win, client_type=protocols, data=(32, [close, X.CurrentTime, 0, 0, 0])),
                       event_mask=0)
        self.d.sync()
        if self.app.wait(timeout=timeout) != 0:
            raise DriverError("the Standalone exited with status %d" % self.app.returncode)
        settings = glob.glob(os.path.join(self.home, ".config", APP_NAME + ".settings"))
        if not settings:
            raise DriverError("no settings file after quitting")
        for value in ET.parse(settings[0]).getroot().iter("VALUE"):
            if value.get("name") == "filterState":
                return show_state(self.cli, juce_base64_decode(value.get("val")))
        raise DriverError("no plug-in state in the settings file")
