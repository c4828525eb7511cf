#include "callerid/app/field_validator.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QCoreApplication>
#include <QPoint>
#include <QRect>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

#include "callerid/core/mask_codec.h"
#include "platform/ansi_codec.h"

namespace callerid {

// The refusal as screen readers take it: a notification under the field,
// named by the hint. Screen readers read a notification out when it shows.
class TRefusalNotice final : public QObject {
 public:
  TRefusalNotice(QWidget* field, QObject* parent) : QObject(parent), Field(field) {}

  QWidget* const Field;
  QString Text;
};

namespace {

constexpr int RefusalHintMs = 4000;

// A character as a hint names it: itself, or U+XXXX when it cannot be seen.
QString Printable(const QString& character) {
  const QChar first = character.front();
  return (first.isPrint() && !first.isSpace()) || character.size() > 1
             ? character
             : QStringLiteral("U+%1")
                   .arg(character.front().unicode(), 4, 16, QChar(u'0'))
                   .toUpper();
}

class TRefusalNoticeAccessible final : public QAccessibleObject {
 public:
  explicit TRefusalNoticeAccessible(TRefusalNotice* notice) : QAccessibleObject(notice) {}

  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }
  QString text(QAccessible::Text type) const override {
    return type == QAccessible::Name ? Notice()->Text : QString();
  }
  QRect rect() const override {
    const QWidget* field = Notice()->Field;
    return {field->mapToGlobal(QPoint(0, 0)), field->size()};
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(Notice()->Field);
  }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

 private:
  const TRefusalNotice* Notice() const { return static_cast<const TRefusalNotice*>(object()); }
};

}  // namespace

TFieldValidator::TFieldValidator(TFieldKind kind, QWidget* field)
    : QValidator(field), kind_(kind), field_(field), notice_(new TRefusalNotice(field, this)) {
  // The cache owns the interface and drops it with the notice.
  QAccessible::registerAccessibleInterface(new TRefusalNoticeAccessible(notice_));
}

QValidator::State TFieldValidator::validate(QString& input, int& pos) const {
  if (kind_ == TFieldKind::Mask) return ValidateMask(input);
  // The new part is what lies between the longest start and end that the
  // input shares with the last text.
  const qsizetype common = std::min(input.size(), last_.size());
  qsizetype head = 0;
  while (head < common && input[head] == last_[head]) ++head;
  qsizetype tail = 0;
  while (tail < common - head && input[input.size() - 1 - tail] == last_[last_.size() - 1 - tail])
    ++tail;
  QString refused;
  bool bar = false;
  for (qsizetype i = input.size() - tail - 1; i >= head; --i) {
    const QChar ch = input[i];
    const bool isBar = kind_ == TFieldKind::TextWithoutBar && ch == u'|';
    if (isBar || ch.isNull() || !platform::IsAnsiEncodable(QString(ch))) {
      refused.prepend(ch);
      bar = isBar;  // the first refused character decides the hint
      input.remove(i, 1);
      if (i < pos) --pos;
    }
  }
  last_ = input;
  if (!refused.isEmpty()) {
    // A character outside the basic plane is two QChars; show it whole.
    const qsizetype length = refused.size() > 1 && refused[0].isHighSurrogate() ? 2 : 1;
    ShowRefusal(RefusalHint(refused.first(length), bar));
  }
  return Acceptable;
}

QValidator::State TFieldValidator::ValidateMask(const QString& input) const {
  // The window's own texts (a rule shown, the editors emptied) pass as they are.
  if (input == last_ || CheckMask(input).Problem == TMaskProblem::None) {
    last_ = input;
    return Acceptable;
  }
  // The line edit puts the text it had back, so the rule is not touched.
  ShowRefusal(MaskRefusalHint(input));
  return Invalid;
}

void TFieldValidator::ShowRefusal(const QString& hint) const {
  notice_->Text = hint;
  QToolTip::showText(field_->mapToGlobal(QPoint(0, field_->height())), notice_->Text, field_,
                     QRect(), RefusalHintMs);
  QAccessibleEvent shown(notice_, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

QString RefusalHint(const QString& character, bool isBar) {
  if (isBar)
    return QCoreApplication::translate(
        "callerid::TFieldValidator",
        "Символ «|» нельзя вводить в префикс и маску: он разделяет поля правила.");
  return QCoreApplication::translate("callerid::TFieldValidator",
                                     "Символ «%1» нельзя записать в файл правил: в нем хранятся "
                                     "только символы кодировки Windows-1251.")
      .arg(Printable(character));
}

QString MaskRefusalHint(const QString& mask) {
  const TMaskCheck check = CheckMask(mask);
  switch (check.Problem) {
    case TMaskProblem::Character: {
      // A character outside the basic plane is two QChars; show it whole.
      const qsizetype length =
          mask[check.At].isHighSurrogate() && check.At + 1 < mask.size() ? 2 : 1;
      return QCoreApplication::translate("callerid::TFieldValidator",
                                         "Символ «%1» нельзя вводить в маску: в ней только «x» "
                                         "(цифра номера) и «-» (граница групп).")
          .arg(Printable(mask.sliced(check.At, length)));
    }
    case TMaskProblem::TooManyGroups:
      return QCoreApplication::translate("callerid::TFieldValidator",
                                         "В маске не больше четырех групп цифр: файл правил не "
                                         "хранит пятую.");
    case TMaskProblem::GroupTooLong:
      return QCoreApplication::translate("callerid::TFieldValidator",
                                         "В группе маски не больше 15 цифр: файл правил не "
                                         "хранит шестнадцатую.");
    case TMaskProblem::None:
      break;
  }
  return {};
}

}  // namespace callerid
