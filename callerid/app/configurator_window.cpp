/*
 * Lets the user edit a list of phone number rules in one window. RuleDocument holds the rules and
 * their undo stack, the table shows its model, and the editors beside it write into the selected
 * rule through EditField. The document answers with RowTouched, which selects the row and fills
 * the editors again; EditGuard is set during such writes so that they do not come back as edits.
 * Session is tied to the window by hooks for saving, reloading, recovery and dropped files, so the
 * controls, then the shortcuts, must exist before it starts.
 */
#include "callerid/app/configurator_window.h"

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QTreeView>
#include <QUndoStack>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <array>
#include <numeric>

#include "callerid/app/field_validator.h"
#include "callerid/app/labelled_combo_box.h"
#include "callerid/core/rule_check.h"
#include "callerid/core/rule_document.h"
#include "callerid/core/rule_exchange.h"
#include "callerid/core/rule_file.h"
#include "callerid/core/rule_record.h"
#include "callerid/core/rule_table_model.h"
#include "platform/editor_session.h"
#include "platform/group_frame_style.h"
#include "platform/plain_text_font.h"
#include "platform/translations.h"
#include "platform/window_place.h"

namespace callerid {
namespace {

// The size the window was designed at; a larger font makes it larger.
constexpr QSize DesignedSize(601, 281);
// A mobile number's mask: the mask column and the mask box show it whole.
const QString LongMaskSample = QStringLiteral("xxx-xxx-xx-xx");

// Rules are counted from 0 in the list and from 1 in the messages, so Index 4 is reported as row
// 5. The translation context is spelled out because this is a free function: it must equal the one
// tr() uses inside ConfiguratorWindow, or the text would not be found beside the window's own.
// TRuleProblem::None gives an empty string.
QString RefusalText(const TUnstorableRule& rule) {
  const QString row = QString::number(rule.Index + 1);
  switch (rule.Problem) {
    case TRuleProblem::EmptyPrefix:
      return QCoreApplication::translate("callerid::ConfiguratorWindow",
                                         "Файл не сохранен: у правила в строке %1 пустой префикс. "
                                         "Укажите префикс или удалите правило.")
          .arg(row);
    case TRuleProblem::NotAnsi:
      return QCoreApplication::translate("callerid::ConfiguratorWindow",
                                         "Файл не сохранен: правило в строке %1 содержит символы, "
                                         "которые нельзя записать в файл.")
          .arg(row);
    case TRuleProblem::PrefixTooLong:
      return QCoreApplication::translate(
                 "callerid::ConfiguratorWindow",
                 "Файл не сохранен: префикс правила в строке %1 длиннее %2 символов.")
          .arg(row)
          .arg(PrefixFieldSize);
    case TRuleProblem::None:
      break;
  }
  return {};
}

// Builds the message in two steps: the switch picks the reason, with the offending field or the
// length limit filled in, and the last statement wraps it with the file and the line. The reasons
// therefore start in lower case and carry no full stop, as they end up in the middle of a
// sentence.
QString CsvRefusalText(const QString& path, const ERulesCsvError& error) {
  QString why;
  switch (error.Problem()) {
    case TCsvProblem::Syntax:
      why = QCoreApplication::translate("callerid::ConfiguratorWindow",
                                        "текст не читается как CSV в кодировке UTF-8");
      break;
    case TCsvProblem::Header:
      why = QCoreApplication::translate(
          "callerid::ConfiguratorWindow",
          "нет строки заголовка с колонками mode, prefix, mask и sound");
      break;
    case TCsvProblem::Mode:
      why = QCoreApplication::translate("callerid::ConfiguratorWindow",
                                        "\"%1\" не режим (число от 0 до 255 или название режима)")
                .arg(error.Field());
      break;
    case TCsvProblem::Mask:
      why = QCoreApplication::translate("callerid::ConfiguratorWindow",
                                        "\"%1\" не маска (до четырех групп по 15 x, через \"-\")")
                .arg(error.Field());
      break;
    case TCsvProblem::ZeroCharacter:
      why = QCoreApplication::translate("callerid::ConfiguratorWindow",
                                        "нулевой символ нельзя записать в файл");
      break;
    case TCsvProblem::EmptyPrefix:
      why = QCoreApplication::translate("callerid::ConfiguratorWindow", "пустой префикс");
      break;
    case TCsvProblem::NotAnsi:
      why = QCoreApplication::translate("callerid::ConfiguratorWindow",
                                        "символы, которые нельзя записать в файл");
      break;
    case TCsvProblem::PrefixTooLong:
      why =
          QCoreApplication::translate("callerid::ConfiguratorWindow", "префикс длиннее %1 символов")
              .arg(PrefixFieldSize);
      break;
    case TCsvProblem::SoundTooLong:
      why = QCoreApplication::translate("callerid::ConfiguratorWindow",
                                        "имя звука длиннее %1 символов")
                .arg(SoundFieldSize);
      break;
  }
  return QCoreApplication::translate("callerid::ConfiguratorWindow",
                                     "Правила не загружены из файла %1: строка %2: %3.")
      .arg(path)
      .arg(error.Line())
      .arg(why);
}

// At most this many warnings are spelled out under the table; the rest are counted.
constexpr int ShownMistakes = 3;

// Both numbers are shown counted from 1: a rule at Index 6 that repeats the one at Earlier 2 is
// reported as rule 7 repeating rule 3. The sound case leaves the switch for the final return, so
// the function ends in a message whichever field is named.
QString MistakeText(const TRuleMistake& mistake) {
  const qsizetype number = mistake.Index + 1;
  switch (mistake.Field) {
    case TMistakeField::Prefix:
      return QCoreApplication::translate("callerid::ConfiguratorWindow",
                                         "Правило %1 повторяет режим и префикс правила %2.")
          .arg(number)
          .arg(mistake.Earlier + 1);
    case TMistakeField::Mask:
      return QCoreApplication::translate("callerid::ConfiguratorWindow",
                                         "В маске правила %1 нет ни одной цифры.")
          .arg(number);
    case TMistakeField::Sound:
      break;
  }
  return QCoreApplication::translate("callerid::ConfiguratorWindow",
                                     "У правила %1 пустое имя звука.")
      .arg(number);
}

}  // namespace

// The order of the calls matters. BuildShortcuts wires its keys to the buttons BuildControls made,
// ConnectHandlers needs the controls and the document's model, and StartSession hands over the
// undo and redo actions that BuildShortcuts created. The document comes before them all, as the
// table takes its model while it is being built.
ConfiguratorWindow::ConfiguratorWindow(platform::TDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), Dialogs(dialogs), Guard(dialogs, Caption()) {
  Guard.SetOwner(this);
  RuleDocument = new TRuleDocument(this);
  BuildControls();
  BuildShortcuts();
  ConnectHandlers();
  StartSession();
  setAcceptDrops(true);
}

QString ConfiguratorWindow::Caption() {
  return tr("Конфигуратор патча Dial_Vox (c) PhoneThemeToolkit");
}

ConfiguratorWindow::~ConfiguratorWindow() {
  // The document and its undo stack are children, deleted after this class
  // is gone: their last signals must not reach the session.
  if (Session) Session->Stop();
}

// Creates the controls, lays them out and ends with the steps that need them in place: the menus,
// the palette, the column widths, the window's size and the event filters. No handler is connected
// yet, so filling the boxes here reaches no rule.
void ConfiguratorWindow::BuildControls() {
  setObjectName(QStringLiteral("ConfiguratorWindow"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(platform::PlainTextFont(QFont()));  // the user's family and size
  // A starting place only: the first showEvent centres the window on its screen.
  move(192, 113);
  FileDialog.Title = tr("Выберите имя cfg-файла");
  FileDialog.Filter = tr("Dial_Vox CFG-Files") + QStringLiteral("|*.cfg");

  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(client);
  auto* grid = new QGridLayout(client);
  grid->setContentsMargins(8, 8, 8, 8);
  grid->setSpacing(7);

  const auto addGroup = [client](const QString& title, const char* name) {
    auto* group = new QGroupBox(title, client);
    group->setObjectName(QString::fromLatin1(name));
    group->setAccessibleName(title);
    return group;
  };

  auto* rulesGroup = addGroup(tr("Номера телефонов"), "RulesGroup");
  RuleTable = new QTreeView(rulesGroup);
  RuleTable->setObjectName(QStringLiteral("RuleTable"));
  RuleTable->setModel(&RuleDocument->Model());
  RuleTable->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  RuleTable->header()->setSectionsMovable(false);
  RuleTable->header()->setSectionsClickable(false);
  // The sound column, the last, takes the width the table gains.
  RuleTable->header()->setStretchLastSection(true);
  RuleTable->setRootIsDecorated(false);
  RuleTable->setItemsExpandable(false);
  RuleTable->setUniformRowHeights(true);
  RuleTable->setAllColumnsShowFocus(true);
  RuleTable->setSelectionMode(QAbstractItemView::SingleSelection);
  RuleTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  RuleTable->setTabKeyNavigation(false);
  RuleTable->setAccessibleName(rulesGroup->title());
  auto* rulesLayout = new QVBoxLayout(rulesGroup);
  rulesLayout->setContentsMargins(5, 0, 5, 5);
  rulesLayout->setSpacing(4);
  auto* findRow = new QHBoxLayout;
  findRow->setSpacing(6);
  auto* findLabel = new QLabel(tr("Поис&к:"), rulesGroup);
  findLabel->setObjectName(QStringLiteral("FindEditLabel"));
  FindEdit = new QLineEdit(rulesGroup);
  FindEdit->setObjectName(QStringLiteral("FindEdit"));
  // The accessible name drops the mnemonic mark, so "Поис&к:" is read out as "Поиск:".
  FindEdit->setAccessibleName(findLabel->text().remove(u'&'));
  FindEdit->setPlaceholderText(tr("префикс или звук"));
  findLabel->setBuddy(FindEdit);
  FindResult = new QLabel(rulesGroup);
  FindResult->setObjectName(QStringLiteral("FindResult"));
  FindResult->setAccessibleName(tr("Результат поиска"));
  findRow->addWidget(findLabel);
  findRow->addWidget(FindEdit, 1);
  findRow->addWidget(FindResult);
  rulesLayout->addLayout(findRow);
  rulesLayout->addWidget(RuleTable, 1);
  MistakesLabel = new QLabel(rulesGroup);
  MistakesLabel->setObjectName(QStringLiteral("MistakesLabel"));
  MistakesLabel->setAccessibleName(tr("Предупреждения"));
  MistakesLabel->setWordWrap(true);
  MistakesLabel->setTextFormat(Qt::PlainText);
  MistakesLabel->hide();
  rulesLayout->addWidget(MistakesLabel);

  auto* paramsGroup = addGroup(tr("Параметры номера"), "ParamsGroup");
  auto* paramsLayout = new QGridLayout(paramsGroup);
  paramsLayout->setContentsMargins(5, 2, 8, 5);
  paramsLayout->setHorizontalSpacing(8);
  paramsLayout->setVerticalSpacing(2);
  paramsLayout->setColumnMinimumWidth(1, 100);
  // The caption carries its mnemonic; the accessible name is the plain label.
  int editorRow = 0;
  // Puts a label and its editor on the next row of the grid. editorRow is captured by reference
  // and grows with each call, so the order of the calls is the order on screen: mode on row 0,
  // prefix on 1, mask on 2 and sound on 3. The buddy link makes the label's mnemonic focus the
  // editor.
  const auto addEditor = [paramsGroup, paramsLayout, &editorRow](
                             const QString& caption, const char* name, QWidget* editor) {
    const int row = editorRow++;
    editor->setObjectName(QString::fromLatin1(name));
    editor->setAccessibleName(QString(caption).remove(u'&'));
    auto* label = new QLabel(caption, paramsGroup);
    label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
    label->setBuddy(editor);
    paramsLayout->addWidget(label, row, 0);
    paramsLayout->addWidget(editor, row, 1);
  };
  // The drop-down boxes set the editors' width: the line edits take theirs.
  const auto fitLineEdit = [](QLineEdit* edit) {
    // With an Ignored policy the line edit's own size hint does not count, so it cannot widen the
    // column; it is stretched to whatever width the drop-down boxes ask for.
    edit->setSizePolicy(QSizePolicy::Ignored, edit->sizePolicy().verticalPolicy());
  };

  ModeBox = new TLabelledComboBox(paramsGroup);
  ModeBox->addItems(ShownModeNames());
  addEditor(tr("&Режим:"), "ModeBox", ModeBox);

  PrefixEdit = new QLineEdit(paramsGroup);
  PrefixValidator = new TFieldValidator(TFieldKind::TextWithoutBar, PrefixEdit);
  PrefixEdit->setValidator(PrefixValidator);
  fitLineEdit(PrefixEdit);
  addEditor(tr("&Префикс:"), "PrefixEdit", PrefixEdit);

  auto* maskBox = new TLabelledComboBox(paramsGroup);
  MaskBox = maskBox;
  MaskBox->setEditable(true);
  // By default Enter in an editable box adds the typed text to its list. With NoInsert the list
  // stays at the sample masks below, and what the user types is only the current text.
  MaskBox->setInsertPolicy(QComboBox::NoInsert);
  MaskBox->setCompleter(nullptr);  // completion would rewrite what the user types
  MaskBox->addItems(
      {QStringLiteral("xxx-xx-xx"), QStringLiteral("xx-xx-xx"), QStringLiteral("x-xx-xx")});
  // Wide enough for a mobile number's mask in any font: its items are shorter.
  maskBox->SetWidestText(LongMaskSample);
  MaskValidator = new TFieldValidator(TFieldKind::Mask, MaskBox);
  MaskBox->setValidator(MaskValidator);
  addEditor(tr("&Маска:"), "MaskBox", MaskBox);
  // The editable box contains a line edit that is a widget of its own: it receives the key events,
  // so it needs its own names here and its own event filter further down.
  MaskBox->lineEdit()->setObjectName(QStringLiteral("MaskBoxEdit"));
  MaskBox->lineEdit()->setAccessibleName(MaskBox->accessibleName());

  SoundEdit = new QLineEdit(paramsGroup);
  SoundValidator = new TFieldValidator(TFieldKind::Text, SoundEdit);
  SoundEdit->setValidator(SoundValidator);
  fitLineEdit(SoundEdit);
  addEditor(tr("З&вук:"), "SoundEdit", SoundEdit);

  const auto addButton = [](const QString& caption, const char* name, QWidget* parent,
                            QBoxLayout* layout) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(QString(caption).remove(u'&'));
    layout->addWidget(button);
    return button;
  };
  auto* numbersGroup = addGroup(tr("Номера"), "NumbersGroup");
  auto* numbersLayout = new QHBoxLayout(numbersGroup);
  numbersLayout->setContentsMargins(8, 2, 8, 5);
  numbersLayout->setSpacing(8);
  AddButton = addButton(tr("&Добавить"), "AddButton", numbersGroup, numbersLayout);
  DeleteButton = addButton(tr("&Удалить"), "DeleteButton", numbersGroup, numbersLayout);
  // The commands on the whole list (exchange, sorting, finding) in the
  // button's menu; the window has no menu bar.
  RulesButton = addButton(tr("Пр&авила"), "RulesButton", numbersGroup, numbersLayout);

  // Undo and redo, and moving a rule, take the ends of this group; the room
  // it gains goes between them and the file buttons.
  auto* controlGroup = addGroup(tr("Управление"), "ControlGroup");
  auto* controlLayout = new QHBoxLayout(controlGroup);
  controlLayout->setContentsMargins(5, 2, 5, 5);
  controlLayout->setSpacing(0);
  // Adds a nested row of buttons with its own spacing. The outer layout has spacing 0, so the gaps
  // between the three rows come from the explicit addSpacing and addStretch calls, at least 8
  // pixels each, and the two stretches keep the file buttons centred in the free room.
  const auto addRow = [controlLayout](int spacing) {
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    controlLayout->addLayout(row);
    return row;
  };
  QBoxLayout* historyRow = addRow(4);
  UndoButton = addButton(tr("&Отменить"), "UndoButton", controlGroup, historyRow);
  RedoButton = addButton(tr("Пов&торить"), "RedoButton", controlGroup, historyRow);
  controlLayout->addSpacing(8);
  controlLayout->addStretch();
  QBoxLayout* fileRow = addRow(8);
  LoadButton = addButton(tr("&Загрузить"), "LoadButton", controlGroup, fileRow);
  SaveButton = addButton(tr("&Сохранить"), "SaveButton", controlGroup, fileRow);
  ExitButton = addButton(tr("В&ыход"), "ExitButton", controlGroup, fileRow);
  controlLayout->addStretch();
  controlLayout->addSpacing(8);
  QBoxLayout* moveRow = addRow(4);
  UpButton = addButton(tr("Вы&ше"), "UpButton", controlGroup, moveRow);
  DownButton = addButton(tr("&Ниже"), "DownButton", controlGroup, moveRow);
  // The stack reports canUndoChanged and canRedoChanged only when the state changes, so the state
  // at the start, with nothing to undo or redo, has to be set by hand.
  UndoButton->setEnabled(false);
  RedoButton->setEnabled(false);

  // The rule table takes the room the window gains, both ways; the editors
  // and the buttons keep their size.
  grid->addWidget(rulesGroup, 0, 0, 3, 1);
  grid->addWidget(paramsGroup, 0, 1);
  grid->addWidget(numbersGroup, 1, 1);
  grid->addWidget(controlGroup, 3, 0, 1, 2);
  grid->setColumnStretch(0, 1);
  // Row 2 holds no group of its own, just the lower end of the rule table, which spans rows 0 to
  // 2. Giving it the stretch lets the table grow in height while the two groups on the right stay
  // at the top with their natural height.
  grid->setRowStretch(2, 1);

  // QWidget::setStyle does not take ownership of the style, so the window is made its parent; one
  // object serves the four groups and lives as long as the window.
  auto* groupStyle = new platform::TGroupFrameStyle;
  groupStyle->setParent(this);
  for (QGroupBox* group : {rulesGroup, paramsGroup, numbersGroup, controlGroup})
    group->setStyle(groupStyle);

  BuildMenus();
  ApplyFieldPalette();
  // Must come before the resize below: it sets the table's minimum width, which minimumSizeHint()
  // takes into account, and it computes MaskRoom.
  FitColumns();
  // Larger than its smallest by the room a mobile number's mask needs.
  resize(DesignedSize.expandedTo(minimumSizeHint() + QSize(MaskRoom, 0)));

  // The window moves the focus by keyboard itself (eventFilter).
  for (QObject* control :
       std::initializer_list<QObject*>{RuleTable, ModeBox, PrefixEdit, MaskBox, MaskBox->lineEdit(),
                                       SoundEdit, AddButton, DeleteButton, LoadButton, SaveButton,
                                       ExitButton, UndoButton, RedoButton, UpButton, DownButton}) {
    // The box and its inner line edit are both watched, because a key typed into the mask arrives
    // at the line edit, while the drop-down box is what the Tab order lists.
    control->installEventFilter(this);
  }
  // The viewport is watched rather than the table, since its width already leaves out the frame
  // and a visible scroll bar: a scroll bar that appears resizes the viewport alone, and
  // SpreadColumns has to run then too.
  RuleTable->viewport()->installEventFilter(this);
}

void ConfiguratorWindow::BuildMenus() {
  // An action without a key gets no setShortcut call; the text and the object name are what the
  // other entries need.
  const auto addAction = [this](QMenu* menu, const QString& text, const char* name,
                                QKeySequence key = {}) {
    auto* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) action->setShortcut(key);
    return action;
  };
  RulesMenu = new QMenu(RulesButton);
  RulesMenu->setObjectName(QStringLiteral("RulesMenu"));
  QMenu* rules = RulesMenu;
  ExportCsvAction = addAction(rules, tr("&Экспорт в CSV..."), "ExportCsvAction");
  ImportCsvAction = addAction(rules, tr("&Импорт из CSV..."), "ImportCsvAction");
  rules->addSeparator();
  SortByPrefixAction = addAction(rules, tr("Сортировать по &префиксу"), "SortByPrefixAction");
  SortBySoundAction = addAction(rules, tr("Сортировать по &звуку"), "SortBySoundAction");
  rules->addSeparator();
  FindAction = addAction(rules, tr("&Найти"), "FindAction", QKeySequence::Find);
  FindNextAction =
      addAction(rules, tr("&Следующее совпадение"), "FindNextAction", QKeySequence(Qt::Key_F3));
  FindPreviousAction = addAction(rules, tr("П&редыдущее совпадение"), "FindPreviousAction",
                                 QKeySequence(Qt::SHIFT | Qt::Key_F3));
  // The program's language, here because the window has no menu bar and this
  // is its one menu: no new control, reached by mouse and by Alt+the
  // button's letter.
  rules->addSeparator();
  LanguageMenu = platform::AddLanguageMenu(this, rules, Dialogs, ProgramId,
                                           platform::TLanguageMenuTexts::Russian(Caption()));
  RulesButton->setMenu(RulesMenu);
  // The keys work with the menu closed.
  for (QAction* action : {FindAction, FindNextAction, FindPreviousAction}) {
    // The actions belong to the menu and are also added to the window, so that their window-wide
    // shortcuts are active there. Adding an action to a widget does not change its owner.
    action->setShortcutContext(Qt::WindowShortcut);
    this->addAction(action);
  }
}

// Called once while building and again from changeEvent whenever the window's palette changes. It
// sets palettes on the five fields and not on the window itself, so it does not bring about
// another palette change of the window and cannot loop.
void ConfiguratorWindow::ApplyFieldPalette() {
  // The table and the editors take the window's colour, and the selection
  // stays as visible when the table loses the focus. Taken from the palette
  // the window has now, so a palette change (a dark desktop) reaches them.
  QPalette fieldPalette = palette();
  fieldPalette.setColor(QPalette::Base, fieldPalette.color(QPalette::Window));
  for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
    // Copies the active selection colours over the inactive ones, so the selected rule does not
    // turn grey while the user types in an editor.
    fieldPalette.setColor(QPalette::Inactive, role, fieldPalette.color(QPalette::Active, role));
  }
  for (QWidget* field :
       std::initializer_list<QWidget*>{RuleTable, ModeBox, PrefixEdit, MaskBox, SoundEdit})
    field->setPalette(fieldPalette);
}

// Works out the smallest width of each column, the table's minimum width and MaskRoom, then
// applies them. It runs while building and again on a font change, since every width but the
// designed ones depends on the font.
void ConfiguratorWindow::FitColumns() {
  // The designed widths, or more where the font needs it for the header or
  // for what a column usually holds (a full prefix, the longest mode, a
  // city number's mask). The last column, the sound, stretches over the
  // rest: it would never shrink below a width set here.
  const std::array<int, TRuleTableModel::ColumnCount - 1> designed = {30, 85, 80, 60};
  QString longestMode;
  for (const QString& mode : ShownModeNames())
    if (mode.size() > longestMode.size()) longestMode = mode;
  const std::array<QString, TRuleTableModel::ColumnCount - 1> samples = {
      QStringLiteral("999"), longestMode, QString(PrefixFieldSize, u'0'),
      QStringLiteral("xxx-xx-xx")};
  const QFontMetrics metrics = RuleTable->fontMetrics();
  // Item views leave the focus frame margin plus one pixel on either side of a cell's text. With a
  // margin of 2 that makes 2 * (2 + 1) = 6 pixels, without which a text that fits by its bare
  // width would be cut short with dots.
  const int padding = 2 * (RuleTable->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
  QHeaderView* header = RuleTable->header();
  ColumnWidths.clear();
  // Takes the largest of three widths. If the mode column is designed at 85, its header wants 50
  // and the longest mode measures 90 plus a padding of 6, the column gets 96. The last column has
  // no entry in either array and takes just its header's width, as it is stretched later.
  for (int column = 0; column < TRuleTableModel::ColumnCount; ++column) {
    ColumnWidths << (column < TRuleTableModel::ColumnCount - 1
                         ? std::max({designed[column], header->sectionSizeHint(column),
                                     metrics.horizontalAdvance(samples[column]) + padding})
                         : header->sectionSizeHint(column));
  }
  // The width the mask column still lacks to show a mobile number's mask. If that mask measures
  // 72, the padding is 6 and the column is 60 wide, MaskRoom is 18; where the column is wide
  // enough already it is 0 and never negative. The window's starting size and SpreadColumns both
  // use it.
  MaskRoom = std::max(0, metrics.horizontalAdvance(LongMaskSample) + padding -
                             ColumnWidths[TRuleTableModel::MaskColumn]);
  const int total = std::accumulate(ColumnWidths.cbegin(), ColumnWidths.cend(), 0);
  // Every column in sight at the window's smallest, a scroll bar beside them.
  RuleTable->setMinimumWidth(total + 2 * RuleTable->frameWidth() +
                             RuleTable->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  for (int column = 0; column < TRuleTableModel::ColumnCount; ++column)
    RuleTable->setColumnWidth(column, ColumnWidths[column]);
  // The widths just set are the smallest ones, so the spare room must be handed out again: a font
  // change need not resize the viewport, and then no resize event would do it.
  SpreadColumns();
}

// Sets the mask column's width alone. The sound column is the stretched last section, so the
// header gives it whatever remains. Runs on each resize of the table's viewport and at the end of
// FitColumns; until FitColumns has filled ColumnWidths it does nothing, as there is no width to
// start from.
void ConfiguratorWindow::SpreadColumns() {
  // The room beyond the smallest widths goes to the mask column first, until
  // a mobile number's mask shows whole; the mask and the sound share the rest,
  // as a mask may have four groups of up to 15 digits.
  if (ColumnWidths.size() != TRuleTableModel::ColumnCount) return;
  const int needed = std::accumulate(ColumnWidths.cbegin(), ColumnWidths.cend(), 0);
  const int spare = std::max(0, RuleTable->viewport()->width() - needed);
  // With MaskRoom 18 and 40 pixels to spare, the mask gets 18 + (40 - 18) / 2 = 29 and the sound
  // is left with 11. With 10 to spare the second term is 0 and the mask takes all 10. A viewport
  // narrower than the columns counts as nothing to spare.
  const int toMask = std::min(spare, MaskRoom) + std::max(0, spare - MaskRoom) / 2;
  RuleTable->setColumnWidth(TRuleTableModel::MaskColumn,
                            ColumnWidths[TRuleTableModel::MaskColumn] + toMask);
}

// The keys go through QPushButton::click, which does nothing on a disabled button, so Undo and
// Redo need no check of their own here. The action takes its text from the button's accessible
// name, which has no mnemonic mark.
void ConfiguratorWindow::BuildShortcuts() {
  // Each key presses its button, so a key does exactly what a click does.
  const auto addShortcuts = [this](QWidget* on, QList<QKeySequence> keys, QPushButton* button,
                                   Qt::ShortcutContext context) {
    auto* action = new QAction(button->accessibleName(), on);
    action->setShortcuts(keys);
    action->setShortcutContext(context);
    on->addAction(action);
    connect(action, &QAction::triggered, button, &QPushButton::click);
    return action;
  };
  addShortcuts(this, {QKeySequence(Qt::CTRL | Qt::Key_O)}, LoadButton, Qt::WindowShortcut);
  addShortcuts(this, {QKeySequence(Qt::CTRL | Qt::Key_S)}, SaveButton, Qt::WindowShortcut);
  addShortcuts(this, {QKeySequence(Qt::CTRL | Qt::Key_Q)}, ExitButton, Qt::WindowShortcut);
  addShortcuts(this, {QKeySequence(Qt::Key_Insert)}, AddButton, Qt::WindowShortcut);
  // Bound to the table and active just while the table itself has the focus. A window-wide Delete
  // would compete with the edit boxes, where the key has to erase a character and not a rule.
  addShortcuts(RuleTable, {QKeySequence(Qt::Key_Delete)}, DeleteButton, Qt::WidgetShortcut);
  // Their keys come from the session, which also takes them from the edit
  // fields: the fields' own undo would only add one more change.
  UndoAction = addShortcuts(this, {}, UndoButton, Qt::WindowShortcut);
  RedoAction = addShortcuts(this, {}, RedoButton, Qt::WindowShortcut);
  addShortcuts(this, {QKeySequence(Qt::ALT | Qt::Key_Up)}, UpButton, Qt::WindowShortcut);
  addShortcuts(this, {QKeySequence(Qt::ALT | Qt::Key_Down)}, DownButton, Qt::WindowShortcut);
}

// Gives the session its hooks into this window. The lambdas capture this, and several of them
// reach RuleDocument, which is why the destructor stops the session before the children are
// deleted.
void ConfiguratorWindow::StartSession() {
  platform::TEditorSession::THooks hooks;
  // The result tells the session whether the rules really reached a file: a cancelled dialog, a
  // refused rule or a failed write all give false.
  hooks.Save = [this] { return SaveButtonClick(); };
  hooks.DroppedFile = [](const QMimeData* mime) { return DroppedRuleFile(mime); };
  hooks.ExtraModified = [this] { return RuleDocument->IsModified(); };
  // A rule a save would refuse leaves the last copy as it is.
  hooks.Snapshot = [this] { return RuleDocument->Snapshot(); };
  // Recovered rules may belong to a file or to none, so the title is set from the document after
  // it has taken them in, not from the argument.
  hooks.Recover = [this](const QByteArray& bytes, const QString& file) {
    RuleDocument->Recover(bytes, file);
    Session->SetFileName(RuleDocument->FileName());
  };
  hooks.Reload = [this](const QString& file) { LoadRules(file); };
  Session = new platform::TEditorSession(
      *this, Guard, RuleDocument->History(),
      platform::TMessage{Caption(), tr("Файл изменен. Сохранить ?"), platform::TIcon::Question,
                         platform::Yes | platform::No | platform::Cancel},
      Caption(), std::move(hooks));
  // Rules not yet saved to a file are named in the title as a file would be.
  Session->SetUntitledName(tr("Без имени"));
  // Needs the two actions made in BuildShortcuts, which have no keys until this call.
  Session->BindUndoKeys(UndoAction, RedoAction);
  Session->Protect(ProgramId, platform::TEditorSession::TTexts::Russian());
}

// Connects the controls, the document and the model to their handlers, each handler wrapped by
// Guard. The editors' handlers fire on programmatic changes as well as on typing, so they check
// EditGuard themselves; no signal is blocked.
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
  // The pointer is captured by value in the two lambdas below. The stack belongs to RuleDocument,
  // which is a child of the window, so it is there for as long as the buttons can be clicked.
  QUndoStack* history = &RuleDocument->History();
  connect(UndoButton, &QPushButton::clicked, this,
          Guard.Wrap([history](bool) { history->undo(); }));
  connect(RedoButton, &QPushButton::clicked, this,
          Guard.Wrap([history](bool) { history->redo(); }));
  // The buttons follow the stack directly, whatever changes it: an edit, an undo, a redo or a
  // newly loaded file.
  connect(history, &QUndoStack::canUndoChanged, UndoButton, &QPushButton::setEnabled);
  connect(history, &QUndoStack::canRedoChanged, RedoButton, &QPushButton::setEnabled);
  connect(LoadButton, &QPushButton::clicked, this, Guard.Wrap([this](bool) { LoadButtonClick(); }));
  connect(SaveButton, &QPushButton::clicked, this, Guard.Wrap([this](bool) { SaveButtonClick(); }));
  connect(ExitButton, &QPushButton::clicked, this, Guard.Wrap([this](bool) { ExitButtonClick(); }));

  connect(ExportCsvAction, &QAction::triggered, this,
          Guard.Wrap([this](bool) { ExportCsvClick(); }));
  connect(ImportCsvAction, &QAction::triggered, this,
          Guard.Wrap([this](bool) { ImportCsvClick(); }));
  connect(SortByPrefixAction, &QAction::triggered, this,
          Guard.Wrap([this](bool) { SortClick(TRuleKey::Prefix); }));
  connect(SortBySoundAction, &QAction::triggered, this,
          Guard.Wrap([this](bool) { SortClick(TRuleKey::Sound); }));
  // Selecting the old text means that the next key typed starts a new search instead of
  // lengthening the last one.
  connect(FindAction, &QAction::triggered, this, Guard.Wrap([this](bool) {
    FindEdit->setFocus(Qt::ShortcutFocusReason);
    FindEdit->selectAll();
  }));
  connect(FindNextAction, &QAction::triggered, this,
          Guard.Wrap([this](bool) { FindStep(1, false); }));
  connect(FindPreviousAction, &QAction::triggered, this,
          Guard.Wrap([this](bool) { FindStep(-1, false); }));
  connect(FindEdit, &QLineEdit::textChanged, this,
          Guard.Wrap([this](const QString&) { FindStep(1, true); }));
  connect(FindEdit, &QLineEdit::returnPressed, this, Guard.Wrap([this] { FindStep(1, false); }));

  // The warnings follow every change of the rules, whatever made it.
  TRuleTableModel* model = &RuleDocument->Model();
  // The five signals below carry different arguments. The handler accepts any list of them and
  // ignores it, because the check always goes over the whole list: a duplicate is a relation
  // between two rules, so a change in one row can add or clear a warning about another.
  const auto mistakes = Guard.Wrap([this](const auto&...) { UpdateMistakes(); });
  connect(model, &QAbstractItemModel::modelReset, this, mistakes);
  connect(model, &QAbstractItemModel::rowsInserted, this, mistakes);
  connect(model, &QAbstractItemModel::rowsRemoved, this, mistakes);
  connect(model, &QAbstractItemModel::rowsMoved, this, mistakes);
  connect(model, &QAbstractItemModel::dataChanged, this, mistakes);
}

// Writes one line for the problems found in the file, then up to ShownMistakes lines for single
// rules, then a count of the rest. With 5 mistakes and a limit of 3, three are spelled out and the
// last line says 2 more. The line about the file does not count towards the limit.
void ConfiguratorWindow::UpdateMistakes() {
  const QList<TRule>& rules = RuleDocument->Rules().Rules();
  const QList<TRuleMistake> mistakes = FindRuleMistakes(rules);
  const QList<platform::TFinding> problems = RuleDocument->Problems();
  QStringList lines;
  if (!problems.isEmpty())
    lines << tr("Проблемы в файле: %n.", nullptr, static_cast<int>(problems.size()));
  for (qsizetype i = 0; i < mistakes.size() && i < ShownMistakes; ++i)
    lines << MistakeText(mistakes[i]);
  if (mistakes.size() > ShownMistakes)
    lines << tr("И еще предупреждений: %n.", nullptr,
                static_cast<int>(mistakes.size() - ShownMistakes));
  const QString text = lines.join(u'\n');
  MistakesLabel->setText(text);
  // Each problem of the file with its offset, for the pointer.
  MistakesLabel->setToolTip(
      QString::fromUtf8(
          platform::FormatFindings(QFileInfo(RuleDocument->FileName()).fileName(), problems))
          .trimmed());
  MistakesLabel->setAccessibleDescription(text);
  // With nothing to report the label is hidden, so the layout gives its height back to the table.
  MistakesLabel->setVisible(!lines.isEmpty());
}

// Asks for a CSV file and returns its full path, or nothing when the dialog is cancelled or gives
// an empty name. The request is built anew on each call and leaves FileDialog alone, so the name
// remembered for rule files is not replaced by a CSV one. For the rule file "dial.vox.cfg" an
// export is offered "dial.vox.csv", since completeBaseName drops just the last suffix.
std::optional<QString> ConfiguratorWindow::AskCsvFile(platform::TFileMode mode) {
  platform::TFileRequest request;
  request.Mode = mode;
  request.Title = tr("Выберите имя CSV-файла");
  request.Filter = tr("CSV-файлы") + QStringLiteral("|*.csv");
  const QString& documentFile = RuleDocument->FileName();
  if (!documentFile.isEmpty()) {
    const QFileInfo info(documentFile);
    request.Directory = info.absolutePath();
    // An export is offered the rule file's name.
    if (mode == platform::TFileMode::Save)
      request.FileName = info.completeBaseName() + QStringLiteral(".csv");
  }
  request.DefaultSuffix = QStringLiteral("csv");
  request.ConfirmOverwrite = mode == platform::TFileMode::Save;
  request.MustExist = mode == platform::TFileMode::Open;
  const std::optional<QString> answer = Dialogs.AskFile(this, request);
  if (!answer || answer->isEmpty()) return std::nullopt;
  return RuleFilePath(*answer);
}

// Writes a copy beside the document. The session's file name and tracking stay as they are, so a
// later save still goes by the rule file and not by the CSV.
void ConfiguratorWindow::ExportCsvClick() {
  // A rule a save would refuse would be refused by an import too.
  if (RefuseUnstorableRule()) return;
  const std::optional<QString> path = AskCsvFile(platform::TFileMode::Save);
  if (!path) return;
  try {
    RuleDocument->ExportCsv(*path);
  } catch (const ERuleFileError& e) {
    ShowNotice(e.Message(), platform::Ok, platform::TIcon::Error);
    return;
  }
  ShowNotice(tr("Правила сохранены в файл %1").arg(*path), platform::Ok,
             platform::TIcon::Information);
}

// Two kinds of failure are told apart: a file that cannot be read, which brings its own message,
// and a text that is not a valid rule list, which is explained with its line by CsvRefusalText.
// Either one returns before the success notice. Unlike LoadRules, an import leaves the session's
// file name and tracking untouched.
void ConfiguratorWindow::ImportCsvClick() {
  const std::optional<QString> path = AskCsvFile(platform::TFileMode::Open);
  if (!path) return;
  int count = 0;
  try {
    count = RuleDocument->ImportCsv(*path, SelectedRow());
  } catch (const ERuleFileError& e) {
    ShowNotice(e.Message(), platform::Ok, platform::TIcon::Error);
    return;
  } catch (const ERulesCsvError& e) {
    ShowNotice(CsvRefusalText(*path, e), platform::Ok, platform::TIcon::Warning);
    return;
  }
  ShowNotice(tr("Из файла %1 загружено правил: %n", nullptr, count).arg(*path), platform::Ok,
             platform::TIcon::Information);
}

void ConfiguratorWindow::SortClick(TRuleKey key) {
  RuleDocument->SortRules(key, SelectedRow());
}

// Selects a match in the direction of step, 1 or -1, and shows how many there are. fromSelected
// tells typing from stepping: while typing, the search starts at the selected row, so a match that
// still fits stays selected as the text grows.
void ConfiguratorWindow::FindStep(int step, bool fromSelected) {
  const QString text = FindEdit->text();
  const QList<TRule>& rules = RuleDocument->Rules().Rules();
  if (text.isEmpty()) {
    FindResult->clear();
    FindResult->setAccessibleDescription({});
    return;
  }
  const qsizetype total = CountMatches(rules, text);
  const QString result =
      total == 0 ? tr("Не найдено") : tr("Совпадений: %n", nullptr, static_cast<int>(total));
  FindResult->setText(result);
  FindResult->setAccessibleDescription(result);
  // Leaves the selection where it was, and ensures that FindRule is asked only when there is a
  // match to find.
  if (total == 0) return;
  const int selected = SelectedRow();
  // With row 4 selected, typing starts at 4, the next match at 5 and the previous one at 3. With
  // no row selected the search starts at the first rule going forward and at the last going back.
  // Stepping off either end gives -1 or rules.size() here, so FindRule has to accept both.
  const qsizetype from = selected < 0 ? (step > 0 ? 0 : rules.size() - 1)
                                      : (fromSelected ? selected : selected + step);
  SelectRow(static_cast<int>(FindRule(rules, text, from, step)));
}

platform::TButton ConfiguratorWindow::ShowNotice(const QString& text, platform::TButtons buttons,
                                                 platform::TIcon icon) {
  return Dialogs.ShowMessage(this, platform::TMessage{Caption(), text, icon, buttons});
}

void ConfiguratorWindow::OpenStartFile(const QString& path) {
  Session->OpenAtStart(path, [this](const QString& file) { LoadRules(file); });
}

// A failed load returns before the session is told anything, so the title and the tracked file
// stay with the previous document. The name is read back from the document rather than taken from
// path, as the document decides how it is written.
void ConfiguratorWindow::LoadRules(const QString& path) {
  try {
    RuleDocument->Load(path);
  } catch (const ERuleFileError& e) {
    ShowNotice(e.Message(), platform::Ok, platform::TIcon::Error);
    return;
  }
  Session->SetFileName(RuleDocument->FileName());
  Session->Track(RuleDocument->FileName());
  // A damaged file still counts as loaded: the rules read before the damage are already in the
  // table when this warning appears.
  if (RuleDocument->DamagedAt()) {
    ShowNotice(tr("Конец файла %1 поврежден: загружены только правила, "
                  "записанные до повреждения.")
                   .arg(RuleDocument->FileName()),
               platform::Ok, platform::TIcon::Warning);
  }
}

void ConfiguratorWindow::OfferRecovery() {
  Session->OfferRecovery();
}

// Returns true only once the file is written; each refusal, the session's as well as the write's,
// returns false and leaves the title and the tracked file alone. The unstorable rule is checked
// here too, although SaveButtonClick has done it, so that no path to Save skips the check.
bool ConfiguratorWindow::SaveRules(const QString& path) {
  if (RefuseUnstorableRule()) return false;
  const QString fullPath = RuleFilePath(path);
  if (!Session->MayOverwrite(fullPath)) return false;
  try {
    RuleDocument->Save(fullPath);
  } catch (const ERuleFileError& e) {
    ShowNotice(e.Message(), platform::Ok, platform::TIcon::Error);
    return false;
  }
  // The model's signals report changes of rows and not of the file, while the warnings' tooltip
  // names the file, which may be a new one after this save.
  UpdateMistakes();
  Session->SetFileName(RuleDocument->FileName());
  Session->Track(RuleDocument->FileName());
  ShowNotice(tr("Настройки успешно сохранены в файл %1").arg(RuleDocument->FileName()),
             platform::Ok, platform::TIcon::Information);
  return true;
}

// Returns true when the action must stop. The rule is selected and the prefix box focused before
// the message is shown, so the user sees which rule is meant while reading and can type the
// correction as soon as the message is closed.
bool ConfiguratorWindow::RefuseUnstorableRule() {
  const std::optional<TUnstorableRule> bad = FindUnstorableRule(RuleDocument->Rules().Rules());
  if (!bad) return false;
  SelectRow(static_cast<int>(bad->Index));
  PrefixEdit->setFocus();
  ShowNotice(RefusalText(*bad), platform::Ok, platform::TIcon::Warning);
  return true;
}

// Fills the editors from a rule, or empties them when row is negative. Without the guard each
// setText would emit textChanged, and its handler would write the value straight back into the
// selected rule as if the user had typed it.
void ConfiguratorWindow::ShowRuleInEditors(int row) {
  // Guarded in both cases: whether a row is selected or not, these writes
  // are the window's own and must not reach a rule.
  const QScopedValueRollback guard(EditGuard, true);
  // The validator is told of the text before the box holds it, so that it already knows a value
  // that comes from the rules and not from the keyboard by the time the box asks about it.
  const auto put = [](QLineEdit* edit, TFieldValidator* validator, const QString& text) {
    validator->Accept(text);
    edit->setText(text);
  };
  if (row < 0) {
    ModeBox->setCurrentIndex(-1);
    // Otherwise the number of an unlisted mode, shown for an earlier rule, would stay visible in
    // the empty box.
    ModeBox->setPlaceholderText({});
    put(PrefixEdit, PrefixValidator, {});
    put(MaskBox->lineEdit(), MaskValidator, {});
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
  put(MaskBox->lineEdit(), MaskValidator, model.MaskText(row));
  put(SoundEdit, SoundValidator, rule.Sound);
}

// Asks for the selection and not for the current index, which can remain after clearSelection().
// Whole rows are selected, one at a time, so the first index gives the row; -1 means none.
int ConfiguratorWindow::SelectedRow() const {
  const QModelIndexList selected = RuleTable->selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.first().row();
}

// Rows widens the selection from the one cell to its whole row. When this changes the selection,
// RuleTableChange runs before the call returns and fills the editors.
void ConfiguratorWindow::SelectRow(int row) {
  const QModelIndex index = RuleDocument->Model().index(row, 0);
  RuleTable->selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  RuleTable->scrollTo(index);
}

// While nothing is selected, the editors' handlers return at their SelectedRow() check, so typing
// into the values left on show changes no rule.
void ConfiguratorWindow::RuleTableChange() {
  // A cleared selection leaves the editors showing the rule that lost it.
  const int row = SelectedRow();
  if (row >= 0) ShowRuleInEditors(row);
}

// Brings the table and the editors in line with the row the document names; a negative row means
// no rule.
void ConfiguratorWindow::RuleTouched(int row) {
  if (row >= 0) {
    SelectRow(row);
  } else {
    RuleTable->clearSelection();
  }
  // Needed even after SelectRow: if the row was already selected, the selection does not change
  // and no signal refills the editors, though an undo, for instance, may have changed the rule's
  // fields.
  ShowRuleInEditors(row);
}

// Cuts the box's text to limit characters and returns what is left. With a limit of 10, a pasted
// text of 12 characters loses its last 2, and the cursor is put after the tenth. The correction is
// made under EditGuard because setText emits textChanged and would otherwise call the handler that
// is running now; that handler stores the returned text instead.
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

// A negative index means that no item is picked, as when the box shows an unlisted mode by its
// number; it is not a mode and must not be stored.
void ConfiguratorWindow::ModeBoxChange(int index) {
  if (EditGuard || SelectedRow() < 0 || index < 0) return;
  RuleDocument->EditField(SelectedRow(), TRuleTableModel::ModeColumn, index);
}

// Runs on every keystroke, so the table follows the typing. The length is cut before the value
// goes to the document, which means the box and the rule hold the same text.
void ConfiguratorWindow::PrefixEditChange() {
  if (EditGuard || SelectedRow() < 0) return;
  RuleDocument->EditField(SelectedRow(), TRuleTableModel::PrefixColumn,
                          LimitText(PrefixEdit, TypedPrefixLength));
}

// No LimitText here, unlike the prefix and the sound: what may be typed is left to the mask
// validator on the box.
void ConfiguratorWindow::MaskBoxChange() {
  if (EditGuard || SelectedRow() < 0) return;
  RuleDocument->EditField(SelectedRow(), TRuleTableModel::MaskColumn, MaskBox->currentText());
}

void ConfiguratorWindow::SoundEditChange() {
  if (EditGuard || SelectedRow() < 0) return;
  RuleDocument->EditField(SelectedRow(), TRuleTableModel::SoundColumn,
                          LimitText(SoundEdit, TypedSoundLength));
}

void ConfiguratorWindow::AddButtonClick() {
  const int count = RuleDocument->Model().rowCount();
  const int selected = SelectedRow();
  // Behind the selected rule; with none selected, at the top.
  const int row = (count == 0 || selected == count - 1) ? count : selected + 1;
  RuleDocument->AddRule(row);
  PrefixEdit->setFocus();
}

// The focus goes back to the table, where the Delete key works, so several rules can be removed by
// pressing it again.
void ConfiguratorWindow::DeleteButtonClick() {
  const int selected = SelectedRow();
  if (RuleDocument->Model().rowCount() == 0 || selected < 0) return;
  RuleDocument->DeleteRule(selected);
  RuleTable->setFocus();
}

void ConfiguratorWindow::MoveButtonClick(int step) {
  const int selected = SelectedRow();
  const int target = selected + step;
  // The check of selected cannot be left to the range check: with no selection and a step of 1,
  // target is -1 + 1 = 0, which looks like a valid row.
  if (selected < 0 || target < 0 || target >= RuleDocument->Model().rowCount()) return;
  RuleDocument->MoveRule(selected, target);
}

// Asks for a rule file and returns the chosen path, or nothing on cancel. FileDialog serves as a
// template: the request is a copy, so the mode, folder and flags set here do not carry over to the
// next call. Only the file name is kept in it, and a cancelled dialog clears that too.
std::optional<QString> ConfiguratorWindow::RunFileDialog(platform::TFileMode mode) {
  platform::TFileRequest request = FileDialog;
  request.Mode = mode;
  // A save starts where the rules' file is, under its name.
  const QString& documentFile = RuleDocument->FileName();
  if (mode == platform::TFileMode::Save && !documentFile.isEmpty()) {
    request.Directory = QFileInfo(documentFile).absolutePath();
    request.FileName = QFileInfo(documentFile).fileName();
  }
  request.ConfirmOverwrite = mode == platform::TFileMode::Save;
  request.MustExist = mode == platform::TFileMode::Open;
  const std::optional<QString> answer = Dialogs.AskFile(this, request);
  if (!answer || answer->isEmpty()) {
    FileDialog.FileName.clear();
    return std::nullopt;
  }
  QString path = *answer;
  // A save without a suffix gets one: "rules" and "rules." both become "rules.cfg", while
  // "rules.txt" stays as typed. An opened file is taken by the name given.
  if (mode == platform::TFileMode::Save && QFileInfo(path).suffix().isEmpty()) {
    path += path.endsWith(u'.') ? QStringLiteral("cfg") : QStringLiteral(".cfg");
    // The dialog confirmed the name as typed, not this one.
    if (QFileInfo::exists(path) &&
        ShowNotice(tr("Файл %1 уже существует.\nЗаменить его?").arg(RuleFilePath(path)),
                   platform::Yes | platform::No, platform::TIcon::Warning) != platform::Yes) {
      FileDialog.FileName.clear();
      return std::nullopt;
    }
  }
  FileDialog.FileName = path;
  return path;
}

// Unsaved changes are settled before the dialog opens. If the user cancels the dialog afterwards,
// nothing is loaded and the current rules stay.
void ConfiguratorWindow::LoadButtonClick() {
  if (!Session->MayDiscard()) return;
  if (const std::optional<QString> path = RunFileDialog(platform::TFileMode::Open))
    LoadRules(*path);
}

bool ConfiguratorWindow::SaveButtonClick() {
  // Refused before the dialog, so no name is asked for a save that cannot happen.
  if (RefuseUnstorableRule()) return false;
  const std::optional<QString> path = RunFileDialog(platform::TFileMode::Save);
  // A cancelled dialog gives false without reaching SaveRules, and the session's Save hook passes
  // that on.
  return path && SaveRules(*path);
}

void ConfiguratorWindow::ExitButtonClick() {
  close();  // asks in closeEvent
}

void ConfiguratorWindow::OpenDroppedFile(const QString& path) {
  if (Session->MayDiscard()) LoadRules(path);
}

// Places the window and empties the editors on the first show alone. A spontaneous event comes
// from the window system, for instance when a minimised window is restored, and must not move the
// window or clear anything.
void ConfiguratorWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!FirstShow || event->spontaneous()) return;
  if (QScreen* screen = this->screen()) {
    // Centred, and within the screen when a large font or scale makes the
    // window larger than it.
    const QRect available = screen->availableGeometry();
    // Before the native window exists there are no frame margins to ask for, so they count as
    // zero.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    QRect centred = frameGeometry();
    centred.moveCenter(available.center());
    // setGeometry takes the area inside the frame, while the place is worked out for the window
    // with its frame, hence the margins removed at the end.
    setGeometry(
        platform::PlaceWindow(size(), minimumSizeHint(), centred.topLeft(), available, frame)
            .marginsRemoved(frame));
  }
  // A drop-down box picks its first item when it is filled, so the mode and mask would otherwise
  // show values that belong to no rule. The guard keeps this clearing from being stored as an
  // edit.
  const QScopedValueRollback guard(EditGuard, true);
  ModeBox->setCurrentIndex(-1);
  PrefixEdit->clear();
  MaskBox->setEditText({});
  SoundEdit->clear();
  FirstShow = false;
}

// The exit button, Ctrl+Q and the title bar's close button all arrive here, so the question about
// unsaved changes is asked in one place.
void ConfiguratorWindow::closeEvent(QCloseEvent* event) {
  Session->HandleClose(event);
}

void ConfiguratorWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // setFont in BuildControls can send a font change before the table is made, and both calls below
  // use the table.
  if (RuleTable == nullptr) return;  // still being built
  if (event->type() == QEvent::PaletteChange) ApplyFieldPalette();
  if (event->type() == QEvent::FontChange) FitColumns();
}

// Returns the path if the drop is exactly one local file with the suffix cfg in any case, such as
// "RULES.CFG", and an empty string otherwise: no data, no URLs, several files, a remote URL or
// another suffix.
QString DroppedRuleFile(const QMimeData* mime) {
  if (!mime || !mime->hasUrls() || mime->urls().size() != 1) return {};
  const QUrl url = mime->urls().constFirst();
  if (!url.isLocalFile()) return {};
  const QString path = url.toLocalFile();
  return QFileInfo(path).suffix().compare(u"cfg", Qt::CaseInsensitive) == 0 ? path : QString();
}

void ConfiguratorWindow::dragEnterEvent(QDragEnterEvent* event) {
  Session->AcceptDrag(event);
}

void ConfiguratorWindow::dropEvent(QDropEvent* event) {
  Session->HandleDrop(event, [this](const QString& path) { OpenDroppedFile(path); });
}

// Does three things for the watched controls: spreads the columns when the table's viewport is
// resized, keeps two keys for the drop-down boxes, and takes over Tab. Other events go on to the
// base class unchanged.
bool ConfiguratorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == RuleTable->viewport() && event->type() == QEvent::Resize) SpreadColumns();
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The drop-down boxes keep Alt+Up and Alt+Down for their lists.
    const bool inBox = watched == ModeBox || watched == MaskBox || watched == MaskBox->lineEdit();
    if (inBox && key->modifiers() == Qt::AltModifier &&
        (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
      // Accepting a ShortcutOverride tells Qt to deliver the key to the control as an ordinary key
      // press. Left alone, Alt+Up and Alt+Down would trigger the window's shortcuts and move the
      // rule instead of opening the list.
      event->accept();
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      // The mask drops flags that do not matter here, such as the keypad's. Shift+Tab usually
      // arrives as Key_Backtab with Shift held, so going back is recognised by the modifier and
      // not by the key. Ctrl+Tab matches neither branch and is swallowed.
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
  return QMainWindow::eventFilter(watched, event);
}

// A Tab that a child widget does not use itself is passed up to its window through this function.
// Returning true reports it as handled, so Qt does not go on to look for the next control.
bool ConfiguratorWindow::focusNextPrevChild(bool) {
  // Keyboard focus moves only along the rule editors' own order (TabFrom).
  return true;
}

// Moves the focus one place along the fixed order and stops at its ends instead of wrapping round.
// A control outside the order, such as the save button, keeps the focus, and so does the add
// button in both directions.
void ConfiguratorWindow::TabFrom(QObject* watched, bool forward) {
  const std::array<QWidget*, 6> order = {RuleTable, ModeBox,   PrefixEdit,
                                         MaskBox,   SoundEdit, AddButton};
  // Keys typed into the mask come from the inner line edit, which the order does not list. Mapped
  // to its box it is found at index 3, so Tab goes on to the sound and Shift+Tab back to the
  // prefix.
  if (watched == MaskBox->lineEdit()) watched = MaskBox;
  const auto found = std::find(order.begin(), order.end(), watched);
  if (found == order.end() || *found == AddButton) return;
  // At most 4, since the add button at index 5 has returned above; index + 1 is therefore inside
  // the array.
  const auto index = found - order.begin();
  if (forward)
    order[index + 1]->setFocus(Qt::TabFocusReason);
  else if (index > 0)
    order[index - 1]->setFocus(Qt::BacktabFocusReason);
}

}  // namespace callerid
