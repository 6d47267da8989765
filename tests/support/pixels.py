#!/usr/bin/env python3
# Counts the pixels of a colour in a rectangle of the screen ($DISPLAY's root
# window), read through libX11 alone: end-to-end runs see what a user sees
# without an image tool.
#   pixels.py X Y WIDTH HEIGHT RRGGBB [TOLERANCE]
# prints the number of pixels within TOLERANCE (default 60, per channel) of
# the colour.
import ctypes
import ctypes.util
import sys


class XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.POINTER(ctypes.c_ubyte)),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
        ("red_mask", ctypes.c_ulong),
        ("green_mask", ctypes.c_ulong),
        ("blue_mask", ctypes.c_ulong),
    ]


def main():
    if len(sys.argv) not in (6, 7):
        sys.exit("usage: pixels.py X Y WIDTH HEIGHT RRGGBB [TOLERANCE]")
    x, y, w, h = (int(v) for v in sys.argv[1:5])
    want = int(sys.argv[5], 16)
    want = ((want >> 16) & 255, (want >> 8) & 255, want & 255)
    tolerance = int(sys.argv[6]) if len(sys.argv) == 7 else 60

    xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XGetImage.restype = ctypes.POINTER(XImage)
    xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                               ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("no display")
    z_pixmap = 2
    all_planes = (1 << (8 * ctypes.sizeof(ctypes.c_ulong))) - 1
    image = xlib.XGetImage(display, xlib.XDefaultRootWindow(display), x, y, w, h, all_planes, z_pixmap)
    if not image:
        sys.exit("rectangle not on the screen")
    im = image.contents
    if im.bits_per_pixel != 32:
        sys.exit("unsupported depth: %d bits per pixel" % im.bits_per_pixel)

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    shifts = [shift(im.red_mask), shift(im.green_mask), shift(im.blue_mask)]
    little = im.byte_order == 0
    count = 0
    for row in range(im.height):
        base = row * im.bytes_per_line
        for col in range(im.width):
            b = [im.data[base + 4 * col + i] for i in range(4)]
            pixel = int.from_bytes(bytes(b), "little" if little else "big")
            rgb = [(pixel >> s) & 255 for s in shifts]
            if all(abs(rgb[i] - want[i]) <= tolerance for i in range(3)):
                count += 1
    print(count)


if __name__ == "__main__":
    main()
