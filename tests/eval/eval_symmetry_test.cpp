// The evaluation is colour-blind: a position and its colour flip score
// alike for the side to move, term by term.
#include <gtest/gtest.h>

#include <set>

#include "eval/bitbases.h"
#include "eval/endgame_pieces.h"
#include "eval/eval_caches.h"
#include "eval/evaluate.h"
#include "eval/king_cover.h"
#include "eval/king_pawn.h"
#include "eval/piece_score.h"
#include "tests/eval/eval_positions.h"

namespace {

int pawns_on_file(const Board& b, Color c, int file) { return (b.pawns[c] & file_masks[file]).bitCount(); }

// Kept as specified: the wing majority takes the b-pawn (g-pawn) with the
// lowest square number, White's front pawn but Black's rear one.  A side
// with two such pawns and no c-pawn (f-pawn) on the board scores its
// structure unlike its mirror.
bool wing_majority_asymmetry(const Board& b) {
  const Bitboard all = b.pawns[White] | b.pawns[Black];
  for (Color c : {White, Black}) {
    if (pawns_on_file(b, c, 1) >= 2 && !all.intersects(file_masks[2])) return true;
    if (pawns_on_file(b, c, 6) >= 2 && !all.intersects(file_masks[5])) return true;
  }
  return false;
}

// Kept as specified: the pawn race tests White's runner first when both
// pawns are unstoppable, then Black's; with both unstoppable the race can
// score unlike its mirror.
bool race_asymmetry(const Board& b, const PawnHashEntry& pawns) {
  auto pawn_ending = [](const Material& m) { return (m.info & 0xffeffff0) == 0; };
  if (!pawn_ending(b.material[White]) || !pawn_ending(b.material[Black])) return false;
  const int w = pawns.white().passedCount, k = pawns.black().passedCount;
  if (!((w == 1 && k >= 1) || (k == 1 && w >= 1))) return false;
  const Square q = pawns.white().bestPasserSquare, r = pawns.black().bestPasserSquare;
  const Square wk = b.kingSquares[White], bk = b.kingSquares[Black];
  const bool uW = kpk_probe(wk, q, bk, White, b.side) && unstoppable_pawn_masks[b.side == White][bk].isSet(q);
  const bool uB = kpk_probe(bk, r, wk, Black, b.side) &&
                  unstoppable_pawn_masks[b.side == Black][flip_table[wk]].isSet(flip_table[r]);
  return uW && uB;
}

std::set<int> flipped_squares(const int* squares, int n) {
  std::set<int> out;
  for (int i = 0; i < n; ++i) out.insert(squares[i] ^ 56);
  return out;
}

std::set<int> flipped(const std::set<int>& squares) {
  std::set<int> out;
  for (int s : squares) out.insert(s ^ 56);
  return out;
}

std::set<int> won_squares(const PawnData& d, uint8_t mask) {
  std::set<int> out;
  for (int j = 0; j < d.passedCount; ++j)
    if (mask >> j & 1) out.insert(d.passedSquares[j]);
  return out;
}

// d was computed on the board, m for the other colour on the flipped board.
void expect_mirrored(const PawnData& d, const PawnData& m, bool compareScore, const std::string& where) {
  SCOPED_TRACE(where);
  EXPECT_EQ(d.passedCount, m.passedCount);
  EXPECT_EQ(flipped_squares(d.passedSquares, d.passedCount),
            std::set<int>(m.passedSquares, m.passedSquares + m.passedCount));
  if (compareScore) {
    EXPECT_EQ(d.score, m.score);
  }
  EXPECT_EQ(d.midgameScore, m.midgameScore);
  EXPECT_EQ(d.passerMinFile, m.passerMinFile);
  EXPECT_EQ(d.passerMaxFile, m.passerMaxFile);
  EXPECT_EQ(d.protectedPasser, m.protectedPasser);
  EXPECT_EQ(d.lightPawns, m.darkPawns);  // the flip changes every square's colour
  EXPECT_EQ(d.darkPawns, m.lightPawns);
  EXPECT_EQ(d.weakFiles, m.weakFiles);
  EXPECT_EQ(d.pawnlessFiles, m.pawnlessFiles);
  EXPECT_EQ(d.homePawns, m.homePawns);
  EXPECT_EQ(d.outsidePasser, m.outsidePasser);
  EXPECT_EQ(flip_bits(d.enemyPawnAttacks), m.enemyPawnAttacks);
  EXPECT_EQ(d.bestPasserRank, m.bestPasserRank);
  if (d.passedCount > 0) {
    EXPECT_EQ(d.bestPasserSquare ^ 56, m.bestPasserSquare);
  }
  EXPECT_EQ(d.weakCount, m.weakCount);
  EXPECT_EQ(d.closed, m.closed);
  EXPECT_EQ(flip_bits(d.solidPawns), m.solidPawns);
}

KingCoverEntry cover(const Board& b, Color c, const PawnHashEntry& pawns) {
  KingCoverEntry e{};
  calc_king_cover(b, b.kingSquares[c], c, pawns, e);
  return e;
}

KingPawnEntry king_pawn(const Board& b, const PawnHashEntry& pawns) {
  KingPawnEntry e{};
  compute_king_pawn_entry(b, pawns.white(), pawns.black(), e);
  return e;
}

// The terms of one colour on a board; the same colour-generic call is made
// for White on the board and Black on its flip, and the other way round.
template <Color C>
struct SideTerms {
  static int pieces(const Board& b, const PawnHashEntry& p, const KingCoverEntry& enemy, int phase) {
    return piece_score<C>(b, p, enemy, phase);
  }
  static int endgame(const Board& b, const PawnHashEntry& p) { return endgame_piece_score<C>(b, p); }
  static int passers(const Board& b, const PawnHashEntry& p, const KingPawnEntry& kp) {
    return passed_pawn_king_score<C>(b, p.of(C), kp);
  }
};

template <Color C>
void expect_side_terms(const Board& b, const Board& f, const PawnHashEntry& pb, const PawnHashEntry& pf,
                       bool compareScore) {
  constexpr Color O = 1 - C;
  expect_mirrored(pb.of(C), pf.of(O), compareScore, "pawn data");
  const KingCoverEntry own = cover(b, C, pb), ownFlipped = cover(f, O, pf);
  EXPECT_EQ(own.cover, ownFlipped.cover);
  EXPECT_EQ(own.storm, ownFlipped.storm);
  EXPECT_EQ(own.rankPenalty, ownFlipped.rankPenalty);
  const KingCoverEntry enemy = cover(b, O, pb), enemyFlipped = cover(f, C, pf);
  for (int phase : {0, 1})
    EXPECT_EQ(SideTerms<C>::pieces(b, pb, enemy, phase), SideTerms<O>::pieces(f, pf, enemyFlipped, phase))
        << "piece_score, phase " << phase;
  EXPECT_EQ(SideTerms<C>::endgame(b, pb), SideTerms<O>::endgame(f, pf)) << "endgame_piece_score";
  const KingPawnEntry kb = king_pawn(b, pb), kf = king_pawn(f, pf);
  EXPECT_EQ(SideTerms<C>::passers(b, pb, kb), SideTerms<O>::passers(f, pf, kf)) << "passed_pawn_king_score";
}

TEST(eval_symmetry, FixtureAndItsColourFlip) {
  EvalCaches search;
  bool phases[3] = {}, movers[2] = {};
  for (const std::string& line : fixture_lines()) {
    SCOPED_TRACE(line);
    const Board b = position(line);
    const Board f = flipped(b);
    phases[game_phase(b)] = movers[b.side] = true;
    const PawnHashEntry pb = pawn_entry(b), pf = pawn_entry(f);
    const bool wing = wing_majority_asymmetry(b);

    expect_side_terms<White>(b, f, pb, pf, !wing);
    expect_side_terms<Black>(b, f, pb, pf, !wing);

    const KingPawnEntry kb = king_pawn(b, pb), kf = king_pawn(f, pf);
    EXPECT_EQ(kb.whitePlacement, kf.blackPlacement);
    EXPECT_EQ(kb.blackPlacement, kf.whitePlacement);
    EXPECT_EQ(kb.whiteDistanceSum, kf.blackDistanceSum);
    EXPECT_EQ(kb.blackDistanceSum, kf.whiteDistanceSum);
    EXPECT_EQ(kb.kingSupport, -kf.kingSupport);
    EXPECT_EQ(won_squares(pb.white(), kb.whiteWonPassers), flipped(won_squares(pf.black(), kf.blackWonPassers)));
    EXPECT_EQ(won_squares(pb.black(), kb.blackWonPassers), flipped(won_squares(pf.white(), kf.whiteWonPassers)));

    if (wing || race_asymmetry(b, pb)) continue;
    EXPECT_EQ(material_score(b, b.side) + positional_score(b, search, -10000, 10000, nullptr),
              material_score(f, f.side) + positional_score(f, search, -10000, 10000, nullptr));
    EXPECT_EQ(display_eval(b, search), display_eval(f, search));
  }
  EXPECT_TRUE(phases[0] && phases[1] && phases[2]) << "the fixture must cover all three phases";
  EXPECT_TRUE(movers[White] && movers[Black]) << "the fixture must have either side to move";
}

}  // namespace
