// tavrin_bench eval <FEN file> [passes] (the search mode is search_bench.cpp): evaluates a fixed set of positions
// many times over with a full window and no position entry, once with the
// caches kept warm between passes and once cleared before every pass, and
// prints positions per second and a checksum of the scores.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/fen.h"
#include "board/tables.h"
#include "eval/bitbases.h"
#include "eval/evaluate.h"
#include "platform/program_path.h"
#include "search/search.h"
#include "bench/datacomp_bench.h"
#include "bench/search_bench.h"
#include "bench/tbindex_bench.h"
#include "bench/tbprobe_bench.h"

namespace {

// Returns the exit status 2, so that callers can print the text and leave in one statement.
int usage() {
  std::fprintf(stderr,
               "usage: tavrin_bench eval <FEN file> [passes]\n"
               "       tavrin_bench search [--depth D] [--threads N] <FEN file>\n"
               "       tavrin_bench scaling [--depth D] [--positions] [--max-threads N] <FEN file>\n"
               "       tavrin_bench datacomp [megabytes]\n"
               "       tavrin_bench tbindex [passes]\n"
               "       tavrin_bench tbprobe <fixture directory> [cache KB]\n");
  return 2;
}

// A search depth from 1 to 64, or 0 when the text is no such number.
int depth_argument(const char* text) {
  // Also parses thread counts and tbindex passes. Zero can mean failure because the range starts
  // at 1: "8x" stops at the x and gives 0, as do an empty text and "65".
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  return end == text || *end != '\0' || n < 1 || n > 64 ? 0 : int(n);
}

// Sums over all passes of one run. The checksum uses the scores, and as the warm and cold runs
// make the same calls on the same boards, their checksums can be compared.
struct Run {
  double seconds = 0;
  long long evaluations = 0;
  long long checksum = 0;
};

// One run of `passes` passes over the boards; `cold` clears the caches
// before each pass (the clearing itself is not timed).
Run run(const std::vector<Board>& boards, Search& search, int passes, bool cold) {
  Run r;
  for (int pass = 0; pass < passes; ++pass) {
    // Must come before the clock is read, or the clearing would be charged to the evaluation.
    if (cold) search.clearPositionHash();
    const auto started = std::chrono::steady_clock::now();
    for (const Board& b : boards)
      r.checksum += material_score(b, b.side) + positional_score(b, search, -10000, 10000, nullptr);
    r.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    r.evaluations += static_cast<long long>(boards.size());
  }
  return r;
}

void report(const char* what, const Run& r) {
  std::printf("%-5s %lld evaluations in %.3f s: %.0f positions/s (checksum %lld)\n", what, r.evaluations, r.seconds,
              r.evaluations / r.seconds, r.checksum);
}

int eval_bench(const char* file, int passes) {
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "tavrin_bench: cannot read '%s'\n", file);
    return 1;
  }
  std::vector<Board> boards;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    Board b;
    // One bad line ends the whole benchmark: dropping it would change the set, and with it the
    // checksum and the speed.
    if (!parse_fen(b, line.c_str())) {
      std::fprintf(stderr, "tavrin_bench: refused FEN '%s'\n", line.c_str());
      return 1;
    }
    boards.push_back(b);
  }
  if (boards.empty()) {
    std::fprintf(stderr, "tavrin_bench: no positions in '%s'\n", file);
    return 1;
  }
  // Indexed directly by game_phase, so the array needs one entry for each phase it can return.
  int phases[3] = {};
  for (const Board& b : boards) ++phases[game_phase(b)];
  std::printf("%zu positions (phase 0: %d, phase 1: %d, phase 2: %d), %d passes\n", boards.size(), phases[0],
              phases[1], phases[2], passes);

  // One Search serves all three runs below, which is how the caches filled by one run reach the
  // next.
  Search search;
  // The result is dropped; without this pass the first warm pass would pay for filling the caches.
  run(boards, search, 1, false);  // fill the caches once
  report("warm", run(boards, search, passes, false));
  report("cold", run(boards, search, passes, true));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The modes that do not take a FEN file are handled first and return before the table and
  // bitbase setup further down.
  if (argc >= 3 && std::strcmp(argv[1], "tbprobe") == 0)
    return argc > 4 ? usage() : tbprobe_bench(argv[2], argc == 4 ? std::atoi(argv[3]) : 1024);
  if (argc >= 2 && std::strcmp(argv[1], "tbindex") == 0) {
    // The pass count goes through depth_argument, so it is limited to 1 to 64 and bad text arrives
    // as 0.
    const int passes = argc > 2 ? depth_argument(argv[2]) : 64;
    return argc > 3 || passes == 0 ? usage() : tbindex_bench(passes);
  }
  // Tested before the argc < 3 check because its only argument is optional.
  if (argc >= 2 && std::strcmp(argv[1], "datacomp") == 0) return datacomp_bench(argc, argv);
  if (argc < 3) return usage();
  const bool searching = std::strcmp(argv[1], "search") == 0;
  const bool scaling = std::strcmp(argv[1], "scaling") == 0;
  if (!searching && !scaling && std::strcmp(argv[1], "eval") != 0) return usage();
  int passes = 1000, depth = 8, threads = 1, maxThreads = 16;
  bool positions = false;
  const char* file = argv[2];
  if (searching || scaling) {
    int i = 2;
    // The last argument is kept for the file name, so it is never read as an option. With "scaling
    // --depth 6 set.fen" i goes from 2 to 4, which is argc - 1, and the loop ends.
    while (i < argc - 1 && argv[i][0] == '-') {
      if (scaling && std::strcmp(argv[i], "--positions") == 0) {
        positions = true;
        ++i;
        continue;
      }
      // The value of an option may not be the last argument either: "search --depth set.fen" is
      // refused instead of parsing the file name as a depth.
      if (i + 1 >= argc - 1) return usage();
      if (std::strcmp(argv[i], "--depth") == 0)
        depth = depth_argument(argv[i + 1]);
      else if (searching && std::strcmp(argv[i], "--threads") == 0)
        threads = depth_argument(argv[i + 1]);
      else if (scaling && std::strcmp(argv[i], "--max-threads") == 0)
        maxThreads = depth_argument(argv[i + 1]);
      else
        return usage();
      i += 2;
    }
    // Catches stray arguments before the file name and the zeros depth_argument returns for bad
    // values. It lets numbers up to 64 through, so the limit of 16 threads is applied here.
    if (i != argc - 1 || depth == 0 || threads < 1 || threads > 16 || maxThreads < 1) return usage();
    file = argv[i];
  } else if (argc > 3) {
    char* end = nullptr;
    passes = int(std::strtol(argv[3], &end, 10));
    if (end == argv[3] || *end != '\0' || passes < 1) return usage();
  }
  // The bitbase files lie beside the program, so its path is set before they are loaded.
  program_path = find_program_path(argv[0]);
  init_square_masks();
  init_attack_tables();
  init_bitboard_tables();
  if (load_bitbases() != 1) {
    std::fprintf(stderr, "tavrin_bench: cannot load kpk-w.bit and kpk-b.bit beside the program\n");
    return 1;
  }
  if (searching) return search_bench(file, depth, threads);
  return scaling ? scaling_bench(file, depth, positions, maxThreads) : eval_bench(file, passes);
}
