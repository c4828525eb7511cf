// The "About" page, its two links and their hover style.
#include <QBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <algorithm>

#include "theme/app/about_page.h"

#include "platform/dialogs.h"
#include "platform/guard.h"
#include "theme/app/form_builder.h"
#include "theme/app/notes_russian.h"
#include "theme/app/widgets.h"

namespace theme {
namespace {

const QString kMailAddress = QStringLiteral("tintwell@example.org");
const QString kProjectPage = QStringLiteral("https://example.org/tintwell");

// The program's own picture: a phone outline over a strip of theme colours.
QPixmap ProgramPicture(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF body(size * 0.22, size * 0.04, size * 0.56, size * 0.92);
  QPainterPath outline;
  outline.addRoundedRect(body, size * 0.08, size * 0.08);
  painter.fillPath(outline, QColor(40, 44, 52));
  // Whole pixels: a fill with soft edges has enough spans for the raster engine
  // to hand it to worker threads, which costs more at start than the fill.
  const QRect screen =
      body.adjusted(size * 0.05, size * 0.1, -size * 0.05, -size * 0.25).toAlignedRect();
  QLinearGradient gradient(screen.topLeft(), screen.bottomRight());
  gradient.setColorAt(0.0, QColor(255, 0, 128));
  gradient.setColorAt(0.5, QColor(255, 200, 0));
  gradient.setColorAt(1.0, QColor(0, 160, 255));
  painter.fillRect(screen, gradient);
  painter.setBrush(QColor(200, 200, 200));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QPointF(body.center().x(), body.bottom() - size * 0.12), size * 0.06,
                      size * 0.06);
  return pixmap;
}

TLinkLabel* Link(QWidget* parent, const char* name, const QString& text) {
  auto* link = new TLinkLabel(text, parent);
  link->setObjectName(QLatin1String(name));
  QFont font = link->font();
  font.setBold(true);
  link->setFont(font);
  // The palette's own link colour: readable on a light and a dark palette.
  QPalette palette = link->palette();
  palette.setColor(QPalette::WindowText, palette.color(QPalette::Link));
  link->setPalette(palette);
  link->setCursor(Qt::PointingHandCursor);
  return link;
}

TMemo* Memo(QWidget* parent, const char* name, const QString& text) {
  return form::Named(new TMemo(text, parent), name);
}

}  // namespace

TAboutPage::TAboutPage(platform::TDialogs& dialogs, platform::TGuard& guard,
                       const QString& versionText, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs) {
  QWidget* page = this;
  using namespace form;
  Panel1 = Panel(page, "Panel1");

  ProductName = Label(Panel1, "ProductName", QStringLiteral("QOR Tintwell"));
  QFont title = ProductName->font();
  title.setBold(true);
  title.setPointSizeF(title.pointSizeF() * 1.3);
  ProductName->setFont(title);
  Version = Label(Panel1, "Version", versionText);
  Label4 = Label(Panel1, "Label4", tr("Idea and help: the Tintwell contributors"));
  Label4->setWordWrap(true);
  Comments = Label(Panel1, "Comments", tr("Send comments to:"));
  Label3 = Link(Panel1, "Label3", kMailAddress);
  Label3->setAccessibleName(tr("Send comments to: %1").arg(kMailAddress));
  ProgramIcon = Named(new QLabel(Panel1), "ProgramIcon");
  ProgramIcon->setFixedSize(65, 65);
  ProgramIcon->setScaledContents(true);
  ProgramIcon->setPixmap(ProgramPicture(65));
  ProgramIcon->setAccessibleName(tr("Program picture"));
  Memo2 = Memo(Panel1, "Memo2", HowToNote());
  Memo2->setAccessibleName(tr("How to use"));

  Panel5 = Panel(page, "Panel5");
  Label5 = Link(Panel5, "Label5", kProjectPage);
  Label5->setAccessibleName(tr("Project page: %1").arg(kProjectPage));
  Memo1 = Memo(Panel5, "Memo1", AboutProjectNote());
  Memo1->setAccessibleName(tr("About the project"));

  // The program's picture beside its name, version and credits; the notes
  // below; the project's page and note in a panel of their own.
  auto* heading = new QVBoxLayout;
  heading->setSpacing(2);
  heading->addWidget(ProductName, 0, Qt::AlignHCenter);
  heading->addWidget(Version, 0, Qt::AlignHCenter);
  heading->addSpacing(12);
  heading->addWidget(Label4);
  // The address under its caption, so a narrow window keeps both whole.
  heading->addWidget(Comments);
  heading->addWidget(Label3);
  auto* top = new QHBoxLayout;
  top->addWidget(ProgramIcon, 0, Qt::AlignTop);
  top->addSpacing(12);
  top->addLayout(heading, 1);
  auto* left = new QVBoxLayout(Panel1);
  left->setContentsMargins(8, 8, 8, 8);
  left->addLayout(top);
  left->addWidget(Memo2, 1);
  auto* right = new QVBoxLayout(Panel5);
  right->setContentsMargins(8, 8, 8, 8);
  right->addWidget(Label5, 0, Qt::AlignHCenter);
  right->addWidget(Memo1, 1);
  auto* pageLayout = new QHBoxLayout(page);
  pageLayout->setContentsMargins(0, 4, 0, 0);
  pageLayout->setSpacing(12);
  pageLayout->addWidget(Panel1, 4);
  pageLayout->addWidget(Panel5, 3, Qt::AlignTop);

  connect(Label3, &TLinkLabel::Clicked, this, guard.Wrap([this] { Label3Click(); }));
  connect(Label5, &TLinkLabel::Clicked, this, guard.Wrap([this] { Label5Click(); }));
  for (TLinkLabel* link : {Label3, Label5}) {
    connect(link, &TLinkLabel::MouseEnter, this, [link] { SetLinkHover(link, true); });
    connect(link, &TLinkLabel::MouseLeave, this, [link] { SetLinkHover(link, false); });
  }
}

void TAboutPage::SetLinkHover(QLabel* link, bool hover) {
  QFont font = link->font();
  font.setBold(true);
  font.setUnderline(hover);
  link->setFont(font);
}

void TAboutPage::Label3Click() {
  dialogs_.OpenUrl(
      QUrl(QStringLiteral("mailto:") + kMailAddress + QStringLiteral("?subject=QOR_Tintwell")));
}

void TAboutPage::Label5Click() {
  dialogs_.OpenUrl(QUrl(kProjectPage));
}

}  // namespace theme
