// Results of the compressed-file reader and decoder: 0 for success, else
// (check << 8) | kind.  Each check has its own number, so a failing file can
// be traced to the test that refused it.
#pragma once

enum DatacompErrorKind {
  DatacompReadError = 2,
  DatacompOutOfMemory = 5,
  DatacompBadData = 6,
  DatacompBadArgument = 7,
};

// The checks, numbered once.  The numbers only tell failures apart.
enum DatacompCheck {
  CheckShortHeader = 1,
  CheckBanner,
  CheckBlockLog2,
  CheckHeaderSize,
  CheckDistanceCount,
  CheckFixedWord,
  CheckBlockCount,
  CheckHeaderBeyondFile,
  CheckHeaderLayout,
  CheckHeaderAlloc,
  CheckHeaderRead,
  CheckHeaderCrc,
  CheckInfoAlloc,
  CheckHeaderStream,
  CheckOffsetRange,
  CheckLengthTooLong,
  CheckLengthRun,
  CheckCodeIncomplete,
  CheckSingleCodeLength,
  CheckTableOverflow,
  CheckValueTable,
  CheckCountTable,
  CheckDecoderArgument,
  CheckDecoderAlloc,
  CheckNoDecoder,
  CheckBlockNumber,
  CheckDecodedSize,
  CheckCompressedSize,
  CheckBlockRead,
  CheckDecodeLength,
  CheckMatchDistance,
  CheckStreamOverrun,
  CheckPendingMatch,
};

constexpr int datacomp_error(DatacompCheck check, DatacompErrorKind kind) { return (int(check) << 8) | int(kind); }
constexpr int datacomp_error_kind(int code) { return code & 0xFF; }
