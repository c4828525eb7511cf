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

namespace callerid {

QByteArray FormatRulesCsv(const QList<TRule>& rules);

// The rules of a CSV text, columns found by their names in the header row.
// Each rule must be one the window would take (a prefix neither empty nor
// longer than 13 characters, Windows-1251 characters only, no zero
// character), its mask only 'x' and '-' in at most four groups of at most 15
// digits, its sound name at most 16 characters, its mode 0 to 255 or a
// mode's name. The first row that is not throws ERuleTextError naming its
// line (from 1).
QList<TRule> ParseRulesCsv(QByteArrayView utf8);

}  // namespace callerid
