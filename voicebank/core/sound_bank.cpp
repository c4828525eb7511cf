/*
 * Serialises the index into the bank's head in memory, each number as four bytes, lowest first.
 */
#include "voicebank/core/sound_bank.h"

namespace voicebank {

namespace {

void PutWord(std::string& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
  }
}

}  // namespace

std::string EncodeBankHead(const TBankIndex& index) {
  std::string bytes;
  bytes.reserve(DataAreaOffset(RecordingCount));
  PutWord(bytes, RecordingCount);
  PutWord(bytes, 0);
  for (const TIndexEntry& entry : index) {
    PutWord(bytes, entry.Offset);
    PutWord(bytes, entry.Size);
  }
  // 38 recordings fill 8 + 38 * 8 = 312 bytes, so this adds 8 zeros to reach 320.
  bytes.resize(DataAreaOffset(RecordingCount), '\0');
  return bytes;
}

}  // namespace voicebank
