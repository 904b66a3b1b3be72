#!/usr/bin/env python3
"""Writes a Windows icon file holding the PNG icons given, each as it is (PNG entries, which
Windows reads since Vista): make_icon.py OUT.ico ICON.png..."""

import struct
import sys


def png_size(data: bytes) -> tuple[int, int]:
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise ValueError("not a PNG file")
    return struct.unpack(">II", data[16:24])


def icon_file(pngs: list[bytes]) -> bytes:
    header = struct.pack("<HHH", 0, 1, len(pngs))
    entries, offset = b"", 6 + 16 * len(pngs)
    for data in pngs:
        width, height = png_size(data)
        if not (1 <= width <= 256 and 1 <= height <= 256):
            raise ValueError(f"an icon is at most 256 pixels a side, not {width}x{height}")
        # 256 is written as 0; no palette; one plane of 32 bits.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return header + entries + b"".join(pngs)


def main() -> int:
    if len(sys.argv) < 3:
        print("usage: make_icon.py OUT.ico ICON.png...", file=sys.stderr)
        return 2
    pngs = []
    for path in sys.argv[2:]:
        with open(path, "rb") as f:
            pngs.append(f.read())
    with open(sys.argv[1], "wb") as f:
        f.write(icon_file(pngs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
