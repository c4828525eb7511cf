#pragma once
// The colour table editor's window: open a table, choose its scheme and an
// ID, see the entry's code, swatch and description, pick a colour, store it
// into the ID and save the table under a new name.
//
// States: Empty (only the open button), Loaded (a table is open; the type box
// waits for a scheme), Editing (a scheme is chosen; every control is shown,
// the grid of all 320 swatches among them).
//
// The table, its history, its descriptions and the comparison are the
// document's (TTableDocument); the window sends edits to it and repaints
// from what it says changed. Stored colours and descriptions not yet saved
// are asked about, each in its own question, before the table is closed or
// replaced.
// The grid marks what changed since the table was opened, what differs from
// a second table opened for comparison, and what a search over the
// descriptions found.
// Controls are public members under their layout names so tests and screen
// readers reach the same widgets a user does. The window is laid out by Qt
// layouts: the controls in two columns at the left, in the same places in
// every state, and the grid at the right, which takes the room the window
// gains and scrolls when the window is too small to show it whole. A status
// line across the foot reports what the last export, import or description
// save did; the table's own save keeps its message box.

#include <QColor>
#include <QMainWindow>
#include <QSize>
#include <optional>

#include "palette/core/table_document.h"
#include "platform/dialogs.h"
#include "platform/editor_session.h"
#include "platform/findings.h"
#include "platform/guard.h"

class QAction;
class QCloseEvent;
class QShowEvent;
class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QUndoStack;

namespace palette {

class TSwatch;
class TSwatchGrid;
class TChild_form_about_programm;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  // Names the program's settings (its language among them) and its recovery
  // copies.
  static inline const QString ProgramId = QStringLiteral("Huebook_Editor");

  // programFolder: the folder whose ColorDescriptions/ holds Black.desc and
  // White.desc; the program passes its own folder, tests their own.
  TMainForm(platform::TDialogs& dialogs, const QString& programFolder, QWidget* parent = nullptr);
  ~TMainForm() override;

  // Handlers, each wired to its controls and menu items.
  void btn_open_color_tabClick();
  void cmb_box_huebook_typeChange();
  void cmb_box_color_idChange();
  void btn_choose_colorClick();
  void btn_save_color_to_tmpClick();
  void btn_save_colorfileClick();
  void MM_Child_exitClick();
  void MM_Child_About_programmClick();
  void MM_Child_UndoClick();
  void MM_Child_RedoClick();
  void grd_table_colorsClick(int id);
  // The table as a palette file (its format by the name's extension), and
  // a palette's colours into the table as one undo step.
  void MM_Child_ExportPaletteClick();
  void MM_Child_ImportPaletteClick();
  // Copy and paste of the chosen ID's colour: #RRGGBB or its code out,
  // either back in, as one undo step.
  void MM_Child_CopyColorClick();
  void MM_Child_CopyCodeClick();
  void MM_Child_PasteColorClick();
  // The chosen ID back to its colour in the table as opened, as one undo step.
  void MM_Child_ResetColorClick();
  // Descriptions typed in place, into the memo, and written to their files.
  void MM_Child_EditDescriptionClick();
  void MM_Child_SaveDescriptionsClick();
  // The search over the descriptions.
  void MM_Child_FindClick();
  void MM_Child_FindNextClick();
  void MM_Child_FindPreviousClick();
  void edit_find_descriptionChange();
  // A second table whose differing IDs the grid marks, until ended.
  void MM_Child_CompareClick();
  void MM_Child_EndCompareClick();
  // A .tab file dropped on the window.
  void FormDropFile(const QString& path);

  // The table named on the command line, opened as Open opens a chosen one
  // once the event loop runs; a failure shows the error box.
  void OpenStartFile(const QString& path);
  // Offers the unsaved changes of an editor that ended without saving them;
  // call before OpenStartFile, whose file then yields to a recovered table.
  void OfferRecovery();
  platform::TEditorSession& Session() { return *session_; }

  // The table, its history and its descriptions.
  TTableDocument& Document() { return *document_; }
  const TTableDocument& Document() const { return *document_; }
  bool EditingDescription() const { return editingDescriptionId_ >= 0; }
  // The IDs the search found, in order.
  const QList<int>& FoundIds() const { return foundIds_; }

  // Runs after each successful open: back to the Loaded state.
  void ResetEditor();

  QString ProgramFolder() const { return document_->ProgramFolder(); }
  QSize DesignSize() const { return designSize_; }

  QPushButton* btn_open_color_tab = nullptr;
  QPushButton* btn_save_colorfile = nullptr;
  QComboBox* cmb_box_huebook_type = nullptr;
  QComboBox* cmb_box_color_id = nullptr;
  QPushButton* btn_choose_color = nullptr;
  QPushButton* btn_save_color_to_tmp = nullptr;
  QLabel* lbl_cur_color_in_file = nullptr;
  TSwatch* shp_color_in_file = nullptr;
  QLineEdit* edit_current_colorcode = nullptr;
  TSwatch* shp_precolor_clrdlg = nullptr;
  QLineEdit* edit_currentcolor_in_colordialog = nullptr;
  QGroupBox* grp_box_color_desc = nullptr;
  QPlainTextEdit* memo_color_description = nullptr;
  // The picked colour's hidden texts, as the design has them: the code in
  // file byte order, and RRGGBB.
  QLineEdit* edit_tmp_for_save = nullptr;
  QLineEdit* edit_24_bites_color_in_clrdlg = nullptr;
  // Every ID's colour, beside the controls above, inside scr_table_colors.
  TSwatchGrid* grd_table_colors = nullptr;
  QScrollArea* scr_table_colors = nullptr;
  // Over the grid: the search; under it: what the marks count.
  QLabel* lbl_find_description = nullptr;
  QLineEdit* edit_find_description = nullptr;
  QLabel* lbl_find_result = nullptr;
  QLabel* lbl_table_marks = nullptr;  // changed and compared counts, problems of the file
  // Across the window's foot: what the last export, import or description
  // save did; hidden while it has nothing to say.
  QLabel* lbl_status = nullptr;
  // Under the description while it is being typed: the keys that end it.
  QLabel* lbl_description_keys = nullptr;

  QMenu* MM_Main_File = nullptr;
  QAction* MM_Child_OpenHuebookFile = nullptr;
  QAction* MM_Child_SaveHuebookFile = nullptr;
  QAction* MM_Child_SaveDescriptions = nullptr;
  QAction* MM_Child_Compare = nullptr;
  QAction* MM_Child_EndCompare = nullptr;
  QAction* MM_Child_spr1 = nullptr;
  QAction* MM_Child_exit = nullptr;
  QMenu* MM_Main_Edit = nullptr;
  QAction* MM_Child_Undo = nullptr;
  QAction* MM_Child_Redo = nullptr;
  QAction* MM_Child_CopyColor = nullptr;
  QAction* MM_Child_CopyCode = nullptr;
  QAction* MM_Child_PasteColor = nullptr;
  QAction* MM_Child_ResetColor = nullptr;
  QAction* MM_Child_EditDescription = nullptr;
  QAction* MM_Child_Find = nullptr;
  QAction* MM_Child_FindNext = nullptr;
  QAction* MM_Child_FindPrevious = nullptr;
  // The swatches' menu: the actions above that act on one ID.
  QMenu* PM_Swatch = nullptr;
  QMenu* MM_Main_Color = nullptr;
  QAction* MM_Child_ChooseColor = nullptr;
  QAction* MM_SaveColorToTemp = nullptr;
  QMenu* MM_Main_Palette = nullptr;
  QAction* MM_Child_ExportPalette = nullptr;
  QAction* MM_Child_ImportPalette = nullptr;
  QMenu* MM_Main_Help = nullptr;
  QMenu* MM_Child_Language = nullptr;  // the language of the next start
  QAction* MM_Child_About_programm = nullptr;

  TChild_form_about_programm* Child_form_about_programm = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What recovery and watching say, in the window's language.
  // The palette formats the export writes, for its file dialog.
  static QString PaletteFilter();
  void BuildControls();
  void BuildMenu();
  void WireHandlers();
  void Prompt(const QString& text);
  // Loads the file and goes to the Loaded state, or to Editing when the
  // file's name tells its scheme.
  void OpenTable(const QString& path);
  // What the document says changed.
  void DocumentReset();
  void EntryChanged(int id);
  void DescriptionChanged(TSchemeType type, int id);
  // Every change of the history: the report, the marks, the search, the actions.
  void HistoryChanged();
  // Today's save path; true when the table was written.
  bool SaveTable();
  // The question about unsaved colours; true: go on (saved, or not wanted).
  bool AskToSaveChanges();
  // The entry's code and swatch, as the table holds it (empty when it holds none).
  void ShowEntryFields(int id);
  // After an import, or its undo or redo: every swatch, and the chosen ID's fields.
  void ShowWholeTable();
  QString SwatchHint(int id) const;
  void UpdateMarks();
  // The report of an export, an import or a description save in the status
  // line (inFull, when longer, in its tooltip and description), until the
  // history changes or a table opens; empty hides the line.
  void ShowNote(const QString& note, const QString& inFull = {});
  // Ends typing a description: stores it (false, with a message, when the
  // file cannot hold it) or drops it.
  bool CommitDescriptionEdit();
  void CancelDescriptionEdit();
  // Commits when it can; else the message was shown and the typing is dropped.
  void FinishDescriptionEdit();
  void SaveDescriptions();
  // The question about descriptions typed in and not saved; false: stop.
  bool AskToSaveDescriptions();
  void RefreshFind();
  void FindStep(int step);
  void ShowFindResult();
  void UpdateEditActions();
  std::optional<TSchemeType> SchemeType() const;
  QList<QWidget*> EditingControls() const;
  // The design's size and place, or as near as the screen allows.
  void FitOnScreen();

  platform::TDialogs& dialogs_;
  platform::TGuard guard_;
  TTableDocument* document_ = nullptr;
  QColor lastPickedColor_ = Qt::black;
  std::optional<std::uint16_t> pickedCode_;  // the colour dialog's last colour, as a code
  platform::TEditorSession* session_ = nullptr;
  QSize designSize_;
  QGridLayout* controlsLayout_ = nullptr;
  bool shownBefore_ = false;
  bool followingHistory_ = false;  // an undo or redo of the menu runs: show what it changed
  bool showingEntry_ = false;      // choosing the ID an undo or redo changed
  int editingDescriptionId_ = -1;
  TSchemeType editingDescriptionType_ = TSchemeType::Black;
  QList<int> foundIds_;
};

}  // namespace palette
