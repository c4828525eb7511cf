// TMainForm: the icon panel. Shows the frames of the selected icon, replaces
// a frame by a picture file, exports a frame as a bitmap, and edits the
// icon's transparency key (kept in its first frame's record).
#include <QBuffer>
#include <QCheckBox>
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

// An edit with its label on the left, ending 3 pixels before it; the label is
// sized again here, since its font may have changed since it was made.
QLineEdit* LabelledField(QWidget* parent, const char* name, int left, int top, int width,
                         QLabel* label) {
  auto* field = form::Place(new QLineEdit(parent), name, left, top, width, 21);
  label->adjustSize();
  label->move(left - 3 - label->width(), top + (21 - label->height()) / 2);
  label->setBuddy(field);
  return field;
}

}  // namespace

void TMainForm::BuildIconPanel(QWidget* page) {
  using namespace form;
  Panel4 = Panel(page, "Panel4", 0, 176, 659, 305);

  Panel3 = Panel(Panel4, "Panel3", 8, 8, 180, 224, QFrame::Sunken);
  Image2 = Place(new TImage(Panel3), "Image2", 2, 2, 176, 220);
  Image2->setAccessibleName(QStringLiteral("Frame preview"));
  Image2->setCursor(Qt::CrossCursor);
  Image2->setToolTip(QStringLiteral("Click a pixel to make its colour the transparency key"));

  LabeledEdit1Label = Label(Panel4, "LabeledEdit1Label", QStringLiteral("Icon:"), 0, 0);
  QFont bold = LabeledEdit1Label->font();
  bold.setBold(true);
  LabeledEdit1Label->setFont(bold);
  LabeledEdit1 = LabelledField(Panel4, "LabeledEdit1", 40, 240, 41, LabeledEdit1Label);
  LabeledEdit1->setReadOnly(true);
  LabeledEdit1->setText(QStringLiteral("1"));
  LabeledEdit1->setAccessibleName(QStringLiteral("Icon:"));

  NumIcons = TextDisplay(Panel4, "NumIcons", QStringLiteral("/1"));
  NumIcons->setGeometry(83, 240, 24, 21);
  NumIcons->setFont(bold);
  NumIcons->setAccessibleName(QStringLiteral("Frame count"));

  Pred = Place(new QPushButton(QStringLiteral("<<"), Panel4), "Pred", 108, 240, 33, 20);
  Pred->setAccessibleName(QStringLiteral("Previous frame"));
  Next = Place(new QPushButton(QStringLiteral(">>"), Panel4), "Next", 148, 240, 33, 20);
  Next->setAccessibleName(QStringLiteral("Next frame"));
  Button1 = Place(new QPushButton(QStringLiteral("Load Icon"), Panel4), "Button1", 17, 267, 67, 20);
  Button1->setAccessibleName(QStringLiteral("Load Icon"));
  Button2 =
      Place(new QPushButton(QStringLiteral("Save Icon"), Panel4), "Button2", 109, 267, 74, 20);
  Button2->setAccessibleName(QStringLiteral("Save Icon"));

  lWidthLabel = Label(Panel4, "lWidthLabel", QStringLiteral("Width: "), 0, 0);
  lWidth = LabelledField(Panel4, "lWidth", 254, 12, 57, lWidthLabel);
  lWidth->setReadOnly(true);
  lWidth->setAccessibleName(QStringLiteral("Width:"));
  lHeightLabel = Label(Panel4, "lHeightLabel", QStringLiteral("Height: "), 0, 0);
  lHeight = LabelledField(Panel4, "lHeight", 254, 39, 57, lHeightLabel);
  lHeight->setReadOnly(true);
  lHeight->setAccessibleName(QStringLiteral("Height:"));

  TranspCheck =
      Place(new QCheckBox(QStringLiteral("Transp:"), Panel4), "TranspCheck", 190, 67, 64, 17);
  {
    // It ends where the key's field begins; a caption wider than the box
    // widens it to the left rather than being cut.
    const QStyle* style = TranspCheck->style();
    const int needed = TranspCheck->fontMetrics().horizontalAdvance(TranspCheck->text()) +
                       style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, TranspCheck) +
                       style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, TranspCheck);
    if (needed > TranspCheck->width())
      TranspCheck->setGeometry(TranspCheck->geometry().right() + 1 - needed, 67, needed, 17);
  }
  TranspCheck->setAccessibleName(QStringLiteral("Transp:"));
  Transp = Place(new QLineEdit(Panel4), "Transp", 254, 67, 57, 21);
  Transp->setAccessibleName(QStringLiteral("Transparency key"));

  Panel4->setEnabled(false);
}

void TMainForm::ConnectIconPanel() {
  connect(Next, &QPushButton::clicked, this, guard_.Wrap([this](bool) { NextClick(); }));
  connect(Pred, &QPushButton::clicked, this, guard_.Wrap([this](bool) { PredClick(); }));
  connect(Button1, &QPushButton::clicked, this, guard_.Wrap([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, guard_.Wrap([this](bool) { Button2Click(); }));
  connect(TranspCheck, &QCheckBox::toggled, this,
          guard_.Wrap([this](bool) { TranspCheckClick(); }));
  connect(Transp, &QLineEdit::textChanged, this,
          guard_.Wrap([this](const QString&) { TranspChange(); }));
  connect(Image2, &TImage::MouseDown, this,
          guard_.Wrap([this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
            Image2MouseDown(button, shift, x, y);
          }));
}

void TMainForm::ShowIconNode(TSectionNode* record) {
  // Set first: the transparency handlers below write into this record.
  iconNode_ = record;
  NumIcons->setText(QStringLiteral("/") + QString::number(record->Count));
  LabeledEdit1->setText(QStringLiteral("1"));
  lWidth->setText(QString::number(record->Image ? record->Image->Width : 0));
  lHeight->setText(QString::number(record->Image ? record->Image->Height : 0));
  Transp->setText(record->TranspKey);
  Panel4->setEnabled(true);
  ShowFrame(record);
  TranspCheck->setChecked(record->Transparent);
}

void TMainForm::ClearIconNode() {
  iconNode_ = nullptr;
  Panel4->setEnabled(false);
  Image2->SetPicture(QImage());
}

TSectionNode* TMainForm::FrameAt(int k) const {
  TSectionNode* frame = iconNode_;
  for (int i = 1; frame && i < k; ++i) frame = frame->NextFrame;
  return frame;
}

void TMainForm::ShowFrame(const TSectionNode* frame) {
  Image2->SetPicture(frame && frame->Image ? frame->Image->Picture.copy() : QImage());
  ShowTransparency(Image2, frame);
}

// Each frame shows the pixels that a save would make transparent: those read
// so while it is as read, else those its own flag and key give.
void TMainForm::ShowTransparency(TImage* view, const TSectionNode* frame) {
  if (!frame) {
    view->SetTransparency(false, QString());
    return;
  }
  view->SetTransparency(frame->Transparent, frame->TranspKey, ReadTransparencyMask(*frame));
}

void TMainForm::NextClick() {
  if (!iconNode_) return;
  const int n = NumIcons->text().mid(1).toInt();
  const int k = LabeledEdit1->text().toInt();
  if (k >= n) return;
  TSectionNode* frame = FrameAt(k + 1);
  if (!frame) return;
  LabeledEdit1->setText(QString::number(k + 1));
  ShowFrame(frame);
}

void TMainForm::PredClick() {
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
  if (!path || !iconNode_) return;
  LoadFramePicture(*path);
}

void TMainForm::LoadFramePicture(const QString& path) {
  if (!iconNode_) return;
  const int k = LabeledEdit1->text().toInt();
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
  const QImage picture = Image2->Picture();
  if (picture.isNull())
    throw EThemeError(
        QStringLiteral("Frame %1 holds no picture to save").arg(LabeledEdit1->text()));
  const auto path = AskSaveFile(kBitmapFilter, QStringLiteral("bmp"));
  if (!path) return;
  WriteFrameBitmap(picture, *path);
}

void TMainForm::TranspCheckClick() {
  if (!iconNode_) return;
  document_.SetTransparent(iconNode_->Id, TranspCheck->isChecked());
}

void TMainForm::TranspChange() {
  if (!iconNode_) return;
  document_.SetKey(iconNode_->Id, Transp->text().left(7));
}

void TMainForm::Image2MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
  const QImage& picture = Image2->Picture();
  QColor color(Qt::white);  // beside or below a small frame
  if (picture.valid(x, y)) color = picture.pixelColor(x, y);
  Transp->setText(ColorKeyText(static_cast<std::uint8_t>(color.red()),
                               static_cast<std::uint8_t>(color.green()),
                               static_cast<std::uint8_t>(color.blue())));
}

}  // namespace theme
