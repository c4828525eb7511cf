/*
 * Shows how one or several pictures would land in a frame of a given size, and reads and writes
 * that choice in the settings. The controls hold the placing, smoothing and dithering, while the
 * background colour lives in background_ because its button merely displays it. A change to a
 * field, to the colour or to the frame shown ends in UpdatePreview, which reads Choice(), runs
 * KeyedPicture on the shown picture and keeps the outcome in result_. The constructor finishes
 * with SetBackground, so result_ is filled before the dialog appears. The dialog itself does not
 * touch the settings: the initial choice is passed in, and the caller reads the new one back.
 */
#include "theme/app/fit_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "platform/dialogs.h"
#include "theme/app/widgets.h"

namespace theme {
namespace {

// The placings offered, in the order shown, with the names settings keep.
constexpr std::pair<TFit, const char*> kFits[] = {
    {TFit::Corner, "corner"}, {TFit::Center, "center"},   {TFit::Contain, "contain"},
    {TFit::Cover, "cover"},   {TFit::Stretch, "stretch"},
};
// The constructor pairs these by position with its translated texts, so an entry added or moved
// here needs the same change there.
constexpr std::pair<TDither, const char*> kDithers[] = {
    {TDither::None, "none"}, {TDither::Ordered, "ordered"}, {TDither::Diffuse, "diffuse"}};

// Gives the "#rrggbb" form without alpha, which QColor can parse again: qRgb(255, 128, 0) becomes
// "#ff8000".
QString ColorName(QRgb color) {
  return QColor(color).name();
}

}  // namespace

// Starts from the defaults of TPutChoice and lets each setting replace its field when it can be
// read, so a missing or unknown name leaves that default standing.
TPutChoice StoredPutChoice(const QSettings& settings, bool largerThanFrame) {
  TPutChoice choice;
  if (largerThanFrame) choice.Fit = TFit::Contain;
  const auto fit = FitByName(settings.value(QStringLiteral("Fit/Placing")).toString());
  // Exact has no entry in kFits and so no row in the dialog's list; a stored one is passed over.
  if (fit && *fit != TFit::Exact) choice.Fit = *fit;
  choice.Smooth = settings.value(QStringLiteral("Fit/Smooth"), true).toBool();
  if (const auto dither = DitherByName(settings.value(QStringLiteral("Fit/Dither")).toString()))
    choice.Dither = *dither;
  // A missing or malformed text makes an invalid QColor, and the default background stays.
  const QColor background(settings.value(QStringLiteral("Fit/Background")).toString());
  if (background.isValid()) choice.Background = background.rgb();
  return choice;
}

// Names come from the two tables. A value that is in neither, such as TFit::Exact, writes nothing,
// so the name stored before remains.
void StorePutChoice(QSettings& settings, const TPutChoice& choice) {
  for (const auto& [fit, name] : kFits)
    if (fit == choice.Fit) settings.setValue(QStringLiteral("Fit/Placing"), QLatin1String(name));
  settings.setValue(QStringLiteral("Fit/Smooth"), choice.Smooth);
  for (const auto& [dither, name] : kDithers)
    if (dither == choice.Dither)
      settings.setValue(QStringLiteral("Fit/Dither"), QLatin1String(name));
  settings.setValue(QStringLiteral("Fit/Background"), ColorName(choice.Background));
}

// One picture is treated as a set of one, so the other constructor and the methods need no
// separate case for it.
TFitDialog::TFitDialog(platform::TDialogs& dialogs, const QImage& picture, QSize frameSize,
                       const QString& frameKey, const TPutChoice& initial, QWidget* parent)
    : TFitDialog(dialogs, std::vector<QImage>{picture}, frameSize, std::vector<QString>{frameKey},
                 initial, parent) {}

TFitDialog::TFitDialog(platform::TDialogs& dialogs, std::vector<QImage> pictures, QSize frameSize,
                       std::vector<QString> frameKeys, const TPutChoice& initial, QWidget* parent)
    : QDialog(parent),
      dialogs_(dialogs),
      pictures_(std::move(pictures)),
      frameKeys_(std::move(frameKeys)),
      frameSize_(frameSize),
      background_(initial.Background) {
  setObjectName(QStringLiteral("FitDialog"));
  setWindowTitle(tr("Fit picture to frame"));
  // At least one entry, if only a null picture, must exist: UpdatePreview indexes pictures_ by
  // shown_, and the clamp in ShowFrame needs an upper bound of 0 or more.
  if (pictures_.empty()) pictures_.emplace_back();
  // Keeps the keys parallel to the pictures: missing ones become empty, which means no key, and
  // surplus ones are dropped.
  frameKeys_.resize(pictures_.size());

  SizeText = new QLabel(this);
  SizeText->setWordWrap(true);

  FitBox = new QComboBox(this);
  FitBox->setObjectName(QStringLiteral("FitBox"));
  FitBox->setAccessibleName(tr("Placing"));
  // In the order of kFits, since the loop below matches text to value by index.
  const QString fitTexts[] = {tr("Top left, as it is"), tr("Centred"),
                              tr("Scaled to fit (aspect kept)"), tr("Scaled to fill (cropped)"),
                              tr("Stretched")};
  for (std::size_t i = 0; i < std::size(kFits); ++i) {
    // The enum value travels as the item's data, so Choice() does not depend on the row order. An
    // initial value without an entry leaves the box on its first row, which Qt selects as soon as
    // it is added.
    FitBox->addItem(fitTexts[i], static_cast<int>(kFits[i].first));
    if (kFits[i].first == initial.Fit) FitBox->setCurrentIndex(static_cast<int>(i));
  }

  SmoothCheck = new QCheckBox(tr("Smooth scaling"), this);
  SmoothCheck->setObjectName(QStringLiteral("SmoothCheck"));
  SmoothCheck->setAccessibleName(tr("Smooth scaling"));
  SmoothCheck->setToolTip(
      tr("For sizes that are not a whole multiple; whole multiples always keep pixels sharp"));
  SmoothCheck->setChecked(initial.Smooth);

  DitherBox = new QComboBox(this);
  DitherBox->setObjectName(QStringLiteral("DitherBox"));
  DitherBox->setAccessibleName(tr("Dithering"));
  const QString ditherTexts[] = {tr("None"), tr("Ordered"), tr("Error diffusion")};
  for (std::size_t i = 0; i < std::size(kDithers); ++i) {
    DitherBox->addItem(ditherTexts[i], static_cast<int>(kDithers[i].first));
    if (kDithers[i].first == initial.Dither) DitherBox->setCurrentIndex(static_cast<int>(i));
  }

  BackgroundButton = new QPushButton(this);
  BackgroundButton->setObjectName(QStringLiteral("BackgroundButton"));
  BackgroundButton->setAccessibleName(tr("Half-transparent pixels over"));

  DontAskCheck = new QCheckBox(tr("Don't ask again"), this);
  DontAskCheck->setObjectName(QStringLiteral("DontAskCheck"));
  DontAskCheck->setAccessibleName(tr("Don't ask again"));
  DontAskCheck->setToolTip(
      tr("Use this choice from now on; Edit > Ask how pictures fit asks again"));

  Preview = new TImage(this);
  Preview->setObjectName(QStringLiteral("FitPreview"));
  Preview->setAccessibleName(tr("Result preview"));
  // Room for the frame at twice its size (a 128 x 160 wallpaper at 2x), within
  // reason for the largest frames; small frames get a larger zoom.
  const QSize twice = (frameSize * 2).boundedTo(QSize(512, 512));
  // Each side is limited on its own: a 16 x 16 frame doubles to 32 x 32 and is raised to 160 x
  // 160, while a 300 x 100 one doubles to 600 x 200 and is cut to 512 x 200.
  Preview->SetLeastSize(twice.expandedTo(QSize(160, 160)));
  Preview->SetZoom(0);  // the largest whole zoom that fits
  Preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

  auto* form = new QFormLayout;
  // The buddy lets a label's & shortcut move the focus to its field.
  const auto row = [&](const QString& text, QWidget* field) {
    auto* label = new QLabel(text, this);
    label->setBuddy(field);
    form->addRow(label, field);
  };
  row(tr("&Placing:"), FitBox);
  form->addRow(QString(), SmoothCheck);
  row(tr("&Dithering:"), DitherBox);
  row(tr("Half-transparent pixels &over:"), BackgroundButton);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  PreviousFrame = new QPushButton(QStringLiteral("<<"), this);
  PreviousFrame->setObjectName(QStringLiteral("PreviousFrame"));
  PreviousFrame->setAccessibleName(tr("Previous frame"));
  PreviousFrame->setToolTip(tr("Previous frame"));
  NextFrame = new QPushButton(QStringLiteral(">>"), this);
  NextFrame->setObjectName(QStringLiteral("NextFrame"));
  NextFrame->setAccessibleName(tr("Next frame"));
  NextFrame->setToolTip(tr("Next frame"));
  FrameText = new QLabel(this);
  FrameText->setObjectName(QStringLiteral("FrameText"));
  auto* stepper = new QHBoxLayout;
  stepper->addWidget(PreviousFrame);
  stepper->addWidget(FrameText, 1, Qt::AlignCenter);
  stepper->addWidget(NextFrame);
  // Enter stays with OK while a step button has the focus.
  PreviousFrame->setAutoDefault(false);
  NextFrame->setAutoDefault(false);
  const bool several = pictures_.size() > 1;
  for (QWidget* w : {static_cast<QWidget*>(PreviousFrame), static_cast<QWidget*>(NextFrame),
                     static_cast<QWidget*>(FrameText)})
    w->setVisible(several);
  auto* previewColumn = new QVBoxLayout;
  previewColumn->addWidget(Preview, 1);
  previewColumn->addLayout(stepper);

  auto* choices = new QVBoxLayout;
  choices->addWidget(SizeText);
  choices->addLayout(form);
  choices->addStretch(1);
  choices->addWidget(DontAskCheck);
  auto* top = new QHBoxLayout;
  top->addLayout(choices);
  top->addLayout(previewColumn, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addWidget(buttons);

  // Connected after the fields are filled: addItem and setCurrentIndex raise currentIndexChanged
  // too, and UpdatePreview uses the preview, labels and step buttons, which must all exist by
  // then.
  connect(FitBox, &QComboBox::currentIndexChanged, this, [this] { UpdatePreview(); });
  connect(SmoothCheck, &QCheckBox::toggled, this, [this] { UpdatePreview(); });
  connect(DitherBox, &QComboBox::currentIndexChanged, this, [this] { UpdatePreview(); });
  connect(BackgroundButton, &QPushButton::clicked, this, [this] { PickBackground(); });
  // No range check is needed at either end, as ShowFrame clamps the index.
  connect(PreviousFrame, &QPushButton::clicked, this, [this] { ShowFrame(shown_ - 1); });
  connect(NextFrame, &QPushButton::clicked, this, [this] { ShowFrame(shown_ + 1); });
  SetBackground(background_);  // shows the colour and the first preview
}

// With three pictures, 7 becomes 2 and -1 becomes 0. An index that is already shown skips the
// recalculation, so ShowFrame(0) on a new dialog keeps the preview the constructor made.
void TFitDialog::ShowFrame(int index) {
  const int last = static_cast<int>(pictures_.size()) - 1;
  index = std::clamp(index, 0, last);
  const bool changed = index != shown_;
  shown_ = index;
  if (changed) UpdatePreview();
}

// UpdatePreview uses this as well, so the preview and the answer the caller gets come from the
// same reading of the controls.
TPutChoice TFitDialog::Choice() const {
  TPutChoice choice;
  choice.Fit = static_cast<TFit>(FitBox->currentData().toInt());
  choice.Smooth = SmoothCheck->isChecked();
  choice.Dither = static_cast<TDither>(DitherBox->currentData().toInt());
  choice.Background = background_;
  return choice;
}

bool TFitDialog::DontAsk() const {
  return DontAskCheck->isChecked();
}

// An empty answer leaves the colour and the preview as they were.
void TFitDialog::PickBackground() {
  platform::TColorRequest request;
  request.Initial = QColor(background_);
  request.Title = tr("Half-transparent pixels over");
  if (const auto color = dialogs_.AskColor(this, request)) SetBackground(color->rgb());
}

void TFitDialog::SetBackground(QRgb color) {
  // qRgb sets alpha to 255, so background_ is opaque whatever comes in: 0x80336699 is kept as
  // 0xff336699. The constructor sends its initial colour through here too.
  background_ = qRgb(qRed(color), qGreen(color), qBlue(color));
  // The colour as a swatch and as text, which screen readers read too.
  QPixmap swatch(16, 16);
  swatch.fill(QColor(background_));
  BackgroundButton->setIcon(QIcon(swatch));
  BackgroundButton->setText(ColorName(background_));
  BackgroundButton->setAccessibleDescription(ColorName(background_));
  UpdatePreview();
}

// Disabling the check box does not change its state, so the smoothing chosen is still in Choice()
// and returns when a scaled placing is picked. It raises no toggled signal either, so this method
// does not call itself.
void TFitDialog::UpdatePreview() {
  const TPutChoice choice = Choice();
  // Sharp or smooth matters only where the picture is scaled.
  SmoothCheck->setEnabled(choice.Fit == TFit::Contain || choice.Fit == TFit::Cover ||
                          choice.Fit == TFit::Stretch);
  const QImage& picture = pictures_[static_cast<std::size_t>(shown_)];
  SizeText->setText(tr("The picture is %1 x %2 pixels, the frame %3 x %4.")
                        .arg(picture.width())
                        .arg(picture.height())
                        .arg(frameSize_.width())
                        .arg(frameSize_.height()));
  const int count = static_cast<int>(pictures_.size());
  FrameText->setText(tr("Frame %1 of %2").arg(shown_ + 1).arg(count));
  // Frames count from 0 inside and from 1 in the text. Of three, the first shows "Frame 1 of 3"
  // with just the next button enabled; a single picture disables both.
  PreviousFrame->setEnabled(shown_ > 0);
  NextFrame->setEnabled(shown_ < count - 1);
  TWaitCursor wait;
  // Works out the shown picture alone, with the key at the same index, so a changed field costs
  // one conversion however many frames there are. Result() refers to this member, so its content
  // changes with the next update.
  result_ = KeyedPicture(picture, frameSize_.width(), frameSize_.height(),
                         frameKeys_[static_cast<std::size_t>(shown_)], choice);
  Preview->SetPicture(result_.Picture);
  Preview->SetTransparency(result_.HasTransparency, result_.Key);
}

}  // namespace theme
