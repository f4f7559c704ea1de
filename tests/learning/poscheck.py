#!/usr/bin/env python3
"""Decodes the learning files for the whole-program checks, independently of
the engine's own code.

  poscheck.py header position.bin        size, version, count of other non-zero bytes
  poscheck.py records position.bin       every non-empty record
  poscheck.py changed old.bin new.bin    the records of the slots that differ
  poscheck.py book book.bin              every book entry with its file offset

position.bin: a version byte (10), 11 reserved bytes, then 32768 records of
16 little-endian bytes (<QhHBBBB: key, score, depth in twelfths of a ply,
flags, from, to, promotion); a key's slot is its low 15 bits.
book.bin: pages of equal size; page 0 starts with the header (<BBII: version,
pages, page size, slots); each page holds a slot table of signed 16-bit entry
indexes after 12 reserved bytes, then entries of 17 bytes (<QBBBbfB: hash,
count, move index, flags, learned, score-learning float, result byte),
chains ending at flags bit 7.
"""
import struct
import sys

SIZE = 524300
SLOTS = 32768
RECORD = struct.Struct("<QhHBBBB")
HEADER = struct.Struct("<BBII")
ENTRY = struct.Struct("<QBBBbfB")


def square_name(square):
    return "abcdefgh"[square & 7] + str(8 - (square >> 3)) if 0 <= square < 64 else "-"


class Record:
    def __init__(self, slot, raw):
        self.slot = slot
        self.key, self.score, self.depth, self.flags, self.start, self.dest, self.promotion = RECORD.unpack(raw)

    def move(self):
        text = square_name(self.start) + square_name(self.dest)
        return text + ("?pnbrqk"[self.promotion] if 0 < self.promotion < 7 else "")

    def __str__(self):
        return "slot %d key %016x score %d depth %d flags 0x%02x move %s" % (
            self.slot, self.key, self.score, self.depth, self.flags, self.move())


def read(path):
    with open(path, "rb") as f:
        return f.read()


def header(data):
    """(size, version, non-zero bytes after the version byte)."""
    return len(data), data[0] if data else None, sum(1 for b in data[1:] if b)


def record(data, slot):
    return Record(slot, data[12 + 16 * slot:28 + 16 * slot])


def records(data):
    return [record(data, s) for s in range(SLOTS) if any(data[12 + 16 * s:28 + 16 * s])]


def changed(old, new):
    return [record(new, s) for s in range(SLOTS) if old[12 + 16 * s:28 + 16 * s] != new[12 + 16 * s:28 + 16 * s]]


class BookEntry:
    def __init__(self, page, index, offset, raw):
        self.page, self.index, self.offset = page, index, offset
        (self.hash, self.count, self.move_index, self.flags, self.learned, self.score,
         self.result) = ENTRY.unpack(raw)

    def result_value(self):
        v = self.result & 0x7F
        return v - 0x80 if v & 0x40 else v

    def __str__(self):
        return "page %d index %d offset %d hash %016x count %d move %d flags 0x%02x learned %d score %g result 0x%02x" % (
            self.page, self.index, self.offset, self.hash, self.count, self.move_index, self.flags, self.learned,
            self.score, self.result)


def book_entries(data):
    """Every entry reached through a slot table, in page and index order."""
    _, pages, page_size, slots = HEADER.unpack(data[:10])
    found = {}
    for page in range(pages):
        base = page * page_size
        table = struct.unpack("<%dh" % slots, data[base + 12:base + 12 + 2 * slots])
        first = base + 12 + 2 * slots
        for start in table:
            index = start
            while index >= 0 and first + 17 * (index + 1) <= base + page_size:
                offset = first + 17 * index
                entry = BookEntry(page, index, offset, data[offset:offset + 17])
                found[(page, index)] = entry
                if entry.flags & 0x80:
                    break
                index += 1
    return [found[k] for k in sorted(found)]


def main(argv):
    if len(argv) == 3 and argv[1] == "header":
        print("size %d version %s nonzero %d" % header(read(argv[2])))
    elif len(argv) == 3 and argv[1] == "records":
        for r in records(read(argv[2])):
            print(r)
    elif len(argv) == 4 and argv[1] == "changed":
        for r in changed(read(argv[2]), read(argv[3])):
            print(r)
    elif len(argv) == 3 and argv[1] == "book":
        for e in book_entries(read(argv[2])):
            print(e)
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
