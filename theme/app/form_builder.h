#pragma once
// Helpers that place the window's controls at the places the layout gives.

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace theme::form {

template <class T>
T* Place(T* control, const char* name, int left, int top, int width, int height) {
  control->setObjectName(QLatin1String(name));
  control->setGeometry(left, top, width, height);
  return control;
}

// A label sized to its text, its top-left corner at left, top.
inline QLabel* Label(QWidget* parent, const char* name, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->adjustSize();
  label->move(left, top);
  return label;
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

// A panel with a raised bevel.
inline QFrame* Panel(QWidget* parent, const char* name, int left, int top, int width, int height,
                     QFrame::Shadow shadow = QFrame::Raised) {
  auto* panel = Place(new QFrame(parent), name, left, top, width, height);
  panel->setFrameStyle(QFrame::Panel | shadow);
  panel->setLineWidth(1);
  return panel;
}

}  // namespace theme::form
