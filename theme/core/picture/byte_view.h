#pragma once
// Bounds-checked little- and big-endian reads over a file held in memory.

#include <QByteArray>

namespace theme::picture {

class TByteView {
 public:
  explicit TByteView(const QByteArray& data) : data_(data) {}

  qint64 Size() const { return data_.size(); }
  // True when count bytes from offset lie inside the data; never overflows.
  bool Has(qint64 offset, qint64 count) const {
    return offset >= 0 && count >= 0 && offset <= Size() && count <= Size() - offset;
  }
  quint8 U8(qint64 offset) const { return static_cast<quint8>(data_[offset]); }
  quint16 Le16(qint64 offset) const {
    return static_cast<quint16>(U8(offset) | U8(offset + 1) << 8);
  }
  quint16 Be16(qint64 offset) const {
    return static_cast<quint16>(U8(offset) << 8 | U8(offset + 1));
  }
  quint32 Le32(qint64 offset) const {
    return Le16(offset) | static_cast<quint32>(Le16(offset + 2)) << 16;
  }
  quint32 Be32(qint64 offset) const {
    return static_cast<quint32>(Be16(offset)) << 16 | Be16(offset + 2);
  }
  bool StartsWith(qint64 offset, const char* text, qint64 length) const {
    return Has(offset, length) &&
           data_.mid(offset, length) == QByteArray::fromRawData(text, length);
  }

 private:
  const QByteArray& data_;
};

}  // namespace theme::picture
