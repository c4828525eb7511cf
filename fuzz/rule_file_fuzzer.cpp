// The rule file as the window and dialvox-cli dump read it. What dump prints
// must build back (dialvox-cli build) into a file that reads as the same rules.

#include "callerid/core/rule_record.h"
#include "callerid/core/rule_text.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = fuzz::Bytes(data, size);
  (void)callerid::ParseRules(bytes, callerid::TFieldForm::Trimmed);
  const QList<callerid::TRule> rules = callerid::ParseRules(bytes, callerid::TFieldForm::Raw).Rules;
  QList<callerid::TRule> built;
  try {
    built = callerid::ParseRuleText(callerid::FormatRuleText(rules));
  } catch (const callerid::ERuleTextError&) {
    std::abort();  // dump printed a line that build refuses
  }
  if (callerid::ParseRules(callerid::EncodeRules(built), callerid::TFieldForm::Raw).Rules != rules)
    std::abort();
  return 0;
}
