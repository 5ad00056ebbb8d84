#!/usr/bin/env python3
"""Reads a submission package with Python's zipfile, independently of mefpack.

Usage: read_package.py PACKAGE.zip EXTRACT_DIR

Prints one line per entry, in the order of the central directory:
  entry NAME key=value ...
with the sizes, CRC-32 and flags of the central directory, the same read from
the entry's local header, and the CRC-32 of the data as read back. Extracts the
entries into EXTRACT_DIR under their names. Exits 1 when zipfile finds an entry
whose data does not match its CRC.
"""
import os
import struct
import sys
import zipfile
import zlib

LOCAL_HEADER = struct.Struct("<IHHHHHIIIHH")
LOCAL_SIGNATURE = 0x04034B50


def main():
    package, extract_dir = sys.argv[1], sys.argv[2]
    with open(package, "rb") as f:
        raw = f.read()
    with zipfile.ZipFile(package) as archive:
        bad = archive.testzip()
        if bad is not None:
            print("bad-crc " + bad)
            return 1
        for info in archive.infolist():
            (signature, _version, flags, method, _time, _date, crc, compressed, size,
             name_length, extra_length) = LOCAL_HEADER.unpack_from(raw, info.header_offset)
            start = info.header_offset + LOCAL_HEADER.size
            local_name = raw[start:start + name_length].decode("ascii")
            data = archive.read(info)
            target = os.path.join(extract_dir, info.filename)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "wb") as out:
                out.write(data)
            fields = {
                "size": info.file_size,
                "compressed": info.compress_size,
                "crc": "%08x" % info.CRC,
                "flags": info.flag_bits,
                "data_crc": "%08x" % (zlib.crc32(data) & 0xFFFFFFFF),
                "data_size": len(data),
                "local_signature": "%08x" % signature,
                "local_name": local_name,
                "local_flags": flags,
                "local_method": method,
                "local_crc": "%08x" % crc,
                "local_compressed": compressed,
                "local_size": size,
                "local_extra": extra_length,
            }
            print("entry " + info.filename + " " +
                  " ".join("%s=%s" % item for item in fields.items()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
