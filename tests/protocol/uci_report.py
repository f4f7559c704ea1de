"""What a UCI search's info lines say about its result: whether the search
ends on the result of a pass it completed rather than on a window's bound."""
import re

INFO = re.compile(r'^info depth (\d+) score (cp|mate) (-?\d+) .*?(?: pv (.*?))?\s*$')
MARGIN = 32  # the aspiration window's half width, in the engine's units


def parse(line):
    """(depth, kind, value, pv) of an info line without a multipv number."""
    m = INFO.match(line)
    return (int(m.group(1)), m.group(2), int(m.group(3)), (m.group(4) or '').strip()) if m else None


def units(cp):
    """The engine's score (a pawn is 64) that prints as cp: one step is more
    than a centipawn, so there is exactly one."""
    return next(u for u in range(int(cp * 64 / 100) - 2, int(cp * 64 / 100) + 3) if int(u * 100 / 64) == cp)


def final_report_problem(lines, closing=2):
    """None when the closing info line of a search is the result of a pass
    whose score lay inside its window, else what is wrong.  The lines are the
    engine's output from "go" to "bestmove"; the closing lines are the
    driver's report and the line before "bestmove" (only the latter after a
    ponder search).  The result is the line of a pass the
    search reported, or that of the pass the stop cut short after a move had
    beaten alpha (the stop leaves no report of its own)."""
    infos = [(i, parse(line)) for i, line in enumerate(lines) if parse(line)]
    if len(infos) < closing + 1:
        return 'too few info lines'
    final = infos[-1][1]
    if any(p != final for _, p in infos[-closing:]):
        return 'the closing reports differ'
    depth, kind, value, pv = final
    if kind == 'mate' and value == 0:
        return 'the closing score is no score'
    passes = infos[:-closing]
    found = [k for k, (_, p) in enumerate(passes) if p == final]
    if found:
        k = found[-1]
        if any(p[0] == depth for _, p in passes[k + 1:]):
            return f'depth {depth} was searched again after the line reported'
        previous = [text for text in lines[:passes[k][0]] if not re.match(r'^info (currmove|nodes|nps) ', text)]
        failed_high = previous and previous[-1].endswith(' lowerbound')
        before = [p for _, p in passes[:k] if p[0] == depth - 1]
    else:
        deepest = max(p[0] for _, p in passes) if passes else 0
        if depth not in (deepest, deepest + 1):
            return f'the closing depth {depth} is no depth the search reached'
        failed_high = False
        before = [p for _, p in passes if p[0] == depth - 1]
    if kind == 'cp' and before and before[-1][1] == 'cp':
        last = units(before[-1][2])
        if units(value) in (last - MARGIN, last + MARGIN):
            return f'the closing score is an edge of the window around {last}'
    # A move that failed high as the stop came is played, and shown as its
    # pass left it; the line of a move already best is not.
    if failed_high and before and before[-1][3].split()[:1] == pv.split()[:1]:
        return 'the closing line is a fail high of the move already best'
    return None
