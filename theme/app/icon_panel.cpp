// The icon panel, which shows the frames of the selected icon and edits the
// icon's transparency key (kept in its first frame's record), and the
// window's loading and export of a frame's picture.
#include "theme/app/icon_panel.h"

#include <QAction>

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <functional>

#include "platform/guard.h"
#include "theme/app/form_builder.h"
#include "theme/app/main_form.h"
#include "theme/app/widgets.h"
#include "theme/core/encodings.h"
#include "theme/core/picture/picture_loader.h"
#include "theme/core/theme_error.h"
#include "theme/core/theme_package.h"

namespace theme {
namespace {

const QString kBitmapFilter = QStringLiteral("BMP Files|*.bmp|All files (*.*)|*.*");

// A read-only field with its label.
QLineEdit* LabelledField(QWidget* parent, const char* name, QLabel* label) {
  auto* field = form::Named(new QLineEdit(parent), name);
  field->setReadOnly(true);
  label->setBuddy(field);
  return field;
}

// Room for a few characters, as a field that shows a small number needs.
void FitCharacters(QWidget* field, int characters) {
  field->setFixedWidth(field->fontMetrics().horizontalAdvance(QString(characters, u'D')) + 14);
}

}  // namespace

TIconPanel::TIconPanel(TThemeDocument& document, platform::TGuard& guard, QWidget* parent)
    : QFrame(parent), document_(document) {
  using namespace form;
  setObjectName(QStringLiteral("Panel4"));
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);

  Panel3 = form::Panel(this, "Panel3", QFrame::Sunken);
  Image2 = Named(new TImage(Panel3), "Image2");
  Image2->setAccessibleName(QStringLiteral("Frame preview"));
  Image2->setCursor(Qt::CrossCursor);
  Image2->setToolTip(QStringLiteral("Click a pixel to make its colour the transparency key"));
  Image2->SetLeastSize(QSize(96, 96));
  Image2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // A zoom larger than the room scrolls; fitting fills the room.
  auto* scroll = Named(new QScrollArea(Panel3), "Image2Scroll");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(Image2);
  auto* preview = new QVBoxLayout(Panel3);
  preview->setContentsMargins(2, 2, 2, 2);
  preview->addWidget(scroll);

  LabeledEdit1Label = Label(this, "LabeledEdit1Label", QStringLiteral("Icon:"));
  QFont bold = LabeledEdit1Label->font();
  bold.setBold(true);
  LabeledEdit1Label->setFont(bold);
  LabeledEdit1 = LabelledField(this, "LabeledEdit1", LabeledEdit1Label);
  LabeledEdit1->setText(QStringLiteral("1"));
  LabeledEdit1->setAccessibleName(QStringLiteral("Icon:"));
  // The number is stepped, not typed: it looks like the count beside it.
  LabeledEdit1->setFrame(false);
  QPalette flat = LabeledEdit1->palette();
  flat.setColor(QPalette::Base, flat.color(QPalette::Window));
  LabeledEdit1->setPalette(flat);
  FitCharacters(LabeledEdit1, 4);

  NumIcons = TextDisplay(this, "NumIcons", QStringLiteral("/1"));
  NumIcons->setFont(bold);
  NumIcons->setAccessibleName(QStringLiteral("Frame count"));
  FitCharacters(NumIcons, 5);

  Pred = Named(new QPushButton(QStringLiteral("<<"), this), "Pred");
  Pred->setAccessibleName(QStringLiteral("Previous frame"));
  Next = Named(new QPushButton(QStringLiteral(">>"), this), "Next");
  Next->setAccessibleName(QStringLiteral("Next frame"));
  Button1 = Named(new QPushButton(QStringLiteral("Load Icon"), this), "Button1");
  Button1->setAccessibleName(QStringLiteral("Load Icon"));
  Button2 = Named(new QPushButton(QStringLiteral("Save Icon"), this), "Button2");
  Button2->setAccessibleName(QStringLiteral("Save Icon"));

  lWidthLabel = Label(this, "lWidthLabel", QStringLiteral("Width: "));
  lWidth = LabelledField(this, "lWidth", lWidthLabel);
  lWidth->setAccessibleName(QStringLiteral("Width:"));
  lHeightLabel = Label(this, "lHeightLabel", QStringLiteral("Height: "));
  lHeight = LabelledField(this, "lHeight", lHeightLabel);
  lHeight->setAccessibleName(QStringLiteral("Height:"));
  TranspCheck = Named(new QCheckBox(QStringLiteral("Transp:"), this), "TranspCheck");
  TranspCheck->setAccessibleName(QStringLiteral("Transp:"));
  Transp = Named(new QLineEdit(this), "Transp");
  Transp->setAccessibleName(QStringLiteral("Transparency key"));
  for (QLineEdit* field : {lWidth, lHeight, Transp}) FitCharacters(field, 7);

  // The frame preview takes the room there is; below it the frame number
  // with its steps and the picture buttons; the frame's facts on the right.
  auto* steps = new QHBoxLayout;
  steps->addWidget(LabeledEdit1Label);
  steps->addWidget(LabeledEdit1);
  steps->addWidget(NumIcons);
  steps->addWidget(Pred);
  steps->addWidget(Next);
  steps->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  buttons->addStretch(1);
  auto* facts = new QGridLayout;
  facts->addWidget(lWidthLabel, 0, 0, Qt::AlignRight);
  facts->addWidget(lWidth, 0, 1);
  facts->addWidget(lHeightLabel, 1, 0, Qt::AlignRight);
  facts->addWidget(lHeight, 1, 1);
  facts->addWidget(TranspCheck, 2, 0, Qt::AlignRight);
  facts->addWidget(Transp, 2, 1);
  facts->setRowStretch(3, 1);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 8, 8, 8);
  grid->addWidget(Panel3, 0, 0);
  grid->addLayout(steps, 1, 0);
  grid->addLayout(buttons, 2, 0);
  grid->addLayout(facts, 0, 1, 3, 1);
  grid->setRowStretch(0, 1);
  grid->setColumnStretch(0, 1);

  setEnabled(false);

  connect(Next, &QPushButton::clicked, this, guard.Wrap([this](bool) { NextClick(); }));
  connect(Pred, &QPushButton::clicked, this, guard.Wrap([this](bool) { PredClick(); }));
  // Whatever sets the frame number (a step, an icon shown, an undo), the
  // step buttons follow it.
  connect(LabeledEdit1, &QLineEdit::textChanged, this, [this] { UpdateStepButtons(); });
  connect(NumIcons, &QLineEdit::textChanged, this, [this] { UpdateStepButtons(); });
  // Page Up and Down step from anywhere in the panel; Home and End go to the
  // ends, except in the key field, which keeps them for its cursor.
  const auto key = [this, &guard](QKeySequence sequence, std::function<void()> step) {
    auto* action = new QAction(this);
    action->setShortcut(sequence);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, guard.Wrap([step](bool) { step(); }));
    addAction(action);
  };
  key(QKeySequence(Qt::Key_PageDown), [this] { NextClick(); });
  key(QKeySequence(Qt::Key_PageUp), [this] { PredClick(); });
  key(QKeySequence(Qt::Key_Home), [this] { StepTo(1); });
  key(QKeySequence(Qt::Key_End), [this] { StepTo(NumIcons->text().mid(1).toInt()); });
  connect(Button1, &QPushButton::clicked, this,
          guard.Wrap([this](bool) { emit LoadPictureWanted(); }));
  connect(Button2, &QPushButton::clicked, this,
          guard.Wrap([this](bool) { emit SavePictureWanted(); }));
  connect(TranspCheck, &QCheckBox::toggled, this, guard.Wrap([this](bool) { TranspCheckClick(); }));
  connect(Transp, &QLineEdit::textChanged, this,
          guard.Wrap([this](const QString&) { TranspChange(); }));
  connect(Image2, &TImage::MouseDown, this,
          guard.Wrap([this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
            Image2MouseDown(button, shift, x, y);
          }));
}

void TIconPanel::ShowIconNode(TSectionNode* record) {
  // Set first: the transparency handlers below write into this record.
  iconNode_ = record;
  NumIcons->setText(QStringLiteral("/") + QString::number(record->Count));
  LabeledEdit1->setText(QStringLiteral("1"));
  lWidth->setText(QString::number(record->Image ? record->Image->Width : 0));
  lHeight->setText(QString::number(record->Image ? record->Image->Height : 0));
  Transp->setText(record->TranspKey);
  setEnabled(true);
  ShowFrame(record);
  TranspCheck->setChecked(record->Transparent);
}

void TIconPanel::ShowTransparencyFields() {
  if (!iconNode_) return;
  // Only what differs: rewriting the key being typed would move its cursor.
  if (Transp->text() != iconNode_->TranspKey) Transp->setText(iconNode_->TranspKey);
  if (TranspCheck->isChecked() != iconNode_->Transparent)
    TranspCheck->setChecked(iconNode_->Transparent);
}

void TIconPanel::ClearIconNode() {
  iconNode_ = nullptr;
  setEnabled(false);
  Image2->SetPicture(QImage());
}

int TIconPanel::FrameNumber() const {
  return LabeledEdit1->text().toInt();
}

TSectionNode* TIconPanel::FrameAt(int k) const {
  TSectionNode* frame = iconNode_;
  for (int i = 1; frame && i < k; ++i) frame = frame->NextFrame;
  return frame;
}

// Each frame shows the pixels that a save would make transparent: those read
// so while it is as read, else those its own flag and key give.
void TIconPanel::ShowFrame(const TSectionNode* frame) {
  Image2->SetPicture(frame && frame->Image ? frame->Image->Picture.copy() : QImage());
  ShowFrameTransparency(*Image2, frame);
}

void TIconPanel::NextClick() {
  if (!iconNode_) return;
  const int n = NumIcons->text().mid(1).toInt();
  const int k = LabeledEdit1->text().toInt();
  if (k >= n) return;
  TSectionNode* frame = FrameAt(k + 1);
  if (!frame) return;
  LabeledEdit1->setText(QString::number(k + 1));
  ShowFrame(frame);
}

void TIconPanel::StepTo(int k) {
  if (!iconNode_ || k < 1) return;
  TSectionNode* frame = FrameAt(k);
  if (!frame) return;
  LabeledEdit1->setText(QString::number(k));
  ShowFrame(frame);
}

void TIconPanel::UpdateStepButtons() {
  const int k = LabeledEdit1->text().toInt();
  const int n = NumIcons->text().mid(1).toInt();
  Pred->setEnabled(k > 1);
  Next->setEnabled(k < n);
}

void TIconPanel::PredClick() {
  if (!iconNode_) return;
  int k = LabeledEdit1->text().toInt();
  if (k > 1) {
    --k;
    LabeledEdit1->setText(QString::number(k));
  } else {
    k = 1;
  }
  ShowFrame(FrameAt(k));
}

void TMainForm::Button1Click() {
  const auto path = AskPictureFile();
  if (!path || !ColorPage().Icons->IconNode()) return;
  LoadFramePicture(*path);
}

void TMainForm::LoadFramePicture(const QString& path) {
  TIconPanel* icons = ColorPage().Icons;
  if (!icons->IconNode()) return;
  TSectionNode* frame = icons->FrameAt(icons->FrameNumber());
  if (!frame || !frame->Image) throw EThemeError(QStringLiteral("This icon has no frames"));
  PutPicture(frame->Id, path, frame->Image->Width, frame->Image->Height);
}

void TMainForm::Button2Click() {
  // Tell at once rather than after the save dialog: there is nothing to write.
  const QImage picture = ColorPage().Icons->Image2->Picture();
  if (picture.isNull())
    throw EThemeError(QStringLiteral("Frame %1 holds no picture to save")
                          .arg(ColorPage().Icons->LabeledEdit1->text()));
  const auto path = AskSaveFile(kBitmapFilter, QStringLiteral("bmp"));
  if (!path) return;
  WriteFrameBitmap(picture, *path);
}

void TIconPanel::TranspCheckClick() {
  if (!iconNode_) return;
  document_.SetTransparent(iconNode_->Id, TranspCheck->isChecked());
}

void TIconPanel::TranspChange() {
  if (!iconNode_) return;
  document_.SetKey(iconNode_->Id, Transp->text().left(7));
}

void TIconPanel::Image2MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
  const QImage& picture = Image2->Picture();
  QColor color(Qt::white);  // beside or below a small frame
  if (picture.valid(x, y)) color = picture.pixelColor(x, y);
  Transp->setText(ColorKeyText(static_cast<std::uint8_t>(color.red()),
                               static_cast<std::uint8_t>(color.green()),
                               static_cast<std::uint8_t>(color.blue())));
}

}  // namespace theme
