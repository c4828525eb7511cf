/*
 * Turns rules into lines of text and back. Writing escapes the prefix and the sound and joins the
 * four fields with bars. Reading splits each line at its bars before it unescapes, then refuses
 * zero characters, masks that CheckMask rejects and rules that CheckRule rejects, in that order.
 * The first refusal leaves through ERuleTextError with the line's number, so a caller never
 * receives part of a list.
 */
#include "callerid/core/rule_text.h"

#include <QStringList>

#include "callerid/core/mask_codec.h"
#include "callerid/core/rule_record.h"

namespace callerid {
namespace {

constexpr char16_t kHex[] = u"0123456789ABCDEF";

bool IsControl(QChar ch) {
  return ch.unicode() < 0x20 || ch.unicode() == 0x7F;
}

// Gives -1 for anything but a hex digit. UnescapeField tests for the sign, so a new caller has to
// do so before using the result as a number.
int HexDigit(QChar ch) {
  const char16_t c = ch.unicode();
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Takes the text before the next '|' off the front of rest; with no '|' left
// the field is empty and rest stays as it is.
QStringView TakeField(QStringView& rest) {
  // Moves the caller's view past the bar, so the order of the calls in SplitRule decides which
  // field gets which text.
  const qsizetype bar = rest.indexOf(u'|');
  if (bar < 0) return {};
  const QStringView field = rest.first(bar);
  rest = rest.sliced(bar + 1);
  return field;
}

QString ProblemText(TRuleProblem problem) {
  switch (problem) {
    case TRuleProblem::EmptyPrefix:
      return QStringLiteral("the rule has an empty prefix");
    case TRuleProblem::NotAnsi:
      return QStringLiteral("the rule holds a character that Windows-1251 cannot hold");
    case TRuleProblem::PrefixTooLong:
      return QStringLiteral("the prefix is longer than 13 bytes");
    case TRuleProblem::None:
      break;
  }
  return {};
}

}  // namespace

TRuleFields SplitRule(QStringView rule) {
  TRuleFields fields;
  fields.Mode = TakeField(rule).toString();
  fields.Prefix = TakeField(rule).toString();
  fields.Mask = TakeField(rule).toString();
  fields.Sound = rule.toString();
  return fields;
}

QString JoinRule(const TRuleFields& fields) {
  return fields.Mode + u'|' + fields.Prefix + u'|' + fields.Mask + u'|' + fields.Sound;
}

quint8 ModeValue(QStringView modeField) {
  qsizetype i = 0;
  bool negative = false;
  // One sign at most is taken: in "--5" the second '-' is no digit, the loop stops at once and the
  // value is 0.
  if (i < modeField.size() && (modeField[i] == u'+' || modeField[i] == u'-'))
    negative = modeField[i++] == u'-';
  // Only the low 8 bits survive, so the value is kept modulo 256 and any
  // number of digits is fine.
  unsigned value = 0;
  for (; i < modeField.size() && modeField[i] >= u'0' && modeField[i] <= u'9'; ++i)
    value = (value * 10 + (modeField[i].unicode() - u'0')) & 0xFF;
  // "300" runs through 3, 30 and 300 & 0xFF = 44. With a minus sign, "-1" gives 256 - 1 = 255, and
  // "-0" gives 256, which the mask brings back to 0.
  return static_cast<quint8>(negative ? (256 - value) & 0xFF : value);
}

QString EscapeField(QStringView field, bool escapeBar) {
  QString text;
  text.reserve(field.size());
  for (const QChar ch : field) {
    // The backslash has to be escaped as well, or a field that really holds the text "\x09" would
    // come back as a tab. Two hex digits are enough, since the characters escaped this way are at
    // most 0x7F: '|' is 0x7C and becomes "\x7C".
    if (ch == u'\\')
      text += QStringLiteral("\\\\");
    else if (IsControl(ch) || (escapeBar && ch == u'|'))
      text +=
          QStringLiteral("\\x") + QChar(kHex[ch.unicode() >> 4]) + QChar(kHex[ch.unicode() & 0xF]);
    else
      text += ch;
  }
  return text;
}

std::optional<QString> UnescapeField(QStringView field) {
  QString text;
  text.reserve(field.size());
  for (qsizetype i = 0; i < field.size(); ++i) {
    if (field[i] != u'\\') {
      text += field[i];
      continue;
    }
    if (i + 1 < field.size() && field[i + 1] == u'\\') {
      text += u'\\';
      ++i;
      continue;
    }
    // Needs three more characters behind the backslash. For "\x7C" the digits are 7 and 12, so the
    // character is 7 * 16 + 12 = 124, the bar.
    if (i + 3 < field.size() && field[i + 1] == u'x') {
      const int high = HexDigit(field[i + 2]);
      const int low = HexDigit(field[i + 3]);
      // The signs are tested before the digits are combined. Two zero digits fall through to the
      // refusal below, like a bad digit does.
      if (high >= 0 && low >= 0 && (high | low) != 0) {
        text += QChar(static_cast<char16_t>(high * 16 + low));
        i += 3;
        continue;
      }
    }
    return std::nullopt;
  }
  return text;
}

QString FormatRule(const TRule& rule) {
  // The sound is the last field and takes the rest of the line, so its bars may stay plain; one in
  // the prefix would shift the fields behind it.
  return JoinRule({QString::number(rule.Mode), EscapeField(rule.Prefix, true),
                   ExactMaskText(rule.Mask), EscapeField(rule.Sound, false)});
}

QByteArray FormatRuleText(const QList<TRule>& rules) {
  QByteArray text;
  for (const TRule& rule : rules) {
    text += FormatRule(rule).toUtf8();
    text += '\n';
  }
  return text;
}

QList<TRule> ParseRuleText(QByteArrayView utf8) {
  QString text = QString::fromUtf8(utf8);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  const QStringList lines = text.split(u'\n');
  QList<TRule> rules;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // Blank lines are skipped but still counted, so the number matches what an editor shows.
    const int lineNumber = static_cast<int>(i + 1);
    QStringView line = lines[i];
    if (line.endsWith(u'\r')) line.chop(1);
    if (line.trimmed().isEmpty()) continue;
    // Split first, so that an escaped '|' stays inside its field.
    const TRuleFields escaped = SplitRule(line);
    std::optional<QString> fields[4];
    const QString* from[4] = {&escaped.Mode, &escaped.Prefix, &escaped.Mask, &escaped.Sound};
    for (int f = 0; f < 4; ++f) {
      fields[f] = UnescapeField(*from[f]);
      if (!fields[f]) {
        throw ERuleTextError(lineNumber,
                             QStringLiteral("a backslash must start \\\\ or \\xNN (not \\x00)"));
      }
    }
    // A zero byte, raw or escaped, ends a text in the file, so the file could
    // not carry the rest of the field.
    for (const std::optional<QString>& field : fields) {
      // UnescapeField refuses only the escaped zero; a raw one passes through it as an ordinary
      // character and is caught here.
      if (field->contains(QChar(0)))
        throw ERuleTextError(lineNumber, QStringLiteral("a zero character cannot be stored"));
    }
    // EncodeMask would silently drop or shift what the mask rule refuses.
    if (CheckMask(*fields[2]).Problem != TMaskProblem::None)
      throw ERuleTextError(lineNumber, MaskRefusal(escaped.Mask));  // as the line writes it
    const TRule rule{ModeValue(*fields[0]), *fields[1], EncodeMask(*fields[2]), *fields[3]};
    const TRuleProblem problem = CheckRule(rule);
    if (problem != TRuleProblem::None) throw ERuleTextError(lineNumber, ProblemText(problem));
    rules.append(rule);
  }
  return rules;
}

}  // namespace callerid
