#pragma once
// TFieldValidator: keeps out of a rule's edit field what the rule file
// cannot carry, as the user types or pastes, and says why on the field.

#include <QString>
#include <QValidator>

class QWidget;

namespace callerid {

class TRefusalNotice;

// Drops '|' where asked (it separates a rule's fields in its text form) and
// characters with no byte in the file's code page. Only what was just typed
// or pasted is checked, so a '|' that a file put into a prefix stays until
// the user deletes it. A refusal shows a hint below the field for a few
// seconds, and screen readers announce it as a notification at once: they
// leave tool tips unread unless asked for them.
class TFieldValidator final : public QValidator {
 public:
  // `field` is the control the user types into; the validator belongs to it.
  TFieldValidator(bool refuseBar, QWidget* field);

  // The text the window itself is about to put into the field: none of it is new.
  void Accept(const QString& text) { last_ = text; }

  State validate(QString& input, int& pos) const override;

 private:
  void ShowRefusal(const QString& character, bool isBar) const;

  bool refuseBar_;
  QWidget* field_;
  TRefusalNotice* notice_;
  mutable QString last_;
};

// The hint for a refused character: the bar, or a character outside
// Windows-1251 (shown as U+XXXX when it cannot be printed).
QString RefusalHint(const QString& character, bool isBar);

}  // namespace callerid
