#pragma once
// The system's 8-bit ANSI code page, Windows-1251.
//
// Files of the toolkit hold texts as single bytes of this code page (phone
// models, rule prefixes and sound names, description files). Decoding maps
// every byte 0-255 to one character and encoding maps it back, so bytes read
// and written again come out unchanged; the one byte the code page leaves
// undefined (0x98) travels as U+0098, as Windows itself does.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

// Decodes Windows-1251 bytes; never fails.
QString FromAnsi(QByteArrayView bytes);

// Encodes to Windows-1251. A character the code page cannot hold becomes '?'
// and clears *ok when ok is given (it is left alone otherwise).
QByteArray ToAnsi(const QString& text, bool* ok = nullptr);

// True when every character of text has a Windows-1251 byte.
bool IsAnsiEncodable(const QString& text);

}  // namespace platform
