// A Qt generic plugin for tests of installed window programs. Loaded with
// QT_PLUGIN_PATH=<folder above generic/> QT_QPA_GENERIC_PLUGINS=windowprobe,
// it reports on stderr every window the program shows ("window: <title>")
// and every message box ("message: <title>: <text>"), answers each message
// box as Escape would, and ends the program once nothing new has been shown
// for a while. A program run this way needs no screen and never blocks.
#include <QApplication>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "platform/testing/probe_report.h"

namespace {

constexpr int kQuietMs = 1500;

using platform::testing::ProbeReport;

class TWindowProbe : public QObject {
 public:
  TWindowProbe() {
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    connect(&quiet_, &QTimer::timeout, [] { QCoreApplication::exit(0); });
    QCoreApplication::instance()->installEventFilter(this);
    quiet_.start();
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->isWindow()) return false;
    if (auto* box = qobject_cast<QMessageBox*>(widget)) {
      QString text = box->text();
      text.replace(QStringLiteral("\r\n"), QStringLiteral(" / "))
          .replace(u'\n', QStringLiteral(" / "));
      ProbeReport(QStringLiteral("message: %1: %2").arg(box->windowTitle(), text));
      QMetaObject::invokeMethod(box, &QMessageBox::reject, Qt::QueuedConnection);
    } else {
      ProbeReport(QStringLiteral("window: ") + widget->windowTitle());
    }
    quiet_.start();
    return false;
  }

 private:
  QTimer quiet_;
};

}  // namespace

class TWindowProbePlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "window_probe.json")

 public:
  QObject* create(const QString& key, const QString&) override {
    if (key.compare(QStringLiteral("windowprobe"), Qt::CaseInsensitive) != 0) return nullptr;
    return new TWindowProbe;
  }
};

#include "window_probe.moc"
