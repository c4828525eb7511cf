#pragma once
// ConfiguratorWindow: the rules of its TRuleDocument as rows of RuleTable, one
// rule edited at a time in four editors, and the buttons that add, delete,
// move, load and save rules and undo and redo changes. What it shares with
// the toolkit's other editors (the unsaved-changes question, closing, the
// start file, drops, undo keys, the title) goes through a TEditorSession.

#include <QList>
#include <QMainWindow>
#include <QString>
#include <optional>

#include "callerid/core/rule_list.h"
#include "platform/dialogs.h"
#include "platform/editor_session.h"
#include "platform/guard.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;
class QTreeView;
class QMimeData;

namespace callerid {

class TFieldValidator;
class TRuleDocument;

class ConfiguratorWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Names the program's settings (its language among them) and its recovery
  // copies.
  static inline const QString ProgramId = QStringLiteral("Dial_Vox");

  explicit ConfiguratorWindow(platform::TDialogs& dialogs, QWidget* parent = nullptr);
  ~ConfiguratorWindow() override;

  // The controls, under the names the rest of the program uses for them.
  QTreeView* RuleTable = nullptr;
  QComboBox* ModeBox = nullptr;
  QLineEdit* PrefixEdit = nullptr;
  QComboBox* MaskBox = nullptr;
  QLineEdit* SoundEdit = nullptr;
  QPushButton* AddButton = nullptr;
  QPushButton* DeleteButton = nullptr;
  QPushButton* LoadButton = nullptr;
  QPushButton* SaveButton = nullptr;
  QPushButton* ExitButton = nullptr;
  QPushButton* UndoButton = nullptr;
  QPushButton* RedoButton = nullptr;
  QPushButton* UpButton = nullptr;
  QPushButton* DownButton = nullptr;
  // Finds rules by prefix or sound; Enter and F3 go on to the next one.
  QLineEdit* FindEdit = nullptr;
  QLabel* FindResult = nullptr;
  // Rules that are surely mistakes, under the table; hidden while there are none.
  QLabel* MistakesLabel = nullptr;
  QPushButton* RulesButton = nullptr;
  QMenu* RulesMenu = nullptr;
  QAction* ExportCsvAction = nullptr;
  QAction* ImportCsvAction = nullptr;
  QAction* SortByPrefixAction = nullptr;
  QAction* SortBySoundAction = nullptr;
  QAction* FindAction = nullptr;
  QAction* FindNextAction = nullptr;
  QAction* FindPreviousAction = nullptr;
  QMenu* LanguageMenu = nullptr;  // in RulesMenu: the language of the next start

  // The rules, their history and their file.
  const TRuleDocument& Document() const { return *RuleDocument; }
  bool IsFirstShow() const { return FirstShow; }
  // The name the open dialog offers, and the save dialog while the rules
  // have no file: the last one a file dialog confirmed.
  const QString& OfferedFileName() const { return FileDialog.FileName; }

  // Opens the rule file named on the command line once the window is shown
  // and the event loop runs.
  void OpenStartFile(const QString& path);
  // Offers the unsaved changes of a configurator that ended without saving
  // them; call before OpenStartFile, whose file then yields to recovered rules.
  void OfferRecovery();
  // Replaces the rules with the file's, selects the first and starts a fresh
  // undo history. A file that cannot be read changes nothing; one whose end
  // is cut short keeps the complete rules and warns.
  void LoadRules(const QString& path);
  // Writes the rules; marks them unchanged, and true, only when the file was written.
  bool SaveRules(const QString& path);
  // Every message of the configurator: a box titled with the program's caption.
  platform::TButton ShowNotice(const QString& text, platform::TButtons buttons,
                               platform::TIcon icon);
  // Shows rule `row` in the editors; a row below 0 empties them.
  void ShowRuleInEditors(int row);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  // The window's title, also the title of its messages.
  static QString Caption();
  // What recovery and watching say, in the window's language.
  void BuildControls();
  void BuildShortcuts();
  void BuildMenus();
  void ConnectHandlers();
  void StartSession();
  // The table and the editors take the window's colour, whatever palette it has.
  void ApplyFieldPalette();
  // Wide enough for their headers and their usual contents in the current font.
  void FitColumns();
  // The room the table has beyond those widths: first to the mask column,
  // up to MaskRoom, then half of it.
  void SpreadColumns();

  void RuleTableChange();
  void ModeBoxChange(int index);
  void PrefixEditChange();
  void MaskBoxChange();
  void SoundEditChange();
  void AddButtonClick();
  void DeleteButtonClick();
  void MoveButtonClick(int step);
  void LoadButtonClick();
  // True when the rules were written.
  bool SaveButtonClick();
  void ExitButtonClick();
  void ExportCsvClick();
  void ImportCsvClick();
  // Sorts by one text field of the rules, stably; the selected rule stays selected.
  void SortClick(TRuleKey key);
  // The next rule (or previous, step -1) whose prefix or sound holds the
  // find text, from the selected one on (`fromSelected`: the selected rule
  // itself counts), round the end.
  void FindStep(int step, bool fromSelected);
  // The problems of the file and the rules' mistakes, under the table.
  void UpdateMistakes();
  std::optional<QString> AskCsvFile(platform::TFileMode mode);
  // After an undo command ran, forwards or back, or a load: the table's
  // selection and the editors follow the row it touched; -1 clears them.
  void RuleTouched(int row);
  void OpenDroppedFile(const QString& path);

  // Cuts an editor's text to limit characters, caret at the end, under EditGuard.
  QString LimitText(QLineEdit* edit, int limit);
  // Nothing when the rules can be saved; else selects the rule that cannot and says why.
  bool RefuseUnstorableRule();
  std::optional<QString> RunFileDialog(platform::TFileMode mode);

  int SelectedRow() const;
  void SelectRow(int row);
  void TabFrom(QObject* watched, bool forward);

  platform::TDialogs& Dialogs;
  platform::TGuard Guard;
  TRuleDocument* RuleDocument = nullptr;
  platform::TEditorSession* Session = nullptr;
  QAction* UndoAction = nullptr;
  QAction* RedoAction = nullptr;
  TFieldValidator* PrefixValidator = nullptr;
  TFieldValidator* MaskValidator = nullptr;
  TFieldValidator* SoundValidator = nullptr;
  // The one file dialog of loading and saving rules; its FileName is the
  // name the last confirmed dialog chose, offered again.
  platform::TFileRequest FileDialog;
  QList<int> ColumnWidths;  // each column's smallest width, from FitColumns
  int MaskRoom = 0;         // what a mobile number's mask needs beyond that
  bool EditGuard = false;   // the window itself is writing into the editors
  bool FirstShow = true;
};

// The .cfg file that a drop would open: exactly one local file with that
// extension (any letter case), else empty.
QString DroppedRuleFile(const QMimeData* mime);

}  // namespace callerid
