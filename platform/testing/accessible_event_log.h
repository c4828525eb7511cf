#pragma once
// What a screen reader's back-end is told while a TAccessibleEventLog lives.
// Qt hands every accessibility event to its back-ends, on the offscreen
// platform too; an update handler would see none there, since Qt calls it
// only while a screen reader is attached.

#include <QAccessible>
#include <QString>
#include <vector>

namespace platform::testing {

class TAccessibleEventLog {
 public:
  struct TEvent {
    QAccessible::Event Type;
    QAccessible::Role Role;
    QString Name;        // the object's accessible name when the event was sent
    QString ParentName;  // its accessible parent's
  };

  TAccessibleEventLog();
  ~TAccessibleEventLog();
  TAccessibleEventLog(const TAccessibleEventLog&) = delete;
  TAccessibleEventLog& operator=(const TAccessibleEventLog&) = delete;

  // The events about objects of this role, in the order they were sent.
  std::vector<TEvent> OfRole(QAccessible::Role role) const;

  void Record(QAccessibleEvent* event);

 private:
  std::vector<TEvent> events_;
};

}  // namespace platform::testing
