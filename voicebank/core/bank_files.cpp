#include "voicebank/core/bank_files.h"

#include <algorithm>
#include <new>

namespace voicebank {

namespace {
// Large enough that the copy runs at the disk's pace, small enough that memory
// stays flat whatever the recordings weigh.
constexpr std::size_t CopyBlockSize = std::size_t{1} << 20;
// Page-aligned: the system copies to and from such a buffer markedly faster
// (about twice, measured on Linux) than from one that malloc merely aligns.
constexpr std::align_val_t CopyBlockAlignment{4096};
}  // namespace

void TBankFile::TAlignedDelete::operator()(char* block) const {
  operator delete[](block, CopyBlockAlignment);
}

TBankFile::TBankFile() = default;
TBankFile::~TBankFile() = default;

TCopyResult TBankFile::AppendFrom(TRecordingFile& recording, std::uint64_t count) {
  const std::optional<std::uint64_t> copied = KernelCopy(recording.File, File, count);
  if (!copied) return TCopyResult::ReadFailed;
  count -= *copied;
  if (count == 0) return TCopyResult::Done;

  if (!Buffer) Buffer.reset(new (CopyBlockAlignment) char[CopyBlockSize]);
  char* buffer = Buffer.get();
  while (count > 0) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(count, CopyBlockSize));
    const std::optional<std::size_t> got = recording.File.Read(buffer, want);
    if (!got || *got == 0) return TCopyResult::ReadFailed;
    if (!File.Write(buffer, *got)) return TCopyResult::WriteFailed;
    count -= *got;
  }
  return TCopyResult::Done;
}

}  // namespace voicebank
