// The theme info panel, and the window's picture dialog and preview icon load.
#include "theme/app/info_panel.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSettings>

#include "platform/guard.h"
#include "theme/app/fit_dialog.h"
#include "theme/app/form_builder.h"
#include "theme/app/main_form.h"
#include "theme/app/widgets.h"
#include "theme/core/picture/picture_loader.h"
#include "theme/core/theme_file.h"
#include "theme/core/theme_package.h"

namespace theme {

// Builds the controls, then the layout, and connects the signals last. The phone model set during
// construction therefore reaches no handler, so opening the panel does not count as an edit.
TInfoPanel::TInfoPanel(TThemeDocument& document, platform::TGuard& guard, const QString& phoneModel,
                       QWidget* parent)
    : QFrame(parent), document_(document) {
  using namespace form;
  setObjectName(QStringLiteral("AboutPanel"));
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);

  Label10 = Label(this, "Label10", tr("Peview Icon:"));
  QFont small = Label10->font();
  small.setPointSizeF(small.pointSizeF() * 0.75);
  Label10->setFont(small);

  PanelIcon = form::Panel(this, "PanelIcon");
  // The 6 extra pixels leave a 3-pixel border on each side of the icon, which is why the icon sits
  // at (3, 3). Change these numbers together.
  PanelIcon->setFixedSize(kPreviewSide + 6, kPreviewSide + 6);
  ThemeIcon = Named(new TImage(PanelIcon), "ThemeIcon");
  ThemeIcon->setGeometry(3, 3, kPreviewSide, kPreviewSide);
  ThemeIcon->setAccessibleName(tr("Preview icon"));
  ThemeIcon->setCursor(Qt::PointingHandCursor);
  ThemeIcon->setToolTip(tr("Click to load the preview icon from a picture"));

  Label7 = Label(this, "Label7", tr("Phone Model"));
  lPhoneModel = Named(new TComboBox(this), "lPhoneModel");
  lPhoneModel->setEditable(true);
  // A typed model stays in the edit field and is not added to the list.
  lPhoneModel->setInsertPolicy(QComboBox::NoInsert);
  lPhoneModel->addItems({phoneModel, QStringLiteral("etc")});
  lPhoneModel->lineEdit()->setMaxLength(8);
  lPhoneModel->setCurrentText(phoneModel);
  lPhoneModel->setAccessibleName(tr("Phone Model"));
  Label7->setBuddy(lPhoneModel);

  lThemeNameLabel = Label(this, "lThemeNameLabel", tr("Theme Name"));
  lThemeName = Named(new QLineEdit(this), "lThemeName");
  lThemeName->setMaxLength(15);
  lThemeName->setAccessibleName(tr("Theme Name"));
  lThemeNameLabel->setBuddy(lThemeName);

  lAuthorLabel = Label(this, "lAuthorLabel", tr("Author"));
  lAuthor = Named(new QLineEdit(this), "lAuthor");
  lAuthor->setMaxLength(15);
  lAuthor->setAccessibleName(tr("Author"));
  lAuthorLabel->setBuddy(lAuthor);

  // The preview icon at the top right, the fields below each other.
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 2, 4, 4);
  grid->setVerticalSpacing(2);
  grid->addWidget(Label10, 0, 0, Qt::AlignRight | Qt::AlignTop);
  // The icon spans rows 0 and 1, so the Phone Model label can share row 1 at its left.
  grid->addWidget(PanelIcon, 0, 1, 2, 1, Qt::AlignRight | Qt::AlignTop);
  grid->addWidget(Label7, 1, 0, Qt::AlignLeft | Qt::AlignBottom);
  grid->addWidget(lPhoneModel, 2, 0, 1, 2);
  grid->addWidget(lThemeNameLabel, 3, 0, 1, 2);
  grid->addWidget(lThemeName, 4, 0, 1, 2);
  grid->addWidget(lAuthorLabel, 5, 0, 1, 2);
  grid->addWidget(lAuthor, 6, 0, 1, 2);
  // The empty row 7 takes the spare height and keeps the fields together at the top.
  grid->setRowStretch(7, 1);
  grid->setColumnStretch(0, 1);

  connect(ThemeIcon, &TImage::Clicked, this, guard.Wrap([this] { emit PictureWanted(); }));
  connect(lThemeName, &QLineEdit::textChanged, this,
          guard.Wrap([this](const QString& text) { Edited(TThemeText::ThemeName, text); }));
  connect(lAuthor, &QLineEdit::textChanged, this,
          guard.Wrap([this](const QString& text) { Edited(TThemeText::Author, text); }));
  connect(lPhoneModel, &QComboBox::currentTextChanged, this,
          guard.Wrap([this](const QString& text) { Edited(TThemeText::PhoneModel, text); }));
}

// Handles textChanged from all three fields. Qt sends that signal for setText as well as for
// typing, so quiet_ tells the two apart: typing goes through SetHeader, while text being shown is
// written straight to the model.
void TInfoPanel::Edited(TThemeText field, const QString& text) {
  // Shown from the document: what the field holds is the model's, as the
  // field may have cut it.
  if (quiet_) {
    // With the 15-character limit, a 20-character theme name arrives here as its first 15
    // characters, and the model then holds the same 15 that the user sees. A field other than
    // ThemeName and Author falls through to PhoneModel.
    TThemeModel& model = document_.Model();
    (field == TThemeText::ThemeName ? model.ThemeName
     : field == TThemeText::Author  ? model.Author
                                    : model.PhoneModel) = text;
    return;
  }
  document_.SetHeader(field, text);
}

void TInfoPanel::ShowHeader() {
  {
    // The rollback restores quiet_ when the block ends, even on an exception. Without it, filling
    // the fields would be sent to the document as user edits.
    const QScopedValueRollback quiet(quiet_, true);
    const TThemeModel& model = document_.Model();
    lThemeName->setText(model.ThemeName);
    lAuthor->setText(model.Author);
    lPhoneModel->setCurrentText(model.PhoneModel);
  }
  const TSectionNode& preview = document_.Model().Preview;
  // A preview without an image gives a null QImage, so the previous picture does not stay on show.
  ThemeIcon->SetPicture(preview.Image ? preview.Image->Picture : QImage());
  ShowFrameTransparency(*ThemeIcon, &preview);
}

void TInfoPanel::ShowField(TThemeText field) {
  const QString text = document_.Header(field);
  const QScopedValueRollback quiet(quiet_, true);
  switch (field) {
    case TThemeText::ThemeName:
      // Setting the text moves the cursor to the end, so a field that already shows the right text
      // is left alone. The other two cases do the same.
      if (lThemeName->text() != text) lThemeName->setText(text);
      break;
    case TThemeText::Author:
      if (lAuthor->text() != text) lAuthor->setText(text);
      break;
    case TThemeText::PhoneModel:
      if (lPhoneModel->currentText() != text) lPhoneModel->setCurrentText(text);
      break;
  }
}

std::optional<QString> TMainForm::AskPictureFile() {
  platform::TFileRequest request;
  request.Mode = platform::TFileMode::Open;
  request.Filter = PictureFileFilter();
  request.Directory = pictureFolder_;
  auto path = dialogs_.AskFile(this, request);
  // The folder is remembered only when a file was chosen; a cancelled dialog leaves the old
  // starting folder.
  if (path) pictureFolder_ = QFileInfo(*path).absolutePath();
  return path;
}

void TMainForm::ThemeIconClick() {
  const auto path = AskPictureFile();
  if (!path) return;
  LoadPreviewPicture(*path);
}

void TMainForm::LoadPreviewPicture(const QString& path) {
  // The preview takes the same route as any other frame, with its own id and a square target size.
  PutPicture(TThemeDocument::kPreviewId, path, kPreviewSide, kPreviewSide);
}

// Reads the picture, asks how to fit it, applies the transparency key, asks about colliding pixels
// and only then writes to the document. Each early return comes before that write, so cancelling
// either question leaves the frame unchanged.
void TMainForm::PutPicture(int frameId, const QString& path, int width, int height) {
  const TSectionNode* frame = document_.Frame(frameId);
  if (frame == nullptr) return;
  // A key the frame already uses is kept; else one is chosen.
  const QString frameKey = frame->Transparent ? frame->TranspKey : QString();
  QImage picture;
  {
    // The inner block ends the wait cursor before a dialog can open.
    TWaitCursor wait;
    picture = ReadPicture(path);
  }
  const auto choice = AskPutChoice({picture}, QSize(width, height), {frameKey}, 0);
  if (!choice) return;  // cancelled: the frame stays as it was
  TKeyedPicture keyed;
  {
    TWaitCursor wait;
    keyed = KeyedPicture(picture, width, height, frameKey, *choice);
  }
  // Collisions counts opaque pixels that would show as transparent under the key. With none, the
  // question is skipped.
  if (keyed.Collisions > 0) {
    const auto switchKey = AskSwitchKey(keyed);
    if (!switchKey) return;
    // Answering No keeps the first result, collisions included. Yes converts again from the
    // picture as read, not from the converted one; FreeKey is used by the call before its result
    // replaces keyed.
    if (*switchKey) {
      TWaitCursor wait;
      keyed = KeyedPicture(picture, width, height, keyed.FreeKey, *choice);
    }
  }
  // The key changes only with transparent pixels or a switch; the picture
  // and the key then go in as one undo step.
  if (keyed.Key.isEmpty() || (!keyed.HasTransparency && keyed.Key == frameKey))
    document_.SetPicture(frameId, keyed.Picture);
  else
    document_.SetKeyedPicture(frameId, keyed.Picture, keyed.Key);
}

// Returns true to switch to the free key, false to keep the current one, and nullopt to abandon
// the whole operation.
std::optional<bool> TMainForm::AskSwitchKey(const TKeyedPicture& keyed) {
  platform::TMessage message(
      AppTitle,
      tr("%n opaque pixel(s) of the picture (the first at %1, %2) have the colour of the "
         "transparency key %3 on the phone: with this key they show as transparent. Switch the "
         "frame to the key %4, which no opaque pixel uses, to keep them?",
         nullptr, keyed.Collisions)
          .arg(keyed.FirstCollision.x())
          .arg(keyed.FirstCollision.y())
          .arg(keyed.Key, keyed.FreeKey),
      platform::TIcon::Warning, platform::Yes | platform::No | platform::Cancel);
  message.YesText = tr("&Switch to %1").arg(keyed.FreeKey);
  message.NoText = tr("&Keep %1").arg(keyed.Key);
  const auto answer = dialogs_.ShowMessage(this, message);
  if (answer == platform::Yes) return true;
  if (answer == platform::No) return false;
  // Cancel, like any answer other than Yes or No, ends up here.
  return std::nullopt;
}

// The picture at index shown alone decides whether a question is needed; the full list goes to the
// dialog. Unless the list is empty, shown must be a valid index into it. Returns nullopt only when
// the dialog is not accepted.
std::optional<TPutChoice> TMainForm::AskPutChoice(const std::vector<QImage>& pictures,
                                                  QSize frameSize,
                                                  const std::vector<QString>& frameKeys,
                                                  int shown) {
  // Nothing to fit: the picture goes in as it is, its colours untouched.
  if (pictures.empty() || pictures[shown].size() == frameSize) return TPutChoice{};
  const auto settings = OpenSettings();
  const QSize size = pictures[shown].size();
  // The flag is true when the picture exceeds the frame in either direction: 100 x 40 into 64 x 64
  // gives true, 30 x 40 gives false.
  TPutChoice choice = StoredPutChoice(
      *settings, size.width() > frameSize.width() || size.height() > frameSize.height());
  // With asking switched off, the stored choice is used without a dialog.
  if (!bAskFit->isChecked()) return choice;
  TFitDialog dialog(dialogs_, pictures, frameSize, frameKeys, choice, this);
  dialog.ShowFrame(shown);
  // RunFitDialog, when set, stands in for exec() and must return a QDialog result code.
  const int answer = RunFitDialog ? RunFitDialog(dialog) : dialog.exec();
  if (answer != QDialog::Accepted) return std::nullopt;
  choice = dialog.Choice();
  // Settings change only after acceptance, so cancelling with "don't ask" ticked neither stores a
  // choice nor turns the question off.
  StorePutChoice(*settings, choice);
  if (dialog.DontAsk()) bAskFit->setChecked(false);  // its handler remembers it
  return choice;
}

}  // namespace theme
