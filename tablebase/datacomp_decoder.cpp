/*
 * Fetches one block of a file into a private input buffer and expands it into the caller's output
 * area. A decoder is allocated, given an output area by initialisation, then used for a read
 * followed by one or more decodes. The read copies a stored block straight through; the decode
 * runs the symbol loop for a packed one. Window, output position and unfinished match stay in the
 * decoder, so calls with growing lengths continue where the last one stopped.
 */
#include "tablebase/datacomp_decoder.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/file.h"
#include "tablebase/datacomp_error.h"
#include "tablebase/datacomp_file.h"

namespace {

constexpr int MaxBlockSize = 1 << DatacompMaxBlockLog2;

bool usable(const DatacompDecoder* decoder) { return decoder && decoder->marker == DatacompDecoderMarker; }

// Forgets the block, so that a decode without a successful read is refused.
void forget_block(DatacompDecoder& d) {
  d.result = nullptr;
  d.available = -1;
  d.resultSize = -1;
  d.resultBlock = -1;
  d.blockSize = 0;
  d.inputSize = 0;
  d.cursor = d.output;
  d.pendingSource = nullptr;
  d.pendingCount = 0;
  d.block = -1;
}

}  // namespace

int datacomp_alloc_decoder(std::unique_ptr<DatacompDecoder>* decoder, int block_size) {
  if (!decoder || block_size < 1 || block_size > MaxBlockSize)
    return datacomp_error(CheckDecoderArgument, DatacompBadArgument);
  decoder->reset();
  std::unique_ptr<DatacompDecoder> d(new (std::nothrow) DatacompDecoder);
  if (!d) return datacomp_error(CheckDecoderAlloc, DatacompOutOfMemory);
  d->buffer.reset(new (std::nothrow) uint8_t[size_t(block_size) + DatacompLookAhead]);
  if (!d->buffer) return datacomp_error(CheckDecoderAlloc, DatacompOutOfMemory);
  // Initialisation tests the size against the capacity and needs the buffer, so both are set
  // first. Reads are refused until the caller attaches an output area.
  d->capacity = block_size;
  if (int error = datacomp_init_decoder(d.get(), block_size, nullptr)) return error;
  *decoder = std::move(d);
  return 0;
}

int datacomp_init_decoder(DatacompDecoder* decoder, int block_size, uint8_t* output) {
  if (!decoder || !decoder->buffer || block_size < 1 || block_size > decoder->capacity)
    return datacomp_error(CheckNoDecoder, DatacompBadArgument);
  decoder->output = output;
  decoder->outputSize = output ? block_size : 0;
  decoder->input = decoder->buffer.get();
  forget_block(*decoder);
  decoder->marker = DatacompDecoderMarker;
  return 0;
}

int datacomp_read_block(DatacompDecoder* decoder, const DatacompFileInfo* info, const File& file, int n) {
  if (!usable(decoder) || !info) return datacomp_error(CheckNoDecoder, DatacompBadArgument);
  DatacompDecoder& d = *decoder;
  // The old block is dropped before the new one is checked, so a failed read cannot leave stale
  // data to decode.
  forget_block(d);
  if (n < 0 || n >= info->blockCount) return datacomp_error(CheckBlockNumber, DatacompBadArgument);
  const int decoded = n == info->blockCount - 1 ? info->lastBlockSize : info->blockSize;
  if (!d.output || decoded > d.outputSize) return datacomp_error(CheckDecodedSize, DatacompBadArgument);
  const int compressed = info->offsets[n + 1] - info->offsets[n];
  if (compressed < 1 || compressed > d.capacity) return datacomp_error(CheckCompressedSize, DatacompBadData);
  if (file.readAt(d.input, size_t(compressed), uint64_t(info->offsets[n])) != compressed)
    return datacomp_error(CheckBlockRead, DatacompReadError);
  // The buffer is reused, so bytes left by a longer block must be cleared: the first window load
  // takes 4 bytes even when the block has only 1.
  std::memset(d.input + compressed, 0, DatacompLookAhead);

  d.inputSize = compressed;
  // Equal sizes mark a stored block. Setting available to the full size makes the later decode
  // skip the symbol loop.
  if (compressed == decoded) {
    std::memcpy(d.output, d.input, size_t(decoded));
    d.available = decoded;
    d.cursor = d.output + decoded;
  } else {
    d.available = 0;
    d.cursor = d.output;
  }
  d.blockSize = decoded;
  d.block = n;
  d.resultSize = decoded;
  d.resultBlock = n;
  d.result = d.output;
  return 0;
}

int datacomp_decode_block(DatacompDecoder* decoder, const DatacompFileInfo* info, int length) {
  if (!usable(decoder) || !info) return datacomp_error(CheckNoDecoder, DatacompBadArgument);
  DatacompDecoder& d = *decoder;
  if (length < 1 || length > d.blockSize) return datacomp_error(CheckDecodeLength, DatacompBadArgument);
  if (d.available == 0) {
    if (int error = datacomp_decode_symbols(info, decoder, d.output + length)) {
      forget_block(d);
      return error;
    }
  }
  d.result = d.output;
  d.resultSize = d.blockSize;
  // A match may be cut when fewer bytes are asked for, but one still pending at the full block
  // size runs past the block's end.
  if (d.available > d.blockSize || (length == d.blockSize && d.pendingCount > 0)) {
    forget_block(d);
    return datacomp_error(CheckPendingMatch, DatacompBadData);
  }
  return 0;
}

namespace {

// The bit reader of a block's symbol stream, held in locals while decoding.
// The window holds 17 to 32 bits, the next one at the top; it is refilled two
// bytes at a time.  Bytes past the compressed data read as the zeroed
// look-ahead; a refill that would pass even those reads zeros, and the
// consumed count then exceeds the block, which the loop reports.
struct SymbolReader {
  uint32_t bits;
  int count;
  int cursor;
  const uint8_t* input;
  int refillLimit;  // last cursor at which two more buffer bytes exist

  // With at least 17 bits on entry, taking up to 16 leaves at least 1, so the refill restores 17
  // or more. From 17 bits, taking 13 leaves 4; the new word is shifted up by 12 and the count
  // becomes 20.
  void take(int n) {
    bits <<= n;
    count -= n;
    if (count <= 16) {
      uint32_t word = 0;
      if (cursor <= refillLimit) word = uint32_t(input[cursor]) << 8 | input[cursor + 1];
      cursor += 2;
      bits |= word << (16 - count);
      count += 16;
    }
  }
  uint32_t top(int n) const { return bits >> (32 - n); }
  uint32_t read(int n) {  // n from 1 to 17
    // Taking 17 bits at once could empty the window, so they are read as 16 and 1.
    if (n > 16) {
      const uint32_t high = read(16);
      return high << (n - 16) | read(n - 16);
    }
    const uint32_t v = top(n);
    take(n);
    return v;
  }
  int64_t consumed() const { return int64_t(cursor) * 8 - count; }
};

int match_length(SymbolReader& reader, int code) {
  // Codes 0 to 14 are lengths 1 to 15. Then k extra bits extend the range without gaps: code 15
  // gives 16 or 17, code 16 gives 18 to 21, and code 31 reads 17 bits.
  if (code < 15) return code + 1;
  const int k = code < 31 ? code - 14 : 17;
  return (1 << k) + 14 + int(reader.read(k));
}

}  // namespace

int datacomp_decode_symbols(const DatacompFileInfo* info, DatacompDecoder* decoder, uint8_t* end) {
  if (!usable(decoder) || !info || decoder->available != 0 || end < decoder->output ||
      end > decoder->output + decoder->blockSize)
    return datacomp_error(CheckNoDecoder, DatacompBadArgument);
  DatacompDecoder& d = *decoder;
  uint8_t* cursor = d.cursor;
  if (cursor >= end) return 0;
  uint8_t* const output = d.output;
  SymbolReader reader{d.bits, d.bitCount, d.inputCursor, d.input, d.inputSize + DatacompLookAhead - 2};
  // Nothing written yet means a fresh block. Count 32 and cursor 4 make consumed() start at 0.
  if (cursor == output) {
    const uint8_t* in = d.input;
    reader.bits = uint32_t(in[0]) << 24 | uint32_t(in[1]) << 16 | uint32_t(in[2]) << 8 | uint32_t(in[3]);
    reader.count = 32;
    reader.cursor = 4;
    d.pendingCount = 0;
  }
  const uint8_t* source = d.pendingSource;
  int pending = d.pendingCount;
  const int16_t* table = info->decodeTable.data();
  const int64_t stream_bits = int64_t(d.inputSize) * 8;

  for (;;) {
    // Matches are copied here, not where they are decoded, so one cut by end resumes the same way
    // on the next call.
    if (pending > 0) {
      const int n = int(std::min<ptrdiff_t>(pending, end - cursor));
      // With distance 1 and length 5, each copied byte is the source of the next, which repeats
      // the last byte five times; a block copy would not do that.
      if (cursor - source >= n)
        std::memcpy(cursor, source, size_t(n));
      else
        for (int i = 0; i < n; ++i) cursor[i] = source[i];  // overlapping: byte by byte, in order
      cursor += n;
      source += n;
      pending -= n;
    }
    if (cursor >= end) break;

    int entry = table[reader.top(DatacompFirstBits)];
    int symbol;
    if (entry >= 0) {
      reader.take(entry & 31);
      symbol = entry >> 5;
    } else {
      reader.take(DatacompFirstBits);
      while (entry < 0) entry = table[-entry + int(reader.read(1))];
      symbol = entry;
    }
    if (symbol < 256) {
      if (reader.consumed() > stream_bits) return datacomp_error(CheckStreamOverrun, DatacompBadData);
      *cursor++ = uint8_t(symbol);
      continue;
    }
    // Symbols 256 to 1023 combine 24 distances with 32 length codes. Symbol 600 gives s = 344:
    // distance 10 and length code 24, so 10 extra bits and a length of 1038 to 2061.
    const int s = symbol - 256;
    const uint32_t distance = info->distances[s >> 5];
    pending = match_length(reader, s & 31);
    if (reader.consumed() > stream_bits) return datacomp_error(CheckStreamOverrun, DatacompBadData);
    // A match may not reach back before the output's start, and distance 0 would read bytes not
    // yet written.
    if (distance == 0 || distance > uint32_t(cursor - output))
      return datacomp_error(CheckMatchDistance, DatacompBadData);
    source = cursor - distance;
  }

  // The state is saved only on success; after an error datacomp_decode_block forgets the block.
  d.cursor = cursor;
  d.pendingSource = pending > 0 ? source : nullptr;
  d.pendingCount = pending;
  d.bits = reader.bits;
  d.bitCount = reader.count;
  d.inputCursor = reader.cursor;
  return 0;
}
