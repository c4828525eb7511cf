#include "voicebank/core/recording_check.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace voicebank {

namespace {

struct TFrameHeader {
  int Version = 0;  // the header's two version bits: 0 MPEG 2.5, 2 MPEG 2, 3 MPEG 1
  int Layer = 0;    // 1, 2 or 3
  int SampleRate = 0;
  // Bytes from this header to the next; 0 for a free-format stream, which does not say.
  std::uint32_t Length = 0;
};

// Kilobits per second by bitrate index 1 to 14; index 0 is free format, 15 is invalid.
constexpr std::array<std::array<int, 15>, 5> Bitrates = {{
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG 1, layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG 1, layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG 1, layer III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG 2 and 2.5, I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},  // MPEG 2 and 2.5, II, III
}};

constexpr std::array<int, 3> Mpeg1SampleRates = {44100, 48000, 32000};

std::optional<TFrameHeader> ParseFrameHeader(const unsigned char* bytes) {
  if (bytes[0] != 0xFF || (bytes[1] & 0xE0) != 0xE0) return std::nullopt;
  const int version = (bytes[1] >> 3) & 3;
  const int layerBits = (bytes[1] >> 1) & 3;
  const int bitrateIndex = bytes[2] >> 4;
  const int rateIndex = (bytes[2] >> 2) & 3;
  const int padding = (bytes[2] >> 1) & 1;
  const int emphasis = bytes[3] & 3;
  // Version 1, layer 0, bitrate 15, sample rate 3 and emphasis 2 are reserved.
  if (version == 1 || layerBits == 0 || bitrateIndex == 15 || rateIndex == 3 || emphasis == 2) {
    return std::nullopt;
  }
  TFrameHeader header;
  header.Version = version;
  header.Layer = 4 - layerBits;
  // MPEG 2 halves MPEG 1's rates, MPEG 2.5 halves them again.
  header.SampleRate = Mpeg1SampleRates[static_cast<std::size_t>(rateIndex)] >> (version == 3   ? 0
                                                                                : version == 2 ? 1
                                                                                               : 2);
  const std::size_t table = version == 3        ? static_cast<std::size_t>(header.Layer - 1)
                            : header.Layer == 1 ? 3
                                                : 4;
  const long bitrate = Bitrates[table][static_cast<std::size_t>(bitrateIndex)] * 1000L;
  if (bitrate == 0) return header;
  if (header.Layer == 1) {
    header.Length = static_cast<std::uint32_t>((12 * bitrate / header.SampleRate + padding) * 4);
  } else {
    // Layer III of MPEG 2 and 2.5 carries half as many samples per frame.
    const long slots = header.Layer == 3 && version != 3 ? 72 : 144;
    header.Length = static_cast<std::uint32_t>(slots * bitrate / header.SampleRate + padding);
  }
  return header;
}

// The head of the file, read in one piece where it suffices and again only
// where a tag sends the look further on.
class THeadReader {
 public:
  THeadReader(std::uint64_t size, const TReadAt& readAt) : Size(size), ReadAt(readAt) {}

  // The `count` bytes at `offset`, or nothing when the file ends before them
  // or the read fails (then Failed() tells).
  const unsigned char* At(std::uint64_t offset, std::size_t count) {
    if (offset + count > Size) return nullptr;
    if (offset < Start || offset + count > Start + Filled) {
      // No more than the file holds, so that no read is spent finding its end.
      const auto want =
          static_cast<std::size_t>(std::min<std::uint64_t>(Window.size(), Size - offset));
      const std::optional<std::size_t> got =
          ReadAt(offset, reinterpret_cast<char*>(Window.data()), want);
      Start = offset;
      Filled = got ? *got : 0;
      ReadFailed = ReadFailed || !got;
      if (count > Filled) return nullptr;
    }
    return Window.data() + (offset - Start);
  }
  bool Failed() const { return ReadFailed; }

 private:
  std::uint64_t Size;
  const TReadAt& ReadAt;
  std::array<unsigned char, HeadPaddingLimit + 4> Window{};
  std::uint64_t Start = 0;
  std::size_t Filled = 0;
  bool ReadFailed = false;
};

// The size of the ID3v2 tag at `bytes`, header and footer included, or 0 when
// none starts there.
std::uint64_t TagSize(const unsigned char* bytes) {
  if (std::memcmp(bytes, "ID3", 3) != 0 || bytes[3] == 0xFF || bytes[4] == 0xFF) return 0;
  std::uint64_t size = 0;
  for (int i = 6; i < 10; ++i) {
    if (bytes[i] & 0x80) return 0;  // a syncsafe byte never has its top bit
    size = size << 7 | bytes[i];
  }
  const bool footer = (bytes[5] & 0x10) != 0;
  return 10 + size + (footer ? 10 : 0);
}

}  // namespace

TRecordingProblem CheckRecording(std::uint64_t size, const TReadAt& readAt) {
  if (size == 0) return TRecordingProblem::Empty;
  THeadReader head(size, readAt);

  std::uint64_t position = 0;
  bool tagged = false;
  while (const unsigned char* bytes = head.At(position, 10)) {
    const std::uint64_t tag = TagSize(bytes);
    if (tag == 0) break;
    position += tag;
    tagged = true;
  }
  const TRecordingProblem missing =
      tagged ? TRecordingProblem::TagWithoutFrame : TRecordingProblem::NoFrame;

  // Skip zero padding, as far as one window reaches.
  std::uint64_t frame = position;
  while (frame < position + HeadPaddingLimit) {
    const unsigned char* byte = head.At(frame, 1);
    if (!byte || *byte != 0) break;
    ++frame;
  }
  const unsigned char* bytes = head.At(frame, 4);
  if (!bytes) return head.Failed() ? TRecordingProblem::None : missing;
  const std::optional<TFrameHeader> first = ParseFrameHeader(bytes);
  if (!first) return missing;
  if (first->Length == 0) return TRecordingProblem::None;

  // A stream that goes on behind its first frame must go on with a frame of
  // the same kind, or end in an ID3v1 tag.
  const std::uint64_t next = frame + first->Length;
  if (next + 4 > size) return TRecordingProblem::None;
  const unsigned char* following = head.At(next, 4);
  if (!following) return head.Failed() ? TRecordingProblem::None : missing;
  if (std::memcmp(following, "TAG", 3) == 0) return TRecordingProblem::None;
  const std::optional<TFrameHeader> second = ParseFrameHeader(following);
  const bool same = second && second->Version == first->Version && second->Layer == first->Layer &&
                    second->SampleRate == first->SampleRate;
  return same ? TRecordingProblem::None : missing;
}

std::string_view ProblemText(TRecordingProblem problem) {
  switch (problem) {
    case TRecordingProblem::None:
      break;
    case TRecordingProblem::Empty:
      return "is empty";
    case TRecordingProblem::NoFrame:
      return "holds no MPEG audio frame";
    case TRecordingProblem::TagWithoutFrame:
      return "holds an ID3v2 tag but no MPEG audio frame";
  }
  return "";
}

}  // namespace voicebank
