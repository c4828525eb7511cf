// TMainForm: the theme info panel (phone model, name, author, preview icon).
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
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

QFrame* TMainForm::BuildInfoPanel(QWidget* page) {
  using namespace form;
  AboutPanel = Panel(page, "AboutPanel");

  Label10 = Label(AboutPanel, "Label10", QStringLiteral("Peview Icon:"));
  QFont small = Label10->font();
  small.setPointSizeF(small.pointSizeF() * 0.75);
  Label10->setFont(small);

  PanelIcon = Panel(AboutPanel, "PanelIcon");
  PanelIcon->setFixedSize(kPreviewSize + 6, kPreviewSize + 6);
  ThemeIcon = Named(new TImage(PanelIcon), "ThemeIcon");
  ThemeIcon->setGeometry(3, 3, kPreviewSize, kPreviewSize);
  ThemeIcon->setAccessibleName(QStringLiteral("Preview icon"));
  ThemeIcon->setCursor(Qt::PointingHandCursor);
  ThemeIcon->setToolTip(QStringLiteral("Click to load the preview icon from a picture"));

  Label7 = Label(AboutPanel, "Label7", QStringLiteral("Phone Model"));
  lPhoneModel = Named(new TComboBox(AboutPanel), "lPhoneModel");
  lPhoneModel->setEditable(true);
  lPhoneModel->setInsertPolicy(QComboBox::NoInsert);
  lPhoneModel->addItems({DefaultPhoneModel, QStringLiteral("etc")});
  lPhoneModel->lineEdit()->setMaxLength(8);
  lPhoneModel->setCurrentText(DefaultPhoneModel);
  lPhoneModel->setAccessibleName(QStringLiteral("Phone Model"));
  Label7->setBuddy(lPhoneModel);

  lThemeNameLabel = Label(AboutPanel, "lThemeNameLabel", QStringLiteral("Theme Name"));
  lThemeName = Named(new QLineEdit(AboutPanel), "lThemeName");
  lThemeName->setMaxLength(15);
  lThemeName->setAccessibleName(QStringLiteral("Theme Name"));
  lThemeNameLabel->setBuddy(lThemeName);

  lAuthorLabel = Label(AboutPanel, "lAuthorLabel", QStringLiteral("Author"));
  lAuthor = Named(new QLineEdit(AboutPanel), "lAuthor");
  lAuthor->setMaxLength(15);
  lAuthor->setAccessibleName(QStringLiteral("Author"));
  lAuthorLabel->setBuddy(lAuthor);

  // The preview icon at the top right, the fields below each other.
  auto* grid = new QGridLayout(AboutPanel);
  grid->setContentsMargins(4, 2, 4, 4);
  grid->setVerticalSpacing(2);
  grid->addWidget(Label10, 0, 0, Qt::AlignRight | Qt::AlignTop);
  grid->addWidget(PanelIcon, 0, 1, 2, 1, Qt::AlignRight | Qt::AlignTop);
  grid->addWidget(Label7, 1, 0, Qt::AlignLeft | Qt::AlignBottom);
  grid->addWidget(lPhoneModel, 2, 0, 1, 2);
  grid->addWidget(lThemeNameLabel, 3, 0, 1, 2);
  grid->addWidget(lThemeName, 4, 0, 1, 2);
  grid->addWidget(lAuthorLabel, 5, 0, 1, 2);
  grid->addWidget(lAuthor, 6, 0, 1, 2);
  grid->setRowStretch(7, 1);
  grid->setColumnStretch(0, 1);
  return AboutPanel;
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
