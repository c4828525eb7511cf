#pragma once
// TMainForm, the one window of the theme editor: the section tree on the
// left, the "Color Theme" page (theme info, colour and icon panels) and the
// "About" page on the right, and the menus.
//
// The theme itself is the window's TThemeDocument (theme/core): the model,
// its undo history and its file. Handlers send each change to the document,
// and the document's signals bring it back to the controls that show it.
// What all three editors do alike (the unsaved-changes question, the start
// file, drops, undo keys, the title) is the shared platform::TEditorSession.
// Every handler is connected through the window's TGuard, so a failure shows
// the application's error box and the window goes on. The controls are
// public, under the names the window's layout gives them, so tests and tools
// can drive them as a user would.
//
// The panels are widgets of their own that show the document and send edits
// to it: the theme info panel (info_panel.h), the colour panel
// (color_panel.h), the icon panel (icon_panel.h) and the "About" page
// (about_page.h). The window keeps the menus, the tree, the status line, the
// questions and dialogs, and the routing between them: main_form.cpp (start,
// tree, File menu, drops), history.cpp (the document's changes on their way
// to the panels, unsaved changes, status line), view_menu.cpp (zoom, the
// colour table panel), and the picture dialogs in info_panel.cpp and
// icon_panel.cpp.

#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "platform/dialogs.h"
#include "platform/editor_session.h"
#include "platform/guard.h"
#include "theme/core/encodings.h"
#include "theme/core/theme_document.h"
#include "theme/core/theme_file.h"
#include "theme/core/theme_package.h"

class QAction;
class QDockWidget;
class QTableWidget;
class QUndoCommand;
class QUndoStack;
class QCloseEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

class QSettings;

namespace theme {

class TPhoneScreenPanel;

// Where the editor keeps what it remembers between runs ("Actual size", the
// recent themes): an INI file in the user's configuration folder.
std::unique_ptr<QSettings> OpenSettings();

class TAboutPage;
class TFitDialog;
class TColorPanel;
class TIconPanel;
class TInfoPanel;
class TImage;
class TSwatch;

// The "Color Theme" page's controls. The window builds them the first time
// ColorPage() is called: when the page is first shown, or when anything first
// needs one of them.
struct TColorPage {
  TColorPanel* Colors = nullptr;  // "Panel2": the colour shown and its number
  TIconPanel* Icons = nullptr;    // "Panel4": the frames of the selected icon
  TInfoPanel* Info = nullptr;     // "AboutPanel": phone model, name, author, preview icon
};

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  // The program's name: its window and message titles, and the name its
  // settings are kept under. Not translated.
  static inline const QString AppTitle = QStringLiteral("Tintwell");
  // In the language the window speaks, so asked for once translations are in.
  static QString VersionText();
  // The phone model a new window's theme starts with.
  static inline const QString DefaultPhoneModel = QStringLiteral("QOR-D500");

  // The layout file beside the program.
  static QString DefaultLayoutPath();

  // False, after telling the user (path + " не найден !"), when no layout
  // file exists at path; the program then ends without a window.
  static bool CheckLayoutFile(platform::TDialogs& dialogs, const QString& layoutPath);

  // Builds the window and reads the layout file at layoutPath. A layout that
  // does not parse, or an entry with a bad number, is reported in the error
  // box; the window then opens with what was built.
  TMainForm(platform::TDialogs& dialogs, const QString& layoutPath, QWidget* parent = nullptr);
  ~TMainForm() override;

  TThemeDocument& Document() { return document_; }
  TThemeModel& Model() { return document_.Model(); }
  const TThemeModel& Model() const { return document_.Model(); }

  // The tree item that mirrors a node of the section tree; null for none.
  QTreeWidgetItem* ItemOf(const TTreeNode* node) const;
  static TTreeNode* NodeOf(const QTreeWidgetItem* item);

  // Loads a theme file as "Load theme..." does after its dialog.
  void LoadThemeFile(const QString& path);
  // The file named at start: loaded once the event loop runs after the
  // window is shown; when it cannot be read, an empty (new) theme, then the
  // error box.
  void OpenAtStart(const QString& path);
  // Offers the unsaved changes of a Tintwell that ended without saving them;
  // call before OpenAtStart, whose file then yields to a recovered theme.
  void OfferRecovery();
  platform::TEditorSession& Session() { return *session_; }

  // The file the theme was loaded from or last saved to; empty for none.
  const QString& FileName() const { return document_.FileName(); }
  // True while the theme differs from its file, an unstored colour included.
  bool IsModified() const;
  // Asks "Save changes to the theme?" when there is something to lose (after
  // asking to store a changed colour); true when the caller may go on.
  bool ConfirmDiscard();

  // Handlers. Each runs for one event; controls call them through the guard.
  void MenuTreeChange(QTreeWidgetItem* node);
  void bOpenClick();
  void bSaveClick();
  void bExitClick();
  void ExportSheetClick();
  void bSaveFileClick();
  void bNewClick();
  void UndoClick();
  void RedoClick();
  void ActualSizeClick();
  // The zoom steps of the frame preview; 0 is the whole zoom that fits.
  static constexpr std::array<int, 10> kZoomSteps = {1, 2, 3, 4, 6, 8, 12, 16, 24, 32};
  void SetZoom(int zoom);
  void StepZoom(int steps);
  void ViewOptionsClick();
  void ColorTableClick();
  void PhoneScreenClick();
  void ColorGridClick(int index);
  void RecentClick(const QString& path);
  // Fills "Recent themes" from the settings; runs when the menu opens.
  void RebuildRecentMenu();
  void ThemeIconClick();

  void Button1Click();
  void Button2Click();
  // "Load Frames...": every frame of the selected icon from one animation,
  // one strip or several numbered pictures, as one undo step.
  void LoadFramesClick();
  // "Save Frames...": the selected icon's frames as one strip PNG or an
  // animated GIF.
  void SaveFramesClick();
  void LoadFramePictures(const QStringList& paths);

  // Runs the fit dialog and returns its result code; empty: exec(). Tests
  // put their own here to answer the dialog through its controls.
  std::function<int(TFitDialog&)> RunFitDialog;

  // Menu.
  QMenu* mFile = nullptr;
  QAction* bOpen = nullptr;
  QAction* bSave = nullptr;
  QAction* bExportSheet = nullptr;  // File > Export overview picture...
  QAction* bExit = nullptr;
  QAction* bSaveFile = nullptr;  // "Save"
  QAction* bNew = nullptr;
  QMenu* mRecent = nullptr;
  QMenu* mEdit = nullptr;
  QAction* bUndo = nullptr;
  QAction* bRedo = nullptr;
  QAction* bAskFit = nullptr;  // Edit > Ask how pictures fit (remembered)
  QMenu* mView = nullptr;
  QAction* bZoomIn = nullptr;
  QAction* bZoomOut = nullptr;
  QAction* bZoomFit = nullptr;
  QAction* bActualSize = nullptr;
  QAction* bPixelGrid = nullptr;
  QAction* bPhoneColors = nullptr;
  QAction* bColorTable = nullptr;
  QAction* bPhoneScreen = nullptr;  // disabled for a layout that describes no screen
  QMenu* mLanguage = nullptr;       // the language the next start speaks
  QUndoStack* UndoStack = nullptr;

  // Status line.
  QLineEdit* StatusFile = nullptr;  // read-only texts, readable by screen readers
  QLineEdit* StatusModified = nullptr;
  QLineEdit* StatusPixel = nullptr;  // x, y and colour of the picture pixel under the pointer
  QLineEdit* StatusProblems = nullptr;  // what a check of the opened file found

  // "Colour table" panel: built the first time it is shown.
  QDockWidget* ColorTableDock = nullptr;
  QTableWidget* ColorGrid = nullptr;
  // "Phone screen" panel: built the first time it is shown.
  QDockWidget* PhoneScreenDock = nullptr;
  TPhoneScreenPanel* PhoneScreen = nullptr;

  // Left and right halves.
  QTreeWidget* MenuTree = nullptr;
  QTabWidget* PageTab = nullptr;
  QWidget* ColorTab = nullptr;
  QWidget* InfoTab = nullptr;

  // The "Color Theme" page (theme info, colour and icon panels): built by
  // the first call.
  TColorPage& ColorPage();

  // The "About" page, a widget of its own.
  TAboutPage* About = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildWindow();
  void BuildMenus();
  void BuildStatusLine();
  void BuildColorTable();
  void BuildPhoneScreen();
  void BuildColorPage();
  void ConnectHandlers();
  void FormCreate(const QString& layoutPath);
  void MirrorTree(const TTreeNode* node, QTreeWidgetItem* item);

  // The header fields and the preview as the model holds them.
  void ShowHeaderFields();

  std::optional<QString> AskPictureFile();
  // A save dialog that does not ask before replacing: the file is ours to
  // overwrite. It opens where current is, under its name, when given.
  std::optional<QString> AskSaveFile(const QString& filter, const QString& suffix,
                                     const QString& current = QString());

  // The preview icon and frame k of the selected icon from a picture file.
  void LoadPreviewPicture(const QString& path);
  void LoadFramePicture(const QString& path);
  // Writes the theme; on success the file becomes the theme's file and the
  // history's clean point. Throws on failure.
  void SaveThemeTo(const QString& path);
  void RecoverTheme(const QByteArray& bytes, const QString& file);
  void ShowPixel(const TImage& image, int x, int y);
  // The picture in file path into the frame (or the preview), fitted to
  // width x height; its transparent pixels make the frame transparent.
  void PutPicture(int frameId, const QString& path, int width, int height);
  // How a picture of another size than the frame goes in: the remembered
  // choice, asked in the fit dialog unless told not to; nothing when the
  // user cancelled. A picture of the frame's size goes in as it is.
  // pictures: the frames going in, frameKeys their keys; the dialog opens on
  // shown and can step through them all.
  std::optional<TPutChoice> AskPutChoice(const std::vector<QImage>& pictures, QSize frameSize,
                                         const std::vector<QString>& frameKeys, int shown);
  // Opaque pixels on the frame's key: true to switch to keyed.FreeKey, false
  // to keep the key (they show as transparent), nothing when cancelled.
  std::optional<bool> AskSwitchKey(const TKeyedPicture& keyed);
  // After a load or "New theme": the page's colour taken as shown, the
  // panels and status refreshed.
  void ShowFreshDocument();
  // After a theme opened at start, dropped or recovered: its first icon and
  // the phone screen shown.
  void ShowFirstLook();
  void AddRecent(const QString& path);
  void bNewTheme();  // "New theme" after the question

  // The document's changes on their way to the controls.
  void ConnectHistory();
  void ShowHeaderChange(TThemeText field);
  void ShowFrameChange(int frameId);
  // What the colour page shows counts as unchanged from now on.
  void TakeShownColor();
  void SyncColorGrid();
  bool PendingColor() const;
  // Asks to store a colour changed but not stored; false on Cancel.
  bool AskStorePendingColor();
  void DropPendingColor();
  // Selects the node and shows it afresh, even when it was selected already.
  void ShowNode(const TTreeNode* node);
  void ShowColorIndex(int index);
  const TTreeNode* IconNodeOf(const TSectionNode* frame) const;
  void ColorsChanged();
  void UpdateStatus();
  void ApplyZoom();
  void ShowFileProblems(const QString& path);
  int zoom_ = 0;  // of the frame preview; 0: fit
  platform::TDialogs& dialogs_;
  platform::TGuard guard_;
  platform::TEditorSession* session_ = nullptr;
  TColorPage page_;
  bool colorPageBuilt_ = false;
  TThemeDocument document_;
  TThemeModel& model_ = document_.Model();
  QString pictureFolder_;    // where the picture open dialog was last used
  bool quiet_ = false;       // the window is showing a change: nothing new to record
  bool navigating_ = false;  // undo or redo: go to what changed
};

}  // namespace theme
