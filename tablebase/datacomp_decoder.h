// The block decoder of compressed tablebase files.  Each search thread holds
// one decoder while it loads a block: datacomp_read_block fetches the block's
// bytes (under the caller's file lock), datacomp_decode_block expands them
// into the output area the caller attached.  Nothing is allocated while
// decoding, and no damaged block can make the decoder read or write outside
// its input buffer and the output area.
#pragma once

#include <cstdint>
#include <memory>

class File;
struct DatacompFileInfo;

constexpr uint32_t DatacompDecoderMarker = 0x79a3f29du;
constexpr int DatacompLookAhead = 4;  // zero bytes the bit reader may see past a block

struct DatacompDecoder {
  uint8_t* result = nullptr;         // decoded data after the last read or decode
  int available = -1;                // bytes present after the last read (stored blocks)
  int resultSize = -1;
  int resultBlock = -1;
  uint8_t* output = nullptr;         // the caller's output area
  int blockSize = 0;                 // decoded size of the block being decoded (0: none)
  uint8_t* input = nullptr;          // the decoder's own input buffer
  int inputSize = 0;                 // compressed size of the block being decoded
  uint8_t* cursor = nullptr;         // next output position
  const uint8_t* pendingSource = nullptr;  // the rest of a match cut by the last call
  int pendingCount = 0;
  uint32_t bits = 0;                 // bit reader: the window, most significant bit next,
  int bitCount = 0;                  //   the bits it holds
  int inputCursor = 0;               //   and the next input byte
  int block = -1;
  uint32_t marker = 0;

  int capacity = 0;                  // largest compressed block the buffer holds
  int outputSize = 0;                // size of the output area
  std::unique_ptr<uint8_t[]> buffer; // capacity + DatacompLookAhead bytes
};

// A new decoder for blocks of block_size bytes, without an output area.
int datacomp_alloc_decoder(std::unique_ptr<DatacompDecoder>* decoder, int block_size);

// Attaches an output area of block_size bytes (at most the decoder's
// capacity) and forgets any earlier block.
int datacomp_init_decoder(DatacompDecoder* decoder, int block_size, uint8_t* output);

// Reads block n of the file.  A stored block is copied to the output at once.
int datacomp_read_block(DatacompDecoder* decoder, const DatacompFileInfo* info, const File& file, int n);

// Expands the block read last until the output holds length bytes.
int datacomp_decode_block(DatacompDecoder* decoder, const DatacompFileInfo* info, int length);

// The decoding loop, up to the output position end.
int datacomp_decode_symbols(const DatacompFileInfo* info, DatacompDecoder* decoder, uint8_t* end);
