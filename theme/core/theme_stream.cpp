#include "theme/core/theme_stream.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "theme/core/file_io.h"
#include "theme/core/theme_error.h"

namespace theme {

void TThemeStream::Seek(std::int64_t position) {
  if (position < 0) throw EThemeError(FileErrorText(EINVAL));
  position_ = position;
}

const std::uint8_t* TThemeStream::Read(std::int64_t count) {
  if (count < 0 || position_ > size_ || count > size_ - position_)
    throw EThemeError(QCoreApplication::translate("theme::ThemeFile", "Read beyond end of file"));
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes_.constData()) + position_;
  position_ += count;
  return data;
}

std::uint8_t* TThemeStream::Write(std::int64_t count) {
  // Writing nothing does not make a file longer, wherever its position.
  if (count <= 0) return nullptr;
  const std::int64_t end = position_ + count;
  if (end > bytes_.size()) {
    const std::int64_t old = bytes_.size();
    // Grow geometrically: saving writes thousands of small rows.
    if (end > bytes_.capacity()) bytes_.reserve(std::max<std::int64_t>(end, 2 * bytes_.capacity()));
    bytes_.resize(end);
    // Only a gap before the position reads as zero; the caller fills the rest.
    if (position_ > old)
      std::memset(bytes_.data() + old, 0, static_cast<std::size_t>(position_ - old));
  }
  auto* data = reinterpret_cast<std::uint8_t*>(bytes_.data()) + position_;
  position_ = end;
  size_ = std::max(size_, end);
  return data;
}

QByteArray TThemeStream::TakeBytes() {
  QByteArray bytes = std::move(bytes_);
  bytes.truncate(size_);
  bytes_.clear();
  size_ = 0;
  position_ = 0;
  return bytes;
}

}  // namespace theme
