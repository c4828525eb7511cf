// The rules CSV that dialvox-cli import reads. Rules it takes must survive the
// file and come back through the CSV unchanged.

#include "callerid/core/rule_exchange.h"
#include "callerid/core/rule_record.h"
#include "callerid/core/rule_text.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QList<callerid::TRule> rules;
  try {
    rules = callerid::ParseRulesCsv(QByteArrayView(data, static_cast<qsizetype>(size)));
  } catch (const callerid::ERuleTextError& e) {
    fuzz::Note(e.Message());
    return 0;
  }
  const QByteArray file = callerid::EncodeRules(rules);
  const callerid::TParsedRules read = callerid::ParseRules(file, callerid::TFieldForm::Raw);
  fuzz::Require(!read.DamagedAt && read.Rules == rules, "the file written does not hold the rules");
  QList<callerid::TRule> again;
  try {
    again = callerid::ParseRulesCsv(callerid::FormatRulesCsv(rules));
  } catch (const callerid::ERuleTextError&) {
    fuzz::Require(false, "the CSV of taken rules is refused");
  }
  fuzz::Require(again == rules, "the CSV of taken rules reads back otherwise");
  return 0;
}
