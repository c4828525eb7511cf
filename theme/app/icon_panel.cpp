// The icon panel, which shows the frames of the selected icon and edits the
// icon's transparency key (kept in its first frame's record), and the
// window's loading and export of a frame's picture.
#include "theme/app/icon_panel.h"

#include <QAction>
#include <QBuffer>
#include <QFileInfo>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QUndoStack>
#include <algorithm>
#include <functional>

#include "platform/guard.h"
#include "theme/app/form_builder.h"
#include "theme/app/main_form.h"
#include "theme/app/widgets.h"
#include "theme/core/animation.h"
#include "theme/core/encodings.h"
#include "theme/core/file_io.h"
#include "theme/core/picture/picture_loader.h"
#include "theme/core/theme_error.h"
#include "theme/core/theme_package.h"

namespace theme {
namespace {

// The descriptions are translated, the patterns never.
QString BitmapFilter() {
  return TMainForm::tr("BMP Files") + QStringLiteral("|*.bmp|") + TMainForm::tr("All files") +
         QStringLiteral(" (*.*)|*.*");
}
QString FramesFilter() {
  return TMainForm::tr("PNG strip") + QStringLiteral(" (*.png)|*.png|") +
         TMainForm::tr("Animated GIF") + QStringLiteral(" (*.gif)|*.gif");
}
const QString kRateKey = QStringLiteral("Animation/FramesPerSecond");
constexpr int kDefaultRate = 10;
constexpr int kThumbnailSide = 24;

// A frame in the filmstrip: its number, then the picture over the
// checkerboard, so white and transparent pixels both show, at the largest
// whole zoom that fits the strip's height (each pixel a crisp square; a frame
// taller than the strip is shrunk). The frame shown is marked in the
// highlight colour: a frame around the picture, its number as selected text.
// The number stands beside the picture, so the strip is no taller for it.
class TFrameDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  static constexpr int kMargin = 2;  // around the picture, room for the mark

  static QSize PictureSize(QSize frame) {
    if (frame.isEmpty()) return {kThumbnailSide, kThumbnailSide};
    if (frame.height() <= kThumbnailSide) return frame * (kThumbnailSide / frame.height());
    return {std::max(1, frame.width() * kThumbnailSide / frame.height()), kThumbnailSide};
  }

  static int Height(const QFontMetrics& metrics) {
    return std::max(kThumbnailSide, metrics.height()) + 2 * kMargin;
  }

  static int NumberWidth(const QFontMetrics& metrics, int row) {
    return metrics.horizontalAdvance(QString::number(row + 1)) + 2 * kMargin;
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QImage picture = index.data(TIconPanel::kFrameRole).value<QImage>();
    return {NumberWidth(option.fontMetrics, index.row()) + PictureSize(picture.size()).width() +
                2 * kMargin,
            Height(option.fontMetrics)};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QImage picture = index.data(TIconPanel::kFrameRole).value<QImage>();
    const QRect cell = option.rect;
    const QSize size = PictureSize(picture.size());
    const QRect number(cell.left(), cell.top(), NumberWidth(option.fontMetrics, index.row()),
                       cell.height());
    const QRect place(number.right() + 1 + kMargin,
                      cell.top() + (cell.height() - size.height()) / 2, size.width(),
                      size.height());
    painter->save();
    TImage::PaintChecker(*painter, place);
    if (!picture.isNull()) {
      painter->drawImage(place.topLeft(), picture.height() <= kThumbnailSide
                                              ? picture.scaled(size)
                                              : picture.scaled(size, Qt::IgnoreAspectRatio,
                                                               Qt::SmoothTransformation));
    }
    if (option.state & QStyle::State_Selected) {
      const QColor mark = option.palette.color(QPalette::Active, QPalette::Highlight);
      painter->setPen(QPen(mark, 2));
      painter->setBrush(Qt::NoBrush);
      painter->drawRect(QRectF(place).adjusted(-1, -1, 1, 1));
      painter->fillRect(number, mark);
      painter->setPen(option.palette.color(QPalette::Active, QPalette::HighlightedText));
    } else {
      painter->setPen(option.palette.color(QPalette::Text));
    }
    painter->setFont(option.font);
    painter->drawText(number, Qt::AlignCenter, QString::number(index.row() + 1));
    painter->restore();
  }
};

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
    : QFrame(parent), document_(document), guard_(guard) {
  using namespace form;
  setObjectName(QStringLiteral("Panel4"));
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);

  Panel3 = form::Panel(this, "Panel3", QFrame::Sunken);
  Image2 = Named(new TImage(Panel3), "Image2");
  Image2->setAccessibleName(tr("Frame preview"));
  Image2->setCursor(Qt::CrossCursor);
  Image2->setToolTip(tr("Click a pixel to make its colour the transparency key"));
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

  LabeledEdit1Label = Label(this, "LabeledEdit1Label", tr("Icon:"));
  QFont bold = LabeledEdit1Label->font();
  bold.setBold(true);
  LabeledEdit1Label->setFont(bold);
  LabeledEdit1 = LabelledField(this, "LabeledEdit1", LabeledEdit1Label);
  LabeledEdit1->setText(QStringLiteral("1"));
  LabeledEdit1->setAccessibleName(tr("Icon:"));
  // The number is stepped, not typed: it looks like the count beside it.
  LabeledEdit1->setFrame(false);
  QPalette flat = LabeledEdit1->palette();
  flat.setColor(QPalette::Base, flat.color(QPalette::Window));
  LabeledEdit1->setPalette(flat);
  FitCharacters(LabeledEdit1, 4);

  NumIcons = TextDisplay(this, "NumIcons", QStringLiteral("/1"));
  NumIcons->setFont(bold);
  NumIcons->setAccessibleName(tr("Frame count"));
  FitCharacters(NumIcons, 5);

  Pred = Named(new QPushButton(QStringLiteral("<<"), this), "Pred");
  Pred->setAccessibleName(tr("Previous frame"));
  Next = Named(new QPushButton(QStringLiteral(">>"), this), "Next");
  Next->setAccessibleName(tr("Next frame"));
  Button1 = Named(new QPushButton(tr("Load Icon"), this), "Button1");
  Button1->setAccessibleName(tr("Load Icon"));
  Button2 = Named(new QPushButton(tr("Save Icon"), this), "Button2");
  Button2->setAccessibleName(tr("Save Icon"));
  LoadFramesButton = Named(new QPushButton(tr("Load Frames..."), this), "LoadFrames");
  LoadFramesButton->setAccessibleName(tr("Load Frames..."));
  LoadFramesButton->setToolTip(
      tr("Every frame at once from an animation, a strip or several numbered pictures"));
  SaveFramesButton = Named(new QPushButton(tr("Save Frames..."), this), "SaveFrames");
  SaveFramesButton->setAccessibleName(tr("Save Frames..."));
  SaveFramesButton->setToolTip(tr("Every frame as one strip picture or an animated GIF"));

  lWidthLabel = Label(this, "lWidthLabel", tr("Width: "));
  lWidth = LabelledField(this, "lWidth", lWidthLabel);
  lWidth->setAccessibleName(tr("Width:"));
  lHeightLabel = Label(this, "lHeightLabel", tr("Height: "));
  lHeight = LabelledField(this, "lHeight", lHeightLabel);
  lHeight->setAccessibleName(tr("Height:"));
  TranspCheck = Named(new QCheckBox(tr("Transp:"), this), "TranspCheck");
  TranspCheck->setAccessibleName(tr("Transp:"));
  Transp = Named(new QLineEdit(this), "Transp");
  Transp->setAccessibleName(tr("Transparency key"));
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
  auto* buttons = buttons_ = new QHBoxLayout;
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  buttons->addStretch(1);
  // All frames at once under the frame's facts: the preview keeps its room.
  auto* facts = new QGridLayout;
  facts->addWidget(lWidthLabel, 0, 0, Qt::AlignRight);
  facts->addWidget(lWidth, 0, 1);
  facts->addWidget(lHeightLabel, 1, 0, Qt::AlignRight);
  facts->addWidget(lHeight, 1, 1);
  facts->addWidget(TranspCheck, 2, 0, Qt::AlignRight);
  facts->addWidget(Transp, 2, 1);
  facts->addWidget(LoadFramesButton, 3, 0, 1, 2);
  facts->addWidget(SaveFramesButton, 4, 0, 1, 2);
  facts->setRowStretch(5, 1);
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
  connect(LoadFramesButton, &QPushButton::clicked, this,
          guard.Wrap([this](bool) { emit LoadFramesWanted(); }));
  connect(SaveFramesButton, &QPushButton::clicked, this,
          guard.Wrap([this](bool) { emit SaveFramesWanted(); }));
  // Any edit, undo or redo stops playing, so the change shows where it is;
  // a changed frame gets its thumbnail anew.
  connect(&document_.History(), &QUndoStack::indexChanged, this, [this] { StopPlaying(); });
  connect(&document_, &TThemeDocument::FrameChanged, this, [this](int frameId) {
    for (int k = 1; TSectionNode* frame = FrameAt(k); ++k)
      if (frame->Id == frameId) ShowThumbnail(k);
  });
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
  StopPlaying();
  if (!Filmstrip) BuildFilmstrip();
  NumIcons->setText(QStringLiteral("/") + QString::number(record->Count));
  LabeledEdit1->setText(QStringLiteral("1"));
  lWidth->setText(QString::number(record->Image ? record->Image->Width : 0));
  lHeight->setText(QString::number(record->Image ? record->Image->Height : 0));
  Transp->setText(record->TranspKey);
  setEnabled(true);
  ShowFilmstrip();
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
  StopPlaying();
  iconNode_ = nullptr;
  if (Filmstrip) Filmstrip->clear();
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
  SelectInFilmstrip();
}

void TIconPanel::BuildFilmstrip() {
  using namespace form;
  Filmstrip = Named(new QListWidget(Panel3), "Filmstrip");
  Filmstrip->setAccessibleName(tr("Frames"));
  Filmstrip->setViewMode(QListView::IconMode);
  Filmstrip->setFlow(QListView::LeftToRight);
  Filmstrip->setWrapping(false);
  Filmstrip->setMovement(QListView::Static);
  Filmstrip->setSelectionMode(QAbstractItemView::SingleSelection);
  Filmstrip->setItemDelegate(new TFrameDelegate(Filmstrip));
  Filmstrip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Filmstrip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // One row of frames with their numbers, and room for its scroll bar.
  Filmstrip->setSpacing(0);
  Filmstrip->setFixedHeight(TFrameDelegate::Height(Filmstrip->fontMetrics()) +
                            Filmstrip->horizontalScrollBar()->sizeHint().height() +
                            2 * Filmstrip->frameWidth());

  PlayButton = Named(new QPushButton(tr("Play"), this), "PlayButton");
  PlayButton->setAccessibleName(tr("Play"));
  PlayButton->setCheckable(true);
  PlayButton->setToolTip(tr("Play the frames in the preview, over and over"));
  const int remembered = PlayRate();  // from the settings while there is no box
  FramesPerSecond = Named(new QSpinBox(this), "FramesPerSecond");
  FramesPerSecond->setAccessibleName(tr("Frames per second"));
  FramesPerSecond->setRange(1, 60);
  FramesPerSecond->setValue(remembered);
  FramesPerSecond->setSuffix(tr(" fps"));
  FramesPerSecond->setToolTip(tr("Frames per second"));
  PlayTimer = new QTimer(this);
  PlayTimer->setTimerType(Qt::PreciseTimer);

  // Under the preview, in its frame.
  Panel3->layout()->addWidget(Filmstrip);
  // Play and its rate after the picture buttons; the rate's unit is its
  // visible label.
  const int atStretch = buttons_->count() - 1;
  buttons_->insertWidget(atStretch, PlayButton);
  buttons_->insertWidget(atStretch + 1, FramesPerSecond);
  // On a panel already on screen: shown and laid out now, not once the
  // event loop comes round, so the preview has its final size at once.
  if (isVisible()) {
    for (QWidget* added : {static_cast<QWidget*>(Filmstrip), static_cast<QWidget*>(PlayButton),
                           static_cast<QWidget*>(FramesPerSecond)})
      added->show();
    layout()->activate();
  }

  connect(Filmstrip, &QListWidget::currentRowChanged, this,
          guard_.Wrap([this](int row) { FilmstripClick(row); }));
  connect(PlayButton, &QPushButton::toggled, this, guard_.Wrap([this](bool on) { PlayClick(on); }));
  connect(FramesPerSecond, &QSpinBox::valueChanged, this,
          guard_.Wrap([this](int rate) { FramesPerSecondChange(rate); }));
  connect(PlayTimer, &QTimer::timeout, this, guard_.Wrap([this](auto&&...) { PlayTick(); }));
}

void TIconPanel::ShowFilmstrip() {
  if (!Filmstrip) return;
  const QSignalBlocker quiet(Filmstrip);
  Filmstrip->clear();
  for (int k = 1; FrameAt(k) && k <= iconNode_->Count; ++k) {
    auto* item = new QListWidgetItem(Filmstrip);
    item->setData(Qt::AccessibleTextRole, tr("Frame %1").arg(k));
    item->setToolTip(tr("Frame %1").arg(k));
    ShowThumbnail(k);
  }
  PlayButton->setEnabled(Filmstrip->count() > 1);
  SelectInFilmstrip();
}

void TIconPanel::ShowThumbnail(int k) {
  if (!Filmstrip || k < 1 || k > Filmstrip->count()) return;
  const TSectionNode* frame = FrameAt(k);
  Filmstrip->item(k - 1)->setData(kFrameRole, frame ? FrameWithAlpha(*frame) : QImage());
}

void TIconPanel::SelectInFilmstrip() {
  if (!Filmstrip) return;
  const int row = FrameNumber() - 1;
  if (row < 0 || row >= Filmstrip->count() || Filmstrip->currentRow() == row) return;
  const QSignalBlocker quiet(Filmstrip);
  Filmstrip->setCurrentRow(row);
  Filmstrip->scrollToItem(Filmstrip->item(row));
}

void TIconPanel::FilmstripClick(int row) {
  if (row < 0 || row + 1 == FrameNumber()) return;
  StopPlaying();
  StepTo(row + 1);
}

int TIconPanel::PlayRate() const {
  if (FramesPerSecond) return FramesPerSecond->value();
  return std::clamp(OpenSettings()->value(kRateKey, kDefaultRate).toInt(), 1, 60);
}

bool TIconPanel::IsPlaying() const {
  return PlayTimer && PlayTimer->isActive();
}

void TIconPanel::StopPlaying() {
  if (PlayButton) PlayButton->setChecked(false);
}

void TIconPanel::PlayClick(bool on) {
  PlayButton->setText(on ? tr("Pause") : tr("Play"));
  if (on)
    PlayTimer->start(1000 / PlayRate());
  else
    PlayTimer->stop();
}

void TIconPanel::PlayTick() {
  const int n = NumIcons->text().mid(1).toInt();
  if (!iconNode_ || n < 2) {
    StopPlaying();
    return;
  }
  StepTo(FrameNumber() % n + 1);  // from the last frame back to the first
}

void TIconPanel::FramesPerSecondChange(int rate) {
  OpenSettings()->setValue(kRateKey, rate);
  if (PlayTimer->isActive()) PlayTimer->setInterval(1000 / rate);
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
  if (!frame || !frame->Image) throw EThemeError(tr("This icon has no frames"));
  PutPicture(frame->Id, path, frame->Image->Width, frame->Image->Height);
}

void TMainForm::Button2Click() {
  // Tell at once rather than after the save dialog: there is nothing to write.
  const QImage picture = ColorPage().Icons->Image2->Picture();
  if (picture.isNull())
    throw EThemeError(
        tr("Frame %1 holds no picture to save").arg(ColorPage().Icons->LabeledEdit1->text()));
  const auto path = AskSaveFile(BitmapFilter(), QStringLiteral("bmp"));
  if (!path) return;
  WriteFrameBitmap(picture, *path);
}

void TMainForm::LoadFramesClick() {
  if (!ColorPage().Icons->IconNode()) return;
  platform::TFileRequest request;
  request.Mode = platform::TFileMode::Open;
  request.Title = tr("Load Frames");
  request.Filter = PictureFileFilter();
  request.Directory = pictureFolder_;
  const auto paths = dialogs_.AskFiles(this, request);
  if (!paths || paths->isEmpty()) return;
  pictureFolder_ = QFileInfo(paths->front()).absolutePath();
  LoadFramePictures(*paths);
}

void TMainForm::LoadFramePictures(const QStringList& paths) {
  TIconPanel* icons = ColorPage().Icons;
  if (!icons->IconNode()) return;
  std::vector<TSectionNode*> frames;
  for (int k = 1; k <= icons->IconNode()->Count; ++k)
    if (TSectionNode* frame = icons->FrameAt(k); frame && frame->Image) frames.push_back(frame);
  if (frames.empty()) throw EThemeError(tr("This icon has no frames"));
  const QSize frameSize(frames.front()->Image->Width, frames.front()->Image->Height);
  std::vector<QImage> pictures;
  {
    TWaitCursor wait;
    pictures = ReadFrameSet(paths, static_cast<int>(frames.size()), frameSize);
  }
  if (pictures.size() != frames.size()) {
    // Two sentences, each with its own count.
    const int held = static_cast<int>(pictures.size());
    const int wanted = static_cast<int>(frames.size());
    const auto answer = dialogs_.ShowMessage(
        this,
        platform::TMessage(
            AppTitle,
            tr("The pictures hold %n frame(s), the icon %1.", nullptr, held).arg(wanted) + u' ' +
                tr("Fill the first %n frame(s) only?", nullptr, std::min(held, wanted)),
            platform::TIcon::Question, platform::Yes | platform::Cancel));
    if (answer != platform::Yes) return;
    const std::size_t n = std::min(pictures.size(), frames.size());
    pictures.resize(n);
    frames.resize(n);
  }
  // One question for all: the first picture of another size shows it.
  std::vector<QString> keys;
  for (const TSectionNode* frame : frames)
    keys.push_back(frame->Transparent ? frame->TranspKey : QString());
  TPutChoice choice;
  const auto other = std::find_if(pictures.begin(), pictures.end(),
                                  [&](const QImage& p) { return p.size() != frameSize; });
  if (other != pictures.end()) {
    const auto asked =
        AskPutChoice(pictures, frameSize, keys, static_cast<int>(other - pictures.begin()));
    if (!asked) return;
    choice = *asked;
  }
  std::vector<TKeyedPicture> keyed;
  {
    TWaitCursor wait;
    keyed = KeyedFrames(pictures, frameSize.width(), frameSize.height(), keys, choice);
  }
  // One question for the frames whose opaque pixels fall on their key,
  // shown with the first of them; a switch gives each a key of its own.
  const auto colliding = std::find_if(keyed.begin(), keyed.end(),
                                      [](const TKeyedPicture& k) { return k.Collisions > 0; });
  if (colliding != keyed.end()) {
    const auto switchKey = AskSwitchKey(*colliding);
    if (!switchKey) return;
    if (*switchKey) {
      TWaitCursor wait;
      for (std::size_t i = 0; i < keyed.size(); ++i)
        if (keyed[i].Collisions > 0)
          keyed[i] = KeyedPicture(pictures[i], frameSize.width(), frameSize.height(),
                                  keyed[i].FreeKey, choice);
    }
  }
  std::vector<TThemeDocument::TFramePicture> changes;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const bool keyChanges =
        !keyed[i].Key.isEmpty() && (keyed[i].HasTransparency || keyed[i].Key != keys[i]);
    changes.push_back({frames[i]->Id, keyed[i].Picture, keyChanges ? keyed[i].Key : QString()});
  }
  document_.SetFramePictures(changes);
}

void TMainForm::SaveFramesClick() {
  TIconPanel* icons = ColorPage().Icons;
  if (!icons->IconNode()) return;
  std::vector<QImage> pictures;
  for (int k = 1; k <= icons->IconNode()->Count; ++k) {
    const TSectionNode* frame = icons->FrameAt(k);
    if (!frame) break;
    QImage picture = FrameWithAlpha(*frame);
    // Tell at once rather than after the save dialog: there is nothing to write.
    if (picture.isNull()) throw EThemeError(tr("Frame %1 holds no picture to save").arg(k));
    pictures.push_back(std::move(picture));
  }
  if (pictures.empty()) throw EThemeError(tr("This icon has no frames"));
  const auto path = AskSaveFile(FramesFilter(), QStringLiteral("png"));
  if (!path) return;
  TWaitCursor wait;
  if (QFileInfo(*path).suffix().compare(QStringLiteral("gif"), Qt::CaseInsensitive) == 0) {
    // GIF counts in hundredths of a second.
    const int delay = std::max(1, (100 + icons->PlayRate() / 2) / icons->PlayRate());
    WriteWholeFile(*path, AnimatedGif(pictures, delay));
    return;
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!JoinStrip(pictures).save(&buffer, "PNG"))
    throw EThemeError(tr("Cannot create file \"%1\". Out of memory").arg(*path));
  WriteWholeFile(*path, bytes);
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
