// A Qt generic plugin that photographs an editor started as a program, for
// the pictures of the user guide. Loaded with
// QT_PLUGIN_PATH=<folder above generic/> QT_QPA_GENERIC_PLUGINS=screenshotprobe,
// it waits until the main window has shown and its start-up work has run,
// then takes the steps of SCREENSHOT_STEPS (separated by ';'):
//   select:TEXT        makes the tree or list item whose text is TEXT current;
//   action:TEXT        triggers the window's action whose text, without "&",
//                      is TEXT;
//   type:NAME|TEXT     types TEXT into the edit field named NAME;
//   choose:NAME|TEXT   chooses the item TEXT in the drop-down list named NAME,
//                      as a click on it does;
//   key:SEQUENCE       presses a key sequence ("F3", "Ctrl+F") on the focus;
// then writes the window as SCREENSHOT_OUT (PNG) and ends the program.
// Every message box is answered as Escape would, after reporting it on
// stderr. A step that finds nothing ends the program with status 3.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGenericPlugin>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidget>

#include "platform/testing/probe_report.h"

namespace {

using platform::testing::ProbeReport;

void Fail(const QString& why) {
  ProbeReport(QStringLiteral("screenshot: ") + why);
  QCoreApplication::exit(3);
}

bool Select(QMainWindow* window, const QString& text) {
  for (QTreeWidget* tree : window->findChildren<QTreeWidget*>()) {
    const auto items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (items.isEmpty()) continue;
    tree->setCurrentItem(items.first());
    tree->scrollToItem(items.first());
    return true;
  }
  for (QListWidget* list : window->findChildren<QListWidget*>()) {
    const auto items = list->findItems(text, Qt::MatchExactly);
    if (items.isEmpty()) continue;
    list->setCurrentItem(items.first());
    return true;
  }
  return false;
}

bool Trigger(QMainWindow* window, const QString& text) {
  for (QAction* action : window->findChildren<QAction*>()) {
    if (QString(action->text()).remove(u'&') != text || !action->isEnabled()) continue;
    action->trigger();
    return true;
  }
  return false;
}

bool Type(QMainWindow* window, const QString& name, const QString& text) {
  for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
    if (edit->accessibleName() != name) continue;
    edit->setFocus();
    edit->selectAll();
    for (const QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(edit, &press);
    }
    return true;
  }
  return false;
}

bool Choose(QMainWindow* window, const QString& name, const QString& text) {
  for (QComboBox* box : window->findChildren<QComboBox*>()) {
    if (box->accessibleName() != name) continue;
    const int index = box->findText(text);
    if (index < 0) return false;
    box->setCurrentIndex(index);
    emit box->activated(index);
    return true;
  }
  return false;
}

bool Press(QMainWindow* window, const QString& sequence) {
  const QKeySequence keys(sequence);
  if (keys.isEmpty()) return false;
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
  const QKeyCombination combination = keys[0];
  QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
  QKeyEvent release(QEvent::KeyRelease, combination.key(), combination.keyboardModifiers());
  QCoreApplication::sendEvent(target, &press);
  QCoreApplication::sendEvent(target, &release);
  return true;
}

class TScreenshotProbe : public QObject {
 public:
  TScreenshotProbe() { QCoreApplication::instance()->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->isWindow()) return false;
    if (auto* box = qobject_cast<QMessageBox*>(widget)) {
      ProbeReport(QStringLiteral("message: %1: %2").arg(box->windowTitle(), box->text()));
      QMetaObject::invokeMethod(box, &QMessageBox::reject, Qt::QueuedConnection);
    } else if (auto* window = qobject_cast<QMainWindow*>(widget); window && !started_) {
      started_ = true;
      // After the start's own queued work (the start file, the recovery
      // question) has run.
      QTimer::singleShot(800, window, [window] { Photograph(window); });
    }
    return false;
  }

 private:
  static void Photograph(QMainWindow* window) {
    const QString steps = qEnvironmentVariable("SCREENSHOT_STEPS");
    for (const QString& step : steps.split(u';', Qt::SkipEmptyParts)) {
      const QString kind = step.section(u':', 0, 0);
      const QString argument = step.section(u':', 1);
      bool done = false;
      if (kind == u"select") done = Select(window, argument);
      else if (kind == u"action") done = Trigger(window, argument);
      else if (kind == u"type") done = Type(window, argument.section(u'|', 0, 0), argument.section(u'|', 1));
      else if (kind == u"choose") done = Choose(window, argument.section(u'|', 0, 0), argument.section(u'|', 1));
      else if (kind == u"key") done = Press(window, argument);
      if (!done) return Fail(QStringLiteral("no way to take the step ") + step);
      QCoreApplication::processEvents();
    }
    // Let layouts settle and deferred painting happen before the picture.
    QTimer::singleShot(300, window, [window] {
      const QString out = qEnvironmentVariable("SCREENSHOT_OUT");
      if (out.isEmpty() || !window->grab().save(out, "PNG"))
        return Fail(QStringLiteral("cannot write ") + out);
      ProbeReport(QStringLiteral("screenshot: ") + out);
      QCoreApplication::exit(0);
    });
  }

  bool started_ = false;
};

}  // namespace

class TScreenshotProbePlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "screenshot_probe.json")

 public:
  QObject* create(const QString& key, const QString&) override {
    if (key.compare(QStringLiteral("screenshotprobe"), Qt::CaseInsensitive) != 0) return nullptr;
    return new TScreenshotProbe;
  }
};

#include "screenshot_probe.moc"
