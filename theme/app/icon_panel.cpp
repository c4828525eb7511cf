// TMainForm: the icon panel. Shows the frames of the selected icon, replaces
// a frame by a picture file, exports a frame as a bitmap, and edits the
// icon's transparency key (kept in its first frame's record).
#include <QBuffer>
#include <QCheckBox>
#include <QGridLayout>
#include <QImageWriter>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "platform/file_io.h"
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

QFrame* TMainForm::BuildIconPanel(QWidget* page) {
  using namespace form;
  page_.Panel4 = Panel(page, "Panel4");

  page_.Panel3 = Panel(page_.Panel4, "Panel3", QFrame::Sunken);
  page_.Image2 = Named(new TImage(page_.Panel3), "Image2");
  page_.Image2->setAccessibleName(QStringLiteral("Frame preview"));
  page_.Image2->setCursor(Qt::CrossCursor);
  page_.Image2->setToolTip(QStringLiteral("Click a pixel to make its colour the transparency key"));
  page_.Image2->setMinimumSize(96, 96);
  page_.Image2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* preview = new QVBoxLayout(page_.Panel3);
  preview->setContentsMargins(2, 2, 2, 2);
  preview->addWidget(page_.Image2);

  page_.LabeledEdit1Label = Label(page_.Panel4, "LabeledEdit1Label", QStringLiteral("Icon:"));
  QFont bold = page_.LabeledEdit1Label->font();
  bold.setBold(true);
  page_.LabeledEdit1Label->setFont(bold);
  page_.LabeledEdit1 = LabelledField(page_.Panel4, "LabeledEdit1", page_.LabeledEdit1Label);
  page_.LabeledEdit1->setText(QStringLiteral("1"));
  page_.LabeledEdit1->setAccessibleName(QStringLiteral("Icon:"));
  FitCharacters(page_.LabeledEdit1, 4);

  page_.NumIcons = TextDisplay(page_.Panel4, "NumIcons", QStringLiteral("/1"));
  page_.NumIcons->setFont(bold);
  page_.NumIcons->setAccessibleName(QStringLiteral("Frame count"));
  FitCharacters(page_.NumIcons, 5);

  page_.Pred = Named(new QPushButton(QStringLiteral("<<"), page_.Panel4), "Pred");
  page_.Pred->setAccessibleName(QStringLiteral("Previous frame"));
  page_.Next = Named(new QPushButton(QStringLiteral(">>"), page_.Panel4), "Next");
  page_.Next->setAccessibleName(QStringLiteral("Next frame"));
  page_.Button1 = Named(new QPushButton(QStringLiteral("Load Icon"), page_.Panel4), "Button1");
  page_.Button1->setAccessibleName(QStringLiteral("Load Icon"));
  page_.Button2 = Named(new QPushButton(QStringLiteral("Save Icon"), page_.Panel4), "Button2");
  page_.Button2->setAccessibleName(QStringLiteral("Save Icon"));

  page_.lWidthLabel = Label(page_.Panel4, "lWidthLabel", QStringLiteral("Width: "));
  page_.lWidth = LabelledField(page_.Panel4, "lWidth", page_.lWidthLabel);
  page_.lWidth->setAccessibleName(QStringLiteral("Width:"));
  page_.lHeightLabel = Label(page_.Panel4, "lHeightLabel", QStringLiteral("Height: "));
  page_.lHeight = LabelledField(page_.Panel4, "lHeight", page_.lHeightLabel);
  page_.lHeight->setAccessibleName(QStringLiteral("Height:"));
  page_.TranspCheck = Named(new QCheckBox(QStringLiteral("Transp:"), page_.Panel4), "TranspCheck");
  page_.TranspCheck->setAccessibleName(QStringLiteral("Transp:"));
  page_.Transp = Named(new QLineEdit(page_.Panel4), "Transp");
  page_.Transp->setAccessibleName(QStringLiteral("Transparency key"));
  for (QLineEdit* field : {page_.lWidth, page_.lHeight, page_.Transp}) FitCharacters(field, 7);

  // The frame preview takes the room there is; below it the frame number
  // with its steps and the picture buttons; the frame's facts on the right.
  auto* steps = new QHBoxLayout;
  steps->addWidget(page_.LabeledEdit1Label);
  steps->addWidget(page_.LabeledEdit1);
  steps->addWidget(page_.NumIcons);
  steps->addWidget(page_.Pred);
  steps->addWidget(page_.Next);
  steps->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(page_.Button1);
  buttons->addWidget(page_.Button2);
  buttons->addStretch(1);
  auto* facts = new QGridLayout;
  facts->addWidget(page_.lWidthLabel, 0, 0, Qt::AlignRight);
  facts->addWidget(page_.lWidth, 0, 1);
  facts->addWidget(page_.lHeightLabel, 1, 0, Qt::AlignRight);
  facts->addWidget(page_.lHeight, 1, 1);
  facts->addWidget(page_.TranspCheck, 2, 0, Qt::AlignRight);
  facts->addWidget(page_.Transp, 2, 1);
  facts->setRowStretch(3, 1);
  auto* grid = new QGridLayout(page_.Panel4);
  grid->setContentsMargins(8, 8, 8, 8);
  grid->addWidget(page_.Panel3, 0, 0);
  grid->addLayout(steps, 1, 0);
  grid->addLayout(buttons, 2, 0);
  grid->addLayout(facts, 0, 1, 3, 1);
  grid->setRowStretch(0, 1);
  grid->setColumnStretch(0, 1);

  page_.Panel4->setEnabled(false);
  return page_.Panel4;
}

void TMainForm::ConnectIconPanel() {
  connect(ColorPage().Next, &QPushButton::clicked, this,
          guard_.Wrap([this](bool) { NextClick(); }));
  connect(ColorPage().Pred, &QPushButton::clicked, this,
          guard_.Wrap([this](bool) { PredClick(); }));
  connect(ColorPage().Button1, &QPushButton::clicked, this,
          guard_.Wrap([this](bool) { Button1Click(); }));
  connect(ColorPage().Button2, &QPushButton::clicked, this,
          guard_.Wrap([this](bool) { Button2Click(); }));
  connect(ColorPage().TranspCheck, &QCheckBox::toggled, this,
          guard_.Wrap([this](bool) { TranspCheckClick(); }));
  connect(ColorPage().Transp, &QLineEdit::textChanged, this,
          guard_.Wrap([this](const QString&) { TranspChange(); }));
  connect(ColorPage().Image2, &TImage::MouseDown, this,
          guard_.Wrap([this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
            Image2MouseDown(button, shift, x, y);
          }));
}

void TMainForm::ShowIconNode(TSectionNode* record) {
  // Set first: the transparency handlers below write into this record.
  iconNode_ = record;
  ColorPage().NumIcons->setText(QStringLiteral("/") + QString::number(record->Count));
  ColorPage().LabeledEdit1->setText(QStringLiteral("1"));
  ColorPage().lWidth->setText(QString::number(record->Image ? record->Image->Width : 0));
  ColorPage().lHeight->setText(QString::number(record->Image ? record->Image->Height : 0));
  ColorPage().Transp->setText(record->TranspKey);
  ColorPage().Panel4->setEnabled(true);
  ShowFrame(record);
  ColorPage().TranspCheck->setChecked(record->Transparent);
}

void TMainForm::ClearIconNode() {
  iconNode_ = nullptr;
  ColorPage().Panel4->setEnabled(false);
  ColorPage().Image2->SetPicture(QImage());
}

TSectionNode* TMainForm::FrameAt(int k) const {
  TSectionNode* frame = iconNode_;
  for (int i = 1; frame && i < k; ++i) frame = frame->NextFrame;
  return frame;
}

void TMainForm::ShowFrame(const TSectionNode* frame) {
  ColorPage().Image2->SetPicture(frame && frame->Image ? frame->Image->Picture.copy() : QImage());
  ShowFrameTransparency(*ColorPage().Image2, frame);
}

// Each frame shows the pixels that a save would make transparent: those read
// so while it is as read, else those its own flag and key give.
void TMainForm::NextClick() {
  if (!iconNode_) return;
  const int n = ColorPage().NumIcons->text().mid(1).toInt();
  const int k = ColorPage().LabeledEdit1->text().toInt();
  if (k >= n) return;
  TSectionNode* frame = FrameAt(k + 1);
  if (!frame) return;
  ColorPage().LabeledEdit1->setText(QString::number(k + 1));
  ShowFrame(frame);
}

void TMainForm::PredClick() {
  if (!iconNode_) return;
  int k = ColorPage().LabeledEdit1->text().toInt();
  if (k > 1) {
    --k;
    ColorPage().LabeledEdit1->setText(QString::number(k));
  } else {
    k = 1;
  }
  ShowFrame(FrameAt(k));
}

void TMainForm::Button1Click() {
  const auto path = AskPictureFile();
  if (!path || !iconNode_) return;
  LoadFramePicture(*path);
}

void TMainForm::LoadFramePicture(const QString& path) {
  if (!iconNode_) return;
  const int k = ColorPage().LabeledEdit1->text().toInt();
  TSectionNode* frame = FrameAt(k);
  if (!frame || !frame->Image) throw EThemeError(QStringLiteral("This icon has no frames"));
  QImage picture;
  {
    TWaitCursor wait;
    picture = FitPicture(LoadPicture(path), frame->Image->Width, frame->Image->Height);
  }
  document_.SetPicture(frame->Id, picture);
}

void TMainForm::Button2Click() {
  // Tell at once rather than after the save dialog: there is nothing to write.
  const QImage picture = ColorPage().Image2->Picture();
  if (picture.isNull())
    throw EThemeError(
        QStringLiteral("Frame %1 holds no picture to save").arg(ColorPage().LabeledEdit1->text()));
  const auto path = AskSaveFile(kBitmapFilter, QStringLiteral("bmp"));
  if (!path) return;
  WriteFrameBitmap(picture, *path);
}

void TMainForm::TranspCheckClick() {
  if (!iconNode_) return;
  document_.SetTransparent(iconNode_->Id, ColorPage().TranspCheck->isChecked());
}

void TMainForm::TranspChange() {
  if (!iconNode_) return;
  document_.SetKey(iconNode_->Id, ColorPage().Transp->text().left(7));
}

void TMainForm::Image2MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
  const QImage& picture = ColorPage().Image2->Picture();
  QColor color(Qt::white);  // beside or below a small frame
  if (picture.valid(x, y)) color = picture.pixelColor(x, y);
  ColorPage().Transp->setText(ColorKeyText(static_cast<std::uint8_t>(color.red()),
                                           static_cast<std::uint8_t>(color.green()),
                                           static_cast<std::uint8_t>(color.blue())));
}

}  // namespace theme
