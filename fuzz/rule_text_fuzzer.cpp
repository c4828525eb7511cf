// The rule text that dialvox-cli build reads. Rules it takes must survive the
// file: once written and read back, a second write gives the same bytes, and
// the text form of every rule comes back unchanged.

#include "callerid/core/rule_record.h"
#include "callerid/core/rule_text.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QList<callerid::TRule> rules;
  try {
    rules = callerid::ParseRuleText(QByteArrayView(data, static_cast<qsizetype>(size)));
  } catch (const callerid::ERuleTextError&) {
    return 0;
  }
  const QByteArray file = callerid::EncodeRules(rules);
  const callerid::TParsedRules read = callerid::ParseRules(file, callerid::TFieldForm::Raw);
  fuzz::Require(!read.DamagedAt && read.Rules.size() == rules.size(),
                "the file written does not hold every rule");
  fuzz::Require(callerid::EncodeRules(read.Rules) == file, "the rules read back write other bytes");
  QList<callerid::TRule> again;
  try {
    again = callerid::ParseRuleText(callerid::FormatRuleText(rules));
  } catch (const callerid::ERuleTextError&) {
    fuzz::Require(false, "the text form of taken rules is refused");
  }
  fuzz::Require(again == rules, "the text form of taken rules reads back otherwise");
  return 0;
}
