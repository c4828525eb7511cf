/*
 * Treats a theme as raw bytes and a layout as the map of where its parts lie, and from these two
 * lists problems, differences between two files, or a text of one file. Pictures turns the layout
 * into a list of placed parts with the preview first; CheckTheme, CompareThemes and DumpTheme walk
 * that list, handling the colour table between the preview and the frames, as the bytes lie.
 * LayoutEnd tells where the placed parts stop, so what follows counts as extra bytes. Offsets from
 * the layout may be negative or beyond the file, so they are tested or clamped before bytes are
 * read.
 */
#include "theme/core/theme_report.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/ansi_codec.h"
#include "platform/plural_count.h"
#include "theme/core/encodings.h"
#include "theme/core/theme_file.h"
#include "theme/core/theme_header.h"
#include "theme/core/theme_package.h"

namespace theme {
namespace {

using platform::PluralCount;
using platform::TFinding;

// A picture of the theme where the layout puts it: the preview or a frame.
struct TPart {
  // "preview", or the icon's path and the frame's number counted from 1, such as "Group/Icon 2".
  // Differences and dumps carry it untranslated.
  QString Name;
  // Comes from the layout alone: it may be negative (an invalid place) or lie past the end of a
  // given file.
  std::int64_t Offset = 0;
  int Width = 0;
  int Height = 0;
  // Three bytes a pixel, so 16 x 16 gives 768. Width is widened first so that the product is
  // computed in 64 bits.
  std::int64_t Bytes() const { return std::int64_t{Width} * Height * 3; }
};

// The preview is put in before any icon, so the list is never empty and its front is the preview
// even for a layout without icons. The callers rely on that: they take front() for the preview and
// start the frames at index 1.
std::vector<TPart> Pictures(const TThemeModel& layout) {
  std::vector<TPart> parts{{QStringLiteral("preview"), kPreviewOffset, kPreviewSide, kPreviewSide}};
  for (const TIconPlaces& icon : IconPlaces(layout))
    for (std::size_t k = 0; k < icon.Frames.size(); ++k)
      parts.push_back({QStringLiteral("%1 %2").arg(icon.Path).arg(k + 1), icon.Places[k],
                       icon.Frames[k]->Image->Width, icon.Frames[k]->Image->Height});
  return parts;
}

// A negative count is taken as no colours, which keeps the loops and the offsets computed from it
// from running backwards.
std::int32_t Colors(const TThemeModel& layout) {
  return std::max(layout.ColorCount, 0);
}

// Where the last part the layout places ends: the size of the theme a save
// writes.
std::int64_t LayoutEnd(const TThemeModel& layout, const std::vector<TPart>& pictures) {
  // Starting from the first frame's position for this many colours gives a layout without usable
  // frames an end too. Taking the largest end means the frames need not lie in order; parts with
  // an invalid place or without pixels do not move it.
  std::int64_t end = FirstFramePosition(Colors(layout));
  for (const TPart& part : pictures)
    if (part.Offset >= 0 && part.Bytes() > 0) end = std::max(end, part.Offset + part.Bytes());
  return end;
}

// Two digits at least, padded with a zero: 1 becomes 0x01.
QString Hex(std::uint8_t byte) {
  return QStringLiteral("0x%1").arg(byte, 2, 16, QLatin1Char('0'));
}

// A text on one line: backslashes doubled, control characters as \xNN.
QString Printable(const QString& text) {
  // Doubling the backslash keeps the escapes unambiguous: a tab prints as \x09, while a text that
  // really holds those four characters prints as \\x09.
  QString out;
  for (const QChar ch : text) {
    if (ch == u'\\')
      out += QStringLiteral("\\\\");
    else if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
      out += QStringLiteral("\\x%1").arg(ch.unicode(), 2, 16, QLatin1Char('0'));
    else
      out += ch;
  }
  return out;
}

// mid cuts at the end of the data, so a field of a short file comes back shorter than field.Size,
// or empty. FieldText uses that to recognise a cut field.
QByteArray FieldBytes(const QByteArray& bytes, THeaderField field) {
  return bytes.mid(field.Offset, field.Size);
}

// A field without a zero byte counts as text to its last byte.
QByteArray UpToZero(const QByteArray& field) {
  const qsizetype zero = field.indexOf('\0');
  return zero < 0 ? field : field.left(zero);
}

// The header's fields in order, as text.
struct THeaderText {
  // Printed as it stands by DumpTheme and CompareThemes, so scripts may depend on it.
  const char* Name;
  THeaderField Field;
};
// The order here is the order of the lines in a dump and of the header differences.
constexpr THeaderText kHeaderFields[] = {
    {"signature", kSignatureField}, {"model", kModelField},   {"mark", kMarkField},
    {"name", kNameField},           {"author", kAuthorField}, {"reserved", kReservedField}};

// Fields are told apart by their offset. The signature reads "theme" when it matches and hex
// digits otherwise, mark and reserved are hex digits, the model goes through the ANSI codec, and
// what remains, name and author, is read as UTF-8. A field the file does not hold whole is
// described as cut instead.
QString FieldText(const QByteArray& bytes, const THeaderText& field) {
  const QByteArray raw = FieldBytes(bytes, field.Field);
  if (raw.size() < field.Field.Size) return QStringLiteral("(cut at %1 bytes)").arg(bytes.size());
  if (field.Field.Offset == kSignatureField.Offset)
    return raw == ThemeSignature().toByteArray() ? QStringLiteral("theme")
                                                 : QString::fromLatin1(raw.toHex());
  if (field.Field.Offset == kMarkField.Offset || field.Field.Offset == kReservedField.Offset)
    return QString::fromLatin1(raw.toHex().toUpper());
  // The text stops at the first zero, so bytes behind it do not show here, although CompareThemes
  // still counts them as a difference.
  if (field.Field.Offset == kModelField.Offset) return Printable(platform::FromAnsi(UpToZero(raw)));
  return Printable(QString::fromUtf8(UpToZero(raw)));
}

// A colour needs its three bytes whole; with one or two of them left the answer is "none", the
// same as for a colour wholly past the end.
QString ColorAt(const QByteArray& bytes, std::int64_t offset) {
  if (offset + 3 > bytes.size()) return QStringLiteral("none");
  const auto* q = reinterpret_cast<const std::uint8_t*>(bytes.constData()) + offset;
  const TRgb rgb = UnpackColor({q[0], q[1], q[2]});
  return ColorKeyText(rgb.Red, rgb.Green, rgb.Blue);
}

// The first 16 hex digits, that is 8 bytes, of the SHA-1: short enough for a line, and enough to
// notice that a part changed.
QString Digest(QByteArrayView bytes) {
  return QString::fromLatin1(
      QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(16));
}

// What a check says about a text field of the header; the last two only for
// fields in UTF-8.
struct TTextFieldTexts {
  QString Unshowable;  // %1: the byte
  QString NotUtf8;
  QString NoClosingZero;
};

// Checks a text field of the header: characters the phone cannot show, and
// for UTF-8 fields, bytes that are no UTF-8 and a missing closing zero.
void CheckText(const QByteArray& bytes, THeaderField field, const TTextFieldTexts& texts, bool utf8,
               QList<TFinding>& findings) {
  // The caller must have made sure that the file holds the whole header, since raw.back() below
  // needs a field with bytes in it.
  const QByteArray raw = FieldBytes(bytes, field);
  const QByteArray text = UpToZero(raw);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(text[i]);
    // 0x98 is refused only in the field that is not UTF-8; in UTF-8 it is a regular continuation
    // byte and may be part of a good character.
    if (byte < 0x20 || byte == 0x7F || (!utf8 && byte == 0x98)) {
      // One finding a field, at the first such byte, so a field full of garbage does not flood the
      // list.
      findings.append({field.Offset + i, texts.Unshowable.arg(Hex(byte))});
      break;
    }
  }
  if (!utf8) return;
  // Stateless makes a character cut off at the end of the text an error instead of something kept
  // for a next call.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The decoder does its work when the result is turned into a QString, so this line has to come
  // before hasError, even though the text itself is not used.
  const QString decoded = decoder(text);
  if (decoder.hasError()) findings.append({field.Offset, texts.NotUtf8});
  if (raw.back() != '\0') findings.append({field.Offset + field.Size - 1, texts.NoClosingZero});
}

// How much of a picture a file of size bytes holds, whole rows and a row cut.
struct THeld {
  // Rows held to their last byte.
  std::int64_t Rows = 0;
  // The file ends within the row after those. CheckTheme tells the two cases apart because a cut
  // row makes loading fail, while missing whole rows load black.
  bool CutRow = false;
};
// The offset must not be negative. A part without bytes returns before the division, since its row
// length may be 0. Example: 10 x 4 pixels at offset 100 in a file of 175 bytes leave room for 75
// bytes; at 30 a row that is 2 rows and a cut one.
THeld Held(std::int64_t size, const TPart& part) {
  if (part.Offset >= size || part.Bytes() == 0) return {};
  const std::int64_t room = std::min(size - part.Offset, part.Bytes());
  const std::int64_t row = std::int64_t{part.Width} * 3;
  return {room / row, room % row != 0};
}

}  // namespace

// Checks the header, then the preview, the colour table and the frames, then what lies behind
// them, and sorts the findings by offset at the end. The checks of the parts run for a file
// shorter than the header too.
QList<TFinding> CheckTheme(const TThemeModel& layout, const QByteArray& bytes) {
  QList<TFinding> findings;
  const std::int64_t size = bytes.size();
  // With the header cut, this one finding stands for it: the tests in the other branch index bytes
  // that a shorter file lacks.
  if (size < kThemeHeaderSize) {
    findings.append(
        {size, QCoreApplication::translate("theme::ThemeCheck",
                                           "the file ends inside the header (%1 of %n bytes)",
                                           nullptr, kThemeHeaderSize)
                   .arg(size)});
  } else {
    if (!bytes.startsWith(ThemeSignature().toByteArray()))
      findings.append(
          {0, QCoreApplication::translate("theme::ThemeCheck",
                                          "the file does not start with the theme signature")});
    if (bytes[kMarkField.Offset] != 1)
      findings.append(
          {kMarkField.Offset,
           QCoreApplication::translate("theme::ThemeCheck",
                                       "the header's mark byte is %1; every theme has 0x01 there")
               .arg(Hex(static_cast<std::uint8_t>(bytes[kMarkField.Offset])))});
    CheckText(
        bytes, kModelField,
        {QCoreApplication::translate(
             "theme::ThemeCheck", "the phone model holds the byte %1, which the phone cannot show"),
         {},
         {}},
        false, findings);
    CheckText(
        bytes, kNameField,
        {QCoreApplication::translate(
             "theme::ThemeCheck", "the theme name holds the byte %1, which the phone cannot show"),
         QCoreApplication::translate("theme::ThemeCheck", "the theme name is not UTF-8"),
         QCoreApplication::translate(
             "theme::ThemeCheck", "the theme name fills its %n bytes without the closing zero byte",
             nullptr, kNameField.Size)},
        true, findings);
    CheckText(
        bytes, kAuthorField,
        {QCoreApplication::translate("theme::ThemeCheck",
                                     "the author holds the byte %1, which the phone cannot show"),
         QCoreApplication::translate("theme::ThemeCheck", "the author is not UTF-8"),
         QCoreApplication::translate("theme::ThemeCheck",
                                     "the author fills its %n bytes without the closing zero byte",
                                     nullptr, kAuthorField.Size)},
        true, findings);
  }

  const std::vector<TPart> pictures = Pictures(layout);
  // The preview's name in a finding is a word of the reader's language; an
  // icon's is the layout's.
  const auto shown = [&](const TPart& part) {
    // The preview is recognised by its address, so shown must be given an element of pictures
    // itself, not a copy.
    return &part == &pictures.front() ? QCoreApplication::translate("theme::ThemeCheck", "preview")
                                      : part.Name;
  };
  // A theme as large as the layout makes it, for findings of a size that differs.
  const std::int64_t layoutEnd = LayoutEnd(layout, pictures);
  const QString layoutSize =
      QCoreApplication::translate("theme::ThemeCheck", "the layout gives a theme of %1 bytes",
                                  nullptr, PluralCount(layoutEnd))
          .arg(layoutEnd);
  const std::int64_t colorsEnd = kColorTableOffset + 3 * std::int64_t{Colors(layout)};
  // The table is checked once: before the first frame, or after the loop when the layout has no
  // frames.
  bool colorsChecked = false;
  const auto checkColors = [&] {
    colorsChecked = true;
    if (size >= colorsEnd) return;
    // Either nothing of the table is there or it is cut. The colour named is the first one not
    // held whole, counted from 0: with 7 bytes of the table present, 7 / 3 = 2, so colours 0 and 1
    // are complete and colour 2 is cut.
    if (size <= kColorTableOffset)
      findings.append(
          {kColorTableOffset,
           QCoreApplication::translate(
               "theme::ThemeCheck", "the colour table (%n colours) lies past the end of the file",
               nullptr, Colors(layout))});
    else
      findings.append({size, QCoreApplication::translate(
                                 "theme::ThemeCheck",
                                 "the file ends inside the colour table, at colour %1 of %2")
                                 .arg((size - kColorTableOffset) / 3)
                                 .arg(Colors(layout))});
  };
  int past = 0;  // parts of the layout, far fewer than an int holds
  const TPart* firstPast = nullptr;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
  for (const TPart& part : pictures) {
    // The colour table lies between the preview and the frames.
    if (!colorsChecked && &part != &pictures.front()) checkColors();
    // A part without pixels takes no room in the file, so its offset does not matter.
    if (part.Bytes() == 0) continue;
    // Must come before the code below, which uses the offset as an index into the data.
    if (part.Offset < 0) {
      findings.append(
          {0, QCoreApplication::translate("theme::ThemeCheck",
                                          "%1 has an invalid place in the layout (offset %2)")
                  .arg(shown(part), QString::number(part.Offset))});
      continue;
    }
    if (part.Offset >= size) {
      // Parts wholly past the end are only counted here and reported together after the loop, with
      // the first one named. The pointer stays valid because pictures does not change.
      if (past++ == 0) firstPast = &part;
      continue;
    }
    const THeld held = Held(size, part);
    // held.Rows counts whole rows, so the cut one is the next: 2 whole rows mean that the file
    // ends inside row 3.
    if (held.CutRow)
      findings.append({size, QCoreApplication::translate(
                                 "theme::ThemeCheck",
                                 "the file ends inside row %1 of %2 (%3 x %4); loading it fails")
                                 .arg(QString::number(held.Rows + 1), shown(part),
                                      QString::number(part.Width), QString::number(part.Height))});
    else if (held.Rows < part.Height)
      findings.append(
          {size,
           QCoreApplication::translate(
               "theme::ThemeCheck", "the file ends after row %1 of %2 of %3; the rest loads black")
               .arg(QString::number(held.Rows), QString::number(part.Height), shown(part))});
    // A pixel's two transparency bits should be both set or both clear.
    const std::int64_t pixels = std::min(size - part.Offset, part.Bytes()) / 3;
    int oneBit = 0;  // a picture holds at most 4096 x 4096 pixels
    std::int64_t first = 0;
    for (std::int64_t i = 0; i < pixels; ++i) {
      // The two bits are the lowest of the pixel's third byte. 0 and 3 are the regular values; 1
      // and 2 have one bit set.
      const std::uint8_t bits = data[part.Offset + 3 * i + 2] & 3;
      if (bits == 1 || bits == 2) {
        if (oneBit++ == 0) first = part.Offset + 3 * i;
      }
    }
    // One finding a picture, placed at the first byte of the first such pixel.
    if (oneBit > 0)
      findings.append({first, QCoreApplication::translate(
                                  "theme::ThemeCheck",
                                  "%1: %n pixels have one transparency bit of two; they show "
                                  "transparent and a save sets both",
                                  nullptr, oneBit)
                                  .arg(shown(part))});
  }
  if (!colorsChecked) checkColors();
  if (past > 0) {
    // Two texts, so that a program without a translation still says "1 picture lies".
    const QString text =
        past == 1 ? QCoreApplication::translate("theme::ThemeCheck",
                                                "%n picture lies past the end of the file and load "
                                                "black (the first: %1 at offset %2); %3",
                                                nullptr, past)
                  : QCoreApplication::translate("theme::ThemeCheck",
                                                "%n pictures lie past the end of the file and load "
                                                "black (the first: %1 at offset %2); %3",
                                                nullptr, past);
    // The three values go in with one call, so a "%2" inside an icon's path is left as it is and
    // not taken for a place to fill.
    findings.append(
        {size, text.arg(shown(*firstPast), QString::number(firstPast->Offset), layoutSize)});
  }
  if (size > layoutEnd)
    findings.append(
        {layoutEnd, QCoreApplication::translate(
                        "theme::ThemeCheck", "%1 bytes behind the last part the layout places (%2)",
                        nullptr, PluralCount(size - layoutEnd))
                        .arg(QString::number(size - layoutEnd), layoutSize)});
  // Several findings can share an offset, the file's size above all; a stable sort leaves those in
  // the order in which they were found.
  std::stable_sort(findings.begin(), findings.end(),
                   [](const TFinding& x, const TFinding& y) { return x.Offset < y.Offset; });
  return findings;
}

// One layout serves both files, so the same offset means the same part in each. Differences are
// added in the order header, preview, colours, frames, tail.
QList<TThemeDifference> CompareThemes(const TThemeModel& layout, const QByteArray& a,
                                      const QByteArray& b) {
  QList<TThemeDifference> differences;
  for (const THeaderText& field : kHeaderFields) {
    // Compares the raw bytes, so a change behind a text's closing zero counts although both texts
    // then read alike. A field cut in one file differs by its length.
    if (FieldBytes(a, field.Field) == FieldBytes(b, field.Field)) continue;
    TThemeDifference difference;
    difference.Kind = TThemeDifference::Header;
    difference.Name = QString::fromLatin1(field.Name);
    difference.A = FieldText(a, field);
    difference.B = FieldText(b, field);
    difference.Offset = field.Field.Offset;
    differences.append(difference);
  }
  const std::vector<TPart> pictures = Pictures(layout);
  const auto comparePicture = [&](const TPart& part) {
    // A frame with an invalid place has no bytes to compare, so it is passed over here.
    if (part.Offset < 0 || part.Bytes() == 0) return;
    std::int64_t count = 0;
    const std::int64_t pixels = part.Bytes() / 3;
    // Pixels past both ends are alike; memcmp first, pixel by pixel only where it differs.
    const std::int64_t heldA = std::clamp<std::int64_t>((a.size() - part.Offset) / 3, 0, pixels);
    const std::int64_t heldB = std::clamp<std::int64_t>((b.size() - part.Offset) / 3, 0, pixels);
    const std::int64_t common = std::min(heldA, heldB);
    if (common > 0 && std::memcmp(a.constData() + part.Offset, b.constData() + part.Offset,
                                  static_cast<std::size_t>(common * 3)) != 0) {
      const char* p = a.constData() + part.Offset;
      const char* q = b.constData() + part.Offset;
      for (std::int64_t i = 0; i < common * 3; i += 3)
        if (p[i] != q[i] || p[i + 1] != q[i + 1] || p[i + 2] != q[i + 2]) ++count;
    }
    // Pixels that one file alone holds differ by definition: with 100 held in one and 60 in the
    // other, 40 are added to those found among the common 60.
    count += std::max(heldA, heldB) - common;
    if (count == 0) return;
    TThemeDifference difference;
    difference.Kind = TThemeDifference::Frame;
    difference.Name = part.Name;
    difference.Offset = part.Offset;
    difference.Width = part.Width;
    difference.Height = part.Height;
    difference.Pixels = count;
    differences.append(difference);
  };
  comparePicture(pictures.front());
  for (std::int32_t i = 0; i < Colors(layout); ++i) {
    const std::int64_t at = kColorTableOffset + 3 * std::int64_t{i};
    // Past the end mid gives an empty array, so a colour missing from both files is no difference.
    if (a.mid(at, 3) == b.mid(at, 3)) continue;
    TThemeDifference difference;
    difference.Kind = TThemeDifference::Color;
    difference.Name = QStringLiteral("color %1").arg(i);
    difference.Index = i;
    difference.A = ColorAt(a, at);
    difference.B = ColorAt(b, at);
    // The same colour from other bytes (unused bits): show the bytes.
    if (difference.A == difference.B) {
      difference.A += QStringLiteral(" (%1)").arg(QString::fromLatin1(a.mid(at, 3).toHex()));
      difference.B += QStringLiteral(" (%1)").arg(QString::fromLatin1(b.mid(at, 3).toHex()));
    }
    difference.Offset = at;
    differences.append(difference);
  }
  for (std::size_t i = 1; i < pictures.size(); ++i) comparePicture(pictures[i]);
  const std::int64_t end = LayoutEnd(layout, pictures);
  // mid is empty for a file that ends at or before this point, so two files without extra bytes
  // agree here even if their lengths differ.
  if (a.mid(end) != b.mid(end)) {
    TThemeDifference difference;
    difference.Kind = TThemeDifference::Tail;
    difference.Name = QStringLiteral("behind the last frame");
    // A file shorter than the layout has no tail; without the limit its size would come out
    // negative.
    difference.A = QStringLiteral("%1 bytes").arg(std::max<std::int64_t>(a.size() - end, 0));
    difference.B = QStringLiteral("%1 bytes").arg(std::max<std::int64_t>(b.size() - end, 0));
    difference.Offset = end;
    differences.append(difference);
  }
  return differences;
}

// Meant for a difference of kind Frame, which comes with a size and a non-negative offset. The
// others have size 0, for which the image is null and is returned as such.
QImage FrameSideBySide(const TThemeDifference& frame, const QByteArray& a, const QByteArray& b) {
  const int w = frame.Width;
  const int h = frame.Height;
  // Three pictures with a transparent column between them. For a width of 16 that is 50 columns:
  // the first file in 0 to 15, the second in 17 to 32, the differences in 34 to 49.
  QImage image(3 * w + 2, h, QImage::Format_ARGB32);
  if (image.isNull()) return image;
  // A new QImage has undefined pixels, and the loops below never write the two columns between the
  // pictures.
  image.fill(0);
  const auto pixelAt = [&](const QByteArray& bytes, std::int64_t at, bool& held) {
    held = at + 3 <= bytes.size();
    if (!held) return 0xFF000000u;  // as a load shows it: black
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.constData()) + at;
    const TUnpackedPixel pixel = UnpackPixel({p[0], p[1], p[2]});
    return (pixel.Transparent ? 0u : 0xFF000000u) | (std::uint32_t{pixel.Red} << 16) |
           (std::uint32_t{pixel.Green} << 8) | pixel.Blue;
  };
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const std::int64_t at = frame.Offset + 3 * (std::int64_t{y} * w + x);
      bool heldA = false;
      bool heldB = false;
      row[x] = pixelAt(a, at, heldA);
      row[w + 1 + x] = pixelAt(b, at, heldB);
      // Compares bytes and not the colours drawn, so a pixel can be red although both sides look
      // alike. Pixels that neither file holds are the same; one held by a single file differs even
      // if it is black.
      const bool same =
          heldA == heldB && (!heldA || std::memcmp(a.constData() + at, b.constData() + at, 3) == 0);
      row[2 * w + 2 + x] = same ? 0xFF000000u : 0xFFFF0000u;
    }
  }
  return image;
}

// Needs no complete file: a cut or missing part gets a line that says so. The number of lines up
// to the tail thus depends on the layout alone, which keeps two dumps comparable line by line.
QByteArray DumpTheme(const TThemeModel& layout, const QByteArray& bytes) {
  QString out;
  for (const THeaderText& field : kHeaderFields)
    out += QStringLiteral("%1: %2\n").arg(QLatin1String(field.Name), FieldText(bytes, field));
  out += QStringLiteral("size: %1 bytes\n").arg(bytes.size());
  const std::vector<TPart> pictures = Pictures(layout);
  const auto dumpPicture = [&](const TPart& part) {
    QString where;
    if (part.Offset < 0) {
      where = QStringLiteral("invalid place");
    } else if (part.Bytes() == 0) {
      where = QStringLiteral("no pixels");
    } else if (part.Offset >= bytes.size()) {
      where = QStringLiteral("past the end");
    } else {
      // The digest covers the bytes that are there. The tests above have made sure that the offset
      // lies inside the file, so the view is never empty.
      const std::int64_t held = std::min<std::int64_t>(bytes.size() - part.Offset, part.Bytes());
      where = Digest(QByteArrayView(bytes.constData() + part.Offset, held));
      if (held < part.Bytes())
        where += QStringLiteral(" (%1 of %2 bytes held)").arg(held).arg(part.Bytes());
    }
    out += QStringLiteral("%1: %2 x %3 at %4: %5\n")
               .arg(Printable(part.Name))
               .arg(part.Width)
               .arg(part.Height)
               .arg(part.Offset)
               .arg(where);
  };
  dumpPicture(pictures.front());
  for (std::int32_t i = 0; i < Colors(layout); ++i)
    out += QStringLiteral("color %1: %2\n")
               .arg(i)
               .arg(ColorAt(bytes, kColorTableOffset + 3 * std::int64_t{i}));
  for (std::size_t i = 1; i < pictures.size(); ++i) dumpPicture(pictures[i]);
  const std::int64_t end = LayoutEnd(layout, pictures);
  // The line is left out when there is nothing behind the last part; the test also keeps sliced
  // within the array.
  if (bytes.size() > end)
    out += QStringLiteral("behind the last frame: %1 bytes: %2\n")
               .arg(bytes.size() - end)
               .arg(Digest(QByteArrayView(bytes).sliced(end)));
  return out.toUtf8();
}

}  // namespace theme
