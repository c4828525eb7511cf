#pragma once
// The theme file's bytes in memory with a current position, standing in for
// the file handle that loading and saving walk through: reads past the end
// fail as the file would, writes past the end grow it with zero bytes between.

#include <QByteArray>
#include <cstdint>

namespace theme {

class TThemeStream {
 public:
  TThemeStream() = default;
  explicit TThemeStream(QByteArray bytes) : bytes_(std::move(bytes)), size_(bytes_.size()) {}

  std::int64_t Position() const { return position_; }
  std::int64_t Size() const { return size_; }
  bool AtOrPastEnd() const { return position_ >= size_; }

  // Throws EThemeError for a negative position.
  void Seek(std::int64_t position);

  // The next count bytes; throws EThemeError "Read beyond end of file" when
  // they do not all lie inside the file (the position then stays).
  const std::uint8_t* Read(std::int64_t count);

  // Room for the next count bytes, every one of which the caller must fill;
  // anything between the old end and the position reads as zero.
  std::uint8_t* Write(std::int64_t count);

  // Makes room for a file of size bytes, so that writing up to there never
  // moves what was written.
  void Reserve(std::int64_t size) { bytes_.reserve(size); }

  // The file as written: exactly as long as its furthest byte.
  QByteArray TakeBytes();

 private:
  QByteArray bytes_;  // may be longer than size_ while writing
  std::int64_t size_ = 0;
  std::int64_t position_ = 0;
};

}  // namespace theme
