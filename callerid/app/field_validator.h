#pragma once
// TFieldValidator: keeps out of a rule's edit field what the rule file
// cannot carry, as the user types or pastes, and says why on the field.

#include <QString>
#include <QValidator>

class QWidget;

namespace callerid {

class TRefusalNotice;

// What a rule's edit field takes.
enum class TFieldKind {
  Text,            // any character the file's code page holds (the sound)
  TextWithoutBar,  // the same but '|', which separates a rule's fields (the prefix)
  Mask,            // a mask that CheckMask takes, nothing else
};

// In a text field, drops '|' where asked and characters with no byte in the
// file's code page. Only what was just typed or pasted is checked, so a '|'
// that a file put into a prefix stays until the user deletes it. In the
// mask field, a change that would leave a mask the file stores as another
// is refused whole: the field and its rule keep the last good mask. A
// refusal shows a hint below the field for a few seconds, and screen readers
// announce it as a notification at once: they leave tool tips unread unless
// asked for them.
class TFieldValidator final : public QValidator {
 public:
  // `field` is the control the user types into; the validator belongs to it.
  TFieldValidator(TFieldKind kind, QWidget* field);

  // The text the window itself is about to put into the field: none of it is new.
  void Accept(const QString& text) { last_ = text; }

  State validate(QString& input, int& pos) const override;

 private:
  State ValidateMask(const QString& input) const;
  void ShowRefusal(const QString& hint) const;

  TFieldKind kind_;
  QWidget* field_;
  TRefusalNotice* notice_;
  mutable QString last_;
};

// The hint for a refused character: the bar, or a character outside
// Windows-1251 (shown as U+XXXX when it cannot be printed).
QString RefusalHint(const QString& character, bool isBar);
// The hint for a mask that CheckMask refuses.
QString MaskRefusalHint(const QString& mask);

}  // namespace callerid
