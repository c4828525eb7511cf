// TMainForm: the theme info panel (phone model, name, author, preview icon).
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

#include "theme/app/form_builder.h"
#include "theme/app/main_form.h"
#include "theme/app/widgets.h"
#include "theme/core/picture/picture_loader.h"
#include "theme/core/theme_package.h"

namespace theme {
namespace {

constexpr int kPreviewSize = 42;

}  // namespace

void TMainForm::BuildInfoPanel(QWidget* page) {
  using namespace form;
  AboutPanel = Panel(page, "AboutPanel", 0, 0, 217, 169);

  Label10 = Label(AboutPanel, "Label10", QStringLiteral("Peview Icon:"), 100, 3);
  QFont small = Label10->font();
  small.setPixelSize(8);
  Label10->setFont(small);
  Label10->adjustSize();

  PanelIcon = Panel(AboutPanel, "PanelIcon", 166, 2, 48, 48);
  ThemeIcon = Place(new TImage(PanelIcon), "ThemeIcon", 3, 3, kPreviewSize, kPreviewSize);
  ThemeIcon->setAccessibleName(QStringLiteral("Preview icon"));
  ThemeIcon->setCursor(Qt::PointingHandCursor);
  ThemeIcon->setToolTip(QStringLiteral("Click to load the preview icon from a picture"));

  Label7 = Label(AboutPanel, "Label7", QStringLiteral("Phone Model"), 2, 42);
  lPhoneModel = Place(new TComboBox(AboutPanel), "lPhoneModel", 2, 58, 207, 21);
  lPhoneModel->setEditable(true);
  lPhoneModel->setInsertPolicy(QComboBox::NoInsert);
  lPhoneModel->addItems({DefaultPhoneModel, QStringLiteral("etc")});
  lPhoneModel->lineEdit()->setMaxLength(8);
  lPhoneModel->setCurrentText(DefaultPhoneModel);
  lPhoneModel->setAccessibleName(QStringLiteral("Phone Model"));

  lThemeNameLabel = Label(AboutPanel, "lThemeNameLabel", QStringLiteral("Theme Name"), 2, 82);
  lThemeName = Place(new QLineEdit(AboutPanel), "lThemeName", 2, 98, 207, 21);
  lThemeName->setMaxLength(15);
  lThemeName->setAccessibleName(QStringLiteral("Theme Name"));
  lThemeNameLabel->setBuddy(lThemeName);

  lAuthorLabel = Label(AboutPanel, "lAuthorLabel", QStringLiteral("Author"), 2, 122);
  lAuthor = Place(new QLineEdit(AboutPanel), "lAuthor", 2, 138, 207, 21);
  lAuthor->setMaxLength(15);
  lAuthor->setAccessibleName(QStringLiteral("Author"));
  lAuthorLabel->setBuddy(lAuthor);
}

void TMainForm::ConnectInfoPanel() {
  connect(ThemeIcon, &TImage::Clicked, this, guard_.Wrap([this] { ThemeIconClick(); }));
}

std::optional<QString> TMainForm::AskPictureFile() {
  platform::TFileRequest request;
  request.Mode = platform::TFileMode::Open;
  request.Filter = PictureFileFilter();
  request.Directory = pictureFolder_;
  auto path = dialogs_.AskFile(this, request);
  if (path) pictureFolder_ = QFileInfo(*path).absolutePath();
  return path;
}

void TMainForm::ThemeIconClick() {
  const auto path = AskPictureFile();
  if (!path) return;
  LoadPreviewPicture(*path);
}

void TMainForm::LoadPreviewPicture(const QString& path) {
  QImage picture;
  {
    TWaitCursor wait;
    picture = FitPicture(LoadPicture(path), kPreviewSize, kPreviewSize);
  }
  document_.SetPicture(TThemeDocument::kPreviewId, picture);
}

}  // namespace theme
