/*
 * Lays out a fixed-size dialog by hand: a sunken panel in the highlight colours holds a column of
 * labels, and one button below it closes the dialog. The constructor does all the building, with
 * two small helpers for the underlined name and the entries of thanks. Each widget is a child of
 * the dialog or of its panel, so Qt deletes them together with it.
 */
#include "palette/app/about_form.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace palette {
namespace {

QLabel* BoldUnderlined(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  font.setUnderline(true);
  label->setFont(font);
  return label;
}

// One entry of thanks: a dash, who is thanked (bold, underlined), and what for.
QLabel* ThanksEntry(const QString& who, const QString& what, QWidget* parent) {
  // Both texts go into the markup as they are, so they must be plain words without < or &.
  auto* entry = new QLabel(QStringLiteral("— <b><u>%1</u></b> %2").arg(who, what), parent);
  entry->setTextFormat(Qt::RichText);
  entry->setWordWrap(true);
  // Built from the plain parts, so the accessible name carries no tags.
  entry->setAccessibleName(who + u' ' + what);
  return entry;
}

}  // namespace

TChild_form_about_programm::TChild_form_about_programm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Child_form_about_programm"));
  setWindowTitle(tr("О программе"));
  // CustomizeWindowHint switches off the default title bar buttons, so just the ones listed
  // appear; there is no maximize button, which suits the fixed size.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(344, 264);

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("pnl_about"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(8, 8, 328, 209);
  // A child widget does not paint its Window colour unless told to; without this the dialog's own
  // background would show through.
  panel->setAutoFillBackground(true);
  QPalette colours = panel->palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::Highlight));
  // The labels inherit the panel's palette, so their text needs the colour that goes with the
  // highlight.
  colours.setColor(QPalette::WindowText, colours.color(QPalette::HighlightedText));
  panel->setPalette(colours);
  panel->setAccessibleName(windowTitle());

  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->setSpacing(2);
  auto* name = BoldUnderlined(QStringLiteral("Huebook Editor"), panel);
  name->setAlignment(Qt::AlignHCenter);
  layout->addWidget(name);
  // The dialog has its fixed size: one sentence over three lines.
  //: The first of three lines that make one sentence.
  layout->addWidget(new QLabel(tr("Программа предназначена для редактирования"), panel));
  //: The second of three lines that make one sentence.
  layout->addWidget(new QLabel(tr("файла цветов темы colors_black.tab или"), panel));
  //: The last of three lines that make one sentence.
  layout->addWidget(new QLabel(tr("colors_white.tab патча тем для телефона."), panel));
  layout->addSpacing(4);
  layout->addWidget(new QLabel(tr("Благодарности участникам проекта:"), panel));
  layout->addWidget(ThanksEntry(tr("авторам патча тем"), tr("за патч тем для телефона;"), panel));
  layout->addWidget(
      ThanksEntry(tr("помощникам"),
                  tr("за помощь при создании программы и функции преобразования цветов;"), panel));
  layout->addWidget(
      ThanksEntry(tr("всем участникам"),
                  tr("за функцию преобразования цветов и помощь при создании программы."), panel));
  layout->addStretch(1);

  // A child of the dialog and not of the panel, so it keeps the ordinary colours.
  btn_exit_modal_form = new QPushButton(tr("ОК"), this);
  btn_exit_modal_form->setObjectName(QStringLiteral("btn_exit_modal_form"));
  btn_exit_modal_form->setGeometry(134, 228, 75, 25);
  btn_exit_modal_form->setAccessibleName(btn_exit_modal_form->text());
  btn_exit_modal_form->setDefault(true);
  connect(btn_exit_modal_form, &QPushButton::clicked, this,
          [this](bool) { btn_exit_modal_formClick(); });
}

void TChild_form_about_programm::btn_exit_modal_formClick() {
  done(QDialog::Accepted);
}

}  // namespace palette
