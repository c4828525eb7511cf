#pragma once
// The colour descriptions: ColorDescriptions/Black.desc and White.desc beside
// the program, initialisation-file text in Windows-1251 (UTF-8 when the file
// starts with a byte order mark), one section "ColorDescription" keyed by the
// ID box's text ("ID 0" to "ID 319"). The editor only reads them.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace palette {

// The type box's items: 0 the black scheme, 1 the white one.
enum class TSchemeType { Black = 0, White = 1 };

inline constexpr int kMaxDescriptionLength = 2047;
// 320 descriptions of that length fit many times over; a larger file, like a
// pipe or a device, is not read and gives no descriptions.
inline constexpr qint64 kDescriptionFileMaxSize = 16 << 20;

// The description of key in the section "ColorDescription" of a file's bytes:
// section and key matched without regard to case, blanks around key and value
// ignored, one pair of enclosing quotation marks removed, cut to 2047
// characters. Missing section or key: an empty text.
QString LookupDescription(const QByteArray& fileBytes, const QString& key);

// The folder that holds the description files, given the program's folder.
QString DescriptionFolder(const QString& programFolder);
QString DescriptionFilePath(const QString& programFolder, TSchemeType type);

// Reads the scheme's file afresh, so an edit made while the editor runs is
// seen at the next lookup; a missing or unreadable file, or one that is not a
// regular file, gives an empty text.
QString Description(const QString& programFolder, TSchemeType type, const QString& key);

// One message for each description file that does not exist, black first.
// The messages show programFolder with native separators and a closing one.
QStringList MissingDescriptionMessages(const QString& programFolder);

}  // namespace palette
