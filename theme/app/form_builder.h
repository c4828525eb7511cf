#pragma once
// Helpers that make the window's controls; layouts place them.

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace theme::form {

template <class T>
T* Named(T* control, const char* name) {
  control->setObjectName(QLatin1String(name));
  return control;
}

inline QLabel* Label(QWidget* parent, const char* name, const QString& text) {
  return Named(new QLabel(text, parent), name);
}

// A read-only text drawn as a label, where a label would hide its text from
// screen readers behind its accessible name.
inline QLineEdit* TextDisplay(QWidget* parent, const char* name, const QString& text) {
  auto* display = new QLineEdit(text, parent);
  display->setObjectName(QLatin1String(name));
  display->setReadOnly(true);
  display->setFrame(false);
  display->setFocusPolicy(Qt::NoFocus);
  QPalette palette = display->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Window));
  display->setPalette(palette);
  return display;
}

// A panel with a raised (or sunken) bevel.
inline QFrame* Panel(QWidget* parent, const char* name, QFrame::Shadow shadow = QFrame::Raised) {
  auto* panel = Named(new QFrame(parent), name);
  panel->setFrameStyle(QFrame::Panel | shadow);
  panel->setLineWidth(1);
  return panel;
}

}  // namespace theme::form
