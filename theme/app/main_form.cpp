// TMainForm: start-up, the window frame, the section tree and the File menu.
#include "theme/app/main_form.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>

#include "theme/app/app_style.h"
#include "theme/app/widgets.h"

namespace theme {
namespace {

constexpr int kClientWidth = 894;
constexpr int kClientHeight = 511;
constexpr int kTreeWidth = 225;

const QString kThemeOpenFilter = QStringLiteral("QOR Themes (*.ssf)|*.ssf|All files (*.*)|*.*");
const QString kThemeSaveFilter = QStringLiteral("QOR Theme (*.ssf)|*.ssf|All Files (*.*)|*.*");

}  // namespace

QString TMainForm::DefaultLayoutPath() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Tintwell.xml"));
}

bool TMainForm::CheckLayoutFile(platform::TDialogs& dialogs, const QString& layoutPath) {
  const QFileInfo info(layoutPath);
  if (info.exists() && !info.isDir()) return true;
  dialogs.ShowMessage(
      nullptr, platform::TMessage{
                   AppTitle, QDir::toNativeSeparators(layoutPath) + QStringLiteral(" не найден !"),
                   platform::TIcon::Error, platform::Ok});
  return false;
}

TMainForm::TMainForm(platform::TDialogs& dialogs, const QString& layoutPath, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), guard_(dialogs, AppTitle, this) {
  BuildWindow();
  ConnectHandlers();
  FormCreate(layoutPath);
}

TMainForm::~TMainForm() = default;

void TMainForm::BuildWindow() {
  setObjectName(QStringLiteral("MainForm"));
  // Fixed border, system menu and minimize only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  move(101, 62);
  setFont(PlainTextFont(font()));  // before any control, so that every control inherits it

  mFile = menuBar()->addMenu(QStringLiteral("File"));
  mFile->setObjectName(QStringLiteral("mFile"));
  bOpen = mFile->addAction(QStringLiteral("Load theme..."));
  bOpen->setObjectName(QStringLiteral("bOpen"));
  bSave = mFile->addAction(QStringLiteral("Save theme..."));
  bSave->setObjectName(QStringLiteral("bSave"));
  bExit = mFile->addAction(QStringLiteral("Exit"));
  bExit->setObjectName(QStringLiteral("bExit"));

  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  client->setFixedSize(kClientWidth, kClientHeight);
  setCentralWidget(client);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  MenuTree = new QTreeWidget(client);
  MenuTree->setObjectName(QStringLiteral("MenuTree"));
  MenuTree->setAccessibleName(QStringLiteral("Sections"));
  MenuTree->setGeometry(0, 0, kTreeWidth, kClientHeight);
  MenuTree->setHeaderHidden(true);
  MenuTree->setIndentation(19);
  MenuTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MenuTree->setSelectionMode(QAbstractItemView::SingleSelection);
  {
    // White background; the selection stays visible without the focus.
    QPalette palette = MenuTree->palette();
    palette.setColor(QPalette::Base, Qt::white);
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
      palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    MenuTree->setPalette(palette);
  }

  PageTab = new QTabWidget(client);
  PageTab->setObjectName(QStringLiteral("PageTab"));
  PageTab->setAccessibleName(QStringLiteral("Pages"));
  PageTab->setGeometry(kTreeWidth, 0, kClientWidth - kTreeWidth, kClientHeight);
  PageTab->setDocumentMode(true);  // flat page buttons, no frame around the page
  ColorTab = new QWidget;
  ColorTab->setObjectName(QStringLiteral("ColorTab"));
  InfoTab = new QWidget;
  InfoTab->setObjectName(QStringLiteral("InfoTab"));
  PageTab->addTab(ColorTab, QStringLiteral("Color Theme"));
  PageTab->addTab(InfoTab, QStringLiteral("About"));

  BuildInfoPanel(ColorTab);
  BuildColorPanel(ColorTab);
  BuildIconPanel(ColorTab);
  BuildAboutPage(InfoTab);
}

void TMainForm::ConnectHandlers() {
  connect(
      MenuTree, &QTreeWidget::currentItemChanged, this,
      guard_.Wrap([this](QTreeWidgetItem* current, QTreeWidgetItem*) { MenuTreeChange(current); }));
  connect(bOpen, &QAction::triggered, this, guard_.Wrap([this](bool) { bOpenClick(); }));
  connect(bSave, &QAction::triggered, this, guard_.Wrap([this](bool) { bSaveClick(); }));
  connect(bExit, &QAction::triggered, this, guard_.Wrap([this](bool) { bExitClick(); }));
  ConnectInfoPanel();
  ConnectColorPanel();
  ConnectIconPanel();
  ConnectAboutPage();
}

void TMainForm::FormCreate(const QString& layoutPath) {
  setWindowTitle(AppTitle + QStringLiteral(" - ") + VersionText);
  Version->setText(VersionText);
  Version->adjustSize();

  // A faulty layout is reported; the window opens with what was built.
  guard_.Run([&] { model_.ReadLayoutFile(layoutPath); });
  sColor->setMaximum(std::max(0, model_.ColorCount - 1));

  if (const TTreeNode* root = model_.RootNode()) {
    // Built apart from the view and handed over whole: the view then takes
    // the subtree in one step instead of one insertion per item.
    auto* rootItem = new QTreeWidgetItem(QStringList{root->Caption});
    rootItem->setData(0, Qt::UserRole,
                      QVariant::fromValue(const_cast<void*>(static_cast<const void*>(root))));
    MirrorTree(root, rootItem);
    MenuTree->addTopLevelItem(rootItem);
    rootItem->setExpanded(true);
    MenuTree->setCurrentItem(rootItem);
  }
  PageTab->setCurrentWidget(InfoTab);
}

void TMainForm::MirrorTree(const TTreeNode* node, QTreeWidgetItem* item) {
  for (const auto& child : node->Children) {
    auto* childItem = new QTreeWidgetItem(item, QStringList{child->Caption});
    childItem->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(child.get())));
    MirrorTree(child.get(), childItem);
  }
}

TTreeNode* TMainForm::NodeOf(const QTreeWidgetItem* item) {
  if (!item) return nullptr;
  return static_cast<TTreeNode*>(item->data(0, Qt::UserRole).value<void*>());
}

QTreeWidgetItem* TMainForm::ItemOf(const TTreeNode* node) const {
  if (!node) return nullptr;
  for (QTreeWidgetItemIterator it(MenuTree); *it; ++it)
    if (NodeOf(*it) == node) return *it;
  return nullptr;
}

void TMainForm::MenuTreeChange(QTreeWidgetItem* node) {
  const TTreeNode* treeNode = NodeOf(node);
  if (!treeNode || !treeNode->Record) return;
  TSectionNode& record = *treeNode->Record;
  const QString& kind = record.Kind;

  if (kind == QLatin1String("color")) ShowColorNode(record);
  Panel2->setEnabled(kind == QLatin1String("color") || kind == QLatin1String("colors"));
  if (kind == QLatin1String("icon"))
    ShowIconNode(&record);
  else
    ClearIconNode();
  PageTab->setCurrentWidget(ColorTab);
}

void TMainForm::StoreHeaderFields() {
  model_.PhoneModel = lPhoneModel->currentText();
  model_.ThemeName = lThemeName->text();
  model_.Author = lAuthor->text();
}

void TMainForm::ShowHeaderFields() {
  lThemeName->setText(model_.ThemeName);
  lAuthor->setText(model_.Author);
  ThemeIcon->SetPicture(model_.Preview.Image ? model_.Preview.Image->Picture : QImage());
}

void TMainForm::bOpenClick() {
  platform::TFileRequest request;
  request.Mode = platform::TFileMode::Open;
  request.Filter = kThemeOpenFilter;
  const auto path = dialogs_.AskFile(this, request);
  if (!path) return;
  PageTab->setCurrentWidget(ColorTab);
  // What the user typed reaches the model first, so a load that fails before
  // the header keeps it; whatever the load did read is shown either way.
  StoreHeaderFields();
  try {
    model_.LoadTheme(*path);
  } catch (...) {
    ShowHeaderFields();
    throw;
  }
  ShowHeaderFields();
  if (QTreeWidgetItem* root = ItemOf(model_.RootNode())) MenuTree->setCurrentItem(root);
}

std::optional<QString> TMainForm::AskSaveFile(const QString& filter, const QString& suffix) {
  platform::TFileRequest request;
  request.Mode = platform::TFileMode::Save;
  request.Filter = filter;
  request.DefaultSuffix = suffix;
  request.ConfirmOverwrite = false;
  return dialogs_.AskFile(this, request);
}

void TMainForm::bSaveClick() {
  const auto path = AskSaveFile(kThemeSaveFilter, QStringLiteral("ssf"));
  if (!path) return;
  StoreHeaderFields();
  model_.SaveTheme(*path);
}

void TMainForm::bExitClick() {
  close();
}

}  // namespace theme
