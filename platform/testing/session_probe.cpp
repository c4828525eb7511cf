// A Qt generic plugin that drives an editor started as a program, for tests
// of what must survive the program's end. Loaded with
// QT_PLUGIN_PATH=<folder above generic/> QT_QPA_GENERIC_PLUGINS=sessionprobe,
// it reports every message box on stderr ("message: <title>: <text>") and
// acts as the environment says:
//   SESSION_PROBE_TYPE=NAME|TEXT  once the window is up, types TEXT into the
//                                 edit field named NAME (over what it holds)
//                                 and reports "typed";
//   SESSION_PROBE_ANSWER=CAPTION  answers every message box with the button
//                                 of that caption (else as Escape would);
//   SESSION_PROBE_ACTION=TEXT     then triggers the window's action whose
//                                 text, without "&", is TEXT, and reports it;
//   SESSION_PROBE_QUIT_MS=N       ends the program once nothing new was shown
//                                 for N ms (without it, it runs until killed).
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGenericPlugin>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

#include "platform/testing/probe_report.h"

namespace {

using platform::testing::ProbeReport;

class TSessionProbe : public QObject {
 public:
  TSessionProbe() {
    quit_.setSingleShot(true);
    const int quitMs = qEnvironmentVariableIntValue("SESSION_PROBE_QUIT_MS");
    if (quitMs > 0) {
      quit_.setInterval(quitMs);
      connect(&quit_, &QTimer::timeout, [] { QCoreApplication::exit(0); });
      quit_.start();
    }
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->isWindow()) return false;
    if (quit_.interval() > 0) quit_.start();
    if (auto* box = qobject_cast<QMessageBox*>(widget)) {
      ProbeReport(QStringLiteral("message: %1: %2").arg(box->windowTitle(), box->text()));
      const QString answer = qEnvironmentVariable("SESSION_PROBE_ANSWER");
      QAbstractButton* chosen = nullptr;
      for (QAbstractButton* button : box->buttons())
        if (!answer.isEmpty() && button->text() == answer) chosen = button;
      if (chosen)
        QMetaObject::invokeMethod(chosen, &QAbstractButton::click, Qt::QueuedConnection);
      else
        QMetaObject::invokeMethod(box, &QMessageBox::reject, Qt::QueuedConnection);
    } else if (auto* window = qobject_cast<QMainWindow*>(widget); window && !started_) {
      started_ = true;
      // After the start's own queued work (the start file, the recovery
      // question) has run.
      QTimer::singleShot(1000, window, [window] { Act(window); });
    }
    return false;
  }

 private:
  static void Act(QMainWindow* window) {
    const QStringList type = qEnvironmentVariable("SESSION_PROBE_TYPE").split(u'|');
    if (type.size() == 2) {
      for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (edit->accessibleName() != type[0]) continue;
        edit->setFocus();
        QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QCoreApplication::sendEvent(edit, &selectAll);
        for (const QChar c : type[1]) {
          QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
          QCoreApplication::sendEvent(edit, &press);
        }
        ProbeReport(QStringLiteral("typed"));
      }
    }
    const QString actionText = qEnvironmentVariable("SESSION_PROBE_ACTION");
    if (actionText.isEmpty()) return;
    for (QAction* action : window->findChildren<QAction*>()) {
      if (QString(action->text()).remove(u'&') != actionText) continue;
      ProbeReport(QStringLiteral("action: ") + actionText);
      action->trigger();
      return;
    }
  }

  QTimer quit_;
  bool started_ = false;
};

}  // namespace

class TSessionProbePlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "session_probe.json")

 public:
  QObject* create(const QString& key, const QString&) override {
    if (key.compare(QStringLiteral("sessionprobe"), Qt::CaseInsensitive) != 0) return nullptr;
    return new TSessionProbe;
  }
};

#include "session_probe.moc"
