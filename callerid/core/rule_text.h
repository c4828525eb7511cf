#pragma once
// Rules as lines of text, for keeping rule sets under version control.
//
// Each line is one rule text in UTF-8. A backslash is written "\\" and a
// control character (below 0x20, and 0x7F) "\xNN", so every rule fits on one
// line and comes back as it was. Blank lines are skipped; a line may end in
// "\r\n", and a byte-order mark before the first line is ignored.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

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

QString EscapeRuleText(QStringView rule);
// Nothing for a stray backslash or an escape of the zero byte, which the file
// cannot carry inside a text.
std::optional<QString> UnescapeRuleText(QStringView line);

// One escaped rule per line, each ending in '\n', as UTF-8.
QByteArray FormatRuleText(const QStringList& rules);

// The rules of UTF-8 text. Every rule must be storable in the file as it
// stands (non-empty prefix of at most 13 bytes, Windows-1251 characters only,
// no zero byte, raw or escaped);
// the first line that is not throws ERuleTextError naming it (from 1).
QStringList ParseRuleText(QByteArrayView utf8);

}  // namespace callerid
