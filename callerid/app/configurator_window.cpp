#include "callerid/app/configurator_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QValidator>
#include <algorithm>
#include <array>

#include "platform/ansi_codec.h"

namespace callerid {
namespace {

const QString Caption = QStringLiteral("Конфигуратор патча Dial_Vox (c) PhoneThemeToolkit");
const QString FileDialogTitle = QStringLiteral("Выберите имя cfg-файла");
const QString FileDialogFilter = QStringLiteral("Dial_Vox CFG-Files|*.cfg");
constexpr int MaxPrefixLength = 12;
constexpr int MaxSoundLength = 16;

enum TColumn { NumberColumn, ModeColumn, PrefixColumn, MaskColumn, SoundColumn };

// Drops what a rule field cannot carry as the user types or pastes: '|' where
// it would split the rule text wrongly, and characters with no byte in the
// file's code page.
class TFieldValidator final : public QValidator {
 public:
  TFieldValidator(bool refuseBar, QObject* parent) : QValidator(parent), refuseBar_(refuseBar) {}

  State validate(QString& input, int& pos) const override {
    for (qsizetype i = input.size() - 1; i >= 0; --i) {
      const QChar ch = input[i];
      if ((refuseBar_ && ch == u'|') || ch.isNull() || !platform::IsAnsiEncodable(QString(ch))) {
        input.remove(i, 1);
        if (i < pos) --pos;
      }
    }
    return Acceptable;
  }

 private:
  bool refuseBar_;
};

// Sets a flag for the span of a scope and puts back what it was.
class TFlagScope {
 public:
  explicit TFlagScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  ~TFlagScope() { flag_ = old_; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

 private:
  bool& flag_;
  bool old_;
};

QString FullPath(const QString& path) {
  return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString RefusalText(const TUnstorableRule& rule) {
  const QString row = QString::number(rule.Index + 1);
  switch (rule.Problem) {
    case TRuleProblem::EmptyPrefix:
      return QStringLiteral(
                 "Файл не сохранен: у правила в строке %1 пустой префикс. "
                 "Укажите префикс или удалите правило.")
          .arg(row);
    case TRuleProblem::NotAnsi:
      return QStringLiteral(
                 "Файл не сохранен: правило в строке %1 содержит символы, "
                 "которые нельзя записать в файл.")
          .arg(row);
    case TRuleProblem::PrefixTooLong:
      return QStringLiteral("Файл не сохранен: префикс правила в строке %1 длиннее 13 символов.")
          .arg(row);
    case TRuleProblem::None:
      break;
  }
  return {};
}

}  // namespace

ConfiguratorWindow::ConfiguratorWindow(platform::TDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), Dialogs(dialogs), Guard(dialogs, Caption) {
  Guard.SetOwner(this);
  BuildControls();
  ConnectHandlers();
}

void ConfiguratorWindow::BuildControls() {
  setWindowTitle(Caption);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  QFont smallFont = font();
  smallFont.setPixelSize(11);
  setFont(smallFont);
  move(192, 113);
  setFixedSize(601, 281);

  // The table and the editors take the window's colour, and the selection
  // stays as visible when the table loses the focus.
  QPalette fieldPalette = palette();
  fieldPalette.setColor(QPalette::Base, fieldPalette.color(QPalette::Window));
  for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
    fieldPalette.setColor(QPalette::Inactive, role, fieldPalette.color(QPalette::Active, role));
  }

  auto* rulesGroup = new QGroupBox(QStringLiteral("Номера телефонов"), this);
  rulesGroup->setGeometry(8, 8, 401, 201);
  RuleTable = new QTreeWidget(rulesGroup);
  RuleTable->setGeometry(8, 16, 385, 177);
  RuleTable->setColumnCount(5);
  RuleTable->setHeaderLabels({QStringLiteral("N"), QStringLiteral("Режим"),
                              QStringLiteral("Префикс"), QStringLiteral("Маска"),
                              QStringLiteral("Звук")});
  RuleTable->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  RuleTable->header()->setStretchLastSection(false);
  RuleTable->header()->setSectionsMovable(false);
  const std::array<int, 5> widths = {30, 85, 80, 60, 100};
  for (int column = 0; column < 5; ++column) RuleTable->setColumnWidth(column, widths[column]);
  RuleTable->setRootIsDecorated(false);
  RuleTable->setItemsExpandable(false);
  RuleTable->setUniformRowHeights(true);
  RuleTable->setAllColumnsShowFocus(true);
  RuleTable->setSelectionMode(QAbstractItemView::SingleSelection);
  RuleTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  RuleTable->setTabKeyNavigation(false);
  RuleTable->setPalette(fieldPalette);
  RuleTable->setAccessibleName(rulesGroup->title());

  auto* paramsGroup = new QGroupBox(QStringLiteral("Параметры номера"), this);
  paramsGroup->setGeometry(416, 8, 177, 129);
  const auto addLabel = [paramsGroup](const QString& text, int y, int width, QWidget* buddy) {
    auto* label = new QLabel(text, paramsGroup);
    // Wider than designed where this platform's font needs it, up to the editors.
    label->setGeometry(8, y, std::clamp(label->sizeHint().width(), width, 55), 17);
    label->setBuddy(buddy);
    buddy->setAccessibleName(text);
  };

  ModeBox = new QComboBox(paramsGroup);
  ModeBox->addItems(ModeNames);
  ModeBox->setGeometry(64, 24, 100, ModeBox->sizeHint().height());
  ModeBox->setPalette(fieldPalette);
  addLabel(QStringLiteral("Режим:"), 27, 41, ModeBox);

  PrefixEdit = new QLineEdit(paramsGroup);
  PrefixEdit->setGeometry(64, 48, 100, 22);
  PrefixEdit->setValidator(new TFieldValidator(true, PrefixEdit));
  PrefixEdit->setPalette(fieldPalette);
  addLabel(QStringLiteral("Префикс:"), 51, 49, PrefixEdit);

  MaskBox = new QComboBox(paramsGroup);
  MaskBox->setEditable(true);
  MaskBox->setInsertPolicy(QComboBox::NoInsert);
  MaskBox->setCompleter(nullptr);  // completion would rewrite what the user types
  MaskBox->addItems(
      {QStringLiteral("xxx-xx-xx"), QStringLiteral("xx-xx-xx"), QStringLiteral("x-xx-xx")});
  MaskBox->setValidator(new TFieldValidator(true, MaskBox));
  MaskBox->setGeometry(64, 72, 100, MaskBox->sizeHint().height());
  MaskBox->setPalette(fieldPalette);
  addLabel(QStringLiteral("Маска:"), 75, 41, MaskBox);
  MaskBox->lineEdit()->setAccessibleName(MaskBox->accessibleName());

  SoundEdit = new QLineEdit(paramsGroup);
  SoundEdit->setGeometry(64, 96, 100, 22);
  SoundEdit->setValidator(new TFieldValidator(false, SoundEdit));
  SoundEdit->setPalette(fieldPalette);
  addLabel(QStringLiteral("Звук:"), 99, 41, SoundEdit);

  const auto addButton = [](const QString& text, QWidget* parent, QRect geometry) {
    auto* button = new QPushButton(text, parent);
    button->setGeometry(geometry);
    button->setAccessibleName(text);
    return button;
  };
  auto* numbersGroup = new QGroupBox(QStringLiteral("Номера"), this);
  numbersGroup->setGeometry(416, 144, 177, 65);
  AddButton = addButton(QStringLiteral("Добавить"), numbersGroup, {16, 22, 64, 22});
  DeleteButton = addButton(QStringLiteral("Удалить"), numbersGroup, {96, 22, 64, 22});

  auto* controlGroup = new QGroupBox(QStringLiteral("Управление"), this);
  controlGroup->setGeometry(8, 216, 585, 57);
  LoadButton = addButton(QStringLiteral("Загрузить"), controlGroup, {160, 24, 89, 22});
  SaveButton = addButton(QStringLiteral("Сохранить"), controlGroup, {264, 24, 89, 22});
  ExitButton = addButton(QStringLiteral("Выход"), controlGroup, {368, 24, 89, 22});

  for (QGroupBox* group : {rulesGroup, paramsGroup, numbersGroup, controlGroup})
    group->setAccessibleName(group->title());

  // The window moves the focus by keyboard itself (eventFilter).
  for (QObject* control : std::initializer_list<QObject*>{
           RuleTable, ModeBox, PrefixEdit, MaskBox, MaskBox->lineEdit(), SoundEdit, AddButton,
           DeleteButton, LoadButton, SaveButton, ExitButton}) {
    control->installEventFilter(this);
  }
}

void ConfiguratorWindow::ConnectHandlers() {
  connect(RuleTable, &QTreeWidget::itemSelectionChanged, this,
          Guard.Wrap([this] { RuleTableChange(); }));
  connect(ModeBox, &QComboBox::currentIndexChanged, this,
          Guard.Wrap([this](int index) { ModeBoxChange(index); }));
  connect(PrefixEdit, &QLineEdit::textChanged, this,
          Guard.Wrap([this](const QString&) { PrefixEditChange(); }));
  connect(MaskBox, &QComboBox::editTextChanged, this,
          Guard.Wrap([this](const QString&) { MaskBoxChange(); }));
  connect(SoundEdit, &QLineEdit::textChanged, this,
          Guard.Wrap([this](const QString&) { SoundEditChange(); }));
  connect(AddButton, &QPushButton::clicked, this, Guard.Wrap([this](bool) { AddButtonClick(); }));
  connect(DeleteButton, &QPushButton::clicked, this,
          Guard.Wrap([this](bool) { DeleteButtonClick(); }));
  connect(LoadButton, &QPushButton::clicked, this, Guard.Wrap([this](bool) { LoadButtonClick(); }));
  connect(SaveButton, &QPushButton::clicked, this, Guard.Wrap([this](bool) { SaveButtonClick(); }));
  connect(ExitButton, &QPushButton::clicked, this, Guard.Wrap([this](bool) { ExitButtonClick(); }));
}

platform::TButton ConfiguratorWindow::ShowNotice(const QString& text, platform::TButtons buttons,
                                                 platform::TIcon icon) {
  return Dialogs.ShowMessage(this, platform::TMessage{windowTitle(), text, icon, buttons});
}

void ConfiguratorWindow::LoadRules(const QString& path) {
  const QString fullPath = FullPath(path);
  QByteArray bytes;
  try {
    bytes = ReadRuleFile(fullPath);
  } catch (const ERuleFileError& e) {
    ShowNotice(e.Message(), platform::Ok, platform::TIcon::Error);
    return;
  }
  TParsedRules parsed = ParseRules(bytes);
  RuleList.Assign(std::move(parsed.Rules));
  FillRuleTable();
  if (parsed.DamagedAt) {
    ShowNotice(QStringLiteral("Конец файла %1 поврежден: загружены только правила, "
                              "записанные до повреждения.")
                   .arg(fullPath),
               platform::Ok, platform::TIcon::Warning);
  }
}

void ConfiguratorWindow::SaveRules(const QString& path) {
  if (RefuseUnstorableRule()) return;
  const QString fullPath = FullPath(path);
  try {
    WriteRuleFile(fullPath, EncodeRules(RuleList.Texts()));
  } catch (const ERuleFileError& e) {
    ShowNotice(e.Message(), platform::Ok, platform::TIcon::Error);
    return;
  }
  Modified = false;
  ShowNotice(QStringLiteral("Настройки успешно сохранены в файл ") + fullPath, platform::Ok,
             platform::TIcon::Information);
}

bool ConfiguratorWindow::RefuseUnstorableRule() {
  const std::optional<TUnstorableRule> bad = FindUnstorableRule(RuleList.Texts());
  if (!bad) return false;
  SelectRow(static_cast<int>(bad->Index));
  PrefixEdit->setFocus();
  ShowNotice(RefusalText(*bad), platform::Ok, platform::TIcon::Warning);
  return true;
}

void ConfiguratorWindow::SetCell(int row, int column, const QString& text) {
  QTreeWidgetItem* item = RuleTable->topLevelItem(row);
  item->setText(column, text);
  item->setToolTip(column, text);
}

void ConfiguratorWindow::FillRuleTable() {
  RuleTable->setUpdatesEnabled(false);
  RuleTable->clear();
  for (qsizetype i = 0; i < RuleList.Count(); ++i) {
    const TRuleFields fields = RuleList.Fields(i);
    RuleTable->addTopLevelItem(new QTreeWidgetItem);
    const int row = static_cast<int>(i);
    SetCell(row, NumberColumn, QString::number(row + 1));
    SetCell(row, ModeColumn, ModeName(ModeValue(fields.Mode)));
    SetCell(row, PrefixColumn, fields.Prefix);
    SetCell(row, MaskColumn, fields.Mask);
    SetCell(row, SoundColumn, fields.Sound);
  }
  RuleTable->setUpdatesEnabled(true);
  if (RuleTable->topLevelItemCount() > 0) SelectRow(0);
  ShowRuleInEditors(RuleTable->topLevelItemCount() > 0 ? 0 : -1);
}

void ConfiguratorWindow::ShowRuleInEditors(int row) {
  // Guarded in both cases: whether a row is selected or not, these writes
  // are the window's own and must not reach a rule.
  TFlagScope guard(EditGuard);
  if (row < 0) {
    ModeBox->setCurrentIndex(-1);
    ModeBox->setPlaceholderText({});
    PrefixEdit->clear();
    MaskBox->setEditText({});
    SoundEdit->clear();
    return;
  }
  const TRuleFields fields = RuleList.Fields(row);
  const quint8 mode = ModeValue(fields.Mode);
  // A mode the list does not offer shows its number and picks no item.
  ModeBox->setCurrentIndex(mode < ModeBox->count() ? mode : -1);
  ModeBox->setPlaceholderText(mode < ModeBox->count() ? QString() : QString::number(mode));
  PrefixEdit->setText(fields.Prefix);
  MaskBox->setEditText(fields.Mask);
  SoundEdit->setText(fields.Sound);
}

int ConfiguratorWindow::SelectedRow() const {
  const QList<QTreeWidgetItem*> selected = RuleTable->selectedItems();
  return selected.isEmpty() ? -1 : RuleTable->indexOfTopLevelItem(selected.first());
}

void ConfiguratorWindow::SelectRow(int row) {
  QTreeWidgetItem* item = RuleTable->topLevelItem(row);
  RuleTable->setCurrentItem(item, 0,
                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  RuleTable->scrollToItem(item);
}

void ConfiguratorWindow::Renumber() {
  for (int row = 0; row < RuleTable->topLevelItemCount(); ++row)
    SetCell(row, NumberColumn, QString::number(row + 1));
}

void ConfiguratorWindow::RuleTableChange() {
  // A cleared selection leaves the editors showing the rule that lost it.
  const int row = SelectedRow();
  if (row >= 0) ShowRuleInEditors(row);
}

void ConfiguratorWindow::ChangeRule(TRuleField field, int column, const QString& value,
                                    const QString& shown) {
  const int row = SelectedRow();
  const QString before = RuleList.Get(row);
  RuleList.SetField(row, field, value);
  SetCell(row, column, shown);
  if (RuleList.Get(row) != before) Modified = true;
}

QString ConfiguratorWindow::LimitText(QLineEdit* edit, int limit) {
  QString text = edit->text();
  if (text.size() > limit) {
    text.truncate(limit);
    TFlagScope guard(EditGuard);
    edit->setText(text);
    edit->setCursorPosition(limit);
  }
  return text;
}

void ConfiguratorWindow::ModeBoxChange(int index) {
  if (EditGuard || SelectedRow() < 0 || index < 0) return;
  ChangeRule(TRuleField::Mode, ModeColumn, QString::number(index), ModeBox->itemText(index));
}

void ConfiguratorWindow::PrefixEditChange() {
  if (EditGuard || SelectedRow() < 0) return;
  const QString prefix = LimitText(PrefixEdit, MaxPrefixLength);
  ChangeRule(TRuleField::Prefix, PrefixColumn, prefix, prefix);
}

void ConfiguratorWindow::MaskBoxChange() {
  if (EditGuard || SelectedRow() < 0) return;
  const QString mask = MaskBox->currentText();
  ChangeRule(TRuleField::Mask, MaskColumn, mask, mask);
}

void ConfiguratorWindow::SoundEditChange() {
  if (EditGuard || SelectedRow() < 0) return;
  const QString sound = LimitText(SoundEdit, MaxSoundLength);
  ChangeRule(TRuleField::Sound, SoundColumn, sound, sound);
}

void ConfiguratorWindow::AddButtonClick() {
  const int count = RuleTable->topLevelItemCount();
  const int selected = SelectedRow();
  // Behind the selected rule; with none selected, at the top.
  const int row = (count == 0 || selected == count - 1) ? count : selected + 1;
  RuleTable->setUpdatesEnabled(false);
  RuleList.Insert(row, QString());
  RuleTable->insertTopLevelItem(row, new QTreeWidgetItem);
  Renumber();
  SetCell(row, ModeColumn, ModeNames[0]);
  RuleTable->setUpdatesEnabled(true);
  SelectRow(row);
  PrefixEdit->setFocus();
  Modified = true;
}

void ConfiguratorWindow::DeleteButtonClick() {
  const int selected = SelectedRow();
  if (RuleTable->topLevelItemCount() == 0 || selected < 0) return;
  RuleTable->setUpdatesEnabled(false);
  RuleList.Delete(selected);
  delete RuleTable->takeTopLevelItem(selected);
  Renumber();
  RuleTable->setUpdatesEnabled(true);
  const int count = RuleTable->topLevelItemCount();
  if (count > 0) {
    SelectRow(std::min(selected, count - 1));
    ShowRuleInEditors(SelectedRow());
  } else {
    RuleTable->clearSelection();
    ShowRuleInEditors(-1);
  }
  RuleTable->setFocus();
  Modified = true;
}

std::optional<QString> ConfiguratorWindow::RunFileDialog(platform::TFileMode mode) {
  platform::TFileRequest request;
  request.Mode = mode;
  request.Title = FileDialogTitle;
  request.Filter = FileDialogFilter;
  request.FileName = FileName;
  request.ConfirmOverwrite = mode == platform::TFileMode::Save;
  request.MustExist = mode == platform::TFileMode::Open;
  const std::optional<QString> answer = Dialogs.AskFile(this, request);
  if (!answer || answer->isEmpty()) {
    FileName.clear();
    return std::nullopt;
  }
  QString path = *answer;
  if (mode == platform::TFileMode::Save && QFileInfo(path).suffix().isEmpty()) {
    path += path.endsWith(u'.') ? QStringLiteral("cfg") : QStringLiteral(".cfg");
    // The dialog confirmed the name as typed, not this one.
    if (QFileInfo::exists(path) &&
        ShowNotice(QStringLiteral("Файл %1 уже существует.\nЗаменить его?").arg(FullPath(path)),
                   platform::Yes | platform::No, platform::TIcon::Warning) != platform::Yes) {
      FileName.clear();
      return std::nullopt;
    }
  }
  FileName = path;
  return path;
}

void ConfiguratorWindow::LoadButtonClick() {
  if (const std::optional<QString> path = RunFileDialog(platform::TFileMode::Open))
    LoadRules(*path);
}

void ConfiguratorWindow::SaveButtonClick() {
  // Refused before the dialog, so no name is asked for a save that cannot happen.
  if (RefuseUnstorableRule()) return;
  if (const std::optional<QString> path = RunFileDialog(platform::TFileMode::Save))
    SaveRules(*path);
}

void ConfiguratorWindow::ExitButtonClick() {
  QMetaObject::invokeMethod(
      this, [this] { close(); }, Qt::QueuedConnection);
}

bool ConfiguratorWindow::CloseCheck() {
  if (!Modified) return true;
  switch (ShowNotice(QStringLiteral("Файл изменен. Сохранить ?"),
                     platform::Yes | platform::No | platform::Cancel, platform::TIcon::Question)) {
    case platform::No:
      return true;
    case platform::Yes:
      SaveButtonClick();
      return !Modified;
    default:
      return false;
  }
}

void ConfiguratorWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!FirstShow || event->spontaneous()) return;
  if (QScreen* screen = this->screen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  TFlagScope guard(EditGuard);
  ModeBox->setCurrentIndex(-1);
  PrefixEdit->clear();
  MaskBox->setEditText({});
  SoundEdit->clear();
  FirstShow = false;
}

void ConfiguratorWindow::closeEvent(QCloseEvent* event) {
  bool close = false;
  Guard.Run([&] { close = CloseCheck(); });
  event->setAccepted(close);
}

bool ConfiguratorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      const Qt::KeyboardModifiers modifiers =
          key->modifiers() &
          (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
      if (key->key() == Qt::Key_Tab && modifiers == Qt::NoModifier)
        TabFrom(watched, true);
      else if (modifiers == Qt::ShiftModifier)
        TabFrom(watched, false);
      return true;  // every other Tab moves nothing
    }
  }
  return QWidget::eventFilter(watched, event);
}

bool ConfiguratorWindow::focusNextPrevChild(bool) {
  // Keyboard focus moves only along the rule editors' own order (TabFrom).
  return true;
}

void ConfiguratorWindow::TabFrom(QObject* watched, bool forward) {
  const std::array<QWidget*, 6> order = {RuleTable, ModeBox,   PrefixEdit,
                                         MaskBox,   SoundEdit, AddButton};
  if (watched == MaskBox->lineEdit()) watched = MaskBox;
  const auto found = std::find(order.begin(), order.end(), watched);
  if (found == order.end() || *found == AddButton) return;
  const auto index = found - order.begin();
  if (forward)
    order[index + 1]->setFocus(Qt::TabFocusReason);
  else if (index > 0)
    order[index - 1]->setFocus(Qt::BacktabFocusReason);
}

}  // namespace callerid
