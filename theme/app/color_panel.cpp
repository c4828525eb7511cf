// TMainForm: the colour panel. One entry of ThemeColors is shown three ways
// at once (track bars, number fields, hexadecimal text) and as a swatch; each
// control's handler updates the others through their own handlers, and a
// value set to what it already was raises nothing, so every chain ends.
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include "theme/app/form_builder.h"
#include "theme/app/main_form.h"
#include "theme/app/widgets.h"
#include "theme/core/encodings.h"
#include "theme/core/theme_error.h"

namespace theme {
namespace {

QSlider* ComponentBar(QWidget* parent, const char* name, const char* label) {
  auto* bar = form::Named(new QSlider(Qt::Horizontal, parent), name);
  bar->setRange(0, 255);
  bar->setTickInterval(10);
  bar->setTickPosition(QSlider::TicksBelow);
  bar->setCursor(Qt::PointingHandCursor);
  bar->setAccessibleName(QLatin1String(label));
  return bar;
}

QSpinBox* ComponentField(QWidget* parent, const char* name, const char* label) {
  auto* field = form::Named(new QSpinBox(parent), name);
  field->setRange(0, 255);
  field->setValue(0);
  field->setAccessibleName(QLatin1String(label));
  return field;
}

}  // namespace

QFrame* TMainForm::BuildColorPanel(QWidget* page) {
  using namespace form;
  page_.Panel2 = Panel(page, "Panel2");

  page_.Label8 = Label(page_.Panel2, "Label8", QStringLiteral("Color Number:"));
  // A Qt spin box: text that is no whole number cannot be typed in at all.
  page_.sColor = Named(new QSpinBox(page_.Panel2), "sColor");
  page_.sColor->setRange(0, 136);
  page_.sColor->setValue(0);
  page_.sColor->setAccessibleName(QStringLiteral("Color Number:"));
  page_.Label8->setBuddy(page_.sColor);

  page_.HexValueLabel = Label(page_.Panel2, "HexValueLabel", QStringLiteral("Hex Value:"));
  page_.HexValue = Named(new QLineEdit(page_.Panel2), "HexValue");
  page_.HexValue->setAccessibleName(QStringLiteral("Hex Value:"));
  // Room for six digits and a little more.
  page_.HexValue->setMinimumWidth(
      page_.HexValue->fontMetrics().horizontalAdvance(QStringLiteral("DDDDDDDD")));
  page_.HexValueLabel->setBuddy(page_.HexValue);

  page_.ChangeSave =
      Named(new QPushButton(QStringLiteral("Save changes"), page_.Panel2), "ChangeSave");
  page_.ChangeSave->setAccessibleName(QStringLiteral("Save changes"));

  page_.Label9 = Label(page_.Panel2, "Label9", QStringLiteral("Description:"));
  page_.ColorDescr = Named(new QLineEdit(page_.Panel2), "ColorDescr");
  page_.ColorDescr->setReadOnly(true);
  page_.ColorDescr->setAccessibleName(QStringLiteral("Description:"));
  {
    // Read-only look: the window's own colours, as any palette has them.
    QPalette palette = page_.ColorDescr->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    palette.setColor(QPalette::Text, palette.color(QPalette::WindowText));
    page_.ColorDescr->setPalette(palette);
  }
  page_.Label9->setBuddy(page_.ColorDescr);

  page_.Bevel1 = Named(new QFrame(page_.Panel2), "Bevel1");
  page_.Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  page_.PaintColor = Named(new TSwatch(page_.Bevel1), "PaintColor");
  page_.PaintColor->setAccessibleName(QStringLiteral("Colour swatch"));
  page_.PaintColor->setMinimumSize(79, 71);
  auto* bevel = new QVBoxLayout(page_.Bevel1);
  bevel->setContentsMargins(2, 2, 2, 2);
  bevel->addWidget(page_.PaintColor);

  page_.Label2 = Label(page_.Panel2, "Label2", QStringLiteral("R"));
  page_.Label1 = Label(page_.Panel2, "Label1", QStringLiteral("G"));
  page_.Label6 = Label(page_.Panel2, "Label6", QStringLiteral("B"));
  page_.TrackBar1 = ComponentBar(page_.Panel2, "TrackBar1", "R");
  page_.TrackBar2 = ComponentBar(page_.Panel2, "TrackBar2", "G");
  page_.TrackBar3 = ComponentBar(page_.Panel2, "TrackBar3", "B");
  page_.SpinEdit1 = ComponentField(page_.Panel2, "SpinEdit1", "R");
  page_.SpinEdit2 = ComponentField(page_.Panel2, "SpinEdit2", "G");
  page_.SpinEdit3 = ComponentField(page_.Panel2, "SpinEdit3", "B");

  // Number, hexadecimal value and the store button; the description; the
  // swatch beside one track bar and number per component.
  auto* grid = new QGridLayout(page_.Panel2);
  grid->setContentsMargins(8, 2, 8, 6);
  grid->setVerticalSpacing(2);
  grid->addWidget(page_.Label8, 0, 0);
  grid->addWidget(page_.HexValueLabel, 0, 1);
  grid->addWidget(page_.sColor, 1, 0);
  grid->addWidget(page_.HexValue, 1, 1);
  grid->addWidget(page_.ChangeSave, 1, 3);
  grid->setColumnStretch(2, 1);
  grid->addWidget(page_.Label9, 2, 0, 1, 4);
  grid->addWidget(page_.ColorDescr, 3, 0, 1, 4);
  auto* bars = new QGridLayout;
  bars->setVerticalSpacing(0);
  const std::pair<QLabel*, std::pair<QSlider*, QSpinBox*>> rows[] = {
      {page_.Label2, {page_.TrackBar1, page_.SpinEdit1}},
      {page_.Label1, {page_.TrackBar2, page_.SpinEdit2}},
      {page_.Label6, {page_.TrackBar3, page_.SpinEdit3}}};
  int row = 0;
  for (const auto& [label, controls] : rows) {
    bars->addWidget(label, row, 0);
    bars->addWidget(controls.first, row, 1);
    bars->addWidget(controls.second, row, 2);
    ++row;
  }
  bars->setColumnStretch(1, 1);
  auto* lower = new QHBoxLayout;
  lower->addWidget(page_.Bevel1);
  lower->addSpacing(20);
  lower->addLayout(bars, 1);
  grid->addLayout(lower, 4, 0, 1, 4);

  page_.Panel2->setEnabled(false);
  return page_.Panel2;
}

void TMainForm::ConnectColorPanel() {
  connect(ColorPage().sColor, &QSpinBox::textChanged, this,
          guard_.Wrap([this](const QString&) { sColorChange(); }));
  connect(ColorPage().SpinEdit1, &QSpinBox::textChanged, this,
          guard_.Wrap([this](const QString&) { SpinEdit1Change(); }));
  connect(ColorPage().SpinEdit2, &QSpinBox::textChanged, this,
          guard_.Wrap([this](const QString&) { SpinEdit2Change(); }));
  connect(ColorPage().SpinEdit3, &QSpinBox::textChanged, this,
          guard_.Wrap([this](const QString&) { SpinEdit3Change(); }));
  connect(ColorPage().TrackBar1, &QSlider::valueChanged, this,
          guard_.Wrap([this](int) { TrackBar1Change(); }));
  connect(ColorPage().TrackBar2, &QSlider::valueChanged, this,
          guard_.Wrap([this](int) { TrackBar2Change(); }));
  connect(ColorPage().TrackBar3, &QSlider::valueChanged, this,
          guard_.Wrap([this](int) { TrackBar3Change(); }));
  connect(ColorPage().HexValue, &QLineEdit::textChanged, this,
          guard_.Wrap([this](const QString&) { HexValueChange(); }));
  connect(ColorPage().ChangeSave, &QPushButton::clicked, this,
          guard_.Wrap([this](bool) { ChangeSaveClick(); }));
}

void TMainForm::ShowColorNode(const TSectionNode& record) {
  const int before = ColorPage().sColor->value();
  ColorPage().sColor->setValue(record.Count);
  // The same number raises no change; show the stored colour afresh anyway,
  // so a colour loaded since it was last shown appears as loaded.
  if (ColorPage().sColor->value() == before) sColorChange();
  ColorPage().ColorDescr->setText(record.Descr);
}

void TMainForm::sColorChange() {
  const QString text = ColorPage().sColor->cleanText();
  if (text.isEmpty()) return;
  bool ok = false;
  const int i = text.toInt(&ok);
  if (!ok) throw EThemeError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  if (i < 0 || i >= model_.ColorCount || i >= static_cast<int>(model_.ThemeColors.size())) return;
  const TColorEntry entry = model_.ThemeColors[static_cast<std::size_t>(i)];
  ColorPage().ColorDescr->setText(entry.Descr);
  ColorPage().SpinEdit1->setValue(entry.Red);
  ColorPage().SpinEdit2->setValue(entry.Green);
  ColorPage().SpinEdit3->setValue(entry.Blue);
  TakeShownColor();
  SyncColorGrid();
  UpdateStatus();
}

void TMainForm::SpinEdit1Change() {
  ColorPage().TrackBar1->setValue(ColorPage().SpinEdit1->value());
  ShowColor();
}

void TMainForm::SpinEdit2Change() {
  ColorPage().TrackBar2->setValue(ColorPage().SpinEdit2->value());
  ShowColor();
}

void TMainForm::SpinEdit3Change() {
  ColorPage().TrackBar3->setValue(ColorPage().SpinEdit3->value());
  ShowColor();
}

void TMainForm::TrackBar1Change() {
  ColorPage().SpinEdit1->setValue(ColorPage().TrackBar1->value());
  ShowColor();
}

void TMainForm::TrackBar2Change() {
  ColorPage().SpinEdit2->setValue(ColorPage().TrackBar2->value());
  ShowColor();
}

void TMainForm::TrackBar3Change() {
  ColorPage().SpinEdit3->setValue(ColorPage().TrackBar3->value());
  ShowColor();
}

void TMainForm::ShowColor() {
  const int red = ColorPage().SpinEdit1->value();
  const int green = ColorPage().SpinEdit2->value();
  const int blue = ColorPage().SpinEdit3->value();
  ColorPage().HexValue->setText(ColorKeyText(static_cast<std::uint8_t>(red),
                                             static_cast<std::uint8_t>(green),
                                             static_cast<std::uint8_t>(blue)));
  ColorPage().PaintColor->SetColor(QColor(red, green, blue));
  UpdateStatus();  // a colour changed but not stored counts as unsaved
}

void TMainForm::HexValueChange() {
  const QString text = ColorPage().HexValue->text();
  if (text.size() != 6) return;
  // All three pairs are read before any field changes: each change below
  // rewrites this text from the fields as they stand at that moment.
  const auto pair = [&text](int at) { return static_cast<int>(ParseHex(text.mid(at, 2)) & 0xFF); };
  const int red = pair(0);
  const int green = pair(2);
  const int blue = pair(4);
  ColorPage().SpinEdit1->setValue(red);
  ColorPage().SpinEdit2->setValue(green);
  ColorPage().SpinEdit3->setValue(blue);
}

void TMainForm::ChangeSaveClick() {
  bool ok = false;
  const int i = ColorPage().sColor->cleanText().toInt(&ok);
  if (!ok) return;  // no number in the field: nothing to store into
  if (i < 0 || i >= static_cast<int>(model_.ThemeColors.size())) return;
  TakeShownColor();
  document_.StoreColor(i, TRgb{static_cast<std::uint8_t>(ColorPage().SpinEdit1->value()),
                               static_cast<std::uint8_t>(ColorPage().SpinEdit2->value()),
                               static_cast<std::uint8_t>(ColorPage().SpinEdit3->value())});
  UpdateStatus();
}

}  // namespace theme
