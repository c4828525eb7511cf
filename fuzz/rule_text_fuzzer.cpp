// The rule text that dialvox-cli build reads. Rules it takes must survive the
// file: once written and read back, a second write gives the same bytes, and
// the text form of every rule comes back unchanged.

#include "callerid/core/rule_file.h"
#include "callerid/core/rule_text.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QStringList rules;
  try {
    rules = callerid::ParseRuleText(QByteArrayView(data, static_cast<qsizetype>(size)));
  } catch (const callerid::ERuleTextError&) {
    return 0;
  }
  const QByteArray file = callerid::EncodeRules(rules);
  const callerid::TParsedRules read = callerid::ParseRules(file, callerid::TTextForm::Exact);
  if (read.DamagedAt || read.Rules.size() != rules.size()) std::abort();
  if (callerid::EncodeRules(read.Rules) != file) std::abort();
  if (callerid::ParseRuleText(callerid::FormatRuleText(rules)) != rules) std::abort();
  return 0;
}
