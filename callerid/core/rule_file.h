#pragma once
// The caller-ID patch's rule file and the text form of one rule.
//
// The file is a run of 32-byte records, one per rule, closed by two zero bytes:
//   0      mode byte
//   1..13  prefix, Windows-1251 bytes, zero-filled (a zero at 1 ends the list)
//   14..15 mask word, big-endian; nibble 0 is the first digit group
//   16..31 sound name, Windows-1251 bytes, zero-filled
// In memory a rule is the text "mode|prefix|mask|sound".

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <utility>

#include "platform/error.h"

namespace callerid {

inline constexpr int RecordSize = 32;
inline constexpr int PrefixOffset = 1;
inline constexpr int PrefixFieldSize = 13;
inline constexpr int MaskOffset = 14;
inline constexpr int SoundOffset = 16;
inline constexpr int SoundFieldSize = 16;

// The subsystem's one exception type; Message() is the text the user reads.
class ERuleFileError : public platform::TError {
 public:
  ERuleFileError(const QString& message, QString reason)
      : platform::TError(message), reason_(std::move(reason)) {}
  // What the system said about the failure (for the console tool).
  const QString& Reason() const { return reason_; }

 private:
  QString reason_;
};

// "xxx-xx-xx" -> 0x0223. Capital X counts as x; characters other than x and
// '-' are ignored; groups past the fourth are shifted out.
quint16 EncodeMask(QStringView text);
// 0x0223 -> "xxx-xx-xx". Zero nibbles below the first non-zero one vanish,
// so some words do not encode back to themselves (0x0020 reads as "xx").
QString DecodeMask(quint16 word);
// Like DecodeMask but keeps the empty low groups (0x0020 -> "-xx"), so that
// EncodeMask(ExactMaskText(w)) == w for every word.
QString ExactMaskText(quint16 word);

// A prefix or sound field as text: trailing bytes 0-32 and leading bytes 1-32
// dropped, cut before the first zero byte left.
QString TrimField(QByteArrayView field);

struct TRuleFields {
  QString Mode;
  QString Prefix;
  QString Mask;
  QString Sound;
  bool operator==(const TRuleFields&) const = default;
};

// Splits a rule text at its first three '|'. Where no '|' is left the field
// being taken is empty and the rest stays whole, so "" gives four empty fields
// and the sound name may itself hold '|'.
TRuleFields SplitRule(QStringView rule);
QString JoinRule(const TRuleFields& fields);

// The mode field as the file's byte: optional sign, decimal digits up to the
// first other character (none: 0), low 8 bits.
quint8 ModeValue(QStringView modeField);

enum class TTextForm {
  Plain,  // texts trimmed, masks in their plain form: what the window shows
  Exact,  // fields up to their first zero byte, masks with empty low groups:
          // rebuilds the same bytes
};

struct TParsedRules {
  QStringList Rules;
  // Offset of a record that the file cut short; the rules before it are kept.
  std::optional<qsizetype> DamagedAt;
};

// Reads records until a prefix starting with a zero byte or the end of the
// data; never fails.
TParsedRules ParseRules(QByteArrayView bytes, TTextForm form = TTextForm::Plain);

// One 32-byte record. A prefix longer than its field is cut; check rules with
// CheckRule first where that matters.
QByteArray EncodeRule(QStringView rule);
// Every record, then the two-byte terminator.
QByteArray EncodeRules(const QStringList& rules);

enum class TRuleProblem {
  None,
  EmptyPrefix,    // would end the list on the next read
  NotAnsi,        // holds a character Windows-1251 has no byte for
  PrefixTooLong,  // more than 13 bytes
};

TRuleProblem CheckRule(const QString& rule);

struct TUnstorableRule {
  qsizetype Index = -1;
  TRuleProblem Problem = TRuleProblem::None;
};
// The first rule that the file cannot hold as it stands, if any.
std::optional<TUnstorableRule> FindUnstorableRule(const QStringList& rules);

// Whole-file reads and writes through the platform's file layer. Reading
// takes a regular file of at most RuleFileMaxSize bytes (half a million rules)
// and throws ERuleFileError "Невозможно открыть файл <path>"; a failed write
// leaves the file on disk as it was and throws
// "Невозможно сохранить файл в <path>".
inline constexpr qint64 RuleFileMaxSize = 16 << 20;
QByteArray ReadRuleFile(const QString& path);
void WriteRuleFile(const QString& path, const QByteArray& bytes);

}  // namespace callerid
