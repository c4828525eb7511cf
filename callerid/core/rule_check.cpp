/*
 * Checks a rule file in two passes. The first walks the raw bytes record by record, looking for
 * damage, unknown modes and bad field bytes; the second parses the same bytes and looks for likely
 * mistakes in the rules themselves. Mistakes carry a rule index and a field, which are turned back
 * into byte offsets so that one sort can merge both passes. FindRuleMistakes needs no file and
 * works on any rule list.
 */
#include "callerid/core/rule_check.h"

#include <QHash>
#include <algorithm>

#include "callerid/core/rule_list.h"
#include "callerid/core/rule_record.h"

namespace callerid {
namespace {

using platform::TFinding;
using platform::TFindingKind;

quint8 Byte(QByteArrayView bytes, qsizetype at) {
  return static_cast<quint8>(bytes[at]);
}

QString Hex(quint8 byte) {
  // toUpper also raises the x of the prefix, so it is put back: "0x9a" becomes "0X9A" and then
  // "0x9A".
  return QStringLiteral("0x%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper().replace(u'X', u'x');
}

// A text field of rule `number` at `offset`: characters the phone cannot
// show, and bytes behind the field's end that a load drops.
void CheckField(QByteArrayView bytes, qsizetype offset, int size, int number, const char* name,
                QList<TFinding>& findings) {
  const QByteArrayView field = bytes.sliced(offset, size);
  qsizetype end = field.indexOf('\0');
  // A text that fills its field has no zero byte; the whole field is then text and the second loop
  // finds nothing to look at.
  if (end < 0) end = size;
  for (qsizetype i = 0; i < end; ++i) {
    const quint8 byte = Byte(field, i);
    // 0x98 is the one byte Windows-1251 leaves without a character.
    if (byte < 0x20 || byte == 0x7F || byte == 0x98) {
      findings.append({offset + i, QStringLiteral("rule %1: the %2 holds the byte %3, which the "
                                                  "phone cannot show")
                                       .arg(number)
                                       .arg(QLatin1String(name), Hex(byte))});
      // One finding per field is enough, so a field of garbage does not flood the list.
      break;
    }
  }
  for (qsizetype i = end; i < size; ++i) {
    if (Byte(field, i) != 0) {
      findings.append({offset + i, QStringLiteral("rule %1: bytes behind the end of the %2 are "
                                                  "lost when the file is loaded")
                                       .arg(number)
                                       .arg(QLatin1String(name))});
      break;
    }
  }
}

qsizetype FieldOffset(TMistakeField field) {
  switch (field) {
    case TMistakeField::Prefix:
      return PrefixOffset;
    case TMistakeField::Mask:
      return MaskOffset;
    case TMistakeField::Sound:
      return SoundOffset;
  }
  return 0;
}

}  // namespace

QList<TRuleMistake> FindRuleMistakes(const QList<TRule>& rules) {
  QList<TRuleMistake> mistakes;
  QHash<QString, qsizetype> first;  // mode and prefix -> the first rule with them
  first.reserve(rules.size());
  for (qsizetype i = 0; i < rules.size(); ++i) {
    const TRule& rule = rules[i];
    const qsizetype number = i + 1;
    // The bar keeps the two parts apart: mode 1 with prefix "2" gives "1|2", mode 12 with no
    // prefix gives "12|".
    const QString key = QString::number(rule.Mode) + u'|' + rule.Prefix;
    const auto earlier = first.constFind(key);
    // Only the first rule with a key is stored, so if rules 1, 4 and 8 are alike, both 4 and 8 are
    // reported against rule 1.
    if (earlier == first.cend())
      first.insert(key, i);
    else
      mistakes.append({i, TMistakeField::Prefix,
                       QStringLiteral("rule %1 has the mode and prefix of rule %2")
                           .arg(number)
                           .arg(*earlier + 1),
                       *earlier});
    if (rule.Mask == 0)
      mistakes.append({i, TMistakeField::Mask,
                       QStringLiteral("rule %1 has a mask without digits").arg(number)});
    if (rule.Sound.trimmed().isEmpty())
      mistakes.append(
          {i, TMistakeField::Sound, QStringLiteral("rule %1 has no sound name").arg(number)});
  }
  return mistakes;
}

QList<TFinding> CheckRuleFile(QByteArrayView bytes) {
  QList<TFinding> findings;
  const qsizetype size = bytes.size();
  qsizetype at = 0;
  bool ended = false;
  for (; at < size; at += RecordSize) {
    const int number = static_cast<int>(at / RecordSize + 1);
    // Tested first, because the end mark test below reads a second byte.
    if (size - at == 1) {
      // A lone zero is half an end mark, as loading takes it.
      if (Byte(bytes, at) != 0)
        findings.append(
            {at, QStringLiteral("the file ends inside rule %1 (1 of 32 bytes)").arg(number)});
      ended = true;
      break;
    }
    // A prefix that starts with a zero byte ends the list, whatever the mode byte holds. This has
    // to come before the test for a short record, or a plain two-byte end mark would be reported
    // as a rule cut short.
    if (Byte(bytes, at + PrefixOffset) == 0) {
      if (Byte(bytes, at) != 0)
        findings.append(
            {at, QStringLiteral("the end mark is damaged: its first byte is %1, not zero")
                     .arg(Hex(Byte(bytes, at)))});
      // With the mark at offset 64 of a 70-byte file, 4 bytes are reported from offset 66.
      if (size - at > 2)
        findings.append(
            {at + 2,
             QStringLiteral("%1 bytes behind the end mark are never read").arg(size - at - 2)});
      ended = true;
      break;
    }
    if (size - at < RecordSize) {
      findings.append({at, QStringLiteral("the file ends inside rule %1 (%2 of 32 bytes)")
                               .arg(number)
                               .arg(size - at)});
      ended = true;
      break;
    }
    if (Byte(bytes, at) > 2)
      findings.append({at,
                       QStringLiteral("rule %1: mode %2 is none of the modes 0 to 2")
                           .arg(number)
                           .arg(Byte(bytes, at)),
                       TFindingKind::Warning});
    CheckField(bytes, at + PrefixOffset, PrefixFieldSize, number, "prefix", findings);
    CheckField(bytes, at + SoundOffset, SoundFieldSize, number, "sound name", findings);
  }
  // Reached with ended false when the last record stops exactly at the end of the file, and for an
  // empty file, which gets this finding at offset 0.
  if (!ended)
    findings.append({size, QStringLiteral("the file ends without its end mark (two zero bytes)")});

  // The rules as the window loads them; the whole rules before any damage.
  const QList<TRule> rules = ParseRules(bytes).Rules;
  // Records lie back to back from offset 0, so the index times RecordSize is where the rule
  // starts.
  for (const TRuleMistake& mistake : FindRuleMistakes(rules))
    findings.append({mistake.Index * RecordSize + FieldOffset(mistake.Field), mistake.Text,
                     TFindingKind::Warning});
  // The mistakes were appended last and have to be sorted in among the rest. Being stable, the
  // sort keeps a bad first byte of a prefix ahead of a repeated-prefix warning at the same offset.
  std::stable_sort(findings.begin(), findings.end(),
                   [](const TFinding& a, const TFinding& b) { return a.Offset < b.Offset; });
  return findings;
}

}  // namespace callerid
