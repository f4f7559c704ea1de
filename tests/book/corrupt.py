#!/usr/bin/env python3
"""Damaged copies of a one-page book whose first position is the start
position, for the engine's whole-program runs.

usage: corrupt.py BOOK KIND OUT

KIND: empty, short (5 bytes), pages0, slots0, slots40000, pages3 (a page
count of 3 on a one-page file), version9, slots7fff, slots8000, slotsfffe
(every slot of the table), nochainend (bit 7 of every entry cleared),
e4index250, e4nan, e4inf, e4big (1e30), e4neginf (e4's score-learning value).
"""
import struct
import sys

START = 0xC49D5C442073607A  # the start position's hash
E4 = 15                     # e4's place in the start position's book order


def entries(data):
    """(offset, fields) of every entry of page 0 named by a chain."""
    pages, page_size, slots = struct.unpack_from('<BII', data, 1)
    first = 12 + 2 * slots
    found = []
    for s in range(slots):
        (index,) = struct.unpack_from('<H', data, 12 + 2 * s)
        while index != 0xFFFF and first + 17 * (index + 1) <= page_size:
            offset = first + 17 * index
            fields = struct.unpack_from('<QBBBbfB', data, offset)
            found.append((offset, fields))
            if fields[3] & 0x80:
                break
            index += 1
    return found


def e4_offset(data):
    for offset, fields in entries(data):
        if fields[0] == START and fields[2] == E4:
            return offset
    raise SystemExit('corrupt.py: no e4 entry in the book')


def corrupt(data, kind):
    data = bytearray(data)
    slots = struct.unpack_from('<I', data, 6)[0]
    if kind == 'empty':
        return b''
    if kind == 'short':
        return data[:5]
    if kind == 'pages0':
        data[1] = 0
    elif kind == 'slots0':
        struct.pack_into('<I', data, 6, 0)
    elif kind == 'slots40000':
        struct.pack_into('<I', data, 6, 40000)
    elif kind == 'pages3':
        data[1] = 3
    elif kind == 'version9':
        data[0] = 9
    elif kind.startswith('slots') and kind[5:] in ('7fff', '8000', 'fffe'):
        for s in range(slots):
            struct.pack_into('<H', data, 12 + 2 * s, int(kind[5:], 16))
    elif kind == 'nochainend':
        for offset, _ in entries(data):
            data[offset + 10] &= 0x7F
    elif kind == 'e4index250':
        data[e4_offset(data) + 9] = 250
    elif kind in ('e4nan', 'e4inf', 'e4big', 'e4neginf'):
        value = {'e4nan': float('nan'), 'e4inf': float('inf'), 'e4big': 1e30, 'e4neginf': float('-inf')}[kind]
        struct.pack_into('<f', data, e4_offset(data) + 12, value)
    else:
        raise SystemExit('corrupt.py: unknown kind ' + kind)
    return bytes(data)


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip().splitlines()[3], file=sys.stderr)
        return 2
    with open(argv[1], 'rb') as f:
        data = f.read()
    with open(argv[3], 'wb') as f:
        f.write(corrupt(data, argv[2]))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
