"""What is on the X server's screen, read through libX11 directly (ctypes, no extra packages),
so a poll costs one round trip instead of starting a screenshot program each time."""
import ctypes
import ctypes.util
import time

_MAP_VIEWABLE = 2
_ZPIXMAP = 2
_ALL_PLANES = ctypes.c_ulong(~0 & 0xFFFFFFFFFFFFFFFF)


class _WindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int),
        ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
        ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong),
        ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
        ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
        ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
        ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
        ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
        ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
        ("screen", ctypes.c_void_p),
    ]


class _ImageHead(ctypes.Structure):
    # The leading fields of XImage; the rest is never read here.
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
        ("data", ctypes.POINTER(ctypes.c_char)),
        ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
    ]


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class Screen:
    """One connection to the X server. A window that vanishes between two calls must not end
    the measuring script, so X errors are counted instead of aborting the process."""

    def __init__(self, display_name):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x = self.x
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                 ctypes.POINTER(ctypes.c_uint)]
        x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                           ctypes.POINTER(_WindowAttributes)]
        x.XGetImage.restype = ctypes.POINTER(_ImageHead)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.POINTER(_ImageHead)]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.errors = 0
        self.xtst = None

        def on_error(_display, _event):
            self.errors += 1
            return 0

        self._handler = _ERROR_HANDLER(on_error)  # kept alive as long as the connection
        x.XSetErrorHandler(self._handler)
        self.dpy = x.XOpenDisplay(display_name.encode())
        if not self.dpy:
            raise RuntimeError("cannot open X display " + display_name)
        self.root = x.XDefaultRootWindow(self.dpy)
        self.width = x.XDisplayWidth(self.dpy, 0)
        self.height = x.XDisplayHeight(self.dpy, 0)

    def reset_focus(self):
        """Keyboard focus back to "follows the pointer", as the server starts. A program that set
        the focus to its own window leaves it at None when it exits (there is no window manager
        to take it back), and the next program would then get no keys."""
        pointer_root, revert_to_pointer_root, current_time = 1, 1, 0
        self.x.XSetInputFocus(self.dpy, pointer_root, revert_to_pointer_root, current_time)
        self.x.XSync(self.dpy, 0)

    def click(self, x, y, hold_s=0.03):
        """A left press at (x, y) of the screen and its release `hold_s` later, sent through
        XTEST on this connection: no program is started, so a time taken right after this
        returns starts at the release, where a button acts."""
        if self.xtst is None:
            self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
            self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                       ctypes.c_int, ctypes.c_ulong]
            self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                       ctypes.c_ulong]
        current_screen, now = -1, 0
        self.xtst.XTestFakeMotionEvent(self.dpy, current_screen, x, y, now)
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 1, now)
        self.x.XSync(self.dpy, 0)
        time.sleep(hold_s)
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 0, now)
        self.x.XSync(self.dpy, 0)

    def largest_window(self):
        """(x, y, width, height) of the largest viewable top-level window, or None. Only one
        measured program runs at a time and nothing else draws on this server."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_uint()
        if not self.x.XQueryTree(self.dpy, self.root, ctypes.byref(root), ctypes.byref(parent),
                                 ctypes.byref(children), ctypes.byref(count)):
            return None
        best = None
        for i in range(count.value):
            a = _WindowAttributes()
            if not self.x.XGetWindowAttributes(self.dpy, children[i], ctypes.byref(a)):
                continue
            if a.map_state != _MAP_VIEWABLE:
                continue
            if best is None or a.width * a.height > best[2] * best[3]:
                best = (a.x, a.y, a.width, a.height)
        if children:
            self.x.XFree(children)
        return best

    def grab(self, rect):
        """The screen's pixels inside rect (clipped to the screen) as bytes, 32 bits a pixel,
        or None when the server refused."""
        x0, y0 = max(rect[0], 0), max(rect[1], 0)
        x1, y1 = min(rect[0] + rect[2], self.width), min(rect[1] + rect[3], self.height)
        if x1 <= x0 or y1 <= y0:
            return None
        img = self.x.XGetImage(self.dpy, self.root, x0, y0, x1 - x0, y1 - y0, _ALL_PLANES, _ZPIXMAP)
        if not img:
            return None
        head = img.contents
        if head.bits_per_pixel != 32 or head.byte_order != 0:
            self.x.XDestroyImage(img)
            raise RuntimeError("the X server must run at depth 24 (32-bit little-endian pixels)")
        data = ctypes.string_at(head.data, head.bytes_per_line * head.height)
        self.x.XDestroyImage(img)
        return data


def has_colour(pixels):
    """True when any pixel is not black. Only the three colour bytes of each 32-bit pixel
    count: the fourth is padding whose value the server does not promise."""
    if pixels is None:
        return False
    zero = bytes(len(pixels) // 4 + 1)
    return any(pixels[i::4] != zero[: len(pixels[i::4])] for i in range(3))
