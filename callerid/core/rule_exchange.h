#pragma once
// Rules exchanged with spreadsheet programs: CSV in UTF-8 with the header row
// "mode,prefix,mask,sound", one rule per row. The mode is its number (a mode's
// name is read too), the mask keeps its empty low groups as the text form
// does ("-xx"), so a rule file exported and imported again is written back
// byte for byte.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include "callerid/core/rule.h"
#include "callerid/core/rule_text.h"

namespace callerid {

// What a refused CSV row has wrong, so a window can say it in its own words.
enum class TCsvProblem {
  Syntax,         // not CSV in UTF-8 (a quote left open, bytes that are not UTF-8)
  Header,         // no header row naming mode, prefix, mask and sound
  Mode,           // not 0 to 255 nor a mode's name
  Mask,           // not up to four groups of up to 15 x
  ZeroCharacter,  // a zero character in the prefix or sound
  EmptyPrefix,
  NotAnsi,  // a character Windows-1251 cannot hold
  PrefixTooLong,
  SoundTooLong,
};

class ERulesCsvError final : public ERuleTextError {
 public:
  ERulesCsvError(int line, TCsvProblem problem, const QString& field, const QString& message)
      : ERuleTextError(line, message), problem_(problem), field_(field) {}
  TCsvProblem Problem() const { return problem_; }
  // The field's text for Mode and Mask, else empty.
  const QString& Field() const { return field_; }

 private:
  TCsvProblem problem_;
  QString field_;
};

QByteArray FormatRulesCsv(const QList<TRule>& rules);

// The rules of a CSV text, columns found by their names in the header row.
// Each rule must be one the window would take (a prefix neither empty nor
// longer than 13 characters, Windows-1251 characters only, no zero
// character), its mask only 'x' and '-' in at most four groups of at most 15
// digits, its sound name at most 16 characters, its mode 0 to 255 or a
// mode's name. The first row that is not throws ERuleTextError naming its
// line (from 1)
// as ERulesCsvError.
QList<TRule> ParseRulesCsv(QByteArrayView utf8);

}  // namespace callerid
