// Seeded random games for the engine's PGN writer, and the check of the file
// it writes.
//   node pgn_games.mjs make SEED COUNT DIR  writes DIR/in (engine input) and DIR/expected.json
//   node pgn_games.mjs check PGN EXPECTED   compares the saved games with the expected ones
//   node pgn_games.mjs compare PGN OTHER    the same moves as another record of the games
//   node pgn_games.mjs match NAME PGN GAMES  a match runner's games: the scores of NAME, the faults
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { Chess } from 'chess.js';

// mulberry32: small, seedable, the same on every machine.
function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const pick = (rnd, list) => list[Math.floor(rnd() * list.length)];

// Each result command text with the marker and movetext end it must give.
const results = [
  { command: 'result 1-0', tag: '1-0' },
  { command: 'result 0-1 {Black wins on time}', tag: '0-1' },
  { command: 'result 1/2-1/2 {Draw agreed}', tag: '1/2-1/2' },
  { command: 'result *', tag: '*' },
  { command: 'result foo', tag: '*' },
  { command: 'result 1-0 {x} y', tag: '1-0' },
  { command: null, tag: '*' },
];
const names = ['Fairy-Max 5.0b', 'Opp "The Quote" \\ Back', 'Phalanx XXV'];
const levels = [
  { command: 'level 40 5 0', control: '300+0' },
  { command: 'level 0 2 12', control: '120+12' },
  { command: 'level 40 0:30 0', control: '30+0' },
  { command: 'level 0 1:05 3', control: '65+3' },
  { command: 'level 0 0:10 0.1', control: '10+0.1' },
  { command: 'level 0 1 2.25', control: '60+2.25' },
];

// The text the engine is sent for a move: SAN, coordinates, or either after
// "usermove" or a move number.
function move_text(rnd, move, number) {
  const coordinates = move.from + move.to + (move.promotion || '');
  switch (Math.floor(rnd() * 4)) {
    case 0: return move.san;
    case 1: return coordinates;
    case 2: return 'usermove ' + pick(rnd, [move.san, coordinates]);
    default: return `${number}. ${move.san}`;
  }
}

function make(seed, count, dir) {
  const rnd = random(seed);
  const lines = [];
  const games = [];
  let name = '';
  let site = '';
  let control = '300+0';
  for (let g = 0; g < count; ++g) {
    lines.push('new', 'force');
    const engineWhite = rnd() < 0.3;
    if (engineWhite) lines.push('white');
    // The first game names the opponent with a quote and a backslash.
    if (g === 0 || rnd() < 0.5) {
      name = g === 0 ? names[1] : pick(rnd, names);
      lines.push('name ' + name);
    }
    if (rnd() < 0.3) {
      site = rnd() < 0.5 ? 'chess.example.org' : '';
      lines.push('ics ' + (site || '-'));
    }
    if (rnd() < 0.5) {
      const level = pick(rnd, levels);
      control = level.control;
      lines.push(level.command);
    }
    const chess = new Chess();
    let fen = '';
    if (rnd() < 0.3) {
      for (let i = Math.floor(rnd() * 20); i > 0 && !chess.isGameOver(); --i) chess.move(pick(rnd, chess.moves()));
      if (!chess.isGameOver()) {
        fen = chess.fen();
        lines.push('setboard ' + fen);
      } else {
        chess.reset();
      }
    }
    if (!fen) chess.reset();
    const moves = [];
    const plies = 1 + Math.floor(rnd() * 90);
    // A game stops before a move that would end it, so that any result
    // text goes with it.
    for (let i = 0; i < plies; ++i) {
      const move = chess.move(pick(rnd, chess.moves({ verbose: true })));
      if (chess.isGameOver()) {
        chess.undo();
        break;
      }
      lines.push(move_text(rnd, move, chess.moveNumber() - (move.color === 'b' ? 1 : 0)));
      moves.push(move.from + move.to + (move.promotion || ''));
    }
    // Every result text comes at least once.
    const result = g < results.length ? results[g] : pick(rnd, results);
    if (result.command) lines.push(result.command);
    const opponent = name || '?';
    const tags = {
      Event: '?', Site: site || '?', Round: '?',
      White: engineWhite ? 'Tavrin 10.3 QX' : opponent,
      Black: engineWhite ? opponent : 'Tavrin 10.3 QX',
      Result: result.tag,
      TimeControl: control,
    };
    if (fen) tags.FEN = fen;
    games.push({ moves, fen: chess.fen(), tags });
  }
  lines.push('quit');
  writeFileSync(`${dir}/in`, lines.join('\n') + '\n');
  writeFileSync(`${dir}/expected.json`, JSON.stringify(games, null, 1));
}

// The tag pairs of a game as the PGN standard reads them: a backslash
// escapes the next character.  (chess.js reads a tag value only up to its
// first quote, so it gets the movetext and the position alone.)
function split_game(pgn) {
  const tags = {};
  const lines = pgn.split('\n');
  let i = 0;
  for (; i < lines.length; ++i) {
    const m = /^\[(\w+) "((?:[^"\\]|\\.)*)"\]$/.exec(lines[i]);
    if (!m) break;
    tags[m[1]] = m[2].replace(/\\(.)/g, '$1');
  }
  return { tags, movetext: lines.slice(i).join('\n') };
}

function check(pgnFile, expectedFile) {
  const text = readFileSync(pgnFile, 'utf8');
  const expected = JSON.parse(readFileSync(expectedFile, 'utf8'));
  const saved = text.split(/(?=^\[Event )/m).filter((s) => s.trim());
  const failures = [];
  if (saved.length !== expected.length) failures.push(`${saved.length} games saved, ${expected.length} played`);
  saved.forEach((pgn, i) => {
    const want = expected[i];
    if (!want) return;
    const { tags, movetext } = split_game(pgn);
    if (!movetext.startsWith('\n')) failures.push(`game ${i + 1}: a malformed tag line`);
    const chess = new Chess();
    try {
      chess.loadPgn((tags.FEN ? `[FEN "${tags.FEN}"]\n` : '') + movetext);
    } catch (e) {
      failures.push(`game ${i + 1}: ${e.message}`);
      return;
    }
    const moves = chess.history({ verbose: true }).map((m) => m.from + m.to + (m.promotion || ''));
    if (moves.join(' ') !== want.moves.join(' ')) failures.push(`game ${i + 1}: moves differ`);
    if (chess.fen() !== want.fen) failures.push(`game ${i + 1}: final position ${chess.fen()}, want ${want.fen}`);
    const marker = movetext.trim().split(/\s+/).filter((w) => /^(1-0|0-1|1\/2-1\/2|\*)$/.test(w)).pop();
    if (marker !== tags.Result) failures.push(`game ${i + 1}: movetext ends "${marker}", Result "${tags.Result}"`);
    const date = tags.Date;
    delete tags.Date;
    if (!/^\d{4}\.\d\d\.\d\d$/.test(date)) failures.push(`game ${i + 1}: date "${date}"`);
    const eco = tags.ECO;
    delete tags.ECO;
    if (eco === undefined || !/^([A-E]\d\d)?$/.test(eco)) failures.push(`game ${i + 1}: ECO "${eco}"`);
    if (JSON.stringify(tags, Object.keys(tags).sort()) !== JSON.stringify(want.tags, Object.keys(want.tags).sort()))
      failures.push(`game ${i + 1}: tags ${JSON.stringify(tags)}, want ${JSON.stringify(want.tags)}`);
  });
  for (const f of failures) console.log(f);
  console.log(`${saved.length} games checked, ${failures.length} faults`);
  process.exit(failures.length ? 1 : 0);
}

// The engine's games file against the interface's record of the same games:
// the same moves, game by game; the engine's tags printed for the caller.
function compare(enginePgn, interfacePgn) {
  const games = (file) => (existsSync(file) ? readFileSync(file, 'utf8') : '').split(/(?=^\[Event )/m).filter((s) => s.trim());
  const own = games(enginePgn);
  const theirs = games(interfacePgn);
  let faults = 0;
  if (own.length !== theirs.length) {
    console.log(`${own.length} games saved by the engine, ${theirs.length} by the interface`);
    faults++;
  }
  own.forEach((pgn, i) => {
    const { tags, movetext } = split_game(pgn);
    const a = new Chess();
    const b = new Chess();
    try {
      a.loadPgn((tags.FEN ? `[FEN "${tags.FEN}"]\n` : '') + movetext);
      // xboard's comments (scores, times, the end of the game) are dropped:
      // only its moves are compared.
      if (theirs[i]) b.loadPgn(theirs[i].replace(/\{[^}]*\}/g, ''));
    } catch (e) {
      console.log(`game ${i + 1}: ${e.message}`);
      faults++;
      return;
    }
    const line = (c) => c.history({ verbose: true }).map((m) => m.from + m.to + (m.promotion || '')).join(' ');
    if (line(a) !== line(b)) {
      console.log(`game ${i + 1}: moves differ`);
      faults++;
    }
    console.log(`game ${i + 1}: White "${tags.White}" Black "${tags.Black}" Site "${tags.Site}" ` +
                `TimeControl "${tags.TimeControl}" Result "${tags.Result}"`);
  });
  process.exit(faults ? 1 : 0);
}

// A match runner's record of the engine NAME against its opponents: every
// game must read back in chess.js and end with a result; a game ended by an
// illegal move, a false claim, a disconnection, a stall or a time loss of
// NAME is a fault (a time loss of the opponent is only reported).  Prints the
// score of NAME per opponent and how often NAME castled.
function match(name, pgnFile, expectedGames) {
  const saved = (existsSync(pgnFile) ? readFileSync(pgnFile, 'utf8') : '').split(/(?=^\[Event )/m).filter((s) => s.trim());
  const faults = [];
  const scores = new Map();
  let castled = 0;
  if (saved.length !== expectedGames) faults.push(`${saved.length} games saved, ${expectedGames} scheduled`);
  saved.forEach((pgn, i) => {
    const { tags, movetext } = split_game(pgn);
    const white = tags.White === name;
    const opponent = white ? tags.Black : tags.White;
    const what = `game ${i + 1} (${tags.White} - ${tags.Black})`;
    if (!white && tags.Black !== name) {
      faults.push(`${what}: ${name} did not play`);
      return;
    }
    const chess = new Chess();
    try {
      chess.loadPgn((tags.FEN ? `[FEN "${tags.FEN}"]\n` : '') + movetext);
    } catch (e) {
      faults.push(`${what}: ${e.message}`);
      return;
    }
    const own = white ? 'w' : 'b';
    if (chess.history({ verbose: true }).some((m) => m.color === own && /[kq]/.test(m.flags))) ++castled;
    // The runner's reason for the end is in the last comment, after the
    // last move's score and time when there are any.
    const end = /\{([^}]*)\}\s*(1-0|0-1|1\/2-1\/2|\*)\s*$/.exec(movetext);
    const reason = end ? end[1].replace(/^[^,]*\d+(\.\d+)?s, /, '') : '';
    const result = tags.Result;
    const score = scores.get(opponent) || { win: 0, loss: 0, draw: 0 };
    scores.set(opponent, score);
    if (result === '1/2-1/2') ++score.draw;
    else if (result === (white ? '1-0' : '0-1')) ++score.win;
    else if (result === (white ? '0-1' : '1-0')) ++score.loss;
    else faults.push(`${what}: no result (${result} {${reason}})`);
    const timeLoss = /(White|Black) loses on time/.exec(reason);
    if (timeLoss && (timeLoss[1] === 'White') !== white) console.log(`note ${what}: ${reason}`);
    else if (/loses on time|illegal|invalid|claim|disconnect|stall|crash|error|no result/i.test(reason))
      faults.push(`${what}: ${result} {${reason}}`);
  });
  for (const [opponent, s] of scores) console.log(`${name} - ${opponent}: +${s.win} -${s.loss} =${s.draw}`);
  console.log(`castled ${castled}`);
  for (const f of faults) console.log(`FAIL ${f}`);
  process.exit(faults.length ? 1 : 0);
}

const [mode, ...args] = process.argv.slice(2);
if (mode === 'make') make(Number(args[0]), Number(args[1]), args[2]);
else if (mode === 'check') check(args[0], args[1]);
else if (mode === 'compare') compare(args[0], args[1]);
else if (mode === 'match') match(args[0], args[1], Number(args[2]));
else {
  console.error('usage: pgn_games.mjs make SEED COUNT DIR | check PGN EXPECTED | compare PGN OTHER | match NAME PGN GAMES');
  process.exit(2);
}
