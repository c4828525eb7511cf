#pragma once
// The rule file's layout: a run of 32-byte records, one per rule, closed by
// two zero bytes.
//   0      mode byte
//   1..13  prefix, Windows-1251 bytes, zero-filled (a zero at 1 ends the list)
//   14..15 mask word, big-endian
//   16..31 sound name, Windows-1251 bytes, zero-filled

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

#include "callerid/core/rule.h"

namespace callerid {

inline constexpr int RecordSize = 32;
inline constexpr int PrefixOffset = 1;
inline constexpr int PrefixFieldSize = 13;
inline constexpr int MaskOffset = 14;
inline constexpr int SoundOffset = 16;
inline constexpr int SoundFieldSize = 16;
// The longest prefix and sound name the configurator's fields take as typed;
// a prefix filling its whole field comes only from a file.
inline constexpr int TypedPrefixLength = PrefixFieldSize - 1;
inline constexpr int TypedSoundLength = SoundFieldSize;

// A prefix or sound field as text: trailing bytes 0-32 and leading bytes 1-32
// dropped, cut before the first zero byte left.
QString TrimField(QByteArrayView field);

enum class TFieldForm {
  Trimmed,  // through TrimField: what the window loads
  Raw,      // up to the first zero byte: rebuilds the same record
};

struct TParsedRules {
  QList<TRule> Rules;
  // Offset of a record that the file cut short; the rules before it are kept.
  std::optional<qsizetype> DamagedAt;
};

// Reads records until a prefix starting with a zero byte or the end of the
// data; never fails. A lone zero byte behind whole records is half a
// terminator and loses nothing.
TParsedRules ParseRules(QByteArrayView bytes, TFieldForm form = TFieldForm::Trimmed);

// One 32-byte record. A prefix longer than its field is cut, and so is a
// sound name; check rules with CheckRule first where that matters.
QByteArray EncodeRule(const TRule& rule);
// Every record, then the two-byte terminator.
QByteArray EncodeRules(const QList<TRule>& rules);

enum class TRuleProblem {
  None,
  EmptyPrefix,    // would end the list on the next read
  NotAnsi,        // holds a character Windows-1251 has no byte for
  PrefixTooLong,  // more than 13 bytes
};

TRuleProblem CheckRule(const TRule& rule);

struct TUnstorableRule {
  qsizetype Index = -1;
  TRuleProblem Problem = TRuleProblem::None;
};
// The first rule that the file cannot hold as it stands, if any.
std::optional<TUnstorableRule> FindUnstorableRule(const QList<TRule>& rules);

}  // namespace callerid
