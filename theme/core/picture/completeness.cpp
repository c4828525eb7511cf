// Structure walks that find a cut-short file before a lenient library turns
// it into a picture padded with black or grey. Each reads only what it checks.
#include <QCoreApplication>
#include <algorithm>
#include <cstring>

#include "theme/core/picture/byte_view.h"
#include "theme/core/picture/picture_readers.h"

namespace theme::picture {
namespace {

// What a cut-short file lacks, each a whole sentence for its translation.
constexpr const char* kHeader =
    QT_TRANSLATE_NOOP("theme::PictureReaders", "the file ends before its header");
constexpr const char* kPixels =
    QT_TRANSLATE_NOOP("theme::PictureReaders", "the file ends before its pixels");
constexpr const char* kColourModeData =
    QT_TRANSLATE_NOOP("theme::PictureReaders", "the file ends before its colour mode data");
constexpr const char* kImageResources =
    QT_TRANSLATE_NOOP("theme::PictureReaders", "the file ends before its image resources");
constexpr const char* kLayers =
    QT_TRANSLATE_NOOP("theme::PictureReaders", "the file ends before its layers");
constexpr const char* kRowTable =
    QT_TRANSLATE_NOOP("theme::PictureReaders", "the file ends before its row table");
constexpr const char* kEndOfBitmapMark =
    QT_TRANSLATE_NOOP("theme::PictureReaders", "the file ends before its end-of-bitmap mark");
constexpr const char* kEndOfImageMarker =
    QT_TRANSLATE_NOOP("theme::PictureReaders", "the file ends before its end-of-image marker");
constexpr const char* kPictureData =
    QT_TRANSLATE_NOOP("theme::PictureReaders", "the file ends before its picture data");
constexpr const char* kFirstImage =
    QT_TRANSLATE_NOOP("theme::PictureReaders", "the file ends before its first image");
constexpr const char* kImageDescriptor =
    QT_TRANSLATE_NOOP("theme::PictureReaders", "the file ends before its image descriptor");
constexpr const char* kFirstDirectory =
    QT_TRANSLATE_NOOP("theme::PictureReaders", "the file ends before its first directory");
constexpr const char* kStripTable =
    QT_TRANSLATE_NOOP("theme::PictureReaders", "the file ends before its strip table");
constexpr const char* kPixelStrips =
    QT_TRANSLATE_NOOP("theme::PictureReaders", "the file ends before its pixel strips");
constexpr const char* kScanLineTable =
    QT_TRANSLATE_NOOP("theme::PictureReaders", "the file ends before its scan line table");
constexpr const char* kScanLines =
    QT_TRANSLATE_NOOP("theme::PictureReaders", "the file ends before its scan lines");
constexpr const char* kLastRow =
    QT_TRANSLATE_NOOP("theme::PictureReaders", "the file ends before its last row");

[[noreturn]] void CutShort(const char* lack) {
  throw TPictureDamage{QCoreApplication::translate("theme::PictureReaders", lack)};
}

void Need(const TByteView& bytes, qint64 offset, qint64 count, const char* lack) {
  if (!bytes.Has(offset, count)) CutShort(lack);
}

}  // namespace

void CheckTargaComplete(const QByteArray& data) {
  const TByteView bytes(data);
  Need(bytes, 0, 18, kHeader);
  const int type = bytes.U8(2);
  const qint64 colourMap = bytes.U8(1) ? qint64{bytes.Le16(5)} * ((bytes.U8(7) + 7) / 8) : 0;
  const int width = bytes.Le16(12);
  const int height = bytes.Le16(14);
  const int pixelBytes = (bytes.U8(16) + 7) / 8;
  CheckPictureSize(width, height);
  if (pixelBytes == 0) return;  // the reader refuses the depth itself
  qint64 offset = 18 + bytes.U8(0) + colourMap;
  const qint64 pixels = qint64{width} * height;
  if (type >= 1 && type <= 3) {
    Need(bytes, offset, pixels * pixelBytes, kPixels);
  } else if (type >= 9 && type <= 11) {
    // Run-length packets: a count byte, then one pixel (a run) or count pixels.
    for (qint64 done = 0; done < pixels;) {
      Need(bytes, offset, 1, kPixels);
      const int packet = bytes.U8(offset++);
      const int count = (packet & 0x7F) + 1;
      offset += (packet & 0x80) ? pixelBytes : qint64{count} * pixelBytes;
      if (offset > bytes.Size()) CutShort(kPixels);
      done += count;
    }
  }
}

void CheckPsdComplete(const QByteArray& data) {
  const TByteView bytes(data);
  Need(bytes, 0, 26, kHeader);
  const qint64 channels = bytes.Be16(12);
  const qint64 height = bytes.Be32(14);
  const qint64 width = bytes.Be32(18);
  const qint64 depthBytes = (bytes.Be16(22) + 7) / 8;
  CheckPictureSize(width, height);
  qint64 offset = 26;
  for (const char* section : {kColourModeData, kImageResources, kLayers}) {
    Need(bytes, offset, 4, section);
    offset += 4 + qint64{bytes.Be32(offset)};
  }
  Need(bytes, offset, 2, kPixels);
  const int compression = bytes.Be16(offset);
  offset += 2;
  if (compression == 0) {
    Need(bytes, offset, channels * height * width * depthBytes, kPixels);
  } else if (compression == 1) {
    // PackBits rows: a table of every row's byte count, then the rows.
    const qint64 rows = channels * height;
    Need(bytes, offset, rows * 2, kRowTable);
    qint64 total = 0;
    for (qint64 row = 0; row < rows; ++row) total += bytes.Be16(offset + row * 2);
    Need(bytes, offset + rows * 2, total, kPixels);
  }
}

void CheckBmpComplete(const QByteArray& data) {
  const TByteView bytes(data);
  Need(bytes, 0, 18, kHeader);
  const quint32 infoSize = bytes.Le32(14);
  Need(bytes, 14, infoSize, kHeader);
  qint64 width = 0;
  qint64 height = 0;
  int depth = 0;
  quint32 compression = 0;
  if (infoSize == 12) {
    width = bytes.Le16(18);
    height = bytes.Le16(20);
    depth = bytes.Le16(24);
  } else if (infoSize >= 16) {
    width = static_cast<qint32>(bytes.Le32(18));
    height = static_cast<qint32>(bytes.Le32(22));
    depth = bytes.Le16(28);
    compression = infoSize >= 20 ? bytes.Le32(30) : 0;
  }
  height = height < 0 ? -height : height;  // negative: rows top to bottom
  CheckPictureSize(width, height);
  const qint64 offset = bytes.Le32(10);
  if (compression == 0 || compression == 3 || compression == 6) {
    // Uncompressed and bit-field pixels: a fixed size.
    const qint64 stride = (width * depth + 31) / 32 * 4;
    Need(bytes, offset, stride * height, kPixels);
  } else if (compression == 1 || compression == 2) {
    // Run-length pairs up to the end-of-bitmap escape (0, 1). Escapes 0 and
    // 2 end a line or move; 3 and more are literal runs padded to 16 bits.
    for (qint64 at = offset;;) {
      Need(bytes, at, 2, kEndOfBitmapMark);
      const int count = bytes.U8(at);
      const int value = bytes.U8(at + 1);
      at += 2;
      if (count != 0) continue;
      if (value == 1) return;
      if (value == 2) {
        at += 2;
      } else if (value >= 3) {
        const qint64 literal = compression == 1 ? value : (value + 1) / 2;
        at += (literal + 1) / 2 * 2;
      }
    }
  }
}

void CheckJpegComplete(const QByteArray& data) {
  // The end-of-image marker appears nowhere else in the data stream.
  if (data.lastIndexOf(QByteArrayView("\xFF\xD9", 2)) < 2) CutShort(kEndOfImageMarker);
}

void CheckGifComplete(const QByteArray& data) {
  const TByteView bytes(data);
  Need(bytes, 0, 13, kHeader);
  qint64 offset = 13;
  if (bytes.U8(10) & 0x80) offset += 3LL << ((bytes.U8(10) & 7) + 1);
  const auto skipSubBlocks = [&] {
    for (;;) {
      Need(bytes, offset, 1, kPictureData);
      const int size = bytes.U8(offset++);
      if (size == 0) return;
      offset += size;
    }
  };
  // Up to the end of the first image, which is the one read.
  for (;;) {
    Need(bytes, offset, 1, kFirstImage);
    const int block = bytes.U8(offset++);
    if (block == 0x21) {  // extension: a label, then sub-blocks
      offset += 1;
      skipSubBlocks();
    } else if (block == 0x2C) {  // image: descriptor, local colours, code size, data
      Need(bytes, offset, 9, kImageDescriptor);
      // Qt draws the image on a canvas that holds both the logical screen and
      // the image's far corner: refuse a canvas too large before Qt fills it.
      CheckPictureSize(
          std::max<qint64>(bytes.Le16(6), bytes.Le16(offset) + bytes.Le16(offset + 4)),
          std::max<qint64>(bytes.Le16(8), bytes.Le16(offset + 2) + bytes.Le16(offset + 6)));
      const int flags = bytes.U8(offset + 8);
      offset += 9;
      if (flags & 0x80) offset += 3LL << ((flags & 7) + 1);
      offset += 1;
      skipSubBlocks();
      return;
    } else {
      throw TPictureDamage{QCoreApplication::translate("theme::PictureReaders",
                                                       "no image before block %1 at offset %2")
                               .arg(block)
                               .arg(offset - 1)};
    }
  }
}

void CheckTiffComplete(const QByteArray& data) {
  const TByteView bytes(data);
  Need(bytes, 0, 8, kHeader);
  const bool little = bytes.U8(0) == 'I';
  const auto u16 = [&](qint64 at) { return little ? bytes.Le16(at) : bytes.Be16(at); };
  const auto u32 = [&](qint64 at) { return little ? bytes.Le32(at) : bytes.Be32(at); };
  const qint64 directory = u32(4);
  Need(bytes, directory, 2, kFirstDirectory);
  const int entries = u16(directory);
  Need(bytes, directory + 2, entries * 12LL, kFirstDirectory);
  // The strip (or tile) offsets and byte counts, each a list of SHORT or LONG.
  const auto values = [&](int tag) {
    QList<qint64> list;
    for (int i = 0; i < entries; ++i) {
      const qint64 entry = directory + 2 + i * 12LL;
      if (u16(entry) != tag) continue;
      const int type = u16(entry + 2);
      const qint64 count = u32(entry + 4);
      const int size = type == 3 ? 2 : 4;
      if (type != 3 && type != 4) return list;
      const qint64 at = count * size <= 4 ? entry + 8 : u32(entry + 8);
      Need(bytes, at, count * size, kStripTable);
      for (qint64 k = 0; k < count; ++k) list << (size == 2 ? u16(at + k * 2) : u32(at + k * 4));
    }
    return list;
  };
  for (const auto& [offsetsTag, countsTag] : {std::pair{273, 279}, std::pair{324, 325}}) {
    const QList<qint64> offsets = values(offsetsTag);
    const QList<qint64> counts = values(countsTag);
    for (qsizetype i = 0; i < offsets.size() && i < counts.size(); ++i)
      Need(bytes, offsets[i], counts[i], kPixelStrips);
  }
}

void CheckRlaComplete(const QByteArray& data) {
  const TByteView bytes(data);
  Need(bytes, 0, 740, kHeader);
  const auto s16 = [&](qint64 at) { return static_cast<qint16>(bytes.Be16(at)); };
  const qint64 width = qint64{s16(10)} - s16(8) + 1;  // the active window
  const qint64 height = qint64{s16(14)} - s16(12) + 1;
  CheckPictureSize(width, height);
  const qint64 channels = qint64{s16(20)} + s16(22);  // colour and matte
  Need(bytes, 740, height * 4, kScanLineTable);
  // Every scan line: for each channel a byte count, then that many bytes.
  for (qint64 row = 0; row < height; ++row) {
    qint64 offset = bytes.Be32(740 + row * 4);
    for (qint64 channel = 0; channel < channels; ++channel) {
      Need(bytes, offset, 2, kScanLines);
      offset += 2 + qint64{bytes.Be16(offset)};
      if (offset > bytes.Size()) CutShort(kScanLines);
    }
  }
}

void CheckXbmComplete(const QByteArray& data) {
  // Qt fills the rows a cut-short X bitmap lacks: every byte of every row
  // must be there, and the closing brace after them.
  const auto size = [&](const char* what) {
    const qsizetype at = data.indexOf(what);
    //: %1: the name of a size an X bitmap defines, such as _width
    if (at < 0)
      throw TPictureDamage{
          QCoreApplication::translate("theme::PictureReaders", "no %1").arg(QLatin1String(what))};
    qsizetype i = at + static_cast<qsizetype>(std::strlen(what));
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t')) ++i;
    qsizetype end = i;
    while (end < data.size() && data[end] >= '0' && data[end] <= '9') ++end;
    bool ok = false;
    const int value = data.mid(i, end - i).toInt(&ok);
    //: %1: the name of a size an X bitmap defines, such as _width
    if (!ok || value <= 0)
      throw TPictureDamage{
          QCoreApplication::translate("theme::PictureReaders", "bad %1").arg(QLatin1String(what))};
    return value;
  };
  const int width = size("_width");
  const int height = size("_height");
  CheckPictureSize(width, height);
  const qsizetype open = data.indexOf('{');
  const qsizetype close = open < 0 ? -1 : data.indexOf('}', open);
  if (close < 0) CutShort(kLastRow);
  const QByteArray body = data.mid(open + 1, close - open - 1);
  const qsizetype values = body.count("0x") + body.count("0X");
  if (values < static_cast<qsizetype>((width + 7) / 8) * height) CutShort(kLastRow);
}

}  // namespace theme::picture
