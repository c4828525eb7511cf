#pragma once
// Layout of the caller-ID patch's sound bank: the fixed name table whose order
// is the bank's index, and where each part of the file lies.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace voicebank {

inline constexpr std::string_view BankFileName = "dial_vox.mp3";

// The patch finds a recording by its position here, so the order is binding.
inline constexpr std::array<std::string_view, 38> RecordingNames = {
    "0.mp3",   "1.mp3",   "2.mp3",   "3.mp3",   "4.mp3",   "5.mp3",      "6.mp3",   "7.mp3",
    "8.mp3",   "9.mp3",   "10.mp3",  "11.mp3",  "12.mp3",  "13.mp3",     "14.mp3",  "15.mp3",
    "16.mp3",  "17.mp3",  "18.mp3",  "19.mp3",  "20.mp3",  "30.mp3",     "40.mp3",  "50.mp3",
    "60.mp3",  "70.mp3",  "80.mp3",  "90.mp3",  "100.mp3", "200.mp3",    "300.mp3", "400.mp3",
    "500.mp3", "600.mp3", "700.mp3", "800.mp3", "900.mp3", "nophone.mp3"};

inline constexpr std::uint32_t RecordingCount = RecordingNames.size();

// Header words plus index, rounded up to 16 bytes: 320 for 38 recordings.
constexpr std::uint32_t DataAreaOffset(std::uint32_t count) {
  return ((count + 1) * 8 + 15) / 16 * 16;
}

// Zero bytes behind a recording that ends at `end`: 1 to 4, never 0, so every
// recording is followed by at least one zero byte.
constexpr std::uint32_t PaddingAfter(std::uint64_t end) {
  return 4 - static_cast<std::uint32_t>(end % 4);
}

struct TIndexEntry {
  std::uint32_t Offset = 0;
  std::uint32_t Size = 0;
};

using TBankIndex = std::array<TIndexEntry, RecordingCount>;

// Bytes 0 to DataAreaOffset: count, the zero word, the index and the zero fill.
std::string EncodeBankHead(const TBankIndex& index);

}  // namespace voicebank
