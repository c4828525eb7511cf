/*
 * Converts between rules and the fixed-size records of a rule file. ParseRules walks the bytes one
 * record at a time and reads the text fields through RawField or TrimField; EncodeRules goes the
 * other way, joining the records of EncodeRule and adding the terminator. Neither direction calls
 * CheckRule or FindUnstorableRule, so checking is the caller's step before encoding.
 */
#include "callerid/core/rule_record.h"

#include <algorithm>

#include "platform/ansi_codec.h"

namespace callerid {
namespace {

quint8 Byte(QByteArrayView bytes, qsizetype at) {
  return static_cast<quint8>(bytes[at]);
}

// The field's bytes up to the first zero, untrimmed.
QString RawField(QByteArrayView field) {
  const qsizetype zero = field.indexOf('\0');
  return platform::FromAnsi(zero < 0 ? field : field.first(zero));
}

// Relies on a record already filled with zeros, since it writes only the text's own bytes. A text
// as long as its field leaves no closing zero.
void PutField(QByteArray& record, int offset, int size, const QString& text) {
  const QByteArray bytes = platform::ToAnsi(text);
  std::copy_n(bytes.constData(), std::min<qsizetype>(bytes.size(), size), record.data() + offset);
}

}  // namespace

QString TrimField(QByteArrayView field) {
  // The two loops differ on purpose in how they treat zeros: the padding at the end is dropped,
  // but a zero in front stops the second loop, so a field of a space, a zero and "A" reads as
  // empty.
  qsizetype end = field.size();
  while (end > 0 && Byte(field, end - 1) <= 32) --end;
  qsizetype start = 0;
  while (start < end && Byte(field, start) >= 1 && Byte(field, start) <= 32) ++start;
  return RawField(field.sliced(start, end - start));
}

TParsedRules ParseRules(QByteArrayView bytes, TFieldForm form) {
  const auto text = form == TFieldForm::Raw ? RawField : TrimField;
  TParsedRules parsed;
  const qsizetype size = bytes.size();
  for (qsizetype at = 0; at < size; at += RecordSize) {
    // Has to come first, since a single byte left over has no prefix byte to look at.
    if (size - at == 1) {
      // A zero is the first half of the terminator; anything else is a mode
      // byte whose record is gone.
      if (Byte(bytes, at) != 0) parsed.DamagedAt = at;
      break;
    }
    // Tested before the length, or the two-byte terminator would count as a cut record. In 66
    // bytes holding two rules, the byte at 65 is zero and the loop ends undamaged; in 50 bytes
    // with a nonzero byte at 33, one rule is kept and DamagedAt is 32.
    if (Byte(bytes, at + PrefixOffset) == 0) break;  // the terminator, or an empty prefix
    if (size - at < RecordSize) {
      parsed.DamagedAt = at;
      break;
    }
    TRule rule;
    rule.Mode = Byte(bytes, at);
    rule.Prefix = text(bytes.sliced(at + PrefixOffset, PrefixFieldSize));
    // High byte first: bytes 0x12 and 0x34 give 0x1234.
    rule.Mask =
        static_cast<quint16>(Byte(bytes, at + MaskOffset) << 8 | Byte(bytes, at + MaskOffset + 1));
    rule.Sound = text(bytes.sliced(at + SoundOffset, SoundFieldSize));
    parsed.Rules.append(std::move(rule));
  }
  return parsed;
}

QByteArray EncodeRule(const TRule& rule) {
  QByteArray record(RecordSize, '\0');
  record[0] = static_cast<char>(rule.Mode);
  PutField(record, PrefixOffset, PrefixFieldSize, rule.Prefix);
  record[MaskOffset] = static_cast<char>(rule.Mask >> 8);
  record[MaskOffset + 1] = static_cast<char>(rule.Mask & 0xFF);
  PutField(record, SoundOffset, SoundFieldSize, rule.Sound);
  return record;
}

QByteArray EncodeRules(const QList<TRule>& rules) {
  QByteArray bytes;
  bytes.reserve(rules.size() * RecordSize + 2);
  for (const TRule& rule : rules) bytes += EncodeRule(rule);
  bytes.append(2, '\0');
  return bytes;
}

TRuleProblem CheckRule(const TRule& rule) {
  // A leading zero character counts as empty too, because its zero byte would stand where
  // ParseRules looks for the end of the list.
  if (rule.Prefix.isEmpty() || rule.Prefix.front() == QChar(0)) return TRuleProblem::EmptyPrefix;
  if (!platform::IsAnsiEncodable(rule.Prefix) || !platform::IsAnsiEncodable(rule.Sound))
    return TRuleProblem::NotAnsi;
  // One byte per character in Windows-1251.
  if (rule.Prefix.size() > PrefixFieldSize) return TRuleProblem::PrefixTooLong;
  return TRuleProblem::None;
}

std::optional<TUnstorableRule> FindUnstorableRule(const QList<TRule>& rules) {
  for (qsizetype i = 0; i < rules.size(); ++i) {
    const TRuleProblem problem = CheckRule(rules[i]);
    if (problem != TRuleProblem::None) return TUnstorableRule{i, problem};
  }
  return std::nullopt;
}

}  // namespace callerid
