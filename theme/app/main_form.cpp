// TMainForm: start-up, the window frame, the section tree and the File menu.
#include "theme/app/main_form.h"

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "platform/findings.h"
#include "platform/program_settings.h"
#include "platform/translations.h"
#include "theme/app/about_page.h"
#include "theme/app/app_style.h"
#include "theme/app/color_panel.h"
#include "theme/app/form_builder.h"
#include "theme/app/icon_panel.h"
#include "theme/app/info_panel.h"
#include "theme/app/notes_russian.h"
#include "theme/app/widgets.h"
#include "theme/core/file_io.h"
#include "theme/core/phone_screen.h"
#include "theme/core/theme_error.h"
#include "theme/core/theme_report.h"
#include "theme/core/theme_sheet.h"

namespace theme {
namespace {

constexpr int kClientWidth = 894;
constexpr int kClientHeight = 511;
constexpr int kTreeWidth = 225;

// The descriptions are translated, the patterns never.
QString ThemeOpenFilter() {
  return TMainForm::tr("QOR Themes") + QStringLiteral(" (*.ssf)|*.ssf|") +
         TMainForm::tr("All files") + QStringLiteral(" (*.*)|*.*");
}
QString ThemeSaveFilter() {
  return TMainForm::tr("QOR Theme") + QStringLiteral(" (*.ssf)|*.ssf|") +
         TMainForm::tr("All Files") + QStringLiteral(" (*.*)|*.*");
}
const QString kRecentKey = QStringLiteral("RecentThemes");
constexpr int kRecentCount = 8;

// The first local file of a drag, or empty.
QString DraggedFile(const QMimeData* mime) {
  if (!mime || !mime->hasUrls()) return {};
  const QList<QUrl> urls = mime->urls();
  return !urls.isEmpty() && urls.first().isLocalFile() ? urls.first().toLocalFile() : QString();
}

}  // namespace

std::unique_ptr<QSettings> OpenSettings() {
  return platform::OpenProgramSettings(TMainForm::AppTitle);
}

QString TMainForm::VersionText() {
  return tr("version 1.0 RC1");
}

QString TMainForm::DefaultLayoutPath() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Tintwell.xml"));
}

bool TMainForm::CheckLayoutFile(platform::TDialogs& dialogs, const QString& layoutPath) {
  const QFileInfo info(layoutPath);
  if (info.exists() && !info.isDir()) return true;
  dialogs.ShowMessage(
      nullptr, platform::TMessage{AppTitle, LayoutNotFound(QDir::toNativeSeparators(layoutPath)),
                                  platform::TIcon::Error, platform::Ok});
  return false;
}

TMainForm::TMainForm(platform::TDialogs& dialogs, const QString& layoutPath, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), guard_(dialogs, AppTitle, this) {
  BuildWindow();
  ConnectHandlers();
  FormCreate(layoutPath);
}

TMainForm::~TMainForm() {
  // The document goes with this class, its undo stack's last signals with
  // it: neither the session nor the status handlers may act on them.
  if (session_) session_->Stop();
  if (UndoStack) UndoStack->disconnect(this);
  // The docks are hidden once this class is gone (closing, or QWidget's
  // destructor): their visibility handlers must not reach its members then.
  for (QDockWidget* dock : {PhoneScreenDock, ColorTableDock})
    if (dock) dock->disconnect(this);
}

void TMainForm::BuildWindow() {
  setObjectName(QStringLiteral("MainForm"));
  move(101, 62);
  setFont(PlainTextFont(font()));  // before any control, so that every control inherits it
  setAcceptDrops(true);
  InstallAccessibleControls();
  UndoStack = &document_.History();
  BuildMenus();

  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(client);

  MenuTree = new TTreeView(client);
  MenuTree->setObjectName(QStringLiteral("MenuTree"));
  MenuTree->setAccessibleName(tr("Sections"));
  MenuTree->setHeaderHidden(true);
  MenuTree->setIndentation(19);
  MenuTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MenuTree->setSelectionMode(QAbstractItemView::SingleSelection);
  {
    // The selection stays visible without the focus.
    QPalette palette = MenuTree->palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
      palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    MenuTree->setPalette(palette);
  }

  PageTab = new QTabWidget(client);
  PageTab->setObjectName(QStringLiteral("PageTab"));
  PageTab->setAccessibleName(tr("Pages"));
  PageTab->setDocumentMode(true);  // flat page buttons, no frame around the page
  ColorTab = new QWidget;
  ColorTab->setObjectName(QStringLiteral("ColorTab"));
  About = new TAboutPage(dialogs_, guard_, VersionText());
  InfoTab = About;
  InfoTab->setObjectName(QStringLiteral("InfoTab"));
  PageTab->addTab(ColorTab, tr("Color Theme"));
  PageTab->addTab(InfoTab, tr("About"));

  // The window opens on "About": the "Color Theme" page is built when it is
  // first shown or reached.
  connect(PageTab, &QTabWidget::currentChanged, this, [this](int index) {
    if (PageTab->widget(index) == ColorTab) ColorPage();
  });
  BuildStatusLine();

  // The tree at its width on the left, the pages taking the rest.
  auto* halves = new QHBoxLayout(client);
  halves->setContentsMargins(0, 0, 0, 0);
  halves->setSpacing(0);
  MenuTree->setMinimumWidth(kTreeWidth / 2);
  halves->addWidget(MenuTree, kTreeWidth);
  halves->addWidget(PageTab, kClientWidth - kTreeWidth);
  // The designed size to open at, within the screen.
  QSize size(kClientWidth,
             kClientHeight + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size());
  resize(size);
}

TColorPage& TMainForm::ColorPage() {
  if (!colorPageBuilt_) {
    colorPageBuilt_ = true;  // first: the builders reach the page's controls
    BuildColorPage();
  }
  return page_;
}

void TMainForm::BuildColorPage() {
  // Theme info and colour side by side, the icon panel below with the room
  // there is.
  auto* grid = new QGridLayout(ColorTab);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(7);
  page_.Info = new TInfoPanel(document_, guard_, DefaultPhoneModel, ColorTab);
  connect(page_.Info, &TInfoPanel::PictureWanted, this, guard_.Wrap([this] { ThemeIconClick(); }));
  grid->addWidget(page_.Info, 0, 0);
  page_.Colors = new TColorPanel(document_, guard_, ColorTab);
  connect(page_.Colors, &TColorPanel::ColorShown, this, guard_.Wrap([this] {
    SyncColorGrid();
    UpdateStatus();
  }));
  connect(page_.Colors, &TColorPanel::Edited, this, [this] { UpdateStatus(); });
  grid->addWidget(page_.Colors, 0, 1);
  page_.Icons = new TIconPanel(document_, guard_, ColorTab);
  connect(page_.Icons, &TIconPanel::LoadPictureWanted, this,
          guard_.Wrap([this] { Button1Click(); }));
  connect(page_.Icons, &TIconPanel::SavePictureWanted, this,
          guard_.Wrap([this] { Button2Click(); }));
  connect(page_.Icons, &TIconPanel::LoadFramesWanted, this,
          guard_.Wrap([this] { LoadFramesClick(); }));
  connect(page_.Icons, &TIconPanel::SaveFramesWanted, this,
          guard_.Wrap([this] { SaveFramesClick(); }));
  for (TImage* image : {page_.Icons->Image2, page_.Info->ThemeIcon})
    connect(image, &TImage::Hovered, this,
            [this, image](int x, int y) { ShowPixel(*image, x, y); });
  connect(page_.Icons->Image2, &TImage::ZoomWheel, this,
          guard_.Wrap([this](int steps) { StepZoom(steps); }));
  grid->addWidget(page_.Icons, 1, 0, 1, 2);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 2);
  grid->setRowStretch(1, 1);
  // Built on a page already on screen: its panels show as they would have.
  if (ColorTab->isVisible()) {
    for (QWidget* panel : ColorTab->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!panel->testAttribute(Qt::WA_WState_ExplicitShowHide)) panel->show();
  }
  // What the page shows of the theme as it stands now.
  page_.Colors->sColor->setMaximum(std::max(0, model_.ColorCount - 1));
  ShowHeaderFields();
  ApplyZoom();
  TakeShownColor();
}

void TMainForm::BuildMenus() {
  const auto add = [](QMenu* menu, const char* name, const QString& text,
                      QList<QKeySequence> keys = {}) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(keys);
    return action;
  };
  mFile = menuBar()->addMenu(tr("&File"));
  mFile->setObjectName(QStringLiteral("mFile"));
  bOpen = add(mFile, "bOpen", tr("&Load theme..."), {QKeySequence(Qt::CTRL | Qt::Key_O)});
  bSave =
      add(mFile, "bSave", tr("Sa&ve theme..."), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
  bSaveFile = add(mFile, "bSaveFile", tr("&Save"), {QKeySequence(Qt::CTRL | Qt::Key_S)});
  bNew = add(mFile, "bNew", tr("&New theme"), {QKeySequence(Qt::CTRL | Qt::Key_N)});
  mRecent = mFile->addMenu(tr("&Recent themes"));
  mRecent->setObjectName(QStringLiteral("mRecent"));
  mFile->addSeparator();
  bExportSheet = add(mFile, "bExportSheet", tr("Export &overview picture..."));
  mFile->addSeparator();
  bExit = add(mFile, "bExit", tr("E&xit"), {QKeySequence(Qt::CTRL | Qt::Key_Q)});

  mEdit = menuBar()->addMenu(tr("&Edit"));
  mEdit->setObjectName(QStringLiteral("mEdit"));
  bUndo = add(mEdit, "bUndo", tr("&Undo"), {QKeySequence(Qt::CTRL | Qt::Key_Z)});
  bRedo = add(mEdit, "bRedo", tr("&Redo"),
              {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  bUndo->setEnabled(false);
  bRedo->setEnabled(false);
  mEdit->addSeparator();
  // Off once the fit dialog was told not to ask again: the choice it
  // remembered is then used without a question.
  bAskFit = add(mEdit, "bAskFit", tr("Ask how pictures &fit"));
  bAskFit->setCheckable(true);
  bAskFit->setChecked(OpenSettings()->value(QStringLiteral("Fit/Ask"), true).toBool());
  bAskFit->setToolTip(
      tr("Ask how a picture of another size than its frame goes in, with a preview"));

  mView = menuBar()->addMenu(tr("&View"));
  mView->setObjectName(QStringLiteral("mView"));
  bZoomIn = add(mView, "bZoomIn", tr("Zoom &in"),
                {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)});
  bZoomOut = add(mView, "bZoomOut", tr("Zoom &out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
  bZoomFit = add(mView, "bZoomFit", tr("&Fit"), {QKeySequence(Qt::CTRL | Qt::Key_0)});
  bZoomFit->setCheckable(true);
  bActualSize = add(mView, "bActualSize", tr("&Actual size"), {QKeySequence(Qt::CTRL | Qt::Key_1)});
  bActualSize->setCheckable(true);
  {
    const auto settings = OpenSettings();
    // Before zoom steps there was only "Actual size" to remember.
    zoom_ = settings->value(QStringLiteral("Zoom"),
                            settings->value(QStringLiteral("ActualSize"), false).toBool() ? 1 : 0)
                .toInt();
    zoom_ = std::clamp(zoom_, 0, kZoomSteps.back());
    mView->addSeparator();
    bPixelGrid = add(mView, "bPixelGrid", tr("Pixel &grid"));
    bPixelGrid->setCheckable(true);
    bPixelGrid->setChecked(settings->value(QStringLiteral("PixelGrid"), false).toBool());
    bPhoneColors = add(mView, "bPhoneColors", tr("&Phone colours"));
    bPhoneColors->setCheckable(true);
    bPhoneColors->setChecked(settings->value(QStringLiteral("PhoneColors"), false).toBool());
    bPhoneColors->setToolTip(
        tr("Show the pictures with 6 bits a colour component, as the phone keeps them"));
    mView->addSeparator();
  }
  bColorTable = add(mView, "bColorTable", tr("&Colour table"));
  bColorTable->setCheckable(true);
  bPhoneScreen = add(mView, "bPhoneScreen", tr("P&hone screen"));
  bPhoneScreen->setCheckable(true);
  mView->addSeparator();
  // Under the name OpenSettings keeps the settings, where main looks.
  platform::TLanguageMenuTexts language;
  language.Title = tr("&Language");
  language.System = tr("As the system");
  language.Note = tr("The new language is used the next time Tintwell starts.");
  language.MessageTitle = AppTitle;
  mLanguage = platform::AddLanguageMenu(this, mView, dialogs_, AppTitle, language);
  ApplyZoom();  // the actions' states; the page takes the rest when it is built
}

void TMainForm::BuildStatusLine() {
  StatusFile = form::TextDisplay(nullptr, "StatusFile", tr("New theme"));
  StatusFile->setAccessibleName(tr("Theme file"));
  StatusModified = form::TextDisplay(nullptr, "StatusModified", QString());
  StatusModified->setAccessibleName(tr("Unsaved changes"));
  StatusModified->setFixedWidth(StatusModified->fontMetrics().horizontalAdvance(tr("Modified")) +
                                12);
  StatusPixel = form::TextDisplay(nullptr, "StatusPixel", QString());
  StatusPixel->setAccessibleName(tr("Pixel under the pointer"));
  StatusPixel->setFixedWidth(StatusPixel->fontMetrics().horizontalAdvance(
                                 QStringLiteral("999, 999: %1").arg(tr("transparent"))) +
                             12);
  StatusProblems = form::TextDisplay(nullptr, "StatusProblems", QString());
  StatusProblems->setAccessibleName(tr("Problems in the file"));
  StatusProblems->setFixedWidth(StatusProblems->fontMetrics().horizontalAdvance(
                                    tr("%n problem(s) in the file", nullptr, 999)) +
                                12);
  statusBar()->setSizeGripEnabled(false);
  statusBar()->addWidget(StatusFile, 1);
  statusBar()->addPermanentWidget(StatusProblems);
  statusBar()->addPermanentWidget(StatusPixel);
  statusBar()->addPermanentWidget(StatusModified);
}

// What tintwell-cli check finds in the file just opened, counted in the
// status line and listed with offsets in its tooltip; nothing for a theme
// that is new, recovered or saved by the editor.
void TMainForm::ShowFileProblems(const QString& path) {
  QList<platform::TFinding> findings;
  if (!path.isEmpty()) {
    try {
      findings = CheckTheme(model_, ReadWholeFile(path, kMaxThemeSize));
    } catch (const EThemeError&) {
      // Unreadable now: the load said why.
    }
  }
  StatusProblems->setText(findings.isEmpty() ? QString()
                                             : tr("%n problem(s) in the file", nullptr,
                                                  static_cast<int>(findings.size())));
  const QString lines =
      QString::fromUtf8(platform::FormatFindings(QFileInfo(path).fileName(), findings)).trimmed();
  StatusProblems->setToolTip(lines);
  StatusProblems->setAccessibleDescription(lines);
}

void TMainForm::ShowPixel(const TImage& image, int x, int y) {
  if (x < 0 || y < 0 || !image.Picture().valid(x, y)) {
    StatusPixel->clear();
    return;
  }
  const QColor c = image.Picture().pixelColor(x, y);
  StatusPixel->setText(QStringLiteral("%1, %2: %3")
                           .arg(x)
                           .arg(y)
                           .arg(image.ShowsTransparent(x, y)
                                    ? tr("transparent")
                                    : ColorKeyText(c.red(), c.green(), c.blue())));
}

void TMainForm::ConnectHandlers() {
  connect(MenuTree, &QTreeWidget::currentItemChanged, this,
          guard_.Wrap([this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
            // Leaving a colour changed but not stored: store it, drop it, or stay.
            if (current != previous && !AskStorePendingColor()) {
              const QSignalBlocker quiet(MenuTree);
              MenuTree->setCurrentItem(previous);
              return;
            }
            MenuTreeChange(current);
          }));
  connect(bOpen, &QAction::triggered, this, guard_.Wrap([this](bool) { bOpenClick(); }));
  connect(bSave, &QAction::triggered, this, guard_.Wrap([this](bool) { bSaveClick(); }));
  connect(bExit, &QAction::triggered, this, guard_.Wrap([this](bool) { bExitClick(); }));
  connect(bSaveFile, &QAction::triggered, this, guard_.Wrap([this](bool) { bSaveFileClick(); }));
  connect(bNew, &QAction::triggered, this, guard_.Wrap([this](bool) { bNewClick(); }));
  connect(bExportSheet, &QAction::triggered, this,
          guard_.Wrap([this](bool) { ExportSheetClick(); }));
  connect(bUndo, &QAction::triggered, this, guard_.Wrap([this](bool) { UndoClick(); }));
  connect(bRedo, &QAction::triggered, this, guard_.Wrap([this](bool) { RedoClick(); }));
  connect(bAskFit, &QAction::toggled, this,
          guard_.Wrap([](bool on) { OpenSettings()->setValue(QStringLiteral("Fit/Ask"), on); }));
  connect(bActualSize, &QAction::triggered, this, guard_.Wrap([this](bool) { ActualSizeClick(); }));
  connect(bZoomIn, &QAction::triggered, this, guard_.Wrap([this](bool) { StepZoom(1); }));
  connect(bZoomOut, &QAction::triggered, this, guard_.Wrap([this](bool) { StepZoom(-1); }));
  connect(bZoomFit, &QAction::triggered, this, guard_.Wrap([this](bool) { SetZoom(0); }));
  connect(bPixelGrid, &QAction::triggered, this, guard_.Wrap([this](bool) { ViewOptionsClick(); }));
  connect(bPhoneColors, &QAction::triggered, this,
          guard_.Wrap([this](bool) { ViewOptionsClick(); }));

  connect(bColorTable, &QAction::triggered, this, guard_.Wrap([this](bool) { ColorTableClick(); }));
  connect(bPhoneScreen, &QAction::triggered, this,
          guard_.Wrap([this](bool) { PhoneScreenClick(); }));
  connect(mRecent, &QMenu::aboutToShow, this, guard_.Wrap([this] { RebuildRecentMenu(); }));
  ConnectHistory();

  platform::TEditorSession::THooks hooks;
  // A colour changed but not stored is asked about first; the question then
  // concerns what the history holds.
  hooks.BeforeQuestion = [this] { return AskStorePendingColor(); };
  hooks.ExtraModified = [this] { return document_.IsModified(); };
  // A failed save throws: the caller stops and the theme stays as it was; a
  // cancelled save dialog leaves it modified.
  hooks.Save = [this] {
    bSaveFileClick();
    return !IsModified();
  };
  hooks.DroppedFile = [](const QMimeData* mime) { return DraggedFile(mime); };
  hooks.Snapshot = [this] { return model_.SaveThemeBytes(); };
  hooks.Recover = [this](const QByteArray& bytes, const QString& file) {
    RecoverTheme(bytes, file);
  };
  hooks.Reload = [this](const QString& file) { LoadThemeFile(file); };
  session_ = new platform::TEditorSession(
      *this, guard_, *UndoStack,
      platform::TMessage{AppTitle, tr("Save changes to the theme?"), platform::TIcon::Question,
                         platform::Yes | platform::No | platform::Cancel},
      AppTitle + QStringLiteral(" - ") + VersionText(), hooks);
  session_->SetUntitledName(tr("Untitled"));
  session_->BindUndoKeys(bUndo, bRedo);
  // What recovery and the watching of the file say; %1 is the file's name,
  // %2 the time of the copy.
  platform::TEditorSession::TTexts texts;
  texts.Untitled = tr("a new theme");
  texts.RecoverQuestion = tr("Recover unsaved changes to %1 from %2?");
  texts.Recover = tr("Recover");
  texts.Discard = tr("Discard");
  texts.Later = tr("Later");
  texts.ChangedQuestion = tr("%1 was changed by another program. Reload it and lose your changes?");
  texts.Reloaded = tr("%1 was changed by another program and has been reloaded.");
  texts.Gone = tr("%1 was deleted or moved by another program. Saving writes it again.");
  texts.OverwriteQuestion = tr("The file was changed by another program. Overwrite it?");
  session_->Protect(QStringLiteral("Tintwell"), texts);
}

void TMainForm::FormCreate(const QString& layoutPath) {
  // The header fields' first values, as the info panel shows them when built.
  model_.PhoneModel = DefaultPhoneModel;
  model_.ThemeName.clear();
  model_.Author.clear();

  // A faulty layout is reported; the window opens with what was built.
  guard_.Run([&] { model_.ReadLayoutFile(layoutPath); });
  if (colorPageBuilt_) page_.Colors->sColor->setMaximum(std::max(0, model_.ColorCount - 1));
  const bool screens = !PhoneScreens(model_).empty();
  bPhoneScreen->setEnabled(screens);
  if (!screens)
    bPhoneScreen->setToolTip(tr("The layout does not say where things sit on a screen"));

  if (const TTreeNode* root = model_.RootNode()) {
    // Built apart from the view and handed over whole: the view then takes
    // the subtree in one step instead of one insertion per item.
    auto* rootItem = new QTreeWidgetItem(QStringList{root->Caption});
    rootItem->setData(0, Qt::UserRole,
                      QVariant::fromValue(const_cast<void*>(static_cast<const void*>(root))));
    MirrorTree(root, rootItem);
    MenuTree->addTopLevelItem(rootItem);
    rootItem->setExpanded(true);
    // Quietly: the root shows nothing on the pages, which start empty, and
    // the window opens on "About".
    const QSignalBlocker quiet(MenuTree);
    MenuTree->setCurrentItem(rootItem);
  }
  PageTab->setCurrentWidget(InfoTab);
  if (colorPageBuilt_) TakeShownColor();
  UpdateStatus();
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

  StatusPixel->clear();  // read from a picture the page no longer shows
  if (kind == QLatin1String("color")) ColorPage().Colors->ShowColorNode(record);
  ColorPage().Colors->setEnabled(kind == QLatin1String("color") || kind == QLatin1String("colors"));
  if (kind == QLatin1String("icon"))
    ColorPage().Icons->ShowIconNode(&record);
  else
    ColorPage().Icons->ClearIconNode();
  PageTab->setCurrentWidget(ColorTab);
  SyncColorGrid();
  UpdateStatus();
}

void TMainForm::ShowHeaderFields() {
  ColorPage().Info->ShowHeader();
}

void TMainForm::bOpenClick() {
  if (!ConfirmDiscard()) return;
  platform::TFileRequest request;
  request.Mode = platform::TFileMode::Open;
  request.Filter = ThemeOpenFilter();
  const auto path = dialogs_.AskFile(this, request);
  if (!path) return;
  LoadThemeFile(*path);
}

void TMainForm::LoadThemeFile(const QString& path) {
  PageTab->setCurrentWidget(ColorTab);
  const bool readable = QFileInfo(path).isFile();
  try {
    document_.Load(path);
  } catch (...) {
    // Whatever the load did read is shown; a file that could not be read at
    // all changed nothing.
    ShowHeaderFields();
    if (readable) {
      session_->Track(QString());
      ShowFreshDocument();
      ShowFileProblems(path);
    }
    throw;
  }
  ShowFileProblems(path);
  session_->Track(document_.FileName());
  ShowHeaderFields();
  ShowFreshDocument();
  AddRecent(document_.FileName());
  if (QTreeWidgetItem* root = ItemOf(model_.RootNode())) MenuTree->setCurrentItem(root);
}

void TMainForm::RecoverTheme(const QByteArray& bytes, const QString& file) {
  PageTab->setCurrentWidget(ColorTab);
  ShowFileProblems(QString());
  try {
    document_.Recover(bytes, file);
  } catch (...) {
    ShowHeaderFields();
    ShowFreshDocument();
    throw;
  }
  ShowHeaderFields();
  ShowFreshDocument();
  ShowFirstLook();
}

// A theme opened at start, dropped or recovered shows itself at once: the
// tree opened at its first icon, that icon's first frame in the preview, and
// the phone screen when the layout describes screens. "Load theme..." keeps
// the tree at its root.
void TMainForm::ShowFirstLook() {
  for (QTreeWidgetItemIterator it(MenuTree); *it; ++it) {
    const TTreeNode* node = NodeOf(*it);
    if (!node || !node->Record || node->Record->Kind != QLatin1String("icon")) continue;
    for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent()) up->setExpanded(true);
    ShowNode(node);
    MenuTree->scrollToItem(*it);
    break;
  }
  if (bPhoneScreen->isEnabled() && !bPhoneScreen->isChecked()) {
    bPhoneScreen->setChecked(true);
    PhoneScreenClick();
  }
}

void TMainForm::OfferRecovery() {
  session_->OfferRecovery();
}

void TMainForm::OpenAtStart(const QString& path) {
  session_->OpenAtStart(
      path,
      [this](const QString& file) {
        try {
          LoadThemeFile(file);
        } catch (const platform::TError& error) {
          // A name given on a command line or by a desktop is not on screen
          // anywhere else: the message names it.
          throw EThemeError(tr("Cannot open file \"%1\". %2")
                                .arg(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()),
                                     error.Message()));
        }
        ShowFirstLook();
      },
      [this] { bNewTheme(); });
}

void TMainForm::bNewClick() {
  if (!ConfirmDiscard()) return;
  bNewTheme();
}

void TMainForm::bNewTheme() {
  PageTab->setCurrentWidget(ColorTab);
  document_.New();  // the phone model stays as the field shows it
  ShowFileProblems(QString());
  session_->Track(QString());
  ShowHeaderFields();
  ShowFreshDocument();
  if (QTreeWidgetItem* root = ItemOf(model_.RootNode())) {
    if (MenuTree->currentItem() == root)
      MenuTreeChange(root);  // the page shows the new theme's frames at once
    else
      MenuTree->setCurrentItem(root);
  }
}

std::optional<QString> TMainForm::AskSaveFile(const QString& filter, const QString& suffix,
                                              const QString& current) {
  platform::TFileRequest request;
  request.Mode = platform::TFileMode::Save;
  request.Filter = filter;
  request.DefaultSuffix = suffix;
  request.ConfirmOverwrite = false;
  // Where the file being edited is, under its name.
  if (!current.isEmpty()) {
    request.Directory = QFileInfo(current).absolutePath();
    request.FileName = QFileInfo(current).fileName();
  }
  return dialogs_.AskFile(this, request);
}

void TMainForm::bSaveClick() {
  const auto path = AskSaveFile(ThemeSaveFilter(), QStringLiteral("ssf"), document_.FileName());
  if (!path) return;
  SaveThemeTo(*path);
}

void TMainForm::bSaveFileClick() {
  if (document_.FileName().isEmpty())
    bSaveClick();
  else
    SaveThemeTo(document_.FileName());
}

void TMainForm::SaveThemeTo(const QString& path) {
  if (!session_->MayOverwrite(path)) return;
  document_.Save(path);
  ShowFileProblems(QString());  // written whole by the editor
  session_->Track(document_.FileName());
  AddRecent(document_.FileName());
  UpdateStatus();
}

void TMainForm::ExportSheetClick() {
  // Beside the theme, under its name.
  const QString theme = document_.FileName();
  const QString suggested =
      theme.isEmpty() ? QString()
                      : QFileInfo(theme).absolutePath() + u'/' + QFileInfo(theme).completeBaseName() +
                            QStringLiteral(".png");
  platform::TFileRequest request;
  request.Mode = platform::TFileMode::Save;
  request.Filter = tr("PNG picture") + QStringLiteral(" (*.png)|*.png");
  request.DefaultSuffix = QStringLiteral("png");
  request.ConfirmOverwrite = true;
  if (!suggested.isEmpty()) {
    request.Directory = QFileInfo(suggested).absolutePath();
    request.FileName = QFileInfo(suggested).fileName();
  }
  const auto path = dialogs_.AskFile(this, request);
  if (!path) return;
  TWaitCursor wait;
  WriteThemeSheet(document_.Model(), *path);
}

void TMainForm::bExitClick() {
  close();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  session_->HandleClose(event);
}

void TMainForm::AddRecent(const QString& path) {
  auto settings = OpenSettings();
  QStringList recent = settings->value(kRecentKey).toStringList();
  recent.removeAll(path);
  recent.prepend(path);
  while (recent.size() > kRecentCount) recent.removeLast();
  settings->setValue(kRecentKey, recent);
}

void TMainForm::RebuildRecentMenu() {
  mRecent->clear();
  const QStringList recent = OpenSettings()->value(kRecentKey).toStringList();
  for (const QString& path : recent) {
    QAction* action = mRecent->addAction(QDir::toNativeSeparators(path));
    connect(action, &QAction::triggered, this,
            guard_.Wrap([this, path](bool) { RecentClick(path); }));
  }
  if (recent.isEmpty()) mRecent->addAction(tr("No recent themes"))->setEnabled(false);
}

void TMainForm::RecentClick(const QString& path) {
  if (!QFileInfo(path).isFile()) {
    auto settings = OpenSettings();
    QStringList recent = settings->value(kRecentKey).toStringList();
    recent.removeAll(path);
    settings->setValue(kRecentKey, recent);
    dialogs_.ShowMessage(
        this,
        platform::TMessage{AppTitle,
                           tr("The theme \"%1\" is no longer there; it was removed from the recent "
                              "themes.")
                               .arg(QDir::toNativeSeparators(path)),
                           platform::TIcon::Information, platform::Ok});
    return;
  }
  if (ConfirmDiscard()) LoadThemeFile(path);
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
  session_->AcceptDrag(event);
}

void TMainForm::dragMoveEvent(QDragMoveEvent* event) {
  if (!DraggedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

// A picture dropped on the frame preview or the preview icon goes there;
// anything else dropped on the window is taken for a theme.
void TMainForm::dropEvent(QDropEvent* event) {
  QWidget* target = childAt(event->position().toPoint());
  const auto within = [target](QWidget* area) {
    return target && (target == area || area->isAncestorOf(target));
  };
  enum { kTheme, kFrame, kPreview } place = kTheme;
  if (within(ColorPage().Icons->Panel3))
    place = kFrame;
  else if (within(ColorPage().Info->PanelIcon))
    place = kPreview;
  session_->HandleDrop(event, [this, place](const QString& path) {
    if (place == kFrame) {
      if (ColorPage().Icons->isEnabled()) LoadFramePicture(path);
    } else if (place == kPreview) {
      LoadPreviewPicture(path);
    } else if (ConfirmDiscard()) {
      LoadThemeFile(path);
      ShowFirstLook();
    }
  });
}

}  // namespace theme
