#pragma once
// The colour descriptions: ColorDescriptions/Black.desc and White.desc beside
// the program, initialisation-file text in Windows-1251 (UTF-8 when the file
// starts with a byte order mark), one section "ColorDescription" keyed by the
// ID box's text ("ID 0" to "ID 319"). The editor writes them back through
// its table document (table_document.h).

#include <QByteArray>
#include <QMap>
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

// Every ID's description at once, ID 0 first (one reading of the text instead
// of 320), by the rules of LookupDescription.
QStringList LookupDescriptions(const QByteArray& fileBytes);

// True when the file is UTF-8 (it starts with a byte order mark); else it is
// Windows-1251.
bool IsUtf8DescriptionFile(const QByteArray& fileBytes);

// The IDs, in order, whose description holds text in any letter case (Latin
// and Cyrillic alike); none for an empty text or one of blanks only.
QList<int> MatchingIds(const QStringList& descriptions, const QString& text);

// The found ID (of found, in order) a search goes to from the chosen ID
// (-1: none): step 1 the next after it, -1 the one before it, 0 the first
// from it on, each round the end or the start; -1 when nothing was found.
int FoundIdStep(const QList<int>& found, int chosen, int step);

// The characters of text that a description file cannot hold, each once, in
// the order they first appear: line breaks (a description is one line) and,
// unless the file is UTF-8, those Windows-1251 has no byte for.
QString UnwritableCharacters(const QString& text, bool utf8File);

// fileBytes with the descriptions of texts (ID -> text) written in, in the
// file's encoding (call UnwritableCharacters first: what it names becomes
// '?'). The line an ID is read from gets the new value after its '='; every
// other byte stays as it was. An ID without a line gets one at the end of the
// first "ColorDescription" section, or in a new section at the end of the
// file; an empty text adds no line. New lines end as the file's lines do.
QByteArray WriteDescriptions(const QByteArray& fileBytes, const QMap<int, QString>& texts);

// The folder that holds the description files, given the program's folder.
QString DescriptionFolder(const QString& programFolder);
QString DescriptionFilePath(const QString& programFolder, TSchemeType type);

// Reads the scheme's file afresh, so an edit made while the editor runs is
// seen at the next lookup; a missing or unreadable file, or one that is not a
// regular file, gives an empty text.
QString Description(const QString& programFolder, TSchemeType type, const QString& key);

// Every ID's description from the scheme's file, read once; all empty when
// it cannot be read.
QStringList Descriptions(const QString& programFolder, TSchemeType type);

// One message for each description file that does not exist, black first.
// The messages show programFolder with native separators and a closing one,
// in the language of the translation installed (as written without one).
QStringList MissingDescriptionMessages(const QString& programFolder);

}  // namespace palette
