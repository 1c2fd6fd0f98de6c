#!/usr/bin/env python3
"""Packs files into a zip that is the same bytes from the same files on any
build: entries in name order, each dated DATE (seconds since 1970, UTC), with
fixed permissions and no owner, whoever packs them, whenever, under any umask.

Usage: pack_zip.py DATE OUTPUT.zip FILE...
"""
import os
import sys
import time
import zipfile

# The earliest time a zip entry can hold.
ZIP_EPOCH = (1980, 1, 1, 0, 0, 0)


def main() -> None:
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    date, output, files = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
    date_time = max(time.gmtime(date)[:6], ZIP_EPOCH)
    with zipfile.ZipFile(output, "w") as archive:
        for path in sorted(files, key=os.path.basename):
            entry = zipfile.ZipInfo(os.path.basename(path), date_time)
            entry.create_system = 3  # Unix, so that permissions mean something
            executable = path.lower().endswith(".exe")
            entry.external_attr = (0o100755 if executable else 0o100644) << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as source:
                archive.writestr(entry, source.read(), compresslevel=9)


if __name__ == "__main__":
    main()
