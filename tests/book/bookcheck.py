#!/usr/bin/env python3
"""Checks the layout of a built book.bin, decoding it on its own.

usage: bookcheck.py BOOK [--dump]

Checks: the length is pages x page size; the header (version 10, at least one
page and slot, room for the slot table and one entry); zero reserved bytes;
every chain lies inside its page and ends at an entry with flags bit 7; chains
are disjoint and together cover the page's entries, which stand first, the
rest of the page zero; each entry's hash belongs to the page and slot that
name it.  --dump prints one line per entry: page index hash count moveindex
flags learned score result.  Exit status 0 when the book is sound.
"""
import struct
import sys

ENTRY = struct.Struct('<QBBBbfB')  # 17 bytes, no padding with '<'


def check(data):
    errors = []
    entries = []
    if len(data) < 10:
        return ['file shorter than its header'], entries
    version, pages, page_size, slots = struct.unpack_from('<BBII', data, 0)
    if version != 10:
        errors.append('version %d, not 10' % version)
    if pages < 1 or slots < 1:
        return errors + ['%d pages, %d slots' % (pages, slots)], entries
    first = 12 + 2 * slots
    if page_size < first + 17:
        return errors + ['page size %d too small for %d slots' % (page_size, slots)], entries
    if len(data) != pages * page_size:
        errors.append('length %d, not %d x %d' % (len(data), pages, page_size))
        return errors, entries
    if any(data[10:12]):
        errors.append('page 0: reserved bytes 10-11 not zero')
    room = min((page_size - first) // 17, 0xFFFF)
    for p in range(pages):
        base = p * page_size
        if p > 0 and any(data[base:base + 12]):
            errors.append('page %d: reserved bytes not zero' % p)
        used = set()
        for s in range(slots):
            (index,) = struct.unpack_from('<H', data, base + 12 + 2 * s)
            if index == 0xFFFF:
                continue
            while True:
                if index >= room:
                    errors.append('page %d slot %d: chain runs past the page' % (p, s))
                    break
                if index in used:
                    errors.append('page %d slot %d: entry %d in two chains' % (p, s, index))
                    break
                used.add(index)
                fields = ENTRY.unpack_from(data, base + first + 17 * index)
                h, flags = fields[0], fields[3]
                if h % pages != p or (h >> 32) % slots != s:
                    errors.append('page %d slot %d: entry %d hash %016x belongs elsewhere' % (p, s, index, h))
                entries.append((p, index) + fields)
                if flags & 0x80:
                    break
                index += 1
        n = len(used)
        if used != set(range(n)):
            errors.append('page %d: entries not covered by chains' % p)
        if any(data[base + first + 17 * n:base + page_size]):
            errors.append('page %d: bytes after its %d entries not zero' % (p, n))
    return errors, entries


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    with open(argv[1], 'rb') as f:
        data = f.read()
    errors, entries = check(data)
    if '--dump' in argv[2:]:
        for e in sorted(entries):
            print('%d %d %016x %d %d %d %d %r %d' % e)
    for e in errors:
        print('%s: %s' % (argv[1], e), file=sys.stderr)
    return 1 if errors else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
