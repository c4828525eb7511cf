// The rule file as the window and dialvox-cli dump read it. What dump prints
// must build back (dialvox-cli build) into a file that reads as the same rules.

#include "callerid/core/rule_record.h"
#include "callerid/core/rule_text.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(data, static_cast<qsizetype>(size));
  (void)callerid::ParseRules(bytes, callerid::TFieldForm::Trimmed);
  const QList<callerid::TRule> rules = callerid::ParseRules(bytes, callerid::TFieldForm::Raw).Rules;
  QList<callerid::TRule> built;
  try {
    built = callerid::ParseRuleText(callerid::FormatRuleText(rules));
  } catch (const callerid::ERuleTextError&) {
    fuzz::Require(false, "build refuses a line that dump printed");
  }
  fuzz::Require(built == rules, "build reads dump's text as other rules");
  fuzz::Require(
      callerid::ParseRules(callerid::EncodeRules(built), callerid::TFieldForm::Raw).Rules == rules,
      "the file that build writes reads as other rules");
  return 0;
}
