#pragma once
// ConfiguratorWindow: the rules of RuleList as rows of RuleTable, one rule
// edited at a time in four editors, and the buttons that add, delete, load
// and save rules.

#include <QString>
#include <QWidget>
#include <optional>

#include "callerid/core/rule_list.h"
#include "platform/dialogs.h"
#include "platform/guard.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace callerid {

class ConfiguratorWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ConfiguratorWindow(platform::TDialogs& dialogs, QWidget* parent = nullptr);

  // The controls, under the names the rest of the program uses for them.
  QTreeWidget* RuleTable = nullptr;
  QComboBox* ModeBox = nullptr;
  QLineEdit* PrefixEdit = nullptr;
  QComboBox* MaskBox = nullptr;
  QLineEdit* SoundEdit = nullptr;
  QPushButton* AddButton = nullptr;
  QPushButton* DeleteButton = nullptr;
  QPushButton* LoadButton = nullptr;
  QPushButton* SaveButton = nullptr;
  QPushButton* ExitButton = nullptr;

  const TRuleList& Rules() const { return RuleList; }
  bool IsModified() const { return Modified; }
  bool IsFirstShow() const { return FirstShow; }
  // The name the next file dialog offers.
  const QString& OfferedFileName() const { return FileName; }

  // Replaces RuleList with the file's rules and rebuilds the table. A file
  // that cannot be read changes nothing; one whose end is cut short keeps the
  // complete rules and warns.
  void LoadRules(const QString& path);
  // Writes RuleList; clears Modified only when the file was written.
  void SaveRules(const QString& path);
  // Every message of the configurator: a box titled with the window caption.
  platform::TButton ShowNotice(const QString& text, platform::TButtons buttons,
                               platform::TIcon icon);
  void FillRuleTable();
  // Shows rule `row` in the editors; a row below 0 empties them.
  void ShowRuleInEditors(int row);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void BuildControls();
  void ConnectHandlers();

  void RuleTableChange();
  void ModeBoxChange(int index);
  void PrefixEditChange();
  void MaskBoxChange();
  void SoundEditChange();
  void AddButtonClick();
  void DeleteButtonClick();
  void LoadButtonClick();
  void SaveButtonClick();
  void ExitButtonClick();
  bool CloseCheck();

  // Cuts an editor's text to limit characters, caret at the end, under EditGuard.
  QString LimitText(QLineEdit* edit, int limit);
  void ChangeRule(TRuleField field, int column, const QString& value, const QString& shown);
  // Nothing when RuleList can be saved; else selects the rule that cannot and says why.
  bool RefuseUnstorableRule();
  std::optional<QString> RunFileDialog(platform::TFileMode mode);
  int SelectedRow() const;
  void SelectRow(int row);
  void Renumber();
  void SetCell(int row, int column, const QString& text);
  void TabFrom(QObject* watched, bool forward);

  platform::TDialogs& Dialogs;
  platform::TGuard Guard;
  TRuleList RuleList;
  QString FileName;
  bool Modified = false;
  bool EditGuard = false;
  bool FirstShow = true;
};

}  // namespace callerid
