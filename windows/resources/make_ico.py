#!/usr/bin/env python3
"""Packs PNG images into one Windows icon (.ico): since Windows Vista an icon
may hold PNG images as they are, so the Linux icons serve unchanged.

Usage: make_ico.py OUTPUT.ico IMAGE.png...
"""
import struct
import sys

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(data: bytes, name: str) -> tuple[int, int]:
    if data[:8] != PNG_SIGNATURE or data[12:16] != b"IHDR":
        sys.exit(f"{name}: not a PNG image")
    return struct.unpack(">II", data[16:24])


def main() -> None:
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    output, names = sys.argv[1], sys.argv[2:]
    images = []
    for name in names:
        with open(name, "rb") as image:
            data = image.read()
        width, height = png_size(data, name)
        if width > 256 or height > 256:
            sys.exit(f"{name}: an icon image is at most 256 pixels a side")
        images.append((width, height, data))
    images.sort(key=lambda image: image[0])

    header = struct.pack("<HHH", 0, 1, len(images))  # reserved, type 1: icon, count
    offset = len(header) + 16 * len(images)
    directory = b""
    for width, height, data in images:
        # 256 is written as 0; colours 0 (no palette), 1 plane, 32 bits a pixel.
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32,
                                 len(data), offset)
        offset += len(data)
    with open(output, "wb") as icon:
        icon.write(header + directory + b"".join(data for _, _, data in images))


if __name__ == "__main__":
    main()
