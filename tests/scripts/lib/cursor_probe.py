#!/usr/bin/env python3
"""Prints the mouse cursor the X server shows, as "TIME HASH WIDTHxHEIGHT"
lines: one line, or with SECONDS one line every 50 ms for that long. HASH
is a checksum of the cursor's picture, so a busy cursor and an arrow give
different values. Reads the cursor through the XFIXES extension."""
import ctypes
import ctypes.util
import sys
import time
import zlib


class CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def main():
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes") or "libXfixes.so.3")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                            ctypes.POINTER(ctypes.c_int)]
    xfixes.XFixesQueryVersion.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                          ctypes.POINTER(ctypes.c_int)]
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)

    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("no X display")
    event_base, error_base = ctypes.c_int(), ctypes.c_int()
    if not xfixes.XFixesQueryExtension(display, ctypes.byref(event_base), ctypes.byref(error_base)):
        sys.exit("the X server has no XFIXES extension")
    major, minor = ctypes.c_int(5), ctypes.c_int(0)
    xfixes.XFixesQueryVersion(display, ctypes.byref(major), ctypes.byref(minor))

    def sample():
        image = xfixes.XFixesGetCursorImage(display)
        if not image:
            return "none 0x0"
        c = image.contents
        count = c.width * c.height
        pixels = bytearray()
        for k in range(count):
            pixels += (c.pixels[k] & 0xFFFFFFFF).to_bytes(4, "little")
        line = "%08x %dx%d" % (zlib.crc32(bytes(pixels)), c.width, c.height)
        x11.XFree(image)
        return line

    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 0.0
    end = time.time() + seconds
    while True:
        print("%.3f %s" % (time.time(), sample()), flush=True)
        if time.time() >= end:
            break
        time.sleep(0.05)


if __name__ == "__main__":
    main()
