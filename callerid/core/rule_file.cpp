#include "callerid/core/rule_file.h"

#include <algorithm>

#include "platform/ansi_codec.h"
#include "platform/file_io.h"

namespace callerid {
namespace {

quint8 Byte(QByteArrayView bytes, qsizetype at) {
  return static_cast<quint8>(bytes[at]);
}

// Takes the text before the next '|' off the front of rest; with no '|' left
// the field is empty and rest stays as it is.
QStringView TakeField(QStringView& rest) {
  const qsizetype bar = rest.indexOf(u'|');
  if (bar < 0) return {};
  const QStringView field = rest.first(bar);
  rest = rest.sliced(bar + 1);
  return field;
}

// The field's bytes up to the first zero, untrimmed.
QString RawField(QByteArrayView field) {
  const qsizetype zero = field.indexOf('\0');
  return platform::FromAnsi(zero < 0 ? field : field.first(zero));
}

}  // namespace

quint16 EncodeMask(QStringView text) {
  quint16 word = 0;
  for (qsizetype i = text.size() - 1; i >= 0; --i) {
    const QChar ch = text[i];
    if (ch == u'x' || ch == u'X')
      word = static_cast<quint16>(word + 1);
    else if (ch == u'-')
      word = static_cast<quint16>(word << 4);
  }
  return word;
}

QString DecodeMask(quint16 word) {
  QString text;
  while (word != 0) {
    const int count = word & 0xF;
    word = static_cast<quint16>(word >> 4);
    if (!text.isEmpty()) text += u'-';
    text += QString(count, u'x');
  }
  return text;
}

QString ExactMaskText(quint16 word) {
  QString text;
  for (bool first = true; word != 0; first = false) {
    if (!first) text += u'-';
    text += QString(word & 0xF, u'x');
    word = static_cast<quint16>(word >> 4);
  }
  return text;
}

QString TrimField(QByteArrayView field) {
  qsizetype end = field.size();
  while (end > 0 && Byte(field, end - 1) <= 32) --end;
  qsizetype start = 0;
  while (start < end && Byte(field, start) >= 1 && Byte(field, start) <= 32) ++start;
  return RawField(field.sliced(start, end - start));
}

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
  if (i < modeField.size() && (modeField[i] == u'+' || modeField[i] == u'-'))
    negative = modeField[i++] == u'-';
  // Only the low 8 bits survive, so the value is kept modulo 256 and any
  // number of digits is fine.
  unsigned value = 0;
  for (; i < modeField.size() && modeField[i] >= u'0' && modeField[i] <= u'9'; ++i)
    value = (value * 10 + (modeField[i].unicode() - u'0')) & 0xFF;
  return static_cast<quint8>(negative ? (256 - value) & 0xFF : value);
}

TParsedRules ParseRules(QByteArrayView bytes, TTextForm form) {
  TParsedRules parsed;
  const qsizetype size = bytes.size();
  for (qsizetype at = 0; at < size; at += RecordSize) {
    if (size - at < 2) {
      parsed.DamagedAt = at;
      break;
    }
    if (Byte(bytes, at + PrefixOffset) == 0) break;  // the terminator, or an empty prefix
    if (size - at < RecordSize) {
      parsed.DamagedAt = at;
      break;
    }
    const QByteArrayView prefix = bytes.sliced(at + PrefixOffset, PrefixFieldSize);
    const QByteArrayView sound = bytes.sliced(at + SoundOffset, SoundFieldSize);
    const auto word =
        static_cast<quint16>(Byte(bytes, at + MaskOffset) << 8 | Byte(bytes, at + MaskOffset + 1));
    const bool exact = form == TTextForm::Exact;
    parsed.Rules.append(
        JoinRule({QString::number(Byte(bytes, at)), exact ? RawField(prefix) : TrimField(prefix),
                  exact ? ExactMaskText(word) : DecodeMask(word),
                  exact ? RawField(sound) : TrimField(sound)}));
  }
  return parsed;
}

QByteArray EncodeRule(QStringView rule) {
  const TRuleFields fields = SplitRule(rule);
  QByteArray record(RecordSize, '\0');
  record[0] = static_cast<char>(ModeValue(fields.Mode));
  const QByteArray prefix = platform::ToAnsi(fields.Prefix);
  std::copy_n(prefix.constData(), std::min<qsizetype>(prefix.size(), PrefixFieldSize),
              record.data() + PrefixOffset);
  const quint16 word = EncodeMask(fields.Mask);
  record[MaskOffset] = static_cast<char>(word >> 8);
  record[MaskOffset + 1] = static_cast<char>(word & 0xFF);
  const QByteArray sound = platform::ToAnsi(fields.Sound);
  std::copy_n(sound.constData(), std::min<qsizetype>(sound.size(), SoundFieldSize),
              record.data() + SoundOffset);
  return record;
}

QByteArray EncodeRules(const QStringList& rules) {
  QByteArray bytes;
  bytes.reserve(rules.size() * RecordSize + 2);
  for (const QString& rule : rules) bytes += EncodeRule(rule);
  bytes.append(2, '\0');
  return bytes;
}

TRuleProblem CheckRule(const QString& rule) {
  const TRuleFields fields = SplitRule(rule);
  if (fields.Prefix.isEmpty() || fields.Prefix.front() == QChar(0))
    return TRuleProblem::EmptyPrefix;
  if (!platform::IsAnsiEncodable(rule)) return TRuleProblem::NotAnsi;
  // One byte per character in Windows-1251.
  if (fields.Prefix.size() > PrefixFieldSize) return TRuleProblem::PrefixTooLong;
  return TRuleProblem::None;
}

std::optional<TUnstorableRule> FindUnstorableRule(const QStringList& rules) {
  for (qsizetype i = 0; i < rules.size(); ++i) {
    const TRuleProblem problem = CheckRule(rules[i]);
    if (problem != TRuleProblem::None) return TUnstorableRule{i, problem};
  }
  return std::nullopt;
}

QByteArray ReadRuleFile(const QString& path) {
  try {
    return platform::ReadRegularFile(path, RuleFileMaxSize);
  } catch (const platform::EFileError& error) {
    throw ERuleFileError(QStringLiteral("Невозможно открыть файл ") + path, error.Message());
  }
}

void WriteRuleFile(const QString& path, const QByteArray& bytes) {
  try {
    platform::SaveFile(path, bytes);
  } catch (const platform::EFileError& error) {
    throw ERuleFileError(QStringLiteral("Невозможно сохранить файл в ") + path, error.Message());
  }
}

}  // namespace callerid
