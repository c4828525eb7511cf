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
  page_.AboutPanel = Panel(page, "AboutPanel");

  page_.Label10 = Label(page_.AboutPanel, "Label10", QStringLiteral("Peview Icon:"));
  QFont small = page_.Label10->font();
  small.setPointSizeF(small.pointSizeF() * 0.75);
  page_.Label10->setFont(small);

  page_.PanelIcon = Panel(page_.AboutPanel, "PanelIcon");
  page_.PanelIcon->setFixedSize(kPreviewSize + 6, kPreviewSize + 6);
  page_.ThemeIcon = Named(new TImage(page_.PanelIcon), "ThemeIcon");
  page_.ThemeIcon->setGeometry(3, 3, kPreviewSize, kPreviewSize);
  page_.ThemeIcon->setAccessibleName(QStringLiteral("Preview icon"));
  page_.ThemeIcon->setCursor(Qt::PointingHandCursor);
  page_.ThemeIcon->setToolTip(QStringLiteral("Click to load the preview icon from a picture"));

  page_.Label7 = Label(page_.AboutPanel, "Label7", QStringLiteral("Phone Model"));
  page_.lPhoneModel = Named(new TComboBox(page_.AboutPanel), "lPhoneModel");
  page_.lPhoneModel->setEditable(true);
  page_.lPhoneModel->setInsertPolicy(QComboBox::NoInsert);
  page_.lPhoneModel->addItems({DefaultPhoneModel, QStringLiteral("etc")});
  page_.lPhoneModel->lineEdit()->setMaxLength(8);
  page_.lPhoneModel->setCurrentText(DefaultPhoneModel);
  page_.lPhoneModel->setAccessibleName(QStringLiteral("Phone Model"));
  page_.Label7->setBuddy(page_.lPhoneModel);

  page_.lThemeNameLabel = Label(page_.AboutPanel, "lThemeNameLabel", QStringLiteral("Theme Name"));
  page_.lThemeName = Named(new QLineEdit(page_.AboutPanel), "lThemeName");
  page_.lThemeName->setMaxLength(15);
  page_.lThemeName->setAccessibleName(QStringLiteral("Theme Name"));
  page_.lThemeNameLabel->setBuddy(page_.lThemeName);

  page_.lAuthorLabel = Label(page_.AboutPanel, "lAuthorLabel", QStringLiteral("Author"));
  page_.lAuthor = Named(new QLineEdit(page_.AboutPanel), "lAuthor");
  page_.lAuthor->setMaxLength(15);
  page_.lAuthor->setAccessibleName(QStringLiteral("Author"));
  page_.lAuthorLabel->setBuddy(page_.lAuthor);

  // The preview icon at the top right, the fields below each other.
  auto* grid = new QGridLayout(page_.AboutPanel);
  grid->setContentsMargins(4, 2, 4, 4);
  grid->setVerticalSpacing(2);
  grid->addWidget(page_.Label10, 0, 0, Qt::AlignRight | Qt::AlignTop);
  grid->addWidget(page_.PanelIcon, 0, 1, 2, 1, Qt::AlignRight | Qt::AlignTop);
  grid->addWidget(page_.Label7, 1, 0, Qt::AlignLeft | Qt::AlignBottom);
  grid->addWidget(page_.lPhoneModel, 2, 0, 1, 2);
  grid->addWidget(page_.lThemeNameLabel, 3, 0, 1, 2);
  grid->addWidget(page_.lThemeName, 4, 0, 1, 2);
  grid->addWidget(page_.lAuthorLabel, 5, 0, 1, 2);
  grid->addWidget(page_.lAuthor, 6, 0, 1, 2);
  grid->setRowStretch(7, 1);
  grid->setColumnStretch(0, 1);
  return page_.AboutPanel;
}

void TMainForm::ConnectInfoPanel() {
  connect(ColorPage().ThemeIcon, &TImage::Clicked, this, guard_.Wrap([this] { ThemeIconClick(); }));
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
