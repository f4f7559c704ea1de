// libFuzzer target: the input is a compressed file.  Its header CRC is
// written again before it is opened, so that mutations reach the checks
// behind it; every block is then read and decoded.  Any error code of an
// unknown kind, or a write past the output area, aborts.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/file.h"
#include "tablebase/datacomp_crc.h"
#include "tablebase/datacomp_decoder.h"
#include "tablebase/datacomp_error.h"
#include "tablebase/datacomp_file.h"

namespace {

constexpr int LargestBlock = 1 << 16;
constexpr int Guard = 64;

uint32_t get32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

void check(int code) {
  const int kind = code & 0xFF;
  if (code != 0 && (kind != DatacompReadError && kind != DatacompOutOfMemory && kind != DatacompBadData &&
                    kind != DatacompBadArgument))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/datacomp_fuzz." + std::to_string(getpid()) + ".emd";
  std::vector<uint8_t> bytes(data, data + size);
  if (bytes.size() >= 68) {
    const uint32_t h = get32(bytes, 64);
    if (h >= 84 && h <= bytes.size()) {
      const uint32_t crc = datacomp_crc(bytes.data(), h - 4);
      for (int i = 0; i < 4; ++i) bytes[h - 4 + i] = uint8_t(crc >> (24 - 8 * i));
    }
  }
  std::remove(path.c_str());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(size));
  File file;
  if (!file.open(path, File::Mode::ReadOnly)) return 0;
  std::unique_ptr<DatacompFileInfo> info;
  const int open_code = datacomp_open(info, file);
  check(open_code);
  if (open_code) return 0;
  static std::unique_ptr<DatacompDecoder> decoder;
  static std::vector<uint8_t> output(LargestBlock + Guard, 0xA5);
  if (!decoder && datacomp_alloc_decoder(&decoder, LargestBlock)) std::abort();
  if (datacomp_init_decoder(decoder.get(), LargestBlock, output.data())) std::abort();
  for (int block = 0; block < info->blockCount && block < 256; ++block) {
    int code = datacomp_read_block(decoder.get(), info.get(), file, block);
    if (!code) code = datacomp_decode_block(decoder.get(), info.get(), decoder->blockSize);
    check(code);
    for (int i = 0; i < Guard; ++i)
      if (output[size_t(LargestBlock + i)] != 0xA5) std::abort();
  }
  return 0;
}
