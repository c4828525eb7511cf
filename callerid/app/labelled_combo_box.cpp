#include "callerid/app/labelled_combo_box.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

namespace callerid {
namespace {

// Qt's own interface for drop-down boxes names them by their current text on
// this platform; this one keeps the accessible name (the label) as the name,
// gives the current text as the value, and has the list (whose selected item
// is the current one) and the edit field as children.
class TComboBoxAccessible final : public QAccessibleWidget {
 public:
  explicit TComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Value) return Box()->currentText();
    return QAccessibleWidget::text(type);
  }

  int childCount() const override { return Box()->isEditable() ? 2 : 1; }

  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(Box()->view());
    if (index == 1 && Box()->isEditable())
      return QAccessible::queryAccessibleInterface(Box()->lineEdit());
    return nullptr;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    if (child->object() == Box()->view()) return 0;
    if (Box()->isEditable() && child->object() == Box()->lineEdit()) return 1;
    return -1;
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = Box()->isEditable();
    state.expandable = true;
    state.expanded = Box()->view()->isVisible();
    return state;
  }

  QStringList actionNames() const override {
    return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& name) override {
    if (name != showMenuAction()) return QAccessibleWidget::doAction(name);
    if (Box()->view()->isVisible())
      Box()->hidePopup();
    else
      Box()->showPopup();
  }

 private:
  QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* ComboBoxAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(TLabelledComboBox::staticMetaObject.className()) &&
      object->isWidgetType())
    return new TComboBoxAccessible(static_cast<QComboBox*>(object));
  return nullptr;
}

}  // namespace

TLabelledComboBox::TLabelledComboBox(QWidget* parent) : QComboBox(parent) {
  static const bool installed = (QAccessible::installFactory(ComboBoxAccessibleFactory), true);
  Q_UNUSED(installed);
  // The list's selection follows the current item even while it is closed,
  // so that it tells which item is chosen.
  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    view()->selectionModel()->setCurrentIndex(
        model()->index(index, modelColumn(), rootModelIndex()),
        QItemSelectionModel::ClearAndSelect);
  });
}

QSize TLabelledComboBox::sizeHint() const {
  QSize hint = QComboBox::sizeHint();
  if (widestText_.isEmpty() || !lineEdit()) return hint;
  // The edit field keeps a margin of 2 pixels on each side of its text, and
  // the caret behind the last character takes one more.
  constexpr int EditMargins = 2 * 2 + 1;
  QStyleOptionComboBox option;
  initStyleOption(&option);
  const QSize text(fontMetrics().horizontalAdvance(widestText_) + EditMargins, hint.height());
  hint.setWidth(std::max(
      hint.width(), style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this).width()));
  return hint;
}

void TLabelledComboBox::SetWidestText(const QString& text) {
  widestText_ = text;
  updateGeometry();
}

}  // namespace callerid
