// The rule file as the window and dialvox-cli dump read it. What dump prints
// must build back (dialvox-cli build) into a file that reads as the same rules.

#include "callerid/core/rule_file.h"
#include "callerid/core/rule_text.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = fuzz::Bytes(data, size);
  (void)callerid::ParseRules(bytes, callerid::TTextForm::Plain);
  const QStringList rules = callerid::ParseRules(bytes, callerid::TTextForm::Exact).Rules;
  QStringList built;
  try {
    built = callerid::ParseRuleText(callerid::FormatRuleText(rules));
  } catch (const callerid::ERuleTextError&) {
    fuzz::Require(false, "build refuses a line that dump printed");
  }
  fuzz::Require(
      callerid::ParseRules(callerid::EncodeRules(built), callerid::TTextForm::Exact).Rules == rules,
      "dump, build and a new read give other rules");
  return 0;
}
