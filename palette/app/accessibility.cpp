/*
 * Supplies Qt's accessibility layer with interfaces for the drop-down boxes and the swatches. Qt
 * asks Factory for an interface when a tool first looks at a widget, and Factory answers for these
 * two classes alone. The interfaces store no state: each answer is read from the widget at the
 * time of the question, and whatever they do not handle goes to QAccessibleWidget.
 */
#include "palette/app/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <mutex>

#include "palette/app/drop_down.h"
#include "palette/app/swatch.h"

namespace palette {
namespace {

class TDropDownAccessible : public QAccessibleWidget {
 public:
  explicit TDropDownAccessible(TDropDown* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Box()->currentText();
    // A box without an accessible name of its own falls back to the name Qt works out.
    if (t == QAccessible::Name && !Box()->accessibleName().isEmpty())
      return Box()->accessibleName();
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = Box()->isEditable();
    s.expandable = true;
    s.expanded = Box()->view()->isVisible();
    s.collapsed = !s.expanded;
    return s;
  }

  // The edit field, then the list, whose selection is the chosen item.
  int childCount() const override { return QAccessibleWidget::childCount() + 1; }
  QAccessibleInterface* child(int index) const override {
    const int own = QAccessibleWidget::childCount();
    // The list is put after the children Qt counts itself. With one such child, the edit field,
    // childCount is 2, index 0 is the field and index 1 the list; indexOfChild must give the same
    // numbers.
    if (index == own) return QAccessible::queryAccessibleInterface(Box()->view());
    return QAccessibleWidget::child(index);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child && child->object() == Box()->view()) return QAccessibleWidget::childCount();
    return QAccessibleWidget::indexOfChild(child);
  }

  QStringList actionNames() const override {
    return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == showMenuAction()) {
      Box()->showPopup();
      return;
    }
    QAccessibleWidget::doAction(action);
  }

 private:
  // The cast holds because Factory makes this interface for a TDropDown only.
  TDropDown* Box() const { return static_cast<TDropDown*>(widget()); }
};

class TSwatchAccessible : public QAccessibleWidget {
 public:
  explicit TSwatchAccessible(TSwatch* swatch) : QAccessibleWidget(swatch) {}

  // Asked each time: the interface may be made before the grid makes its
  // swatches pressable.
  QAccessible::Role role() const override {
    return Pressable(Swatch()) ? QAccessible::Button : QAccessible::Graphic;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Swatch()->ValueText();
    if (t == QAccessible::Description) return Swatch()->DescriptionText();
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (Pressable(Swatch())) {
      s.selectable = true;
      s.selected = Swatch()->Framed();
    }
    return s;
  }

  QStringList actionNames() const override {
    if (!Pressable(Swatch())) return QAccessibleWidget::actionNames();
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    // A press on a swatch that is not pressable falls through to the base class instead of sending
    // Clicked.
    if (action == pressAction() && Pressable(Swatch())) {
      emit Swatch()->Clicked();
      return;
    }
    QAccessibleWidget::doAction(action);
  }

 private:
  static bool Pressable(const TSwatch* swatch) { return swatch->Pressable(); }
  TSwatch* Swatch() const { return static_cast<TSwatch*>(widget()); }
};

// Qt calls this with the class name and then with those of the base classes; a null result lets it
// try the next one.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  // The name is compared as the meta-object gives it, namespace included.
  if (className == QLatin1String("palette::TDropDown"))
    return new TDropDownAccessible(static_cast<TDropDown*>(object));
  if (className == QLatin1String("palette::TSwatch"))
    return new TSwatchAccessible(static_cast<TSwatch*>(object));
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  static std::once_flag once;
  std::call_once(once, [] { QAccessible::installFactory(&Factory); });
}

}  // namespace palette
