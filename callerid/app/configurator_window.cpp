#include "callerid/app/configurator_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTreeView>
#include <QUndoStack>
#include <QUrl>
#include <algorithm>
#include <array>

#include "callerid/app/field_validator.h"
#include "callerid/app/labelled_combo_box.h"
#include "callerid/app/rule_document.h"
#include "callerid/core/rule_file.h"
#include "callerid/core/rule_record.h"
#include "callerid/core/rule_table_model.h"
#include "platform/group_frame_style.h"

namespace callerid {
namespace {

const QString Caption = QStringLiteral("Конфигуратор патча Dial_Vox (c) PhoneThemeToolkit");
const QString FileDialogTitle = QStringLiteral("Выберите имя cfg-файла");
const QString FileDialogFilter = QStringLiteral("Dial_Vox CFG-Files|*.cfg");
const QString SaveQuestion = QStringLiteral("Файл изменен. Сохранить ?");
constexpr int MaxPrefixLength = 12;
constexpr int MaxSoundLength = 16;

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

// Screen readers and UI automation take the configurator for what it is, a
// window, instead of a plain panel.
QAccessibleInterface* WindowAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(ConfiguratorWindow::staticMetaObject.className()) &&
      object->isWidgetType())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  return nullptr;
}

}  // namespace

ConfiguratorWindow::ConfiguratorWindow(platform::TDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), Dialogs(dialogs), Guard(dialogs, Caption) {
  static const bool accessible = (QAccessible::installFactory(WindowAccessibleFactory), true);
  Q_UNUSED(accessible);
  Guard.SetOwner(this);
  RuleDocument = new TRuleDocument(this);
  BuildControls();
  BuildShortcuts();
  ConnectHandlers();
  setAcceptDrops(true);
}

const TRuleList& ConfiguratorWindow::Rules() const {
  return RuleDocument->Rules();
}

bool ConfiguratorWindow::IsModified() const {
  return RuleDocument->IsModified();
}

const QUndoStack& ConfiguratorWindow::History() const {
  return RuleDocument->History();
}

void ConfiguratorWindow::BuildControls() {
  setWindowTitle(Caption);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  QFont smallFont = font();
  smallFont.setPixelSize(11);
  // Plain Cyrillic and Latin text needs neither shaping nor hinting, and
  // they are a large share of the start: every glyph would be shaped, then
  // hinted once to be measured and again to be drawn.
  smallFont.setStyleStrategy(QFont::PreferNoShaping);
  smallFont.setHintingPreference(QFont::PreferNoHinting);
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
  RuleTable = new QTreeView(rulesGroup);
  RuleTable->setGeometry(8, 16, 385, 177);
  RuleTable->setModel(&RuleDocument->Model());
  RuleTable->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  RuleTable->header()->setStretchLastSection(false);
  RuleTable->header()->setSectionsMovable(false);
  RuleTable->header()->setSectionsClickable(false);
  const std::array<int, TRuleTableModel::ColumnCount> widths = {30, 85, 80, 60, 100};
  for (int column = 0; column < TRuleTableModel::ColumnCount; ++column)
    RuleTable->setColumnWidth(column, widths[column]);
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
  // The caption carries its mnemonic; the accessible name is the plain label.
  const auto addLabel = [paramsGroup](const QString& caption, int y, int width, QWidget* buddy) {
    auto* label = new QLabel(caption, paramsGroup);
    // Wider than designed where this platform's font needs it, up to the editors.
    label->setGeometry(8, y, std::clamp(label->sizeHint().width(), width, 55), 17);
    label->setBuddy(buddy);
    buddy->setAccessibleName(QString(caption).remove(u'&'));
  };

  ModeBox = new TLabelledComboBox(paramsGroup);
  ModeBox->addItems(ModeNames);
  ModeBox->setGeometry(64, 24, 100, ModeBox->sizeHint().height());
  ModeBox->setPalette(fieldPalette);
  addLabel(QStringLiteral("&Режим:"), 27, 41, ModeBox);

  PrefixEdit = new QLineEdit(paramsGroup);
  PrefixEdit->setGeometry(64, 48, 100, 22);
  PrefixValidator = new TFieldValidator(true, PrefixEdit);
  PrefixEdit->setValidator(PrefixValidator);
  PrefixEdit->setPalette(fieldPalette);
  addLabel(QStringLiteral("&Префикс:"), 51, 49, PrefixEdit);

  MaskBox = new TLabelledComboBox(paramsGroup);
  MaskBox->setEditable(true);
  MaskBox->setInsertPolicy(QComboBox::NoInsert);
  MaskBox->setCompleter(nullptr);  // completion would rewrite what the user types
  MaskBox->addItems(
      {QStringLiteral("xxx-xx-xx"), QStringLiteral("xx-xx-xx"), QStringLiteral("x-xx-xx")});
  MaskBox->setValidator(new TFieldValidator(true, MaskBox));
  MaskBox->setGeometry(64, 72, 100, MaskBox->sizeHint().height());
  MaskBox->setPalette(fieldPalette);
  addLabel(QStringLiteral("&Маска:"), 75, 41, MaskBox);
  MaskBox->lineEdit()->setAccessibleName(MaskBox->accessibleName());

  SoundEdit = new QLineEdit(paramsGroup);
  SoundEdit->setGeometry(64, 96, 100, 22);
  SoundValidator = new TFieldValidator(false, SoundEdit);
  SoundEdit->setValidator(SoundValidator);
  SoundEdit->setPalette(fieldPalette);
  addLabel(QStringLiteral("З&вук:"), 99, 41, SoundEdit);

  const auto addButton = [](const QString& caption, QWidget* parent, QRect geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    button->setAccessibleName(QString(caption).remove(u'&'));
    return button;
  };
  auto* numbersGroup = new QGroupBox(QStringLiteral("Номера"), this);
  numbersGroup->setGeometry(416, 144, 177, 65);
  AddButton = addButton(QStringLiteral("&Добавить"), numbersGroup, {16, 22, 64, 22});
  DeleteButton = addButton(QStringLiteral("&Удалить"), numbersGroup, {96, 22, 64, 22});

  auto* controlGroup = new QGroupBox(QStringLiteral("Управление"), this);
  controlGroup->setGeometry(8, 216, 585, 57);
  // Undo and redo, and moving a rule, take the free ends of this group.
  UndoButton = addButton(QStringLiteral("&Отменить"), controlGroup, {12, 24, 68, 22});
  RedoButton = addButton(QStringLiteral("Пов&торить"), controlGroup, {84, 24, 68, 22});
  LoadButton = addButton(QStringLiteral("&Загрузить"), controlGroup, {160, 24, 89, 22});
  SaveButton = addButton(QStringLiteral("&Сохранить"), controlGroup, {264, 24, 89, 22});
  ExitButton = addButton(QStringLiteral("В&ыход"), controlGroup, {368, 24, 89, 22});
  UpButton = addButton(QStringLiteral("Вы&ше"), controlGroup, {472, 24, 50, 22});
  DownButton = addButton(QStringLiteral("&Ниже"), controlGroup, {526, 24, 50, 22});
  UndoButton->setEnabled(false);
  RedoButton->setEnabled(false);

  auto* groupStyle = new platform::TGroupFrameStyle;
  groupStyle->setParent(this);
  for (QGroupBox* group : {rulesGroup, paramsGroup, numbersGroup, controlGroup}) {
    group->setAccessibleName(group->title());
    group->setStyle(groupStyle);
  }

  // The window moves the focus by keyboard itself (eventFilter).
  for (QObject* control :
       std::initializer_list<QObject*>{RuleTable, ModeBox, PrefixEdit, MaskBox, MaskBox->lineEdit(),
                                       SoundEdit, AddButton, DeleteButton, LoadButton, SaveButton,
                                       ExitButton, UndoButton, RedoButton, UpButton, DownButton}) {
    control->installEventFilter(this);
  }
}

void ConfiguratorWindow::BuildShortcuts() {
  // Each key presses its button, so a key does exactly what a click does.
  const auto addShortcuts = [this](QWidget* on, QList<QKeySequence> keys, QPushButton* button,
                                   Qt::ShortcutContext context) {
    auto* action = new QAction(button->accessibleName(), on);
    action->setShortcuts(keys);
    action->setShortcutContext(context);
    on->addAction(action);
    connect(action, &QAction::triggered, button, &QPushButton::click);
  };
  addShortcuts(this, {QKeySequence(Qt::CTRL | Qt::Key_O)}, LoadButton, Qt::WindowShortcut);
  addShortcuts(this, {QKeySequence(Qt::CTRL | Qt::Key_S)}, SaveButton, Qt::WindowShortcut);
  addShortcuts(this, {QKeySequence(Qt::Key_Insert)}, AddButton, Qt::WindowShortcut);
  addShortcuts(RuleTable, {QKeySequence(Qt::Key_Delete)}, DeleteButton, Qt::WidgetShortcut);
  addShortcuts(this, {QKeySequence(Qt::CTRL | Qt::Key_Z)}, UndoButton, Qt::WindowShortcut);
  addShortcuts(this,
               {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
               RedoButton, Qt::WindowShortcut);
  addShortcuts(this, {QKeySequence(Qt::ALT | Qt::Key_Up)}, UpButton, Qt::WindowShortcut);
  addShortcuts(this, {QKeySequence(Qt::ALT | Qt::Key_Down)}, DownButton, Qt::WindowShortcut);
}

void ConfiguratorWindow::ConnectHandlers() {
  connect(RuleTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          Guard.Wrap([this](const QItemSelection&, const QItemSelection&) { RuleTableChange(); }));
  connect(RuleDocument, &TRuleDocument::RowTouched, this,
          Guard.Wrap([this](int row) { RuleTouched(row); }));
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
  connect(UpButton, &QPushButton::clicked, this, Guard.Wrap([this](bool) { MoveButtonClick(-1); }));
  connect(DownButton, &QPushButton::clicked, this,
          Guard.Wrap([this](bool) { MoveButtonClick(1); }));
  QUndoStack* history = &RuleDocument->History();
  connect(UndoButton, &QPushButton::clicked, this,
          Guard.Wrap([history](bool) { history->undo(); }));
  connect(RedoButton, &QPushButton::clicked, this,
          Guard.Wrap([history](bool) { history->redo(); }));
  connect(history, &QUndoStack::canUndoChanged, UndoButton, &QPushButton::setEnabled);
  connect(history, &QUndoStack::canRedoChanged, RedoButton, &QPushButton::setEnabled);
  connect(LoadButton, &QPushButton::clicked, this, Guard.Wrap([this](bool) { LoadButtonClick(); }));
  connect(SaveButton, &QPushButton::clicked, this, Guard.Wrap([this](bool) { SaveButtonClick(); }));
  connect(ExitButton, &QPushButton::clicked, this, Guard.Wrap([this](bool) { ExitButtonClick(); }));
}

platform::TButton ConfiguratorWindow::ShowNotice(const QString& text, platform::TButtons buttons,
                                                 platform::TIcon icon) {
  return Dialogs.ShowMessage(this, platform::TMessage{windowTitle(), text, icon, buttons});
}

void ConfiguratorWindow::OpenStartFile(const QStringList& arguments) {
  if (arguments.size() > 1) LoadRules(arguments[1]);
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
  RuleDocument->Load(std::move(parsed.Rules));
  const bool any = RuleDocument->Model().rowCount() > 0;
  if (any) SelectRow(0);
  ShowRuleInEditors(any ? 0 : -1);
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
    WriteRuleFile(fullPath, EncodeRules(Rules().Rules()));
  } catch (const ERuleFileError& e) {
    ShowNotice(e.Message(), platform::Ok, platform::TIcon::Error);
    return;
  }
  RuleDocument->MarkSaved();
  ShowNotice(QStringLiteral("Настройки успешно сохранены в файл ") + fullPath, platform::Ok,
             platform::TIcon::Information);
}

bool ConfiguratorWindow::RefuseUnstorableRule() {
  const std::optional<TUnstorableRule> bad = FindUnstorableRule(Rules().Rules());
  if (!bad) return false;
  SelectRow(static_cast<int>(bad->Index));
  PrefixEdit->setFocus();
  ShowNotice(RefusalText(*bad), platform::Ok, platform::TIcon::Warning);
  return true;
}

void ConfiguratorWindow::ShowRuleInEditors(int row) {
  // Guarded in both cases: whether a row is selected or not, these writes
  // are the window's own and must not reach a rule.
  const QScopedValueRollback guard(EditGuard, true);
  const auto put = [](QLineEdit* edit, TFieldValidator* validator, const QString& text) {
    validator->Accept(text);
    edit->setText(text);
  };
  if (row < 0) {
    ModeBox->setCurrentIndex(-1);
    ModeBox->setPlaceholderText({});
    put(PrefixEdit, PrefixValidator, {});
    MaskBox->setEditText({});
    put(SoundEdit, SoundValidator, {});
    return;
  }
  const TRuleTableModel& model = RuleDocument->Model();
  const TRule& rule = model.Rule(row);
  // A mode the list does not offer shows its number and picks no item.
  ModeBox->setCurrentIndex(rule.Mode < ModeBox->count() ? rule.Mode : -1);
  ModeBox->setPlaceholderText(rule.Mode < ModeBox->count() ? QString()
                                                           : QString::number(rule.Mode));
  put(PrefixEdit, PrefixValidator, rule.Prefix);
  // The mask as its column shows it: as typed, or as read from the file.
  MaskBox->setEditText(model.MaskText(row));
  put(SoundEdit, SoundValidator, rule.Sound);
}

int ConfiguratorWindow::SelectedRow() const {
  const QModelIndexList selected = RuleTable->selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.first().row();
}

void ConfiguratorWindow::SelectRow(int row) {
  const QModelIndex index = RuleDocument->Model().index(row, 0);
  RuleTable->selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  RuleTable->scrollTo(index);
}

void ConfiguratorWindow::RuleTableChange() {
  // A cleared selection leaves the editors showing the rule that lost it.
  const int row = SelectedRow();
  if (row >= 0) ShowRuleInEditors(row);
}

void ConfiguratorWindow::RuleTouched(int row) {
  if (row >= 0) {
    SelectRow(row);
  } else {
    RuleTable->clearSelection();
  }
  ShowRuleInEditors(row);
}

QString ConfiguratorWindow::LimitText(QLineEdit* edit, int limit) {
  QString text = edit->text();
  if (text.size() > limit) {
    text.truncate(limit);
    const QScopedValueRollback guard(EditGuard, true);
    edit->setText(text);
    edit->setCursorPosition(limit);
  }
  return text;
}

void ConfiguratorWindow::ModeBoxChange(int index) {
  if (EditGuard || SelectedRow() < 0 || index < 0) return;
  RuleDocument->EditField(SelectedRow(), TRuleTableModel::ModeColumn, index);
}

void ConfiguratorWindow::PrefixEditChange() {
  if (EditGuard || SelectedRow() < 0) return;
  RuleDocument->EditField(SelectedRow(), TRuleTableModel::PrefixColumn,
                          LimitText(PrefixEdit, MaxPrefixLength));
}

void ConfiguratorWindow::MaskBoxChange() {
  if (EditGuard || SelectedRow() < 0) return;
  RuleDocument->EditField(SelectedRow(), TRuleTableModel::MaskColumn, MaskBox->currentText());
}

void ConfiguratorWindow::SoundEditChange() {
  if (EditGuard || SelectedRow() < 0) return;
  RuleDocument->EditField(SelectedRow(), TRuleTableModel::SoundColumn,
                          LimitText(SoundEdit, MaxSoundLength));
}

void ConfiguratorWindow::AddButtonClick() {
  const int count = RuleDocument->Model().rowCount();
  const int selected = SelectedRow();
  // Behind the selected rule; with none selected, at the top.
  const int row = (count == 0 || selected == count - 1) ? count : selected + 1;
  RuleDocument->AddRule(row);
  PrefixEdit->setFocus();
}

void ConfiguratorWindow::DeleteButtonClick() {
  const int selected = SelectedRow();
  if (RuleDocument->Model().rowCount() == 0 || selected < 0) return;
  RuleDocument->DeleteRule(selected);
  RuleTable->setFocus();
}

void ConfiguratorWindow::MoveButtonClick(int step) {
  const int selected = SelectedRow();
  const int target = selected + step;
  if (selected < 0 || target < 0 || target >= RuleDocument->Model().rowCount()) return;
  RuleDocument->MoveRule(selected, target);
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
  if (!CloseCheck()) return;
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
  if (!IsModified()) return true;
  switch (ShowNotice(SaveQuestion, platform::Yes | platform::No | platform::Cancel,
                     platform::TIcon::Question)) {
    case platform::No:
      return true;
    case platform::Yes:
      SaveButtonClick();
      return !IsModified();
    default:
      return false;
  }
}

void ConfiguratorWindow::OpenDroppedFile(const QString& path) {
  if (CloseCheck()) LoadRules(path);
}

void ConfiguratorWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!FirstShow || event->spontaneous()) return;
  if (QScreen* screen = this->screen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  const QScopedValueRollback guard(EditGuard, true);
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

QString DroppedRuleFile(const QMimeData* mime) {
  if (!mime || !mime->hasUrls() || mime->urls().size() != 1) return {};
  const QUrl url = mime->urls().constFirst();
  if (!url.isLocalFile()) return {};
  const QString path = url.toLocalFile();
  return QFileInfo(path).suffix().compare(u"cfg", Qt::CaseInsensitive) == 0 ? path : QString();
}

void ConfiguratorWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedRuleFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void ConfiguratorWindow::dropEvent(QDropEvent* event) {
  const QString path = DroppedRuleFile(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  // Asked and opened once the drop is over, so that the program the file
  // came from is not kept waiting behind the question.
  QMetaObject::invokeMethod(
      this, [this, path] { Guard.Run([&] { OpenDroppedFile(path); }); }, Qt::QueuedConnection);
}

bool ConfiguratorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Undo and redo are the window's, in the editors too: the editors' own
    // undo would only add one more change. The key is taken here, before an
    // editor can act on it, whatever the state of the window's shortcuts.
    const bool undo = key->matches(QKeySequence::Undo);
    const bool redo = key->matches(QKeySequence::Redo) ||
                      key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::Key_Y);
    if (undo || redo) {
      event->accept();
      if (event->type() == QEvent::KeyPress) (undo ? UndoButton : RedoButton)->click();
      return true;
    }
  }
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The drop-down boxes keep Alt+Up and Alt+Down for their lists.
    const bool inBox = watched == ModeBox || watched == MaskBox || watched == MaskBox->lineEdit();
    if (inBox && key->modifiers() == Qt::AltModifier &&
        (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
      event->accept();
      return true;
    }
  }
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
