#pragma once
// Plural forms for counts that may not fit an int.

#include <QtGlobal>
#include <limits>

namespace platform {

// QCoreApplication::translate chooses a text's plural form by an int, and
// puts that int for %n; a size in bytes may not fit one. This int chooses the
// same form as count in the languages the toolkit ships (their rules look at
// the last two digits and at 1), so a text with such a count shows it through
// %1 and is translated with PluralCount(count) as its n. Call it unqualified
// (using platform::PluralCount): lupdate skips a translate() whose count has
// a "::" or a cast in it.
constexpr int PluralCount(qint64 count) {
  if (count >= 0 && count <= std::numeric_limits<int>::max()) return static_cast<int>(count);
  const qint64 lastDigits = count % 1000000;
  return 1000000 + static_cast<int>(lastDigits < 0 ? -lastDigits : lastDigits);
}

}  // namespace platform
