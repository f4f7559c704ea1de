// tavrin_bench datacomp [megabytes]: packs a generated tablebase-like input
// and reports the compression ratio and the decoding speed.
#pragma once

int datacomp_bench(int argc, char** argv);
