#!/usr/bin/env python3
"""How each engine of a cutechess-cli match used its clock, from the match's
PGN file: per game the time its moves took (the time of each "{score/depth
time}" comment), its share of the budget (the base of every control it
reached plus an increment for each of its moves) and the clock left when the
game ended.  Moves from the opening file ("{book}") are no engine's.

Usage: time_use.py [-g] PGN...
  -g  also one line per game and engine
Prints one line per engine: the number of games, the median and the range of
the time used and of the share, the median and the lowest clock left, and
the games it lost on time.
"""
import re
import statistics
import sys

TAG = re.compile(r'^\[(\w+) "(.*)"\]\s*$')
COMMENT = re.compile(r'\{([^}]*)\}')
MOVE_TIME = re.compile(r'(?:(\d+)m\s*)?(\d+(?:\.\d+)?)s\b')


def control(text):
    """(moves per control or 0, base seconds, increment seconds) of a
    TimeControl tag such as "10+0.1", "40/20", "40/20+0.5" or "60"; None for
    a tag without a clock ("-", "inf", "?", a fixed time per move)."""
    m = re.fullmatch(r'(?:(\d+)/)?(\d+(?:\.\d+)?)(?:\+(\d+(?:\.\d+)?))?', text.strip())
    if not m:
        return None
    return int(m.group(1) or 0), float(m.group(2)), float(m.group(3) or 0)


def games(path):
    """Each game of the file as (tags, list of comments in move order)."""
    tags, body = {}, []
    with open(path, encoding='utf-8', errors='replace') as f:
        for line in f:
            m = TAG.match(line)
            if m:
                if body:
                    yield tags, COMMENT.findall(' '.join(body))
                    tags, body = {}, []
                tags[m.group(1)] = m.group(2)
            elif line.strip():
                body.append(line.strip())
    if tags:
        yield tags, COMMENT.findall(' '.join(body))


def move_seconds(comment):
    """The time of an engine's move comment, None for a book move."""
    if comment.strip() == 'book':
        return None
    m = MOVE_TIME.search(comment.split(',')[0])
    if not m:
        return None
    return int(m.group(1) or 0) * 60 + float(m.group(2))


def engine_use(tags, comments, colour):
    """(used, budget, clock left, lost on time) of one side of one game, or
    None when the game's clock is unknown."""
    tc = control(tags.get('TimeControl', ''))
    if tc is None:
        return None
    per_control, base, increment = tc
    # Comments alternate from White's first move; a game set up with Black
    # to move starts with Black's.
    first = 1 if tags.get('FEN', '').split(' ')[1:2] == ['b'] else 0
    own = 0 if (colour == 'White') == (first == 0) else 1
    times = [move_seconds(c) for c in comments[own::2]]
    times = [t for t in times if t is not None]
    moves = len(times)
    controls = max(1, -(-moves // per_control)) if per_control else 1
    budget = base * controls + increment * moves
    used = sum(times)
    # The last comment of the game carries the result text.
    loser = colour + ' loses on time'
    lost = bool(comments) and loser in comments[-1]
    return used, budget, budget - used, lost


def report(paths, per_game=False):
    table = {}
    for path in paths:
        for number, (tags, comments) in enumerate(games(path), 1):
            for colour in ('White', 'Black'):
                use = engine_use(tags, comments, colour)
                if use is None:
                    continue
                name = tags.get(colour, '?')
                table.setdefault(name, []).append(use)
                if per_game:
                    used, budget, left, lost = use
                    print(f'game {number:3d} {name:12s} used {used:7.2f} s of {budget:7.2f} s '
                          f'({100 * used / budget if budget else 0:5.1f} %), left {left:6.2f} s'
                          + (' LOST ON TIME' if lost else ''))
    print(f'{"engine":12s} {"games":>5s} {"used s: median":>15s} {"(range)":>15s} {"share: median":>14s} '
          f'{"(range)":>13s} {"left s: median":>15s} {"lowest":>7s} {"time losses":>11s}')
    for name in sorted(table):
        rows = table[name]
        used = [r[0] for r in rows]
        share = [100 * r[0] / r[1] for r in rows if r[1] > 0]
        left = [r[2] for r in rows]
        losses = sum(1 for r in rows if r[3])
        print(f'{name:12s} {len(rows):5d} {statistics.median(used):15.2f} '
              f'{f"({min(used):.1f}-{max(used):.1f})":>15s} '
              f'{statistics.median(share) if share else 0:13.1f}% '
              f'{f"({min(share):.0f}-{max(share):.0f})" if share else "":>13s} '
              f'{statistics.median(left):15.2f} {min(left):7.2f} {losses:11d}')
    return table


def main(argv):
    per_game = '-g' in argv
    paths = [a for a in argv if a != '-g']
    if not paths:
        print(__doc__.strip())
        return 2
    report(paths, per_game)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
