#pragma once
// The text form of a rule, "mode|prefix|mask|sound", and rules as lines of
// text for keeping rule sets under version control.
//
// Each line is one rule in UTF-8: the mode in decimal, the prefix, the mask
// text and the sound name, joined by '|'; the sound name is everything behind
// the third '|'. In every field a backslash is written "\\" and a control
// character (below 0x20, and 0x7F) "\xNN"; a '|' inside the prefix is written
// "\x7C". So every rule fits on one line and comes back as it was. Blank lines
// are skipped; a line may end in "\r\n", and a byte-order mark before the
// first line is ignored.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

#include "callerid/core/rule.h"
#include "platform/error.h"

namespace callerid {

// A line that cannot become a rule of the file; Message() says why.
class ERuleTextError : public platform::TError {
 public:
  ERuleTextError(int line, const QString& message) : platform::TError(message), line_(line) {}
  int Line() const { return line_; }

 private:
  int line_;
};

struct TRuleFields {
  QString Mode;
  QString Prefix;
  QString Mask;
  QString Sound;
  bool operator==(const TRuleFields&) const = default;
};

// Splits a rule text at its first three '|'. Where no '|' is left the field
// being taken is empty and the rest stays whole, so "" gives four empty fields
// and the sound name may itself hold '|'.
TRuleFields SplitRule(QStringView rule);
QString JoinRule(const TRuleFields& fields);

// The mode field as the file's byte: optional sign, decimal digits up to the
// first other character (none: 0), low 8 bits.
quint8 ModeValue(QStringView modeField);

// A field with its backslashes, control characters and, when asked, '|'
// escaped.
QString EscapeField(QStringView field, bool escapeBar);
// Nothing for a stray backslash or an escape of the zero byte, which the file
// cannot carry inside a text.
std::optional<QString> UnescapeField(QStringView field);

// The rule's line, without its line break; the mask keeps its empty low
// groups, so the line rebuilds the same record.
QString FormatRule(const TRule& rule);
// One line per rule, each ending in '\n', as UTF-8.
QByteArray FormatRuleText(const QList<TRule>& rules);

// The rules of UTF-8 text. Every rule must be storable in the file as it
// stands (non-empty prefix of at most 13 bytes, Windows-1251 characters only,
// no zero byte, raw or escaped, a mask that CheckMask takes); the first line
// that is not throws ERuleTextError naming it (from 1).
QList<TRule> ParseRuleText(QByteArrayView utf8);

}  // namespace callerid
