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
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>
#include <QTreeWidget>
#include <QUndoStack>
#include <QUrl>
#include <QValidator>
#include <algorithm>
#include <array>
#include <functional>

#include "callerid/app/labelled_combo_box.h"
#include "callerid/core/mask_codec.h"
#include "callerid/core/rule_file.h"
#include "callerid/core/rule_record.h"
#include "platform/ansi_codec.h"

namespace callerid {
namespace {

const QString Caption = QStringLiteral("Конфигуратор патча Dial_Vox (c) PhoneThemeToolkit");
const QString FileDialogTitle = QStringLiteral("Выберите имя cfg-файла");
const QString FileDialogFilter = QStringLiteral("Dial_Vox CFG-Files|*.cfg");
const QString SaveQuestion = QStringLiteral("Файл изменен. Сохранить ?");
constexpr int MaxPrefixLength = 12;
constexpr int MaxSoundLength = 16;
constexpr int RefusalHintMs = 4000;

enum TColumn { NumberColumn, ModeColumn, PrefixColumn, MaskColumn, SoundColumn };
enum TField { ModeField, PrefixField, MaskField, SoundField };

// Drops what a rule field cannot carry as the user types or pastes: '|'
// where asked, and characters with no byte in the file's code page. Only
// what was just typed or pasted is checked, so a '|' that a file put into a
// prefix stays until the user deletes it.
class TFieldValidator final : public QValidator {
 public:
  using TRefused = std::function<void(const QString& character, bool isBar)>;

  TFieldValidator(bool refuseBar, TRefused refused, QObject* parent)
      : QValidator(parent), refuseBar_(refuseBar), refused_(std::move(refused)) {}

  // The text the window itself is about to put into the field.
  void Accept(const QString& text) { last_ = text; }

  State validate(QString& input, int& pos) const override {
    // The new part is what lies between the longest start and end that the
    // input shares with the last text.
    const qsizetype common = std::min(input.size(), last_.size());
    qsizetype head = 0;
    while (head < common && input[head] == last_[head]) ++head;
    qsizetype tail = 0;
    while (tail < common - head && input[input.size() - 1 - tail] == last_[last_.size() - 1 - tail])
      ++tail;
    QString refused;
    bool bar = false;
    for (qsizetype i = input.size() - tail - 1; i >= head; --i) {
      const QChar ch = input[i];
      const bool isBar = refuseBar_ && ch == u'|';
      if (isBar || ch.isNull() || !platform::IsAnsiEncodable(QString(ch))) {
        refused.prepend(ch);
        bar = isBar;  // the first refused character decides the hint
        input.remove(i, 1);
        if (i < pos) --pos;
      }
    }
    last_ = input;
    if (!refused.isEmpty() && refused_) {
      // A character outside the basic plane is two QChars; show it whole.
      const qsizetype length = refused.size() > 1 && refused[0].isHighSurrogate() ? 2 : 1;
      refused_(refused.first(length), bar);
    }
    return Acceptable;
  }

 private:
  bool refuseBar_;
  TRefused refused_;
  mutable QString last_;
};

// Draws the group boxes' frames as an etched rectangle in the palette's
// colours. The platform style draws them from a picture, and reading that
// one picture loads every picture-format plugin with its libraries, which
// cost more at start than the whole window.
class TGroupFrameStyle final : public QProxyStyle {
 public:
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element != PE_FrameGroupBox) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      return;
    }
    // Below the title, as the platform style places the frame.
    const int top = std::max(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                             option->fontMetrics.height()) /
                    2;
    const QRect frame = option->rect.adjusted(0, top, -1, -1);
    painter->save();
    painter->setPen(option->palette.color(QPalette::Light));
    painter->drawRect(frame.translated(1, 1));
    painter->setPen(option->palette.color(QPalette::Mid));
    painter->drawRect(frame);
    painter->restore();
  }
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

// Screen readers and UI automation take the configurator for what it is, a
// window, instead of a plain panel.
QAccessibleInterface* WindowAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(ConfiguratorWindow::staticMetaObject.className()) &&
      object->isWidgetType())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  return nullptr;
}

}  // namespace

// One edit of one field of one rule. The edit is already in RuleList when
// the command is pushed; consecutive edits of the same field of the same rule
// (typing a prefix) merge into one step.
class ConfiguratorWindow::TEditCommand final : public QUndoCommand {
 public:
  TEditCommand(ConfiguratorWindow& window, int row, int field, TRule before, TRule after)
      : window_(window),
        row_(row),
        field_(field),
        before_(std::move(before)),
        after_(std::move(after)) {}

  int id() const override { return 1; }

  bool mergeWith(const QUndoCommand* other) override {
    const auto* edit = static_cast<const TEditCommand*>(other);
    if (edit->row_ != row_ || edit->field_ != field_) return false;
    after_ = edit->after_;
    setObsolete(after_ == before_);
    return true;
  }

  void redo() override {
    if (applied_) {
      applied_ = false;
      return;
    }
    window_.PutRule(row_, after_);
  }

  void undo() override { window_.PutRule(row_, before_); }

 private:
  ConfiguratorWindow& window_;
  int row_;
  int field_;
  TRule before_;
  TRule after_;
  bool applied_ = true;
};

class ConfiguratorWindow::TInsertCommand final : public QUndoCommand {
 public:
  TInsertCommand(ConfiguratorWindow& window, int row, TRule rule)
      : window_(window), row_(row), rule_(std::move(rule)) {}
  void redo() override { window_.InsertRule(row_, rule_); }
  // The rule it was added behind is selected again.
  void undo() override { window_.RemoveRule(row_, row_ - 1); }

 private:
  ConfiguratorWindow& window_;
  int row_;
  TRule rule_;
};

class ConfiguratorWindow::TDeleteCommand final : public QUndoCommand {
 public:
  TDeleteCommand(ConfiguratorWindow& window, int row, TRule rule)
      : window_(window), row_(row), rule_(std::move(rule)) {}
  void redo() override { window_.RemoveRule(row_, row_); }
  void undo() override { window_.InsertRule(row_, rule_); }

 private:
  ConfiguratorWindow& window_;
  int row_;
  TRule rule_;
};

class ConfiguratorWindow::TMoveCommand final : public QUndoCommand {
 public:
  TMoveCommand(ConfiguratorWindow& window, int from, int to)
      : window_(window), from_(from), to_(to) {}
  void redo() override { window_.MoveRule(from_, to_); }
  void undo() override { window_.MoveRule(to_, from_); }

 private:
  ConfiguratorWindow& window_;
  int from_;
  int to_;
};

ConfiguratorWindow::ConfiguratorWindow(platform::TDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), Dialogs(dialogs), Guard(dialogs, Caption) {
  static const bool accessible = (QAccessible::installFactory(WindowAccessibleFactory), true);
  Q_UNUSED(accessible);
  Guard.SetOwner(this);
  UndoStack = new QUndoStack(this);
  BuildControls();
  BuildShortcuts();
  ConnectHandlers();
  setAcceptDrops(true);
}

bool ConfiguratorWindow::IsModified() const {
  return !UndoStack->isClean();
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
  // The caption carries its mnemonic; the accessible name is the plain label.
  const auto addLabel = [paramsGroup](const QString& caption, int y, int width, QWidget* buddy) {
    auto* label = new QLabel(caption, paramsGroup);
    // Wider than designed where this platform's font needs it, up to the editors.
    label->setGeometry(8, y, std::clamp(label->sizeHint().width(), width, 55), 17);
    label->setBuddy(buddy);
    buddy->setAccessibleName(QString(caption).remove(u'&'));
  };
  const auto refused = [this](QWidget* field) {
    return [this, field](const QString& character, bool isBar) {
      ShowRefusal(field, character, isBar);
    };
  };

  ModeBox = new TLabelledComboBox(paramsGroup);
  ModeBox->addItems(ModeNames);
  ModeBox->setGeometry(64, 24, 100, ModeBox->sizeHint().height());
  ModeBox->setPalette(fieldPalette);
  addLabel(QStringLiteral("&Режим:"), 27, 41, ModeBox);

  PrefixEdit = new QLineEdit(paramsGroup);
  PrefixEdit->setGeometry(64, 48, 100, 22);
  PrefixEdit->setValidator(new TFieldValidator(true, refused(PrefixEdit), PrefixEdit));
  PrefixEdit->setPalette(fieldPalette);
  addLabel(QStringLiteral("&Префикс:"), 51, 49, PrefixEdit);

  MaskBox = new TLabelledComboBox(paramsGroup);
  MaskBox->setEditable(true);
  MaskBox->setInsertPolicy(QComboBox::NoInsert);
  MaskBox->setCompleter(nullptr);  // completion would rewrite what the user types
  MaskBox->addItems(
      {QStringLiteral("xxx-xx-xx"), QStringLiteral("xx-xx-xx"), QStringLiteral("x-xx-xx")});
  MaskBox->setValidator(new TFieldValidator(true, refused(MaskBox), MaskBox));
  MaskBox->setGeometry(64, 72, 100, MaskBox->sizeHint().height());
  MaskBox->setPalette(fieldPalette);
  addLabel(QStringLiteral("&Маска:"), 75, 41, MaskBox);
  MaskBox->lineEdit()->setAccessibleName(MaskBox->accessibleName());

  SoundEdit = new QLineEdit(paramsGroup);
  SoundEdit->setGeometry(64, 96, 100, 22);
  SoundEdit->setValidator(new TFieldValidator(false, refused(SoundEdit), SoundEdit));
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

  auto* groupStyle = new TGroupFrameStyle;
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
  connect(UpButton, &QPushButton::clicked, this, Guard.Wrap([this](bool) { MoveButtonClick(-1); }));
  connect(DownButton, &QPushButton::clicked, this,
          Guard.Wrap([this](bool) { MoveButtonClick(1); }));
  connect(UndoButton, &QPushButton::clicked, this, Guard.Wrap([this](bool) { UndoStack->undo(); }));
  connect(RedoButton, &QPushButton::clicked, this, Guard.Wrap([this](bool) { UndoStack->redo(); }));
  connect(UndoStack, &QUndoStack::canUndoChanged, UndoButton, &QPushButton::setEnabled);
  connect(UndoStack, &QUndoStack::canRedoChanged, RedoButton, &QPushButton::setEnabled);
  connect(LoadButton, &QPushButton::clicked, this, Guard.Wrap([this](bool) { LoadButtonClick(); }));
  connect(SaveButton, &QPushButton::clicked, this, Guard.Wrap([this](bool) { SaveButtonClick(); }));
  connect(ExitButton, &QPushButton::clicked, this, Guard.Wrap([this](bool) { ExitButtonClick(); }));
}

platform::TButton ConfiguratorWindow::ShowNotice(const QString& text, platform::TButtons buttons,
                                                 platform::TIcon icon) {
  return Dialogs.ShowMessage(this, platform::TMessage{windowTitle(), text, icon, buttons});
}

void ConfiguratorWindow::ShowRefusal(QWidget* field, const QString& character, bool isBar) {
  const QString text =
      isBar ? QStringLiteral(
                  "Символ «|» нельзя вводить в префикс и маску: он разделяет поля "
                  "правила.")
            : QStringLiteral(
                  "Символ «%1» нельзя записать в файл правил: в нем хранятся только "
                  "символы кодировки Windows-1251.")
                  .arg(character.front().isPrint() || character.size() > 1
                           ? character
                           : QStringLiteral("U+%1")
                                 .arg(character.front().unicode(), 4, 16, QChar(u'0'))
                                 .toUpper());
  QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), text, field, QRect(),
                     RefusalHintMs);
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
  RuleList.Assign(std::move(parsed.Rules));
  UndoStack->clear();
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
    WriteRuleFile(fullPath, EncodeRules(RuleList.Rules()));
  } catch (const ERuleFileError& e) {
    ShowNotice(e.Message(), platform::Ok, platform::TIcon::Error);
    return;
  }
  UndoStack->setClean();
  ShowNotice(QStringLiteral("Настройки успешно сохранены в файл ") + fullPath, platform::Ok,
             platform::TIcon::Information);
}

bool ConfiguratorWindow::RefuseUnstorableRule() {
  const std::optional<TUnstorableRule> bad = FindUnstorableRule(RuleList.Rules());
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

void ConfiguratorWindow::ShowRuleInRow(int row) {
  const TRule& rule = RuleList.Get(row);
  SetCell(row, ModeColumn, ModeName(rule.Mode));
  SetCell(row, PrefixColumn, rule.Prefix);
  SetCell(row, MaskColumn, DecodeMask(rule.Mask));
  SetCell(row, SoundColumn, rule.Sound);
}

void ConfiguratorWindow::FillRuleTable() {
  RuleTable->setUpdatesEnabled(false);
  RuleTable->clear();
  for (qsizetype i = 0; i < RuleList.Count(); ++i) {
    RuleTable->addTopLevelItem(new QTreeWidgetItem);
    const int row = static_cast<int>(i);
    SetCell(row, NumberColumn, QString::number(row + 1));
    ShowRuleInRow(row);
  }
  RuleTable->setUpdatesEnabled(true);
  if (RuleTable->topLevelItemCount() > 0) SelectRow(0);
  ShowRuleInEditors(RuleTable->topLevelItemCount() > 0 ? 0 : -1);
}

void ConfiguratorWindow::ShowRuleInEditors(int row) {
  // Guarded in both cases: whether a row is selected or not, these writes
  // are the window's own and must not reach a rule.
  TFlagScope guard(EditGuard);
  const auto put = [](QLineEdit* edit, const QString& text) {
    if (auto* validator = dynamic_cast<const TFieldValidator*>(edit->validator()))
      const_cast<TFieldValidator*>(validator)->Accept(text);
    edit->setText(text);
  };
  if (row < 0) {
    ModeBox->setCurrentIndex(-1);
    ModeBox->setPlaceholderText({});
    put(PrefixEdit, {});
    MaskBox->setEditText({});
    put(SoundEdit, {});
    return;
  }
  const TRule& rule = RuleList.Get(row);
  // A mode the list does not offer shows its number and picks no item.
  ModeBox->setCurrentIndex(rule.Mode < ModeBox->count() ? rule.Mode : -1);
  ModeBox->setPlaceholderText(rule.Mode < ModeBox->count() ? QString()
                                                           : QString::number(rule.Mode));
  put(PrefixEdit, rule.Prefix);
  // The mask as its column shows it: as typed, or as read from the file.
  MaskBox->setEditText(RuleTable->topLevelItem(row)->text(MaskColumn));
  put(SoundEdit, rule.Sound);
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
  if (TableGuard) return;
  // A cleared selection leaves the editors showing the rule that lost it.
  const int row = SelectedRow();
  if (row >= 0) ShowRuleInEditors(row);
}

void ConfiguratorWindow::ChangeRule(int field, int column, const TRule& rule,
                                    const QString& shown) {
  const int row = SelectedRow();
  SetCell(row, column, shown);
  const TRule before = RuleList.Get(row);
  if (rule == before) return;
  RuleList.Set(row, rule);
  UndoStack->push(new TEditCommand(*this, row, field, before, rule));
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
  TRule rule = RuleList.Get(SelectedRow());
  rule.Mode = static_cast<quint8>(index);
  ChangeRule(ModeField, ModeColumn, rule, ModeBox->itemText(index));
}

void ConfiguratorWindow::PrefixEditChange() {
  if (EditGuard || SelectedRow() < 0) return;
  TRule rule = RuleList.Get(SelectedRow());
  rule.Prefix = LimitText(PrefixEdit, MaxPrefixLength);
  ChangeRule(PrefixField, PrefixColumn, rule, rule.Prefix);
}

void ConfiguratorWindow::MaskBoxChange() {
  if (EditGuard || SelectedRow() < 0) return;
  const QString mask = MaskBox->currentText();
  TRule rule = RuleList.Get(SelectedRow());
  rule.Mask = EncodeMask(mask);
  ChangeRule(MaskField, MaskColumn, rule, mask);
}

void ConfiguratorWindow::SoundEditChange() {
  if (EditGuard || SelectedRow() < 0) return;
  TRule rule = RuleList.Get(SelectedRow());
  rule.Sound = LimitText(SoundEdit, MaxSoundLength);
  ChangeRule(SoundField, SoundColumn, rule, rule.Sound);
}

void ConfiguratorWindow::PutRule(int row, const TRule& rule) {
  RuleList.Set(row, rule);
  ShowRuleInRow(row);
  SelectRow(row);
  ShowRuleInEditors(row);
}

void ConfiguratorWindow::InsertRule(int row, const TRule& rule) {
  {
    // The table moves its selection as rows come and go; the editors follow
    // only once the table and RuleList agree again.
    TFlagScope quiet(TableGuard);
    RuleTable->setUpdatesEnabled(false);
    RuleList.Insert(row, rule);
    RuleTable->insertTopLevelItem(row, new QTreeWidgetItem);
    Renumber();
    ShowRuleInRow(row);
    RuleTable->setUpdatesEnabled(true);
  }
  SelectRow(row);
  ShowRuleInEditors(row);
}

void ConfiguratorWindow::RemoveRule(int row, int select) {
  {
    // The table moves its selection as rows come and go; the editors follow
    // only once the table and RuleList agree again.
    TFlagScope quiet(TableGuard);
    RuleTable->setUpdatesEnabled(false);
    RuleList.Delete(row);
    delete RuleTable->takeTopLevelItem(row);
    Renumber();
    RuleTable->setUpdatesEnabled(true);
  }
  const int count = RuleTable->topLevelItemCount();
  if (count > 0) {
    SelectRow(std::clamp(select, 0, count - 1));
    ShowRuleInEditors(SelectedRow());
  } else {
    RuleTable->clearSelection();
    ShowRuleInEditors(-1);
  }
}

void ConfiguratorWindow::MoveRule(int from, int to) {
  {
    // The table moves its selection as rows come and go; the editors follow
    // only once the table and RuleList agree again.
    TFlagScope quiet(TableGuard);
    RuleTable->setUpdatesEnabled(false);
    RuleList.Move(from, to);
    RuleTable->insertTopLevelItem(to, RuleTable->takeTopLevelItem(from));
    Renumber();
    RuleTable->setUpdatesEnabled(true);
  }
  SelectRow(to);
  ShowRuleInEditors(to);
}

void ConfiguratorWindow::AddButtonClick() {
  const int count = RuleTable->topLevelItemCount();
  const int selected = SelectedRow();
  // Behind the selected rule; with none selected, at the top.
  const int row = (count == 0 || selected == count - 1) ? count : selected + 1;
  UndoStack->push(new TInsertCommand(*this, row, TRule{}));
  PrefixEdit->setFocus();
}

void ConfiguratorWindow::DeleteButtonClick() {
  const int selected = SelectedRow();
  if (RuleTable->topLevelItemCount() == 0 || selected < 0) return;
  UndoStack->push(new TDeleteCommand(*this, selected, RuleList.Get(selected)));
  RuleTable->setFocus();
}

void ConfiguratorWindow::MoveButtonClick(int step) {
  const int selected = SelectedRow();
  const int target = selected + step;
  if (selected < 0 || target < 0 || target >= RuleTable->topLevelItemCount()) return;
  UndoStack->push(new TMoveCommand(*this, selected, target));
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
