// The colour panel and what it shows of the theme's colour table.
#include "theme/app/color_panel.h"

#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include "platform/guard.h"
#include "theme/app/form_builder.h"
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

TColorPanel::TColorPanel(TThemeDocument& document, platform::TGuard& guard, QWidget* parent)
    : QFrame(parent), document_(document) {
  using namespace form;
  setObjectName(QStringLiteral("Panel2"));
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);

  Label8 = Label(this, "Label8", tr("Color Number:"));
  // A Qt spin box: text that is no whole number cannot be typed in at all.
  sColor = Named(new QSpinBox(this), "sColor");
  // The field takes 0 to 136 whatever the loaded table holds, so the handlers check the number
  // against the table themselves.
  sColor->setRange(0, 136);
  sColor->setValue(0);
  sColor->setAccessibleName(tr("Color Number:"));
  Label8->setBuddy(sColor);

  HexValueLabel = Label(this, "HexValueLabel", tr("Hex Value:"));
  HexValue = Named(new QLineEdit(this), "HexValue");
  HexValue->setAccessibleName(tr("Hex Value:"));
  // Room for six digits and a little more.
  HexValue->setMinimumWidth(HexValue->fontMetrics().horizontalAdvance(QStringLiteral("DDDDDDDD")));
  HexValueLabel->setBuddy(HexValue);

  ChangeSave = Named(new QPushButton(tr("Save changes"), this), "ChangeSave");
  ChangeSave->setAccessibleName(tr("Save changes"));

  Label9 = Label(this, "Label9", tr("Description:"));
  ColorDescr = Named(new QLineEdit(this), "ColorDescr");
  ColorDescr->setReadOnly(true);
  ColorDescr->setAccessibleName(tr("Description:"));
  {
    // Read-only look: the window's own colours, as any palette has them.
    QPalette palette = ColorDescr->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    palette.setColor(QPalette::Text, palette.color(QPalette::WindowText));
    ColorDescr->setPalette(palette);
  }
  Label9->setBuddy(ColorDescr);

  Bevel1 = Named(new QFrame(this), "Bevel1");
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  PaintColor = Named(new TSwatch(Bevel1), "PaintColor");
  PaintColor->setAccessibleName(tr("Colour swatch"));
  PaintColor->setMinimumSize(79, 71);
  auto* bevel = new QVBoxLayout(Bevel1);
  bevel->setContentsMargins(2, 2, 2, 2);
  bevel->addWidget(PaintColor);

  Label2 = Label(this, "Label2", QStringLiteral("R"));
  Label1 = Label(this, "Label1", QStringLiteral("G"));
  Label6 = Label(this, "Label6", QStringLiteral("B"));
  TrackBar1 = ComponentBar(this, "TrackBar1", "R");
  TrackBar2 = ComponentBar(this, "TrackBar2", "G");
  TrackBar3 = ComponentBar(this, "TrackBar3", "B");
  SpinEdit1 = ComponentField(this, "SpinEdit1", "R");
  SpinEdit2 = ComponentField(this, "SpinEdit2", "G");
  SpinEdit3 = ComponentField(this, "SpinEdit3", "B");

  // Number, hexadecimal value and the store button; the description; the
  // swatch beside one track bar and number per component.
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 2, 8, 6);
  grid->setVerticalSpacing(2);
  grid->addWidget(Label8, 0, 0);
  grid->addWidget(HexValueLabel, 0, 1);
  grid->addWidget(sColor, 1, 0);
  grid->addWidget(HexValue, 1, 1);
  grid->addWidget(ChangeSave, 1, 3);
  grid->setColumnStretch(2, 1);
  grid->addWidget(Label9, 2, 0, 1, 4);
  grid->addWidget(ColorDescr, 3, 0, 1, 4);
  auto* bars = new QGridLayout;
  bars->setVerticalSpacing(0);
  // Label2 stands for R and Label1 for G, while bars and fields are numbered in R, G, B order;
  // pairing them by number would swap the first two captions.
  const std::pair<QLabel*, std::pair<QSlider*, QSpinBox*>> rows[] = {
      {Label2, {TrackBar1, SpinEdit1}},
      {Label1, {TrackBar2, SpinEdit2}},
      {Label6, {TrackBar3, SpinEdit3}}};
  int row = 0;
  for (const auto& [label, controls] : rows) {
    bars->addWidget(label, row, 0);
    bars->addWidget(controls.first, row, 1);
    bars->addWidget(controls.second, row, 2);
    ++row;
  }
  bars->setColumnStretch(1, 1);
  auto* lower = new QHBoxLayout;
  lower->addWidget(Bevel1);
  lower->addSpacing(20);
  lower->addLayout(bars, 1);
  grid->addLayout(lower, 4, 0, 1, 4);

  // Disabled at first: in this state ShownIndex gives -1 and PendingColor false.
  setEnabled(false);

  // Connected last, so the setValue calls above run no handler. Each handler goes through guard:
  // sColorChange can throw, and Qt does not support exceptions leaving a slot.
  connect(sColor, &QSpinBox::textChanged, this,
          guard.Wrap([this](const QString&) { sColorChange(); }));
  connect(SpinEdit1, &QSpinBox::textChanged, this,
          guard.Wrap([this](const QString&) { SpinEdit1Change(); }));
  connect(SpinEdit2, &QSpinBox::textChanged, this,
          guard.Wrap([this](const QString&) { SpinEdit2Change(); }));
  connect(SpinEdit3, &QSpinBox::textChanged, this,
          guard.Wrap([this](const QString&) { SpinEdit3Change(); }));
  connect(TrackBar1, &QSlider::valueChanged, this, guard.Wrap([this](int) { TrackBar1Change(); }));
  connect(TrackBar2, &QSlider::valueChanged, this, guard.Wrap([this](int) { TrackBar2Change(); }));
  connect(TrackBar3, &QSlider::valueChanged, this, guard.Wrap([this](int) { TrackBar3Change(); }));
  connect(HexValue, &QLineEdit::textChanged, this,
          guard.Wrap([this](const QString&) { HexValueChange(); }));
  connect(ChangeSave, &QPushButton::clicked, this, guard.Wrap([this](bool) { ChangeSaveClick(); }));
}

void TColorPanel::ShowColorNode(const TSectionNode& record) {
  const int before = sColor->value();
  sColor->setValue(record.Count);
  // The same number raises no change; show the stored colour afresh anyway,
  // so a colour loaded since it was last shown appears as loaded.
  if (sColor->value() == before) sColorChange();
  // Set last, so the record's own text replaces the table's description that sColorChange has just
  // written.
  ColorDescr->setText(record.Descr);
}

// Loads the colour whose number stands in sColor. Setting the three fields moves the bars through
// their handlers; TakeShownColor runs once all three are in place, so the stored colour becomes
// the state PendingColor compares with, and ColorShown goes out after that.
void TColorPanel::sColorChange() {
  const QString text = sColor->cleanText();
  // An emptied field holds no number: the last colour stays on show.
  if (text.isEmpty()) return;
  bool ok = false;
  const int i = text.toInt(&ok);
  if (!ok) throw EThemeError(tr("'%1' is not a valid integer value").arg(text));
  // ColorCount and the table's size are separate values, so the number must lie below both;
  // otherwise the fields and the remembered colour stay as they were.
  if (i < 0 || i >= document_.Model().ColorCount ||
      i >= static_cast<int>(document_.Model().ThemeColors.size()))
    return;
  const TColorEntry entry = document_.Model().ThemeColors[static_cast<std::size_t>(i)];
  ColorDescr->setText(entry.Descr);
  SpinEdit1->setValue(entry.Red);
  SpinEdit2->setValue(entry.Green);
  SpinEdit3->setValue(entry.Blue);
  // A field already at its value raises nothing (black on a fresh panel):
  // the text and the swatch are written from the fields here in any case.
  ShowColor();
  TakeShownColor();
  emit ColorShown();
}

// Field and bar set each other, and the exchange ends because setValue with the current value
// emits nothing. With the field set to 200, the bar moves to 200, its handler sets the field to
// 200 again without a signal, and both handlers call ShowColor with the same colour.
void TColorPanel::SpinEdit1Change() {
  TrackBar1->setValue(SpinEdit1->value());
  ShowColor();
}

void TColorPanel::SpinEdit2Change() {
  TrackBar2->setValue(SpinEdit2->value());
  ShowColor();
}

void TColorPanel::SpinEdit3Change() {
  TrackBar3->setValue(SpinEdit3->value());
  ShowColor();
}

void TColorPanel::TrackBar1Change() {
  SpinEdit1->setValue(TrackBar1->value());
  ShowColor();
}

void TColorPanel::TrackBar2Change() {
  SpinEdit2->setValue(TrackBar2->value());
  ShowColor();
}

void TColorPanel::TrackBar3Change() {
  SpinEdit3->setValue(TrackBar3->value());
  ShowColor();
}

// Writes the hexadecimal text and the swatch from the three fields, which hold the colour; bars
// and text follow them. Edited also goes out when a stored colour is merely loaded, so it takes
// PendingColor to learn whether the shown colour was changed.
void TColorPanel::ShowColor() {
  const int red = SpinEdit1->value();
  const int green = SpinEdit2->value();
  const int blue = SpinEdit3->value();
  // A changed text runs HexValueChange at once; it reads back the values the fields already have,
  // so the loop ends there.
  HexValue->setText(ColorKeyText(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                                 static_cast<std::uint8_t>(blue)));
  PaintColor->SetColor(QColor(red, green, blue));
  emit Edited();  // a colour changed but not stored counts as unsaved
}

void TColorPanel::HexValueChange() {
  const QString text = HexValue->text();
  // Text of another length, as while typing, leaves the colour alone.
  if (text.size() != 6) return;
  // All three pairs are read before any field changes: each change below
  // rewrites this text from the fields as they stand at that moment.
  const auto pair = [&text](int at) { return static_cast<int>(ParseHex(text.mid(at, 2)) & 0xFF); };
  // FF8000 gives red 255, green 128 and blue 0.
  const int red = pair(0);
  const int green = pair(2);
  const int blue = pair(4);
  SpinEdit1->setValue(red);
  SpinEdit2->setValue(green);
  SpinEdit3->setValue(blue);
}

void TColorPanel::ChangeSaveClick() {
  bool ok = false;
  const int i = sColor->cleanText().toInt(&ok);
  if (!ok) return;  // no number in the field: nothing to store into
  if (i < 0 || i >= static_cast<int>(document_.Model().ThemeColors.size())) return;
  // Taken before the store, so PendingColor is already false for whatever runs because of
  // StoreColor or Edited.
  TakeShownColor();
  document_.StoreColor(i, TRgb{static_cast<std::uint8_t>(SpinEdit1->value()),
                               static_cast<std::uint8_t>(SpinEdit2->value()),
                               static_cast<std::uint8_t>(SpinEdit3->value())});
  emit Edited();
}

// The field clamps the index to its range, 200 becoming 136. Asking for the number already in the
// field reloads the stored colour and so discards an unsaved change to it.
void TColorPanel::ShowIndex(int index) {
  const int before = sColor->value();
  sColor->setValue(index);
  if (sColor->value() == before) sColorChange();
}

// isEnabled is also false while a parent is disabled, so -1 is returned then too.
int TColorPanel::ShownIndex() const {
  return isEnabled() ? sColor->value() : -1;
}

// Remembers the number and the fields as the state without unsaved changes. The values come from
// the fields, not the table, so call it only when they show what is stored or about to be. An
// index of -1 means there is no colour to compare with.
void TColorPanel::TakeShownColor() {
  const int i = sColor->value();
  shownColorIndex_ = i >= 0 && i < static_cast<int>(document_.Model().ThemeColors.size()) ? i : -1;
  shownRgb_[0] = SpinEdit1->value();
  shownRgb_[1] = SpinEdit2->value();
  shownRgb_[2] = SpinEdit3->value();
}

bool TColorPanel::PendingColor() const {
  if (shownColorIndex_ < 0 || !isEnabled()) return false;
  // The number can move on without its colour being shown: with 100 colours and colour 5 on show,
  // setting 120 makes sColorChange return early, and the fields still belong to 5.
  if (sColor->value() != shownColorIndex_) return false;
  return SpinEdit1->value() != shownRgb_[0] || SpinEdit2->value() != shownRgb_[1] ||
         SpinEdit3->value() != shownRgb_[2];
}

// Loading the stored colour again overwrites the fields and makes them the new state to compare
// with.
void TColorPanel::DropPendingColor() {
  if (PendingColor()) sColorChange();
}

}  // namespace theme
