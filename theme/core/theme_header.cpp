/*
 * Converts the 60-byte theme header to and from its separate fields, both ways going by the same
 * field offsets. Decoding cuts each text at its first NUL; encoding lays the fields over a zeroed
 * buffer, which supplies the padding.
 */
#include "theme/core/theme_header.h"

#include <algorithm>

#include "platform/ansi_codec.h"
#include "theme/core/encodings.h"

namespace theme {
namespace {

constexpr char kSignature[14] = {'S', 'A', 'M', 'S', 'U', 'N', 'G',
                                 ' ', 'T', 'H', 'E', 'M', 'E', '\0'};
static_assert(sizeof kSignature == kSignatureField.Size);

// A field up to its first NUL.
QByteArrayView Field(QByteArrayView header, THeaderField field) {
  const QByteArrayView bytes = header.sliced(field.Offset, field.Size);
  const qsizetype nul = bytes.indexOf('\0');
  // A model that fills all 9 bytes has no NUL, so the whole field is its text.
  return nul < 0 ? bytes : bytes.first(nul);
}

// Replaces exactly as many bytes as it puts in, so the header keeps its length: of 12 model bytes
// 9 go in, while 4 leave the field's last 5 zero.
void Put(QByteArray& header, THeaderField field, QByteArrayView bytes) {
  header.replace(field.Offset, std::min<qsizetype>(bytes.size(), field.Size),
                 bytes.first(std::min<qsizetype>(bytes.size(), field.Size)));
}

}  // namespace

QByteArrayView ThemeSignature() {
  return {kSignature, sizeof kSignature};
}

TThemeHeader DecodeThemeHeader(QByteArrayView header) {
  TThemeHeader fields;
  // A wrong signature only leaves Signed false; the other fields are decoded all the same.
  fields.Signed = header.startsWith(ThemeSignature());
  fields.Model = platform::FromAnsi(Field(header, kModelField));
  fields.Name = QString::fromUtf8(Field(header, kNameField));
  fields.Author = QString::fromUtf8(Field(header, kAuthorField));
  fields.Reserved = header.sliced(kReservedField.Offset, kReservedField.Size).toByteArray();
  return fields;
}

QByteArray EncodeThemeHeader(const QString& model, const QString& name, const QString& author,
                             QByteArrayView reserved) {
  QByteArray header(kThemeHeaderSize, '\0');
  Put(header, kSignatureField, ThemeSignature());
  Put(header, kModelField, platform::ToAnsi(model));
  header[kMarkField.Offset] = 1;
  Put(header, kNameField, ToUtf8Field(name, kNameField.Size));
  Put(header, kAuthorField, ToUtf8Field(author, kAuthorField.Size));
  Put(header, kReservedField, reserved);
  return header;
}

}  // namespace theme
