/*
 * Builds the ordered table that pairs each picture format with a test of its content, its
 * extensions and the function that decodes it. The tests share one signature and the decoding
 * functions another, so both fit plain function pointers in a table row. Small adapters bind a
 * format name at compile time, or run a completeness check before the bytes go to Qt,
 * GraphicsMagick or stb_image. The loader walks the table first by content and then by extension,
 * so the order of the rows decides which format wins.
 */
#include <QCoreApplication>

#include "theme/core/picture/byte_view.h"
#include "theme/core/picture/picture_readers.h"

namespace theme::picture {
namespace {

bool IsPng(const QByteArray& data) {
  // The hex escape ends at P, which is no hex digit, so the literal holds exactly the eight bytes
  // compared.
  return TByteView(data).StartsWith(0, "\x89PNG\r\n\x1a\n", 8);
}

bool IsJpeg(const QByteArray& data) {
  return TByteView(data).StartsWith(0, "\xFF\xD8\xFF", 3);
}

bool IsGif(const QByteArray& data) {
  const TByteView bytes(data);
  return bytes.StartsWith(0, "GIF87a", 6) || bytes.StartsWith(0, "GIF89a", 6);
}

bool IsBmp(const QByteArray& data) {
  const TByteView bytes(data);
  // Two letters alone could begin ordinary text, so the info header's size at byte 14 has to be a
  // known one as well.
  if (!bytes.StartsWith(0, "BM", 2)) return false;
  if (!bytes.Has(14, 4)) return true;  // cut short: the reader reports it
  switch (bytes.Le32(14)) {            // the known info header sizes
    case 12:
    case 16:
    case 40:
    case 52:
    case 56:
    case 64:
    case 108:
    case 124:
      return true;
    default:
      return false;
  }
}

bool IsTiff(const QByteArray& data) {
  const TByteView bytes(data);
  // The explicit length keeps the zero byte in the comparison: the number 42 is stored as 2A 00 in
  // II files and as 00 2A in MM files.
  return bytes.StartsWith(0, "II*\0", 4) || bytes.StartsWith(0, "MM\0*", 4);
}

bool IsWebP(const QByteArray& data) {
  const TByteView bytes(data);
  // Bytes 4 to 7 hold the RIFF size, which differs from file to file, so they are skipped. RIFF
  // alone would also match WAV and AVI files.
  return bytes.StartsWith(0, "RIFF", 4) && bytes.StartsWith(8, "WEBP", 4);
}

bool IsPsd(const QByteArray& data) {
  // The last two bytes are a big-endian version 1; the large-document variant carries version 2
  // and does not match.
  return TByteView(data).StartsWith(0, "8BPS\0\1", 6);
}

bool IsPcx(const QByteArray& data) {
  // Only one magic byte, so the header's fields must make sense as well.
  const TByteView bytes(data);
  // This one length test covers the field reads below, the farthest of which is at byte 65.
  if (!bytes.Has(0, 128) || bytes.U8(0) != 0x0A) return false;
  const int version = bytes.U8(1);
  const int encoding = bytes.U8(2);
  const int depth = bytes.U8(3);
  const int planes = bytes.U8(65);
  // The window's corners are inclusive, so equal left and right edges are valid and mean a picture
  // one pixel wide.
  return (version == 0 || (version >= 2 && version <= 5)) && encoding <= 1 &&
         (depth == 1 || depth == 2 || depth == 4 || depth == 8) && planes >= 1 && planes <= 4 &&
         bytes.Le16(4) <= bytes.Le16(8) && bytes.Le16(6) <= bytes.Le16(10);
}

bool IsSgi(const QByteArray& data) {
  const TByteView bytes(data);
  // 474 is 01 DA in the file. The next two bytes narrow the match: storage is 0 (plain) or 1
  // (run-length), and a channel takes 1 or 2 bytes.
  return bytes.Has(0, 4) && bytes.Be16(0) == 474 && bytes.U8(2) <= 1 &&
         (bytes.U8(3) == 1 || bytes.U8(3) == 2);
}

bool IsPhotoCd(const QByteArray& data) {
  // 0x800 is 2048: the marker lies behind a first block of that size, not at the file's start.
  return TByteView(data).StartsWith(0x800, "PCD_IPI", 7);
}

bool IsPnm(const QByteArray& data) {
  const TByteView bytes(data);
  if (!bytes.Has(0, 3) || bytes.U8(0) != 'P' || bytes.U8(1) < '1' || bytes.U8(1) > '7')
    return false;
  // White space must follow the digit, so "P6" and a line feed match while text such as "P65" does
  // not.
  const char next = static_cast<char>(bytes.U8(2));
  return next == ' ' || next == '\t' || next == '\r' || next == '\n';
}

QImage ReadPnm(const QByteArray& data, const QString&) {
  // A file can arrive here by extension alone, without IsPnm having matched, so the length is
  // tested again before data[1] is read.
  if (!TByteView(data).Has(0, 2))
    throw TPictureDamage{QCoreApplication::translate("theme::PictureReaders", "the file is empty")};
  // The content picks the name given to Qt, because ReadWithQt turns format detection off: a .ppm
  // file that holds P5 is read as "pgm".
  switch (data[1]) {
    case '1':  // Qt misreads plain bitmaps whose digits are not spaced apart
      return ReadWithMagick(data, "PNM");
    case '4':
      return ReadWithQt(data, "pbm");
    case '2':
    case '5':
      return ReadWithQt(data, "pgm");
    case '3':
    case '6':
      return ReadWithQt(data, "ppm");
    default:  // P7, the arbitrary map, which Qt does not read
      return ReadWithMagick(data, "PAM");
  }
}

// Each instantiation is a separate function with the signature of TPictureFormat::Read, so the
// format name needs no field of its own in the table.
template <const char* Format>
QImage Qt(const QByteArray& data, const QString&) {
  return ReadWithQt(data, Format);
}

// Qt's reader after a walk that refuses a cut-short file, which Qt would
// otherwise pad.
template <const char* Format, void (*Check)(const QByteArray&)>
QImage QtChecked(const QByteArray& data, const QString&) {
  Check(data);
  return ReadWithQt(data, Format);
}

template <const char* Format>
QImage Magick(const QByteArray& data, const QString&) {
  return ReadWithMagick(data, Format);
}

QImage Rla(const QByteArray& data, const QString&) {
  CheckRlaComplete(data);
  return ReadWithMagick(data, "RLA");
}

QImage Targa(const QByteArray& data, const QString&) {
  CheckTargaComplete(data);
  return ReadWithStb(data);
}

QImage Psd(const QByteArray& data, const QString&) {
  CheckPsdComplete(data);
  return ReadWithStb(data);
}

// The names that are words; the open dialog and the messages show their
// translation.
constexpr char kWindowsBitmaps[] = QT_TRANSLATE_NOOP("theme::PictureFormats", "Windows bitmaps");
// QT_TRANSLATE_NOOP only marks the text for extraction and yields it unchanged. The loader
// translates it when it is shown, so the context here must stay equal to the one in FormatName.
constexpr char kEpsWithPreview[] =
    QT_TRANSLATE_NOOP("theme::PictureFormats", "EPS with TIFF preview");
constexpr char kPortablePixmaps[] = QT_TRANSLATE_NOOP("theme::PictureFormats", "Portable pixmaps");
constexpr char kIcons[] = QT_TRANSLATE_NOOP("theme::PictureFormats", "Icons");
constexpr char kWindowsMetafiles[] =
    QT_TRANSLATE_NOOP("theme::PictureFormats", "Windows metafiles");
constexpr char kXPixmaps[] = QT_TRANSLATE_NOOP("theme::PictureFormats", "X pixmaps");
constexpr char kXBitmaps[] = QT_TRANSLATE_NOOP("theme::PictureFormats", "X bitmaps");
constexpr char kCompressedSvg[] = QT_TRANSLATE_NOOP("theme::PictureFormats", "Compressed SVG");

// A string literal cannot be a template argument, so the names given to Qt, QtChecked and Magick
// are arrays with static storage.
constexpr char kPng[] = "png";
constexpr char kJpeg[] = "jpeg";
constexpr char kGif[] = "gif";
constexpr char kBmp[] = "bmp";
constexpr char kTiff[] = "tiff";
constexpr char kWebP[] = "webp";
constexpr char kIco[] = "ico";
constexpr char kXpm[] = "xpm";
constexpr char kSvg[] = "svg";
constexpr char kSvgz[] = "svgz";
constexpr char kXbm[] = "xbm";
constexpr char kPcx[] = "PCX";
constexpr char kSgi[] = "SGI";

QImage PhotoCd(const QByteArray& data, const QString&) {
  return ReadPhotoCd(data);
}
QImage Eps(const QByteArray& data, const QString&) {
  return ReadEpsPreview(data);
}
QImage Cel(const QByteArray& data, const QString&) {
  return ReadAutodeskCel(data);
}
// The one reader in the table that uses the file name, to find the palette beside the picture.
QImage Cut(const QByteArray& data, const QString& fileName) {
  return ReadHaloCut(data, fileName);
}
QImage Wmf(const QByteArray& data, const QString&) {
  return ReadMetafile(data);
}

}  // namespace

const std::vector<TPictureFormat>& PictureFormats() {
  // Built on the first call and never changed after, so pointers to its rows stay valid. The
  // fourth field decides what a failed signature means: a damaged .png still reaches the PNG
  // reader by its extension, while a .eps that IsEpsWithPreview turns down matches no row.
  static const std::vector<TPictureFormat> formats = {
      {"PNG", {"png"}, IsPng, true, Qt<kPng>},
      {"JPEG", {"jpg", "jpeg", "jpe", "jfif"}, IsJpeg, true, QtChecked<kJpeg, CheckJpegComplete>},
      {"GIF", {"gif"}, IsGif, true, QtChecked<kGif, CheckGifComplete>},
      {kWindowsBitmaps, {"bmp", "dib"}, IsBmp, true, QtChecked<kBmp, CheckBmpComplete>},
      {"TIFF", {"tif", "tiff"}, IsTiff, true, QtChecked<kTiff, CheckTiffComplete>},
      {"WebP", {"webp"}, IsWebP, true, Qt<kWebP>},
      {"Photoshop", {"psd"}, IsPsd, true, Psd},
      {"Paintbrush PCX", {"pcx"}, IsPcx, true, Magick<kPcx>},
      {"SGI", {"sgi", "rgb", "rgba", "bw"}, IsSgi, true, Magick<kSgi>},
      {"Photo-CD", {"pcd"}, IsPhotoCd, true, PhotoCd},
      // Without a TIFF preview an EPS is PostScript, which is not read.
      {kEpsWithPreview, {"eps", "epsf"}, IsEpsWithPreview, false, Eps},
      {kPortablePixmaps, {"pbm", "pgm", "ppm", "pnm", "pam"}, IsPnm, true, ReadPnm},
      {"Autodesk CEL/PIC", {"cel", "pic"}, IsAutodeskCel, true, Cel},
      // No reliable signature: by extension only.
      {"Targa", {"tga", "vda", "icb", "vst"}, nullptr, true, Targa},
      {kIcons, {"ico", "cur"}, nullptr, true, Qt<kIco>},
      {"Dr. Halo CUT", {"cut"}, nullptr, true, Cut},
      {"RLA", {"rla", "rpf"}, nullptr, true, Rla},
      {kWindowsMetafiles, {"wmf"}, nullptr, true, Wmf},
      {kXPixmaps, {"xpm"}, nullptr, true, Qt<kXpm>},
      {kXBitmaps, {"xbm"}, nullptr, true, QtChecked<kXbm, CheckXbmComplete>},
      {"SVG", {"svg"}, nullptr, true, Qt<kSvg>},
      {kCompressedSvg, {"svgz"}, nullptr, true, Qt<kSvgz>},
  };
  return formats;
}

}  // namespace theme::picture
