#!/usr/bin/env python3
"""How each engine of a cutechess-cli match used its clock, from the match's
PGN file: per game the time its moves took (the time of each "{score/depth
time}" comment), its share of the budget (the base of every control it
reached plus an increment for each of its moves) and the clock left when the
game ended.  Moves from the opening file ("{book}") take no time and earn no
increment, but count toward a control of several moves.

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
TOKEN = re.compile(r'\{[^}]*\}|[^\s{]+')
MOVE_NUMBER = re.compile(r'^\d+\.*')
RESULTS = ('1-0', '0-1', '1/2-1/2', '*')
# "score/depth time": cutechess-cli writes "0.25s", xboard "0.2".
MOVE_TIME = re.compile(r'^\s*\S+/\d+\s+(?:(\d+)m\s*)?(\d+(?:\.\d+)?)s?(?:\s|$)')


def control(text):
    """(moves per control or 0, base seconds, increment seconds) of a
    TimeControl tag such as "10+0.1", "40/20", "40/20+0.5" or "60"; None for
    a tag without a clock ("-", "inf", "?", a fixed time per move)."""
    m = re.fullmatch(r'(?:(\d+)/)?(\d+(?:\.\d+)?)(?:\+(\d+(?:\.\d+)?))?', text.strip())
    if not m:
        return None
    return int(m.group(1) or 0), float(m.group(2)), float(m.group(3) or 0)


def moves_of(movetext):
    """The moves of a game's movetext in order, each with the comment that
    follows it (None when there is none: a move played without one)."""
    moves = []
    for token in TOKEN.findall(movetext):
        if token.startswith('{'):
            if moves and moves[-1][1] is None:
                moves[-1][1] = token[1:-1]
            continue
        if token in RESULTS:
            continue
        token = MOVE_NUMBER.sub('', token)
        if token and not token.startswith('$'):
            moves.append([token, None])
    return moves


def games(path):
    """Each game of the file as (tags, its moves with their comments)."""
    tags, body = {}, []
    with open(path, encoding='utf-8', errors='replace') as f:
        for line in f:
            m = TAG.match(line)
            if m:
                if body:
                    yield tags, moves_of(' '.join(body))
                    tags, body = {}, []
                tags[m.group(1)] = m.group(2)
            elif line.strip():
                body.append(line.strip())
    if tags:
        yield tags, moves_of(' '.join(body))


def move_seconds(comment):
    """The time of an engine's move from its comment, None for a book move;
    a move without a time in its comment counts as taking none."""
    if comment is not None and comment.strip() == 'book':
        return None
    m = MOVE_TIME.match(comment.split(',')[0]) if comment else None
    if not m:
        return 0.0
    return int(m.group(1) or 0) * 60 + float(m.group(2))


def engine_use(tags, moves, colour):
    """(used, budget, clock left, lost on time) of one side of one game, or
    None when the game's clock is unknown."""
    tc = control(tags.get('TimeControl', ''))
    if tc is None:
        return None
    per_control, base, increment = tc
    # Moves alternate from White's first; a game set up with Black to move
    # starts with Black's.
    first = 1 if tags.get('FEN', '').split(' ')[1:2] == ['b'] else 0
    own = 0 if (colour == 'White') == (first == 0) else 1
    times = [move_seconds(comment) for _, comment in moves[own::2]]
    # A control of several moves counts the moves from the opening file too.
    played = len(times)
    times = [t for t in times if t is not None]
    count = len(times)
    controls = max(1, -(-played // per_control)) if per_control else 1
    budget = base * controls + increment * count
    used = sum(times)
    # The last comment of the game carries the result text.
    last = moves[-1][1] if moves else None
    lost = last is not None and colour + ' loses on time' in last
    return used, budget, budget - used, lost


def report(paths, per_game=False):
    table = {}
    for path in paths:
        for number, (tags, moves) in enumerate(games(path), 1):
            for colour in ('White', 'Black'):
                use = engine_use(tags, moves, colour)
                if use is None:
                    continue
                name = tags.get(colour, '?')
                table.setdefault(name, []).append(use)
                if per_game:
                    used, budget, left, lost = use
                    print(f'game {number:3d} {name:12s} used {used:7.2f} s of {budget:7.2f} s '
                          f'({100 * used / budget if budget else 0:5.1f} %), left {left:6.2f} s'
                          + (' LOST ON TIME' if lost else ''))
    width = max([12] + [len(name) for name in table])
    print(f'{"engine":{width}s} {"games":>5s} {"used s: median":>15s} {"(range)":>15s} {"share: median":>14s} '
          f'{"(range)":>13s} {"left s: median":>15s} {"lowest":>7s} {"time losses":>11s}')
    for name in sorted(table):
        rows = table[name]
        used = [r[0] for r in rows]
        share = [100 * r[0] / r[1] for r in rows if r[1] > 0]
        left = [r[2] for r in rows]
        losses = sum(1 for r in rows if r[3])
        print(f'{name:{width}s} {len(rows):5d} {statistics.median(used):15.2f} '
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
