// The recording back-end is a plugin built into the test program, so Qt
// loads it as it loads a screen reader's bridge.
#define QT_STATICPLUGIN

#include "platform/testing/accessible_event_log.h"

#include <QAccessibleBridge>
#include <QAccessibleBridgePlugin>
#include <QtPlugin>

namespace platform::testing {
namespace {

TAccessibleEventLog* CurrentLog = nullptr;

class TRecordingBridge final : public QAccessibleBridge {
 public:
  void setRootObject(QAccessibleInterface*) override {}
  void notifyAccessibilityUpdate(QAccessibleEvent* event) override {
    if (CurrentLog != nullptr) CurrentLog->Record(event);
  }
};

}  // namespace

class TRecordingBridgePlugin final : public QAccessibleBridgePlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "recording_bridge.json")

 public:
  QAccessibleBridge* create(const QString&) override { return new TRecordingBridge; }
};

TAccessibleEventLog::TAccessibleEventLog() {
  CurrentLog = this;
}

TAccessibleEventLog::~TAccessibleEventLog() {
  CurrentLog = nullptr;
}

std::vector<TAccessibleEventLog::TEvent> TAccessibleEventLog::OfRole(QAccessible::Role role) const {
  std::vector<TEvent> found;
  for (const TEvent& event : events_)
    if (event.Role == role) found.push_back(event);
  return found;
}

void TAccessibleEventLog::Record(QAccessibleEvent* event) {
  // An object being destroyed can no longer be asked for its interface.
  if (event->type() == QAccessible::ObjectDestroyed) return;
  QAccessibleInterface* iface = event->accessibleInterface();
  if (iface == nullptr) return;
  QAccessibleInterface* parent = iface->parent();
  events_.push_back({event->type(), iface->role(), iface->text(QAccessible::Name),
                     parent != nullptr ? parent->text(QAccessible::Name) : QString()});
}

}  // namespace platform::testing

Q_IMPORT_PLUGIN(TRecordingBridgePlugin)

#include "accessible_event_log.moc"
