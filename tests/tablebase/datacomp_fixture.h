// Hand-built compressed files for the decoder tests.  The bits are written
// here, by a writer of the tests' own, so that the fixtures pin the decoder
// independently of the packer.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/file.h"
#include "tablebase/datacomp_decoder.h"
#include "tablebase/datacomp_file.h"

// Bits as text: '0' and '1' are bits, anything else (blanks) is ignored.
class FixtureBits {
public:
  FixtureBits& add(const std::string& pattern) {
    for (char c : pattern)
      if (c == '0' || c == '1') text_ += c;
    return *this;
  }
  FixtureBits& add(uint64_t value, int n) {
    for (int i = n - 1; i >= 0; --i) text_ += (value >> i & 1) ? '1' : '0';
    return *this;
  }
  FixtureBits& add(const FixtureBits& other) { return add(other.text_); }
  size_t size() const { return text_.size(); }
  std::vector<uint8_t> bytes() const;

private:
  std::string text_;
};

// The code-length stream of a main code with the given symbol lengths, in
// the two-level form.  Its value and count codes give all 64 symbols length
// 6, so each of their symbols is simply its 6-bit number.
FixtureBits fixture_main_code(const std::map<int, int>& lengths);

// Eight symbols of length 3, code words 000 to 111 in this order:
// 'a' 'b' 'c' 'x', then the matches d0 length 1, d0 length code 15, d0 length
// code 16, d1 length 10.
FixtureBits fixture_code_of_eight();
// The words of that code, by name.
extern const std::map<std::string, std::string> fixture_eight_words;

struct FixtureFile {
  int log2 = 13;
  std::vector<std::vector<uint8_t>> blocks;  // compressed (or stored) bytes of each block
  uint32_t lastDecoded = 0;                  // decoded size of the last block (field n)
  std::vector<uint32_t> distances;           // 24 of them; empty: 3, 1, then 2 to 23
  FixtureBits codeLengths = fixture_code_of_eight();
  std::vector<uint32_t> sizeFields;          // n + 1 raw fields; empty: from the blocks and lastDecoded

  // The file: header with correct H and CRCs, then the blocks.
  std::vector<uint8_t> bytes() const;
  // Where the code-length stream starts.
  size_t codeLengthsAt() const;
};

uint32_t fixture_get32(const std::vector<uint8_t>& bytes, size_t at);
void fixture_set32(std::vector<uint8_t>& bytes, size_t at, uint32_t value);
// Writes the header CRC again for the header size the bytes claim (when it
// lies within the bytes).
void fixture_fix_crc(std::vector<uint8_t>& bytes);

// Writes the bytes to the path and opens the file read-only.
File fixture_open(const std::string& path, const std::vector<uint8_t>& bytes);

// An output area followed by guard bytes that decoding must leave alone.
struct GuardedOutput {
  static constexpr int Guard = 64;
  static constexpr uint8_t Pattern = 0xA5;
  explicit GuardedOutput(int size);
  uint8_t* data() { return bytes.data(); }
  bool guardIntact() const;
  int size;
  std::vector<uint8_t> bytes;
};

// The bytes written to the path and opened, with a decoder for
// decoder_size-byte blocks attached to a guarded output area.
struct FixtureReader {
  File file;
  std::unique_ptr<DatacompFileInfo> info;
  std::unique_ptr<DatacompDecoder> decoder;
  GuardedOutput output;
  int setupCode = 0;  // the first error of opening and setting up; 0 when ready

  FixtureReader(const std::string& path, const std::vector<uint8_t>& bytes, int decoder_size = 8192);
  int read(int n) { return datacomp_read_block(decoder.get(), info.get(), file, n); }
  int decode(int length) { return datacomp_decode_block(decoder.get(), info.get(), length); }
  // Reads block n and decodes all of it.
  int readWhole(int n) {
    const int error = read(n);
    return error ? error : decode(decoder->blockSize);
  }
};

// Opens the bytes and reads and decodes every block with a decoder for
// decoder_size-byte blocks: 0, or the first error code.  The decoded bytes of
// all blocks are appended to decoded; guard_ok reports the guard bytes.
int fixture_decode_all(const std::string& path, const std::vector<uint8_t>& bytes, std::vector<uint8_t>& decoded,
                       bool& guard_ok, int decoder_size = 8192);
