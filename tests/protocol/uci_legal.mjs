// Whether a UCI move is legal where a line of UCI moves leads.
//   node uci_legal.mjs FEN|startpos MOVE... -- CANDIDATE
// Exits 0 when the candidate is legal there, 1 when it is not, 2 on bad input.
import { Chess } from 'chess.js';

const args = process.argv.slice(2);
const cut = args.indexOf('--');
if (args.length < 3 || cut < 1 || cut !== args.length - 2) {
  console.error('usage: uci_legal.mjs FEN|startpos MOVE... -- CANDIDATE');
  process.exit(2);
}
const game = args[0] === 'startpos' ? new Chess() : new Chess(args[0]);
const play = (text) => {
  const move = { from: text.slice(0, 2), to: text.slice(2, 4) };
  if (text.length > 4) move.promotion = text[4];
  try {
    return game.move(move) !== null;
  } catch {
    return false;
  }
};
for (const text of args.slice(1, cut)) {
  if (!play(text)) {
    console.error(`the line itself holds an illegal move: ${text}`);
    process.exit(2);
  }
}
process.exit(play(args[cut + 1]) ? 0 : 1);
