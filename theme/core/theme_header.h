#pragma once
// The theme file's fixed 60-byte header, field by field: the one description
// that loading, saving, tintwell-cli and anything else reading it go by.
//
//   0  14  signature, the same in every theme
//  14   9  phone model, Windows-1251, NUL-padded
//  23   1  always 1
//  24  16  theme name, UTF-8, NUL-padded, last byte NUL
//  40  16  author, as the name
//  56   4  reserved: kept from the file read, zero in a new theme

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace theme {

struct THeaderField {
  int Offset;
  int Size;
};

inline constexpr int kThemeHeaderSize = 60;
inline constexpr THeaderField kSignatureField{0, 14};
inline constexpr THeaderField kModelField{14, 9};
inline constexpr THeaderField kMarkField{23, 1};
inline constexpr THeaderField kNameField{24, 16};
inline constexpr THeaderField kAuthorField{40, 16};
inline constexpr THeaderField kReservedField{56, 4};

// The 14 bytes every theme starts with.
QByteArrayView ThemeSignature();

// The header's fields as a program shows them. header holds at least
// kThemeHeaderSize bytes.
struct TThemeHeader {
  bool Signed = false;  // starts with ThemeSignature()
  QString Model;        // up to its first NUL
  QString Name;         // up to its first NUL; invalid UTF-8 shows U+FFFD
  QString Author;
  QByteArray Reserved;  // 4 bytes
};
TThemeHeader DecodeThemeHeader(QByteArrayView header);

// The 60 bytes a save writes: model cut to 9 bytes of Windows-1251, name and
// author to 15 bytes of UTF-8, reserved padded or cut to 4 bytes.
QByteArray EncodeThemeHeader(const QString& model, const QString& name, const QString& author,
                             QByteArrayView reserved);

}  // namespace theme
