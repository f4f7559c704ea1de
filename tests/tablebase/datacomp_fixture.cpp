/*
 * Builds small compressed files bit by bit, writes them to disk and runs them through the decoder
 * under test. Text bits are packed into bytes and laid out after the fixed header fields; the
 * header size and then its CRC are filled in before the block bytes follow. A reader object then
 * opens the file, allocates a decoder and initialises it, stopping at the first error. The decoder
 * writes into an area followed by pattern bytes, which show whether a write ran past the end.
 */
#include "tests/tablebase/datacomp_fixture.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "tablebase/datacomp_crc.h"

// The first bit goes to the top of the first byte, and the last byte is filled up with zero bits:
// the 12 bits 000001010011 give 0x05 0x30.
std::vector<uint8_t> FixtureBits::bytes() const {
  std::vector<uint8_t> out((text_.size() + 7) / 8, 0);
  for (size_t i = 0; i < text_.size(); ++i)
    if (text_[i] == '1') out[i / 8] |= uint8_t(1 << (7 - i % 8));
  return out;
}

FixtureBits fixture_main_code(const std::map<int, int>& lengths) {
  FixtureBits bits;
  bits.add("0");                        // the main list is not all zero
  bits.add("0").add("00011");           // the 128 lengths: direct form, width 3
  for (int i = 0; i < 128; ++i) bits.add("110");  // all of length 6
  int zeros = 0;
  auto flush_zeros = [&] {
    while (zeros > 0) {
      if (zeros == 1) {
        bits.add(0, 6);  // a single length 0
        zeros = 0;
        continue;
      }
      // The count symbol is the run length minus 2, so it cannot express a single zero, and a run
      // of 33 gives 31, the highest used here. 34 zeros become a run of 33 and one plain length 0.
      const int run = zeros < 33 ? zeros : 33;
      bits.add(32, 6).add(uint64_t(run - 2), 6);  // a run of length 0, count run
      zeros -= run;
    }
  };
  for (int s = 0; s < 1024; ++s) {
    auto it = lengths.find(s);
    if (it == lengths.end()) {
      ++zeros;
      continue;
    }
    flush_zeros();
    bits.add(uint64_t(it->second), 6);
  }
  flush_zeros();
  return bits;
}

const std::map<std::string, std::string> fixture_eight_words = {
    {"a", "000"}, {"b", "001"}, {"c", "010"}, {"x", "011"},
    {"d0 1", "100"}, {"d0 L15", "101"}, {"d0 L16", "110"}, {"d1 10", "111"},
};

FixtureBits fixture_code_of_eight() {
  // A match symbol is 256 + 32 * distance number + length code; lengths 1 and 10 have codes 0 and
  // 9, so d1 length 10 is 297. Eight words of 3 bits fill the code completely.
  return fixture_main_code({{'a', 3}, {'b', 3}, {'c', 3}, {'x', 3}, {256, 3}, {256 + 15, 3}, {256 + 16, 3},
                            {256 + 32 + 9, 3}});
}

uint32_t fixture_get32(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

void fixture_set32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(value >> (24 - 8 * i));
}

void fixture_fix_crc(std::vector<uint8_t>& bytes) {
  if (bytes.size() < 68) return;
  const uint32_t h = fixture_get32(bytes, 64);
  // A size under 4 would make h - 4 wrap around, and one past the end would reach outside the
  // vector, so such bytes stay unchanged.
  if (h < 4 || h > bytes.size()) return;
  fixture_set32(bytes, h - 4, datacomp_crc(bytes.data(), h - 4));
}

size_t FixtureFile::codeLengthsAt() const {
  const size_t n = sizeFields.empty() ? blocks.size() : sizeFields.size() - 1;
  return 80 + 8 * n + ((n + 25) * size_t(log2) + 7) / 8;
}

std::vector<uint8_t> FixtureFile::bytes() const {
  const size_t n = sizeFields.empty() ? blocks.size() : sizeFields.size() - 1;
  std::vector<uint8_t> out(80 + 8 * n, 0);  // the reader checks neither block CRC: they stay 0
  std::memcpy(out.data(), datacomp_banner, 64);
  out[70] = uint8_t(log2);
  out[71] = 24;
  fixture_set32(out, 72, uint32_t(n));
  fixture_set32(out, 76, 0x004001F5u);
  FixtureBits fields;
  // A size of 1 << log2 does not fit its field and becomes 0: 8192 & 8191 is 0.
  const uint32_t mask = (uint32_t(1) << log2) - 1;
  if (sizeFields.empty()) {
    for (const auto& b : blocks) fields.add(uint32_t(b.size()) & mask, log2);
    fields.add(lastDecoded & mask, log2);
  } else {
    for (uint32_t v : sizeFields) fields.add(v, log2);
  }
  std::vector<uint32_t> d = distances;
  if (d.empty()) {
    d = {3, 1};
    for (uint32_t i = 2; i < 24; ++i) d.push_back(i);
  }
  for (uint32_t v : d) fields.add(v, log2);
  for (uint8_t b : fields.bytes()) out.push_back(b);
  for (uint8_t b : codeLengths.bytes()) out.push_back(b);
  out.resize(out.size() + 4, 0);
  // The size counts the four CRC bytes just added. It must be set before the CRC, which covers it
  // and is placed by it.
  fixture_set32(out, 64, uint32_t(out.size()));
  fixture_fix_crc(out);
  for (const auto& b : blocks) out.insert(out.end(), b.begin(), b.end());
  return out;
}

File fixture_open(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::remove(path.c_str());  // a fresh file: truncating one in place makes the file system flush it
  {
    // The scope closes the stream, so that the bytes are written out before the file is opened for
    // reading.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  File file;
  file.open(path, File::Mode::ReadOnly);
  return file;
}

GuardedOutput::GuardedOutput(int area) : size(area), bytes(size_t(area) + Guard, Pattern) {}

bool GuardedOutput::guardIntact() const {
  for (size_t i = size_t(size); i < bytes.size(); ++i)
    if (bytes[i] != Pattern) return false;
  return true;
}

FixtureReader::FixtureReader(const std::string& path, const std::vector<uint8_t>& bytes, int decoder_size)
    : file(fixture_open(path, bytes)), output(decoder_size) {
  setupCode = datacomp_open(info, file);
  if (!setupCode) setupCode = datacomp_alloc_decoder(&decoder, decoder_size);
  if (!setupCode) setupCode = datacomp_init_decoder(decoder.get(), decoder_size, output.data());
}

int fixture_decode_all(const std::string& path, const std::vector<uint8_t>& bytes, std::vector<uint8_t>& decoded,
                       bool& guard_ok, int decoder_size) {
  guard_ok = true;
  FixtureReader r(path, bytes, decoder_size);
  if (r.setupCode) return r.setupCode;
  for (int block = 0; block < r.info->blockCount; ++block) {
    const int error = r.readWhole(block);
    // Checked before the error returns, so that a failing block still reports a write past the
    // area.
    guard_ok = guard_ok && r.output.guardIntact();
    if (error) return error;
    decoded.insert(decoded.end(), r.decoder->result, r.decoder->result + r.decoder->resultSize);
  }
  return 0;
}
