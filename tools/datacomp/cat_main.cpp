// datacomp_cat FILE: decodes every block of a compressed tablebase file
// through the engine's decoder and writes the bytes to standard output.
#include <cstdio>

#include "platform/file.h"
#include "tablebase/datacomp_decoder.h"
#include "tablebase/datacomp_error.h"
#include "tablebase/datacomp_file.h"

namespace {

// Codes outside the three known kinds get a general word; fail() prints the number beside it, so
// nothing is lost.
const char* kind_text(int code) {
  switch (datacomp_error_kind(code)) {
    case DatacompReadError: return "read error";
    case DatacompOutOfMemory: return "out of memory";
    case DatacompBadData: return "file broken";
    default: return "error";
  }
}

// Returns the exit status 1, so that main can report and leave in one statement.
int fail(const char* path, const char* what, int code) {
  std::fprintf(stderr, "datacomp_cat: %s: %s: %s (error code %d)\n", path, what, kind_text(code), code);
  return 1;
}

}  // namespace

// Exit status 2 means wrong usage and 1 any later failure. Blocks are written as they are decoded,
// so output may already exist when a later block fails.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: datacomp_cat FILE\n");
    return 2;
  }
  File file;
  if (!file.open(argv[1], File::Mode::ReadOnly)) {
    print_system_error("datacomp_cat: ", argv[1]);
    return 1;
  }
  std::unique_ptr<DatacompFileInfo> info;
  if (int error = datacomp_open(info, file)) return fail(argv[1], "header", error);
  std::unique_ptr<DatacompDecoder> decoder;
  if (int error = datacomp_alloc_decoder(&decoder, info->blockSize)) return fail(argv[1], "decoder", error);
  // The buffer is owned here and lent to the decoder as a raw pointer, so it must live until the
  // last block is written.
  std::unique_ptr<uint8_t[]> output(new uint8_t[size_t(info->blockSize)]);
  if (int error = datacomp_init_decoder(decoder.get(), info->blockSize, output.get()))
    return fail(argv[1], "decoder", error);
  for (int block = 0; block < info->blockCount; ++block) {
    int error = datacomp_read_block(decoder.get(), info.get(), file, block);
    // Decoding is skipped after a failed read, and the check below then reports the read's own
    // code.
    if (!error) error = datacomp_decode_block(decoder.get(), info.get(), decoder->blockSize);
    if (error) return fail(argv[1], ("block " + std::to_string(block)).c_str(), error);
    if (std::fwrite(decoder->result, 1, size_t(decoder->resultSize), stdout) != size_t(decoder->resultSize)) {
      std::fprintf(stderr, "datacomp_cat: cannot write standard output\n");
      return 1;
    }
  }
  // Buffered bytes may reach the device only now, so a full disk can first show up here.
  return std::fflush(stdout) == 0 ? 0 : 1;
}
