/*
 * Runs the main window of the colour table editor. The table, its descriptions and the undo
 * history live in a TTableDocument; handlers here ask it for changes, and its signals and those of
 * the history come back to redraw the controls. The chosen scheme and ID are read from the two
 * drop-down boxes, where index -1 means that none is chosen. The controls appear in steps: the
 * open button, then the scheme box once a table is loaded, then the rest once a scheme is chosen.
 * The session handles the title, recovery, drops and questions about unsaved work, calling back
 * through hooks.
 */
#include "palette/app/main_form.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QUndoStack>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include "palette/app/about_form.h"
#include "palette/app/accessibility.h"
#include "palette/app/drop_down.h"
#include "palette/app/swatch.h"
#include "palette/app/swatch_grid.h"
#include "palette/core/color_clipboard.h"
#include "palette/core/color_code.h"
#include "palette/core/descriptions.h"
#include "palette/core/palette_exchange.h"
#include "platform/translations.h"
#include "platform/window_place.h"

namespace palette {
namespace {

// The program's name: the same in every language.
const QString kTitle = QStringLiteral("Huebook Editor");

// The window's texts used in several places, translated when asked (a
// translation is installed after static texts would have been made).
QString TypePrompt() {
  // The context is the class's full name, the same one tr() uses in the members, so these texts
  // are looked up together with theirs.
  return QCoreApplication::translate("palette::TMainForm", "Выберите тип файла цветов");
}
QString IdPrompt() {
  return QCoreApplication::translate("palette::TMainForm", "Выберите ID цвета");
}
QString NoIdChosen() {
  return QCoreApplication::translate("palette::TMainForm", "Выберите ID цвета!");
}
// A file dialog's filter: the description translated, the patterns as they are.
QString TableFilter(const QString& description) {
  // The part before the bar is what the user reads, the part after it is the pattern.
  return description + QStringLiteral(" (*.tab)|*.tab");
}

// The design: the controls, and the grid of swatches to their right.
constexpr int kClientWidth = 484 + TSwatchGrid::kColumns * TSwatchGrid::kPitch - 1 + 8;
// The height without the menu bar; the constructor adds the bar's own height to it.
constexpr int kClientHeight = 372;
// The wished-for top left corner, which FitOnScreen passes to PlaceWindow along with the free area
// of the screen.
constexpr QPoint kDesignPlace(211, 272);

// How many IDs a report in the status line names before it stops with "…".
constexpr qsizetype kNoteIds = 10;

// A file a drop or the command line may open: a .tab table.
bool IsTableFile(const QString& path) {
  return path.endsWith(QStringLiteral(".tab"), Qt::CaseInsensitive);
}

// The first local .tab file of a drag, or nothing.
QString DroppedTable(const QMimeData* data) {
  if (!data || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile() && IsTableFile(url.toLocalFile())) return url.toLocalFile();
  }
  return {};
}

// The drop-down boxes' edit field takes at most one character from the user.
// The program still sets longer texts (the prompts, the items), which the
// user may shorten but not lengthen; a validator cannot tell those apart.
class TOneCharEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Works out what the key would insert before the base class acts on it. A paste counts as the
    // whole clipboard text. Arrows, Backspace and control characters count as inserting nothing,
    // so they still work in a field that holds a long prompt.
    const QString inserted =
        event->matches(QKeySequence::Paste)
            ? QGuiApplication::clipboard()->text()
            : (event->text().isEmpty() || !event->text()[0].isPrint() ? QString() : event->text());
    if (!Fits(inserted)) return;
    QLineEdit::keyPressEvent(event);
  }
  void inputMethodEvent(QInputMethodEvent* event) override {
    // While a character is still being composed the commit string is empty, so composing goes on
    // and only the finished text is measured.
    if (!Fits(event->commitString())) return;
    QLineEdit::inputMethodEvent(event);
  }
  void dropEvent(QDropEvent* event) override {
    if (event->mimeData() && !Fits(event->mimeData()->text())) {
      event->ignore();
      return;
    }
    QLineEdit::dropEvent(event);
  }

 private:
  bool Fits(const QString& inserted) const {
    // Counts the length after the insertion, with the selected text replaced. With "A" in the
    // field and nothing selected, typing "b" gives 1 - 0 + 1 = 2 and is refused; with the "A"
    // selected it gives 1 - 1 + 1 = 1 and passes. An item such as "ID 12" can be overtyped when it
    // is wholly selected: 5 - 5 + 1 = 1.
    return inserted.isEmpty() || text().size() - selectedText().size() + inserted.size() <= 1;
  }
};

// A code field as wide as its longest code in the window's font, and never
// narrower than the design's 65 pixels.
class TCodeField : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

  // Takes QLineEdit's own hint, removes the part meant for 17 letters and puts in room for
  // maxLength() of the widest hexadecimal digit. The maximum length must therefore be set, as
  // MakeCodeField does: QLineEdit's default of 32767 would ask for an enormous width.
  QSize sizeHint() const override {
    const QSize some = QLineEdit::sizeHint();  // room for 17 'x' and the frame
    const QFontMetrics metrics = fontMetrics();
    int digit = 0;
    for (QChar c : QStringLiteral("0123456789ABCDEF"))
      digit = std::max(digit, metrics.horizontalAdvance(c));
    // With an "x" 7 pixels wide, digits of 8, a base hint of 125 and four digits this is 125 - 119
    // + 32 + 2 = 40, and the minimum of 65 wins; a large font passes 65 and widens the field.
    const int width =
        some.width() - 17 * metrics.horizontalAdvance(u'x') + maxLength() * digit + kCursorRoom;
    return {std::max(65, width), some.height()};
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

 private:
  static constexpr int kCursorRoom = 2;
};

// The description asks for a few lines only, so the window opens at the
// design's height; the room the window has beyond that goes to it.
class TDescriptionField : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

  QSize sizeHint() const override {
    // The frame and the document margin lie on both sides of the text, hence twice each. With a
    // line spacing of 16, a frame of 1 and a margin of 4 the height asked for is 64 + 2 + 8 = 74.
    const int margins = 2 * frameWidth() + 2 * qRound(document()->documentMargin());
    return {QPlainTextEdit::sizeHint().width(), 4 * fontMetrics().lineSpacing() + margins};
  }
};

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAccessibleName(caption);
  return button;
}

TDropDown* MakeDropDown(QWidget* parent, const char* name) {
  auto* box = new TDropDown(parent);
  box->setObjectName(QString::fromLatin1(name));
  // The line edit has to come first: it makes the box editable, and a completer can be changed
  // only on an editable box. The box takes ownership of the edit.
  box->setLineEdit(new TOneCharEdit(box));
  // Enter in the field must not add an item, because the item's index is used as the scheme or the
  // ID.
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setCompleter(nullptr);  // a typed character must not pick an item
  return box;
}

QLineEdit* MakeCodeField(QWidget* parent, const char* name, const QString& accessibleName) {
  auto* field = new TCodeField(parent);
  field->setObjectName(QString::fromLatin1(name));
  field->setReadOnly(true);
  // A 16-bit code is at most four hexadecimal digits; TCodeField also takes its width from this
  // number.
  field->setMaxLength(4);
  field->setAccessibleName(accessibleName);
  field->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return field;
}

TSwatch* MakeSwatch(QWidget* parent, const char* name, const QSize& size, const QString& hint) {
  auto* swatch = new TSwatch(parent);
  swatch->setObjectName(QString::fromLatin1(name));
  swatch->setFixedSize(size);
  swatch->setToolTip(hint);
  swatch->setAccessibleName(hint);
  return swatch;
}

// A swatch and its code side by side, centred in their column.
QHBoxLayout* SwatchRow(TSwatch* swatch, QLineEdit* code) {
  // Made without a parent; the grid layout it is added to takes it over, and the widgets keep the
  // parent they were made with.
  auto* row = new QHBoxLayout;
  row->setSpacing(15);
  row->addStretch();
  row->addWidget(swatch);
  row->addWidget(code);
  row->addStretch();
  return row;
}

// Hidden controls keep their room, so no state moves the others.
void KeepRoomWhenHidden(QWidget* widget) {
  // sizePolicy() returns a copy, so the change counts only once it is set back.
  QSizePolicy policy = widget->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
}

}  // namespace

// The steps depend on each other. The menu and the handlers need the document and the controls;
// the session needs the document's history and the undo and redo actions; StateChanged is
// connected once session_ exists, because its handler uses it. FitOnScreen comes last, as it needs
// designSize_ and the size hints of the finished controls.
TMainForm::TMainForm(platform::TDialogs& dialogs, const QString& programFolder, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), guard_(dialogs, kTitle, this) {
  // Done before any box or swatch is made, so none of them can be given Qt's plain interface
  // first. After PrepareApplication has run, this second call does nothing.
  InstallAccessibility();
  setObjectName(QStringLiteral("MainForm"));
  document_ = new TTableDocument(programFolder, this);
  BuildControls();
  BuildMenu();
  WireHandlers();
  // The hooks are how the session reaches this window: how to save, what to ask first, what else
  // counts as unsaved, which dropped file to take, and how to take a snapshot, recover or reload.
  // They capture this, so the destructor stops the session.
  platform::TEditorSession::THooks hooks;
  hooks.Save = [this] { return SaveTable(); };
  hooks.BeforeQuestion = [this] { return AskToSaveDescriptions(); };
  hooks.ExtraModified = [this] {
    // Changed descriptions stop counting as unsaved once the user has answered No to saving them;
    // KeepDescriptions makes them count again.
    return !document_->DescriptionsDropped() && document_->DescriptionsModified();
  };
  hooks.DroppedFile = [](const QMimeData* data) { return DroppedTable(data); };
  hooks.Snapshot = [this] { return document_->Snapshot(); };
  hooks.Recover = [this](const QByteArray& bytes, const QString& file) {
    document_->Recover(bytes, file);
    // SaveTable refuses to work while no ID is chosen, so ID 0 is chosen here and a recovered
    // table can be saved without touching it first.
    if (cmb_box_color_id->currentIndex() < 0) cmb_box_color_id->setCurrentIndex(0);
  };
  hooks.Reload = [this](const QString& file) { OpenTable(file); };
  session_ = new platform::TEditorSession(
      *this, guard_, document_->History(),
      platform::TMessage{kTitle, tr("Файл цветов изменен. Сохранить ?"), platform::TIcon::Question,
                         platform::Yes | platform::No | platform::Cancel},
      kTitle, hooks);
  session_->BindUndoKeys(MM_Child_Undo, MM_Child_Redo);
  session_->Protect(ProgramId, platform::TEditorSession::TTexts::Russian());
  connect(document_, &TTableDocument::StateChanged, this, [this] { session_->UpdateTitle(); });
  Child_form_about_programm = new TChild_form_about_programm(this);
  designSize_ = QSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
  setAcceptDrops(true);
  FitOnScreen();
}

TMainForm::~TMainForm() {
  // The document is a child, deleted after this class is gone.
  document_->History().disconnect(this);
  // Signals sent while the document is torn down would otherwise run handlers that use members
  // already destroyed.
  document_->disconnect(this);
  if (session_) session_->Stop();
}

void TMainForm::FitOnScreen() {
  const QScreen* screen = this->screen();
  if (!screen) return;
  // Before the window has a native handle its frame is unknown and counted as zero, which is why
  // showEvent fits the window once more.
  const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  // Fonts wider than the design's widen the window rather than cut a text.
  const QRect outer = platform::PlaceWindow(designSize_.expandedTo(sizeHint()), minimumSizeHint(),
                                            kDesignPlace, screen->availableGeometry(), frame);
  // PlaceWindow reckons with the frame, while resize() wants the inner size and move() the frame's
  // corner. An outer size of 900 by 500 with margins of 8 left, right and bottom and 31 on top
  // gives an inner size of 884 by 461.
  resize(outer.size().shrunkBy(frame));
  move(outer.topLeft());
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Only now is the frame known; later shows keep what the user made of it.
  if (!std::exchange(shownBefore_, true)) FitOnScreen();
}

// Makes the controls of the client area once; afterwards they are only shown, hidden and filled.
// Handlers are not connected yet, so choosing items and setting texts here sets off none of them.
void TMainForm::BuildControls() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(client);
  auto* controls = new QWidget(client);
  controls->setObjectName(QStringLiteral("ControlsArea"));
  // The controls keep their preferred width; the room the window gains goes
  // to the grid.
  controls->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

  btn_open_color_tab = MakeButton(controls, "btn_open_color_tab", tr("Открыть файл цветов"));
  btn_open_color_tab->setToolTip(tr("Открыть файл цветов для дальнейшей работы с ним"));
  btn_save_colorfile = MakeButton(controls, "btn_save_colorfile", tr("Сохранить файл цветов"));
  btn_save_colorfile->setToolTip(tr("Сохранить измененный файл цветов в отдельный файл"));

  auto* typeBox = MakeDropDown(controls, "cmb_box_huebook_type");
  cmb_box_huebook_type = typeBox;
  // The order must match TSchemeType, since the index is cast to it and back.
  cmb_box_huebook_type->addItems({tr("Черная цветовая схема (colors_black.tab)"),
                                  tr("Белая цветовая схема (colors_white.tab)")});
  typeBox->SetPrompt(TypePrompt());
  cmb_box_huebook_type->setToolTip(
      tr("Тип файла цветов. От этого зависит, из какого файла будет читаться описание цвета"));
  cmb_box_huebook_type->setAccessibleName(tr("Тип файла цветов"));
  cmb_box_huebook_type->lineEdit()->setAccessibleName(cmb_box_huebook_type->accessibleName());

  auto* idBox = MakeDropDown(controls, "cmb_box_color_id");
  cmb_box_color_id = idBox;
  QStringList ids;  // added in one go: one model change instead of 320
  ids.reserve(kColorIdCount);
  // Item n is ID n. Handlers use the box's index as the ID without converting it, so nothing may
  // be inserted before or between these items.
  for (int id = 0; id < kColorIdCount; ++id) ids << QStringLiteral("ID %1").arg(id);
  cmb_box_color_id->addItems(ids);
  idBox->SetPrompt(IdPrompt());
  cmb_box_color_id->setToolTip(tr("ID цвета в файле цветов"));
  cmb_box_color_id->setAccessibleName(tr("ID цвета"));
  cmb_box_color_id->lineEdit()->setAccessibleName(cmb_box_color_id->accessibleName());
  cmb_box_color_id->setFocusPolicy(Qt::ClickFocus);  // skipped by the Tab key
  cmb_box_color_id->lineEdit()->setFocusPolicy(Qt::ClickFocus);
  cmb_box_color_id->setAttribute(Qt::WA_InputMethodEnabled, false);
  cmb_box_color_id->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);

  for (QComboBox* box : {cmb_box_huebook_type, cmb_box_color_id}) {
    // Adding items to an empty combo box chooses the first one; -1 takes that back, so nothing is
    // chosen until the user or DocumentReset does it.
    box->setCurrentIndex(-1);
    box->setEditText({});
  }
  cmb_box_huebook_type->setEditText(TypePrompt());

  btn_choose_color = MakeButton(controls, "btn_choose_color", tr("Выбрать цвет"));
  btn_save_color_to_tmp = MakeButton(controls, "btn_save_color_to_tmp", tr("Сохранить цвет"));

  lbl_cur_color_in_file = new QLabel(tr("Текущий цвет в файле:"), controls);
  lbl_cur_color_in_file->setObjectName(QStringLiteral("lbl_cur_color_in_file"));
  lbl_cur_color_in_file->setAccessibleName(lbl_cur_color_in_file->text());

  shp_color_in_file =
      MakeSwatch(controls, "shp_color_in_file", {113, 25}, tr("Текущий цвет в файле цветов"));
  edit_current_colorcode =
      MakeCodeField(controls, "edit_current_colorcode", lbl_cur_color_in_file->text());
  shp_precolor_clrdlg = MakeSwatch(controls, "shp_precolor_clrdlg", {110, 25},
                                   tr("Текущий цвет, выбранный в палитре"));
  edit_currentcolor_in_colordialog = MakeCodeField(controls, "edit_currentcolor_in_colordialog",
                                                   tr("Код цвета, выбранного в палитре"));

  grp_box_color_desc = new QGroupBox(tr("Описание цвета"), controls);
  grp_box_color_desc->setObjectName(QStringLiteral("grp_box_color_desc"));
  grp_box_color_desc->setAccessibleName(grp_box_color_desc->title());
  memo_color_description = new TDescriptionField(grp_box_color_desc);
  memo_color_description->setObjectName(QStringLiteral("memo_color_description"));
  memo_color_description->setReadOnly(true);
  memo_color_description->setToolTip(
      tr("Подробное описание цвета, читающееся из файлов Black.desc / White.desc"));
  memo_color_description->setAccessibleName(grp_box_color_desc->title());
  // Both the field and its viewport are watched, because key presses arrive at the field itself
  // and mouse events at the viewport.
  memo_color_description->installEventFilter(this);
  memo_color_description->viewport()->installEventFilter(this);
  lbl_description_keys =
      new QLabel(tr("Enter — записать описание, Esc — отменить"), grp_box_color_desc);
  lbl_description_keys->setObjectName(QStringLiteral("lbl_description_keys"));
  lbl_description_keys->setAccessibleName(lbl_description_keys->text());
  lbl_description_keys->setWordWrap(true);
  lbl_description_keys->hide();
  auto* descriptionLayout = new QVBoxLayout(grp_box_color_desc);
  descriptionLayout->addWidget(memo_color_description);
  descriptionLayout->addWidget(lbl_description_keys);

  // Hidden for good, outside every layout: they carry the pending colour
  // between Pick and Store.
  edit_tmp_for_save =
      MakeCodeField(client, "edit_tmp_for_save", tr("Код цвета в порядке байтов файла"));
  edit_24_bites_color_in_clrdlg = MakeCodeField(client, "edit_24_bites_color_in_clrdlg",
                                                tr("Цвет, выбранный в палитре, RRGGBB"));
  // This one holds RRGGBB, so the limit of four set by MakeCodeField is raised to six.
  edit_24_bites_color_in_clrdlg->setMaxLength(6);
  edit_tmp_for_save->hide();
  edit_24_bites_color_in_clrdlg->hide();

  scr_table_colors = new QScrollArea(client);
  scr_table_colors->setObjectName(QStringLiteral("scr_table_colors"));
  scr_table_colors->setAccessibleName(tr("Область цветов файла"));
  scr_table_colors->setFrameShape(QFrame::NoFrame);
  // Lets the grid grow with the scroll area instead of staying at its own size hint.
  scr_table_colors->setWidgetResizable(true);
  grd_table_colors = new TSwatchGrid;
  grd_table_colors->setObjectName(QStringLiteral("grd_table_colors"));
  grd_table_colors->setAccessibleName(tr("Цвета файла"));
  // SwatchHint reads the scheme box when it is called, so a hint follows the scheme chosen at that
  // moment.
  grd_table_colors->SetHintSource([this](int id) { return SwatchHint(id); });
  // The scroll area takes ownership of the grid, which was made without a parent.
  scr_table_colors->setWidget(grd_table_colors);

  // Two columns as the design has them: the file and its scheme at the
  // left, the ID and the colour to store at the right; the description
  // below both.
  controlsLayout_ = new QGridLayout(controls);
  controlsLayout_->setContentsMargins(0, 0, 0, 0);
  controlsLayout_->setHorizontalSpacing(15);
  controlsLayout_->addWidget(btn_open_color_tab, 0, 0, Qt::AlignLeft);
  controlsLayout_->addWidget(btn_save_colorfile, 0, 1, Qt::AlignHCenter);
  // Row 1 holds no control; it is a gap between the buttons and the boxes.
  controlsLayout_->setRowMinimumHeight(1, 10);
  controlsLayout_->addWidget(cmb_box_huebook_type, 2, 0);
  controlsLayout_->addWidget(cmb_box_color_id, 2, 1);
  controlsLayout_->addWidget(lbl_cur_color_in_file, 3, 0, Qt::AlignHCenter | Qt::AlignBottom);
  auto* colourButtons = new QHBoxLayout;
  colourButtons->setSpacing(7);
  colourButtons->addWidget(btn_choose_color);
  colourButtons->addWidget(btn_save_color_to_tmp);
  controlsLayout_->addLayout(colourButtons, 3, 1);
  controlsLayout_->addLayout(SwatchRow(shp_color_in_file, edit_current_colorcode), 4, 0);
  controlsLayout_->addLayout(SwatchRow(shp_precolor_clrdlg, edit_currentcolor_in_colordialog), 4,
                             1);
  controlsLayout_->setRowMinimumHeight(5, 4);
  controlsLayout_->addWidget(grp_box_color_desc, 6, 0, 1, 2);
  // The description row is the one that takes the spare height, so the rows above keep theirs.
  controlsLayout_->setRowStretch(6, 1);

  // Over the grid the search, under it what the search found and what the
  // marks count, each on a line of its own so the narrowest window keeps
  // room for the field.
  QWidget* gridArea = client;
  lbl_find_description = new QLabel(tr("Поиск:"), gridArea);
  lbl_find_description->setObjectName(QStringLiteral("lbl_find_description"));
  edit_find_description = new QLineEdit(gridArea);
  edit_find_description->setObjectName(QStringLiteral("edit_find_description"));
  edit_find_description->setAccessibleName(tr("Поиск по описаниям"));
  edit_find_description->setPlaceholderText(tr("слово из описания"));
  edit_find_description->setToolTip(
      tr("Найти цвета, в описании которых есть этот текст: Enter или F3 — следующий, "
         "Shift+F3 — предыдущий"));
  lbl_find_description->setBuddy(edit_find_description);
  lbl_find_result = new QLabel(gridArea);
  lbl_find_result->setObjectName(QStringLiteral("lbl_find_result"));
  lbl_find_result->setAccessibleName(tr("Результат поиска"));
  lbl_table_marks = new QLabel(gridArea);
  lbl_table_marks->setObjectName(QStringLiteral("lbl_table_marks"));
  lbl_table_marks->setAccessibleName(tr("Отметки цветов"));
  lbl_table_marks->setWordWrap(true);
  // The text holds file names, which could look like markup; plain text shows them letter for
  // letter.
  lbl_table_marks->setTextFormat(Qt::PlainText);
  auto* findRow = new QHBoxLayout;
  findRow->setSpacing(6);
  findRow->addWidget(lbl_find_description);
  findRow->addWidget(edit_find_description, 1);
  auto* resultRow = new QHBoxLayout;
  resultRow->setSpacing(11);
  resultRow->addWidget(lbl_find_result);
  resultRow->addWidget(lbl_table_marks, 1);
  auto* gridLayout = new QVBoxLayout;
  gridLayout->setSpacing(4);
  gridLayout->addLayout(findRow);
  gridLayout->addWidget(scr_table_colors, 1);
  gridLayout->addLayout(resultRow);

  auto* columns = new QHBoxLayout;
  columns->setSpacing(11);
  columns->addWidget(controls);
  // The stretch of 1 sends the spare width to the grid, as the controls have none.
  columns->addLayout(gridLayout, 1);

  // Across the window's foot, shown only while it has something to say: the
  // width of the window keeps a report to a line or two at any size.
  lbl_status = new QLabel(client);
  lbl_status->setObjectName(QStringLiteral("lbl_status"));
  lbl_status->setAccessibleName(tr("Строка состояния"));
  lbl_status->setWordWrap(true);
  // Reports quote file names as well, so they must not be read as markup.
  lbl_status->setTextFormat(Qt::PlainText);
  lbl_status->hide();

  auto* clientLayout = new QVBoxLayout(client);
  clientLayout->setContentsMargins(8, 16, 8, 8);
  clientLayout->setSpacing(6);
  clientLayout->addLayout(columns, 1);
  clientLayout->addWidget(lbl_status);

  // Kept apart from EditingControls because it appears one step earlier, as soon as a table is
  // loaded.
  KeepRoomWhenHidden(cmb_box_huebook_type);
  for (QWidget* control : EditingControls()) {
    KeepRoomWhenHidden(control);
    control->hide();
  }
  cmb_box_huebook_type->hide();
}

// Makes the menus with their shortcuts and starting states; WireHandlers connects the items
// afterwards. What needs a table or a scheme starts disabled and is enabled by
// cmb_box_huebook_typeChange or UpdateEditActions. The document must exist already, because the
// undo and redo items follow its history.
void TMainForm::BuildMenu() {
  MM_Main_File = menuBar()->addMenu(tr("Файл"));
  MM_Main_File->setObjectName(QStringLiteral("MM_Main_File"));
  MM_Child_OpenHuebookFile = MM_Main_File->addAction(tr("Открыть файл цветов"));
  MM_Child_OpenHuebookFile->setObjectName(QStringLiteral("MM_Child_OpenHuebookFile"));
  MM_Child_OpenHuebookFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  MM_Child_SaveHuebookFile = MM_Main_File->addAction(tr("Сохранить файл цветов"));
  MM_Child_SaveHuebookFile->setObjectName(QStringLiteral("MM_Child_SaveHuebookFile"));
  MM_Child_SaveHuebookFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  MM_Child_SaveHuebookFile->setEnabled(false);
  MM_Child_spr1 = MM_Main_File->addSeparator();
  MM_Child_spr1->setObjectName(QStringLiteral("MM_Child_spr1"));
  MM_Child_exit = MM_Main_File->addAction(tr("Выход"));
  MM_Child_exit->setObjectName(QStringLiteral("MM_Child_exit"));
  MM_Child_exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  MM_Main_Edit = menuBar()->addMenu(tr("Правка"));
  MM_Main_Edit->setObjectName(QStringLiteral("MM_Main_Edit"));
  MM_Child_Undo = MM_Main_Edit->addAction(tr("Отменить"));
  MM_Child_Undo->setObjectName(QStringLiteral("MM_Child_Undo"));
  MM_Child_Redo = MM_Main_Edit->addAction(tr("Повторить"));
  MM_Child_Redo->setObjectName(QStringLiteral("MM_Child_Redo"));
  MM_Child_Undo->setEnabled(false);
  MM_Child_Redo->setEnabled(false);
  // The stack tells when undo becomes possible or stops being so, which is why UpdateEditActions
  // leaves these two items alone.
  connect(&document_->History(), &QUndoStack::canUndoChanged, MM_Child_Undo, &QAction::setEnabled);
  connect(&document_->History(), &QUndoStack::canRedoChanged, MM_Child_Redo, &QAction::setEnabled);
  MM_Main_Edit->addSeparator();
  // Takes the member pointer by reference and fills it in. The item starts disabled and must be
  // enabled elsewhere, for most of them in UpdateEditActions.
  const auto addItem = [this](QMenu* menu, QAction*& action, const char* name, const QString& text,
                              const QKeySequence& keys = {}) {
    action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    action->setEnabled(false);
  };
  addItem(MM_Main_Edit, MM_Child_CopyColor, "MM_Child_CopyColor", tr("Копировать цвет"),
          QKeySequence::Copy);
  addItem(MM_Main_Edit, MM_Child_CopyCode, "MM_Child_CopyCode", tr("Копировать код"),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  addItem(MM_Main_Edit, MM_Child_PasteColor, "MM_Child_PasteColor", tr("Вставить цвет"),
          QKeySequence::Paste);
  addItem(MM_Main_Edit, MM_Child_ResetColor, "MM_Child_ResetColor", tr("Вернуть исходный цвет"));
  MM_Child_ResetColor->setToolTip(
      tr("Вернуть выбранному ID цвет, который был в файле при открытии"));
  MM_Main_Edit->addSeparator();
  addItem(MM_Main_Edit, MM_Child_Find, "MM_Child_Find", tr("Найти"),
          QKeySequence(Qt::CTRL | Qt::Key_F));
  addItem(MM_Main_Edit, MM_Child_FindNext, "MM_Child_FindNext", tr("Найти далее"),
          QKeySequence(Qt::Key_F3));
  addItem(MM_Main_Edit, MM_Child_FindPrevious, "MM_Child_FindPrevious", tr("Найти назад"),
          QKeySequence(Qt::SHIFT | Qt::Key_F3));

  MM_Main_Color = menuBar()->addMenu(tr("Цвет"));
  MM_Main_Color->setObjectName(QStringLiteral("MM_Main_Color"));
  MM_Child_ChooseColor = MM_Main_Color->addAction(tr("Выбрать цвет"));
  MM_Child_ChooseColor->setObjectName(QStringLiteral("MM_Child_ChooseColor"));
  MM_SaveColorToTemp = MM_Main_Color->addAction(tr("Сохранить цвет"));
  MM_SaveColorToTemp->setObjectName(QStringLiteral("MM_SaveColorToTemp"));
  // Disables the menu's entry as a whole, so its two items need no enabling of their own.
  MM_Main_Color->menuAction()->setEnabled(false);

  // The older menus have no letters; this one and its items do.
  MM_Main_Palette = menuBar()->addMenu(tr("&Палитра"));
  MM_Main_Palette->setObjectName(QStringLiteral("MM_Main_Palette"));
  MM_Child_ExportPalette = MM_Main_Palette->addAction(tr("&Экспорт палитры..."));
  MM_Child_ExportPalette->setObjectName(QStringLiteral("MM_Child_ExportPalette"));
  MM_Child_ExportPalette->setEnabled(false);
  MM_Child_ImportPalette = MM_Main_Palette->addAction(tr("&Импорт палитры..."));
  MM_Child_ImportPalette->setObjectName(QStringLiteral("MM_Child_ImportPalette"));
  MM_Child_ImportPalette->setEnabled(false);

  auto* descriptionsMenu = menuBar()->addMenu(tr("&Описания"));
  descriptionsMenu->setObjectName(QStringLiteral("MM_Main_Descriptions"));
  addItem(descriptionsMenu, MM_Child_EditDescription, "MM_Child_EditDescription",
          tr("&Изменить описание"), QKeySequence(Qt::Key_F2));
  addItem(descriptionsMenu, MM_Child_SaveDescriptions, "MM_Child_SaveDescriptions",
          tr("&Сохранить описания цветов"));
  auto* compareMenu = menuBar()->addMenu(tr("С&равнение"));
  compareMenu->setObjectName(QStringLiteral("MM_Main_Compare"));
  addItem(compareMenu, MM_Child_Compare, "MM_Child_Compare", tr("&Сравнить с файлом цветов..."));
  addItem(compareMenu, MM_Child_EndCompare, "MM_Child_EndCompare", tr("&Закончить сравнение"));

  // The swatches' own menu: what acts on one ID.
  PM_Swatch = new QMenu(this);
  PM_Swatch->setObjectName(QStringLiteral("PM_Swatch"));
  // These are the very actions of the other menus, so their enabled state and their handlers are
  // shared and need no second wiring.
  PM_Swatch->addActions({MM_Child_CopyColor, MM_Child_CopyCode, MM_Child_PasteColor,
                         MM_Child_ResetColor, MM_Child_EditDescription});

  MM_Main_Help = menuBar()->addMenu(tr("Помощь"));
  MM_Main_Help->setObjectName(QStringLiteral("MM_Main_Help"));
  MM_Child_Language = platform::AddLanguageMenu(this, MM_Main_Help, dialogs_, ProgramId,
                                                platform::TLanguageMenuTexts::Russian(kTitle));
  MM_Main_Help->addSeparator();
  MM_Child_About_programm = MM_Main_Help->addAction(tr("О программе"));
  MM_Child_About_programm->setObjectName(QStringLiteral("MM_Child_About_programm"));
  // Drawn with a radio-style tick.
  auto* group = new QActionGroup(MM_Main_Help);
  // In an exclusive group the checked action cannot be unchecked by choosing it, so the tick stays
  // however often the dialog is opened.
  group->setExclusive(true);
  MM_Child_About_programm->setCheckable(true);
  MM_Child_About_programm->setChecked(true);
  group->addAction(MM_Child_About_programm);
}

// Connects user actions to the handlers, and the document's signals to the redrawing. A button and
// its menu item lead to the same handler, so both behave alike. The handlers go through guard_.
// Edits mostly make a round trip: the handler changes the document, and the signals connected here
// bring the result back to the controls.
void TMainForm::WireHandlers() {
  const auto click = [this](QPushButton* button, void (TMainForm::*handler)()) {
    connect(button, &QPushButton::clicked, this,
            guard_.Wrap([this, handler](bool) { (this->*handler)(); }));
  };
  const auto item = [this](QAction* action, void (TMainForm::*handler)()) {
    connect(action, &QAction::triggered, this,
            guard_.Wrap([this, handler](bool) { (this->*handler)(); }));
  };
  click(btn_open_color_tab, &TMainForm::btn_open_color_tabClick);
  item(MM_Child_OpenHuebookFile, &TMainForm::btn_open_color_tabClick);
  click(btn_choose_color, &TMainForm::btn_choose_colorClick);
  item(MM_Child_ChooseColor, &TMainForm::btn_choose_colorClick);
  click(btn_save_color_to_tmp, &TMainForm::btn_save_color_to_tmpClick);
  item(MM_SaveColorToTemp, &TMainForm::btn_save_color_to_tmpClick);
  click(btn_save_colorfile, &TMainForm::btn_save_colorfileClick);
  item(MM_Child_SaveHuebookFile, &TMainForm::btn_save_colorfileClick);
  item(MM_Child_exit, &TMainForm::MM_Child_exitClick);
  item(MM_Child_ExportPalette, &TMainForm::MM_Child_ExportPaletteClick);
  item(MM_Child_ImportPalette, &TMainForm::MM_Child_ImportPaletteClick);
  item(MM_Child_About_programm, &TMainForm::MM_Child_About_programmClick);
  item(MM_Child_Undo, &TMainForm::MM_Child_UndoClick);
  item(MM_Child_Redo, &TMainForm::MM_Child_RedoClick);
  connect(grd_table_colors, &TSwatchGrid::Clicked, this,
          guard_.Wrap([this](int id) { grd_table_colorsClick(id); }));
  item(MM_Child_CopyColor, &TMainForm::MM_Child_CopyColorClick);
  item(MM_Child_CopyCode, &TMainForm::MM_Child_CopyCodeClick);
  item(MM_Child_PasteColor, &TMainForm::MM_Child_PasteColorClick);
  item(MM_Child_ResetColor, &TMainForm::MM_Child_ResetColorClick);
  item(MM_Child_EditDescription, &TMainForm::MM_Child_EditDescriptionClick);
  item(MM_Child_SaveDescriptions, &TMainForm::MM_Child_SaveDescriptionsClick);
  item(MM_Child_Find, &TMainForm::MM_Child_FindClick);
  item(MM_Child_FindNext, &TMainForm::MM_Child_FindNextClick);
  item(MM_Child_FindPrevious, &TMainForm::MM_Child_FindPreviousClick);
  item(MM_Child_Compare, &TMainForm::MM_Child_CompareClick);
  item(MM_Child_EndCompare, &TMainForm::MM_Child_EndCompareClick);
  connect(edit_find_description, &QLineEdit::textEdited, this,
          guard_.Wrap([this](const QString&) { edit_find_descriptionChange(); }));
  connect(edit_find_description, &QLineEdit::returnPressed, this,
          guard_.Wrap([this] { MM_Child_FindNextClick(); }));
  connect(grd_table_colors, &TSwatchGrid::ContextMenuAsked, this,
          guard_.Wrap([this](int id, const QPoint& at) {
            // The ID is chosen before the menu opens, because the menu's items act on the chosen
            // ID and are enabled for it.
            grd_table_colorsClick(id);
            PM_Swatch->popup(at);
          }));
  connect(&document_->History(), &QUndoStack::indexChanged, this,
          guard_.Wrap([this](int) { HistoryChanged(); }));
  connect(document_, &TTableDocument::Reset, this, guard_.Wrap([this] { DocumentReset(); }));
  connect(document_, &TTableDocument::EntryChanged, this,
          guard_.Wrap([this](int id) { EntryChanged(id); }));
  connect(document_, &TTableDocument::TableChanged, this,
          guard_.Wrap([this] { ShowWholeTable(); }));
  connect(document_, &TTableDocument::DescriptionChanged, this,
          guard_.Wrap([this](TSchemeType type, int id) { DescriptionChanged(type, id); }));
  connect(document_, &TTableDocument::ComparisonChanged, this, guard_.Wrap([this] {
    // Beginning or ending a comparison changes the marks and whether "end comparison" is possible;
    // the table and the chosen ID stay as they were.
    UpdateMarks();
    UpdateEditActions();
  }));

  // A box changes when the user picks an item or types into its edit field.
  // A typed character selects no item but keeps the typed text.
  const auto change = [this](QComboBox* box, void (TMainForm::*handler)()) {
    // Show a chosen item from its start, not scrolled to its end.
    connect(box, &QComboBox::currentIndexChanged, box->lineEdit(),
            [box](int) { box->lineEdit()->setCursorPosition(0); });
    connect(box, &QComboBox::currentIndexChanged, this,
            guard_.Wrap([this, handler](int) { (this->*handler)(); }));
    // textEdited comes from the user's typing alone, so the setEditText below does not call this
    // handler again.
    connect(box->lineEdit(), &QLineEdit::textEdited, this,
            guard_.Wrap([this, box, handler](const QString& text) {
              {
                // Without the blocker, dropping the index would emit currentIndexChanged and run
                // the handler twice. The block ends before the handler is called, so the handler's
                // own changes to the box are announced as usual.
                const QSignalBlocker blocker(box);
                box->setCurrentIndex(-1);
                // Setting the index to -1 empties the field, so what the user typed is put back.
                box->setEditText(text);
              }
              (this->*handler)();
            }));
  };
  change(cmb_box_huebook_type, &TMainForm::cmb_box_huebook_typeChange);
  change(cmb_box_color_id, &TMainForm::cmb_box_color_idChange);
}

// The controls that ResetEditor hides and cmb_box_huebook_typeChange shows. The two hidden fields
// with the picked colour must stay out of it, or they would appear in the window, and so must the
// scheme box, which is shown earlier.
QList<QWidget*> TMainForm::EditingControls() const {
  return {btn_save_colorfile,     cmb_box_color_id,      btn_choose_color,
          btn_save_color_to_tmp,  lbl_cur_color_in_file, shp_color_in_file,
          edit_current_colorcode, shp_precolor_clrdlg,   edit_currentcolor_in_colordialog,
          grp_box_color_desc,     scr_table_colors,      grd_table_colors,
          lbl_find_description,   edit_find_description, lbl_find_result,
          lbl_table_marks};
}

void TMainForm::Prompt(const QString& text) {
  dialogs_.ShowMessage(this, platform::TMessage{kTitle, text, platform::TIcon::None, platform::Ok});
}

void TMainForm::btn_open_color_tabClick() {
  // Asked before the file dialog opens, so a Cancel here leaves the table and the window as they
  // are.
  if (!AskToSaveChanges()) return;
  platform::TFileRequest request;
  request.Mode = platform::TFileMode::Open;
  request.Filter = TableFilter(tr("Файл цветов"));
  const std::optional<QString> chosen = dialogs_.AskFile(this, request);
  if (!chosen) return;
  OpenTable(*chosen);
}

// Asks nothing about unsaved work itself: btn_open_color_tabClick and FormDropFile do so before
// calling it. The window is refilled by DocumentReset, which is connected to the document's Reset
// signal.
void TMainForm::OpenTable(const QString& path) {
  document_->Load(path);
  session_->Track(document_->FileName());
}

void TMainForm::OfferRecovery() {
  session_->OfferRecovery();
}

// Fits the window to a newly loaded or recovered table. The document must hold a table by now, as
// it is read without a check. The file name is examined last, so that choosing a scheme works on
// controls already reset.
void TMainForm::DocumentReset() {
  // Must come before ResetEditor. That one changes the boxes, whose handlers finish an open
  // description edit, and text typed for the old file would then be written into the new document.
  CancelDescriptionEdit();
  ShowNote({});
  session_->SetFileName(document_->FileName());
  grd_table_colors->ShowTable(*document_->Table());
  ResetEditor();
  UpdateMarks();
  // One message for each missing file; the table can still be edited afterwards.
  for (const QString& message : document_->MissingDescriptionFiles()) Prompt(message);
  // The two names the phone reads tell the scheme: choose it as the user would.
  const QString name = QFileInfo(document_->FileName()).fileName();
  // The letter case does not matter, so COLORS_BLACK.TAB is recognised too. Choosing the item runs
  // cmb_box_huebook_typeChange, which shows the editing controls; with another name the box keeps
  // its prompt and the user has to choose.
  if (name.compare(QStringLiteral("colors_black.tab"), Qt::CaseInsensitive) == 0) {
    cmb_box_huebook_type->setCurrentIndex(static_cast<int>(TSchemeType::Black));
  } else if (name.compare(QStringLiteral("colors_white.tab"), Qt::CaseInsensitive) == 0) {
    cmb_box_huebook_type->setCurrentIndex(static_cast<int>(TSchemeType::White));
  }
}

void TMainForm::OpenStartFile(const QString& path) {
  session_->OpenAtStart(path, [this](const QString& file) { OpenTable(file); });
}

void TMainForm::FormDropFile(const QString& path) {
  // A dropped file replaces the current table just as opening one does, so the same question comes
  // first.
  if (!AskToSaveChanges()) return;
  OpenTable(path);
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
  session_->AcceptDrag(event);
}

void TMainForm::dropEvent(QDropEvent* event) {
  session_->HandleDrop(event, [this](const QString& path) { FormDropFile(path); });
}

// Brings the window to the state of a table whose scheme has not been chosen. DocumentReset calls
// it for each new table, so anything that belongs to the old one has to be cleared here.
void TMainForm::ResetEditor() {
  // Once there is a table the open button stands over its scheme box.
  controlsLayout_->setAlignment(btn_open_color_tab, Qt::AlignHCenter);
  // Applies the new alignment at once instead of at the next layout pass.
  controlsLayout_->activate();
  // The scheme goes before the ID: when the ID box then changes, its handler finds no scheme and
  // returns before it looks up a description.
  cmb_box_huebook_type->setCurrentIndex(-1);
  // Dropping the index leaves the field empty, so the prompt is set after it and not before.
  cmb_box_huebook_type->setEditText(TypePrompt());
  cmb_box_huebook_type->show();
  cmb_box_color_id->setCurrentIndex(-1);
  cmb_box_color_id->setEditText(IdPrompt());
  for (QWidget* control : EditingControls()) control->hide();
  edit_current_colorcode->clear();
  edit_currentcolor_in_colordialog->clear();
  shp_color_in_file->SetColor({});
  shp_precolor_clrdlg->SetColor({});
  // A colour picked for the previous table must not be stored in this one without being picked
  // again. lastPickedColor_ stays, as it is just a starting point for the dialog.
  pickedCode_.reset();
  MM_Child_SaveHuebookFile->setEnabled(false);
  MM_Child_ExportPalette->setEnabled(false);
  MM_Child_ImportPalette->setEnabled(false);
  MM_Main_Color->menuAction()->setEnabled(false);
  edit_find_description->clear();
  // clear() does not count as typing and sends no textEdited, so the marks of the last search have
  // to be removed by hand.
  RefreshFind();
  UpdateEditActions();
}

// Opens the editor once a scheme is chosen. A typed character also leads here, with index -1: an
// open description edit is finished, and the controls stay as they were.
void TMainForm::cmb_box_huebook_typeChange() {
  // The box already shows the new scheme, but the edit remembers the one it began with, so the
  // text goes where it belongs.
  FinishDescriptionEdit();
  if (cmb_box_huebook_type->currentIndex() < 0) return;
  for (QWidget* control : EditingControls()) control->show();
  MM_Child_SaveHuebookFile->setEnabled(true);
  // Only with a scheme: it says which descriptions an export carries.
  MM_Child_ExportPalette->setEnabled(true);
  MM_Child_ImportPalette->setEnabled(true);
  MM_Main_Color->menuAction()->setEnabled(true);
  // The search looks through the descriptions of the chosen scheme, so the matches must be found
  // anew.
  RefreshFind();
  UpdateEditActions();
}

// Shows everything about the chosen ID: its frame in the grid, its place among the matches, its
// description and its colour. It runs for an item picked in the box, a click on a swatch, a search
// step and an undo, since they all go through the box's index.
void TMainForm::cmb_box_color_idChange() {
  FinishDescriptionEdit();
  // After a typed character the index is -1 and no swatch stays chosen.
  grd_table_colors->Select(cmb_box_color_id->currentIndex());
  ShowFindResult();
  UpdateEditActions();
  const int type = cmb_box_huebook_type->currentIndex();
  // Without a scheme there are no descriptions to read from, and the colour fields are hidden.
  if (type < 0) return;
  const int id = cmb_box_color_id->currentIndex();
  // A typed character is looked up as a key of its own.
  memo_color_description->setPlainText(
      id >= 0 ? document_->DescriptionOf(static_cast<TSchemeType>(type), id)
              : document_->DescriptionOfKey(static_cast<TSchemeType>(type),
                                            cmb_box_color_id->currentText()));
  // A typed key has a description but no entry in the table, so the colour fields keep what they
  // showed.
  if (id < 0 || !document_->Table()) return;
  // An undo may have taken the entry away (a store that had grown the table).
  if (showingEntry_) {
    // ShowEntryFields asks HoldsEntry before it reads, and clears the fields when the entry is
    // gone.
    ShowEntryFields(id);
    return;
  }
  const QString code = CodeText(document_->Table()->ReadEntry(id));
  edit_current_colorcode->setText(code);
  shp_color_in_file->SetColor(CodeToColor(code));
}

void TMainForm::btn_choose_colorClick() {
  // Start from the chosen ID's colour as the table holds it now, so a small
  // change to it is a small move in the dialog.
  const int id = cmb_box_color_id->currentIndex();
  const std::optional<TColorTable>& table = document_->Table();
  // Without a chosen ID, or with one the table is too short to hold, the dialog starts from the
  // colour picked last.
  const QColor start = id >= 0 && table && table->HoldsEntry(id) ? CodeToColor(table->ReadEntry(id))
                                                                 : lastPickedColor_;
  const std::optional<QColor> picked = dialogs_.AskColor(
      this, platform::TColorRequest{
                start,
                {},
                tr("Справка"),
                tr("Телефон хранит цвет 16-битным кодом: 5 бит красного, 6 бит зеленого и 5 бит "
                   "синего, всего 65 536 цветов. Выбранный цвет записывается в файл как ближайший "
                   "из них, и на телефоне он может немного отличаться от выбранного. Код этого "
                   "цвета показан рядом с образцом, а сетка справа показывает цвета так, как их "
                   "покажет телефон.")});
  // A cancelled dialog leaves the earlier picked colour in place, ready to be stored.
  if (!picked) return;
  const QColor color(picked->red(), picked->green(), picked->blue());  // solid colours only
  lastPickedColor_ = color;
  shp_precolor_clrdlg->SetColor(color);
  edit_24_bites_color_in_clrdlg->setText(ColorText(color));
  const std::uint16_t code = ColorToCode(color.red(), color.green(), color.blue());
  // btn_save_color_to_tmpClick stores this value and does not read the text fields, so a change to
  // the fields alone would not reach the table.
  pickedCode_ = code;
  edit_tmp_for_save->setText(FileOrderText(code));
  edit_currentcolor_in_colordialog->setText(CodeText(code));
}

void TMainForm::btn_save_color_to_tmpClick() {
  const int id = cmb_box_color_id->currentIndex();
  if (id < 0 || !document_->Table()) {
    Prompt(NoIdChosen());
    return;
  }
  // Picking and storing are separate steps, and one picked colour may be stored at several IDs in
  // turn, because storing does not clear it.
  if (!pickedCode_) {
    Prompt(tr("Введите цвет для сохранения!"));
    return;
  }
  // An EntryChanged sent by this call paints the swatch from the stored code, so the swatch may
  // take the picked colour only afterwards.
  document_->StoreColor(id, *pickedCode_);
  // The colour as picked, not as its code shows it, until the ID is chosen again.
  shp_color_in_file->SetColor(shp_precolor_clrdlg->Color());
}

void TMainForm::btn_save_colorfileClick() {
  SaveTable();
}

// Returns true only when the file has been written. The session uses it as its Save hook, so a
// refused or cancelled save must come back as false for the caller to know that the work is still
// unsaved.
bool TMainForm::SaveTable() {
  if (cmb_box_color_id->currentIndex() < 0 || !document_->Table()) {
    Prompt(tr("Вы не изменяли файл цветов. Измените его и потом уже сохраняйте!"));
    return false;
  }
  platform::TFileRequest request;
  request.Mode = platform::TFileMode::Save;
  request.Filter = TableFilter(tr("ThemeColorFile"));
  request.Directory = QFileInfo(document_->FileName()).absolutePath();
  request.FileName = QFileInfo(document_->FileName()).fileName();
  // The dialog must not ask about overwriting, because SaveFileName may still change the name;
  // MayOverwrite below asks about the final one.
  request.ConfirmOverwrite = false;
  const std::optional<QString> chosen = dialogs_.AskFile(this, request);
  if (!chosen) return false;
  const QString name = SaveFileName(*chosen);
  if (!session_->MayOverwrite(name)) return false;
  document_->Save(name);
  // From here on the session follows the file under its new name.
  session_->Track(name);
  Prompt(tr("Файл цветов сохранен под именем: `%1`").arg(QFileInfo(name).fileName()));
  return true;
}

// The session may ask twice: about the descriptions, through AskToSaveDescriptions, and about the
// table. If the first answer is No and the second Cancel, the descriptions are marked as dropped
// although the user stays, and KeepDescriptions takes that back.
bool TMainForm::AskToSaveChanges() {
  const bool goOn = session_->MayDiscard();
  if (!goOn) document_->KeepDescriptions();  // nothing was lost after all
  return goOn;
}

void TMainForm::MM_Child_exitClick() {
  close();  // asks in closeEvent
}

void TMainForm::closeEvent(QCloseEvent* event) {
  session_->HandleClose(event);
  // As in AskToSaveChanges: the window stays open, so descriptions already given up count as
  // unsaved again.
  if (!event->isAccepted()) document_->KeepDescriptions();
}

void TMainForm::MM_Child_UndoClick() {
  // While a description is typed, undo drops the typing first.
  if (EditingDescription()) {
    // The typed text is not in the history yet, so dropping it is the whole step and no stored
    // change is undone along with it.
    CancelDescriptionEdit();
    return;
  }
  if (!document_->History().canUndo()) return;
  // While this is true, EntryChanged and DescriptionChanged move to the ID they report. The
  // rollback resets it on every way out, an exception included, so that ordinary edits do not move
  // the choice.
  const QScopedValueRollback following(followingHistory_, true);
  document_->History().undo();
}

void TMainForm::MM_Child_RedoClick() {
  // Unlike undo, redo does not stop here: it drops the typing and then goes on to redo.
  if (EditingDescription()) CancelDescriptionEdit();
  if (!document_->History().canRedo()) return;
  const QScopedValueRollback following(followingHistory_, true);
  document_->History().redo();
}

void TMainForm::EntryChanged(int id) {
  // An undone or redone colour is shown at its ID.
  if (followingHistory_) {
    const QScopedValueRollback showing(showingEntry_, true);
    // When the index changes, this runs cmb_box_color_idChange, and showingEntry_ makes that use
    // ShowEntryFields. When the ID was chosen already, no signal is sent and the check below fills
    // the fields.
    cmb_box_color_id->setCurrentIndex(id);
  }
  if (id == cmb_box_color_id->currentIndex()) {
    ShowEntryFields(id);
  } else {
    // Another ID than the chosen one: its swatch in the grid is redrawn, and the fields of the
    // chosen ID stay.
    grd_table_colors->ShowEntry(*document_->Table(), id);
  }
}

void TMainForm::DescriptionChanged(TSchemeType type, int id) {
  if (followingHistory_) {
    cmb_box_color_id->setCurrentIndex(id);
    // Called directly because setCurrentIndex sends nothing when the ID stays the same.
    cmb_box_color_idChange();  // shows the description even when the ID was chosen
  } else if (SchemeType() == type && cmb_box_color_id->currentIndex() == id &&
             !EditingDescription()) {
    // Reached when the change concerns the scheme and the ID on show and nobody is typing, so text
    // being typed is not overwritten.
    memo_color_description->setPlainText(document_->DescriptionOf(type, id));
  }
}

// Shows one entry in the grid and in the fields. The table must exist, but it may be too short for
// this ID, as after undoing a store that had made it longer.
void TMainForm::ShowEntryFields(int id) {
  const TColorTable& table = *document_->Table();
  grd_table_colors->ShowEntry(table, id);
  if (!table.HoldsEntry(id)) {
    edit_current_colorcode->clear();
    shp_color_in_file->SetColor({});
    return;
  }
  const std::uint16_t code = table.ReadEntry(id);
  edit_current_colorcode->setText(CodeText(code));
  shp_color_in_file->SetColor(CodeToColor(code));
}

void TMainForm::ShowWholeTable() {
  grd_table_colors->ShowTable(*document_->Table());
  // The choice and the fields are set again after the whole grid, so they match the new contents.
  grd_table_colors->Select(cmb_box_color_id->currentIndex());
  if (cmb_box_color_id->currentIndex() >= 0) ShowEntryFields(cmb_box_color_id->currentIndex());
}

// Four filters in a row, each a description and its pattern divided by bars.
QString TMainForm::PaletteFilter() {
  return QStringLiteral("%1 (*.gpl)|*.gpl|%2 (*.pal)|*.pal|%3 (*.hex)|*.hex|CSV (*.csv)|*.csv")
      .arg(tr("Палитра GIMP"), tr("Палитра JASC"), tr("Список цветов"));
}

void TMainForm::MM_Child_ExportPaletteClick() {
  const std::optional<TSchemeType> type = SchemeType();
  if (!document_->Table() || !type) return;
  platform::TFileRequest request;
  request.Mode = platform::TFileMode::Save;
  request.Title = tr("Экспорт палитры");
  request.Filter = PaletteFilter();
  request.Directory = QFileInfo(document_->FileName()).absolutePath();
  // completeBaseName cuts off just the last suffix: "my.colors.tab" is offered as "my.colors.gpl".
  request.FileName = QFileInfo(document_->FileName()).completeBaseName() + QStringLiteral(".gpl");
  request.DefaultSuffix = QStringLiteral("gpl");
  // The chosen name is used as it is, so the dialog itself can ask about overwriting, unlike in
  // SaveTable.
  request.ConfirmOverwrite = true;
  const std::optional<QString> chosen = dialogs_.AskFile(this, request);
  if (!chosen) return;
  // A false result means that the name's extension names no known palette format; the user is told
  // which ones there are.
  if (!document_->ExportPalette(*chosen, *type)) {
    Prompt(tr("Укажите имя палитры с расширением .gpl, .pal, .hex или .csv."));
    return;
  }
  QString note = tr("Палитра сохранена под именем «%1».").arg(QFileInfo(*chosen).fileName());
  if (PaletteLeavesBytesOut(*document_->Table()))
    note += u' ' + tr("Байты за последним целым ID в палитру не попали.");
  ShowNote(note);
}

void TMainForm::MM_Child_ImportPaletteClick() {
  if (!document_->Table() || cmb_box_huebook_type->currentIndex() < 0) return;
  platform::TFileRequest request;
  request.Mode = platform::TFileMode::Open;
  request.Title = tr("Импорт палитры");
  request.Filter = QStringLiteral(
                       "%1 (*.gpl *.pal *.hex *.txt *.csv)|*.gpl;*.pal;*.hex;*.txt;*.csv|"
                       "%2 (*.*)|*.*")
                       .arg(tr("Палитры"), tr("Все файлы"));
  request.Directory = QFileInfo(document_->FileName()).absolutePath();
  const std::optional<QString> chosen = dialogs_.AskFile(this, request);
  if (!chosen) return;
  // If the import moves the undo history, HistoryChanged clears the status line, so the report
  // must be shown after this call.
  const TPaletteImport plan = document_->ImportPalette(*chosen);
  const QString head =
      tr("Из палитры «%1» взято цветов: %n.", nullptr, static_cast<int>(plan.Changes.size()))
          .arg(QFileInfo(*chosen).fileName());
  // No ID is listed when no colour had to be rounded to fit its 16-bit code.
  if (plan.LargestShiftIds.isEmpty()) {
    ShowNote(head + u' ' + tr("Все цвета записаны точно."));
    return;
  }
  // The status line names the first few IDs; its description, which screen
  // readers and the tooltip give, names them all.
  QStringList ids;
  for (const int id : plan.LargestShiftIds) ids << QString::number(id);
  // Words the same sentence twice, with the short list of IDs for the line and with the full one
  // for the tooltip and screen readers.
  const auto shift = [&plan](const QString& idList) {
    return tr("Округление до 16-битного кода сдвинуло цвет не более чем на %1 "
              "в одной составляющей (ID %2).")
        .arg(plan.LargestShift)
        .arg(idList);
  };
  const QString all = ids.join(QStringLiteral(", "));
  // Up to ten IDs are all shown. With twelve, the first ten are followed by ", …", and the full
  // list is left to the tooltip.
  const QString shown = ids.size() <= kNoteIds ? all
                                               : ids.mid(0, kNoteIds).join(QStringLiteral(", ")) +
                                                     QStringLiteral(", …");
  ShowNote(head + u' ' + shift(shown), head + u' ' + shift(all));
}

void TMainForm::grd_table_colorsClick(int id) {
  // The box is the one place where the ID is chosen; its handler then frames the swatch. A click
  // on the swatch already chosen changes nothing and sends no signal.
  cmb_box_color_id->setCurrentIndex(id);
}

QString TMainForm::SwatchHint(int id) const {
  const QString key = QStringLiteral("ID %1").arg(id);
  const int type = cmb_box_huebook_type->currentIndex();
  if (type < 0) return key;
  const QString description = document_->DescriptionOf(static_cast<TSchemeType>(type), id);
  // A description may have several lines; the hint takes the first, and stays with the bare ID
  // when that line is blank.
  const QString firstLine = description.section(u'\n', 0, 0).trimmed();
  return firstLine.isEmpty() ? key : key + u'\n' + firstLine;
}

std::optional<TSchemeType> TMainForm::SchemeType() const {
  const int type = cmb_box_huebook_type->currentIndex();
  // Both the prompt and a typed character leave index -1, which counts as no scheme.
  if (type < 0) return std::nullopt;
  return static_cast<TSchemeType>(type);
}

// Runs after each move in the undo history, whether by a new edit, an undo or a redo. Any of these
// can change a colour or a description, so the marks, the matches and the enabled items are worked
// out again.
void TMainForm::HistoryChanged() {
  ShowNote({});  // the last action's report is over
  UpdateMarks();
  RefreshFind();
  UpdateEditActions();
}

void TMainForm::UpdateMarks() {
  if (!document_->Table()) return;
  const QList<int> changed = document_->ChangedIds();
  const QList<TTableDifference> differing = document_->Differences();
  grd_table_colors->SetMarks(changed, differing);
  // Only the parts that apply are added. Three changed IDs and a comparison in a file without
  // problems give two parts joined by "; ", and with nothing to report the label is empty.
  QStringList counts;
  if (!changed.isEmpty())
    counts << tr("Изменено после открытия: %n", nullptr, static_cast<int>(changed.size()));
  const QString& compared = document_->ComparedFileName();
  if (!compared.isEmpty()) {
    // tr() fills in the number for %n and picks the plural form; the file name is put in after
    // that.
    counts << tr("Отличий от «%1»: %n", nullptr, static_cast<int>(differing.size()))
                  .arg(QFileInfo(compared).fileName());
  }
  const QList<platform::TFinding> findings = document_->Problems();
  if (!findings.isEmpty())
    counts << tr("Проблемы в файле: %n", nullptr, static_cast<int>(findings.size()));
  lbl_table_marks->setText(counts.join(QStringLiteral("; ")));
  // Each problem with its offset, for the pointer and screen readers.
  const QString problems = QString::fromUtf8(
      platform::FormatFindings(QFileInfo(document_->FileName()).fileName(), findings));
  lbl_table_marks->setToolTip(problems.trimmed());
  lbl_table_marks->setAccessibleDescription(problems.trimmed());
}

// Shows a report at the foot of the window, or hides the line when the note is empty. inFull may
// carry a longer wording for the tooltip and screen readers; left empty, the note serves for both.
void TMainForm::ShowNote(const QString& note, const QString& inFull) {
  const QString whole = inFull.isEmpty() ? note : inFull;
  lbl_status->setText(note);
  // A tooltip that merely repeated the line would be of no use, so it is set only when the full
  // text differs.
  lbl_status->setToolTip(whole != note ? whole : QString());
  // The label's name is the line's, so screen readers read the report here;
  // Qt tells them of each setting, also of a report worded as the last.
  lbl_status->setAccessibleDescription(whole);
  lbl_status->setVisible(!note.isEmpty());
}

void TMainForm::UpdateEditActions() {
  // Most items need both a table and a scheme. Copy and paste are enabled even without an ID;
  // their handlers then ask the user to choose one.
  const bool editing = document_->Table() && SchemeType().has_value();
  const int id = cmb_box_color_id->currentIndex();
  for (QAction* action : {MM_Child_CopyColor, MM_Child_CopyCode, MM_Child_PasteColor, MM_Child_Find,
                          MM_Child_FindNext, MM_Child_FindPrevious})
    action->setEnabled(editing);
  MM_Child_EditDescription->setEnabled(editing && id >= 0);
  MM_Child_ResetColor->setEnabled(editing && document_->CanResetColor(id));
  // Depends on the descriptions alone, so it needs neither a scheme nor an ID.
  MM_Child_SaveDescriptions->setEnabled(document_->DescriptionsModified());
  MM_Child_Compare->setEnabled(document_->Table().has_value());
  MM_Child_EndCompare->setEnabled(!document_->ComparedFileName().isEmpty());
}

void TMainForm::MM_Child_CopyColorClick() {
  const int id = cmb_box_color_id->currentIndex();
  if (!document_->Table() || id < 0) {
    Prompt(NoIdChosen());
    return;
  }
  QGuiApplication::clipboard()->setText(CopiedColorText(document_->Table()->ReadEntry(id)));
}

void TMainForm::MM_Child_CopyCodeClick() {
  const int id = cmb_box_color_id->currentIndex();
  if (!document_->Table() || id < 0) {
    Prompt(NoIdChosen());
    return;
  }
  QGuiApplication::clipboard()->setText(CodeText(document_->Table()->ReadEntry(id)));
}

void TMainForm::MM_Child_PasteColorClick() {
  const int id = cmb_box_color_id->currentIndex();
  if (!document_->Table() || id < 0) {
    Prompt(NoIdChosen());
    return;
  }
  const QString text = QGuiApplication::clipboard()->text();
  // False means that the text was not read as a colour. The table is unchanged then, and the
  // message quotes what the clipboard held.
  if (!document_->PasteColor(id, text)) {
    QString shown = text.trimmed().left(40);
    // Dots are added only when something was cut off: 50 characters are shown as the first 40 and
    // "...", while 40 are shown whole.
    if (shown.size() < text.trimmed().size()) shown += QStringLiteral("...");
    Prompt(tr("В буфере обмена нет цвета: «%1».\nВставить можно цвет #RRGGBB "
              "(или RRGGBB) или четырехзначный код цвета, например F800.")
               .arg(shown));
  }
}

void TMainForm::MM_Child_ResetColorClick() {
  // Needs no check of its own, because UpdateEditActions enables the item only when CanResetColor
  // agrees for the chosen ID.
  document_->ResetColor(cmb_box_color_id->currentIndex());
}

void TMainForm::MM_Child_EditDescriptionClick() {
  const std::optional<TSchemeType> type = SchemeType();
  const int id = cmb_box_color_id->currentIndex();
  if (!type || id < 0 || EditingDescription()) return;
  // The ID and the scheme are kept from the start of the edit, since the boxes may show others by
  // the time the text is committed.
  editingDescriptionId_ = id;
  editingDescriptionType_ = *type;
  // The field is filled from the document again, so the edit starts from the stored text of this
  // ID.
  memo_color_description->setPlainText(document_->DescriptionOf(*type, id));
  memo_color_description->setReadOnly(false);
  lbl_description_keys->show();
  memo_color_description->setFocus();
  memo_color_description->selectAll();
}

// Checks the typed text and hands it to the document. Returns true when the text was taken or
// there was no edit; false leaves the edit open with the text as typed, after a message saying
// what is wrong, so the user can correct it.
bool TMainForm::CommitDescriptionEdit() {
  if (!EditingDescription()) return true;
  QString text = memo_color_description->toPlainText();
  // A description is one line: pasted line breaks become blanks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  // The pair of carriage return and line feed has been replaced first, so a Windows line break
  // becomes one blank; taken singly, the two characters would give two.
  text.replace(u'\n', u' ').replace(u'\r', u' ').replace(QChar::ParagraphSeparator, u' ');
  // Copied because CancelDescriptionEdit below resets the ID of the edit to -1.
  const TSchemeType type = editingDescriptionType_;
  const int id = editingDescriptionId_;
  const TTableDocument::TDescriptionCheck check = document_->CheckDescription(type, text);
  if (check.TooLong) {
    Prompt(tr("Описание длиннее %1 символов: сократите его.").arg(kMaxDescriptionLength));
    return false;
  }
  if (!check.Unwritable.isEmpty()) {
    Prompt(tr("Файл описаний хранит текст в кодировке Windows-1251, и в нем нет "
              "символов «%1». Уберите их из описания или замените.")
               .arg(check.Unwritable));
    return false;
  }
  // Closes the edit before the document changes. DescriptionChanged leaves the field alone while
  // an edit is open, so in the other order it would not show the new text.
  CancelDescriptionEdit();
  document_->EditDescription(type, id, text);
  return true;
}

// Ends the edit and shows the stored description again. It is also the closing step of a
// successful commit, where EditDescription follows.
void TMainForm::CancelDescriptionEdit() {
  if (!EditingDescription()) return;
  const TSchemeType type = editingDescriptionType_;
  const int id = editingDescriptionId_;
  editingDescriptionId_ = -1;
  memo_color_description->setReadOnly(true);
  lbl_description_keys->hide();
  memo_color_description->setPlainText(document_->DescriptionOf(type, id));
}

void TMainForm::FinishDescriptionEdit() {
  // Used when the user moves on and the edit cannot stay open. Text the document refuses has been
  // reported by then and is dropped.
  if (!CommitDescriptionEdit()) CancelDescriptionEdit();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  // A double click on the description begins the edit under the same condition as the menu item.
  // The event goes no further, so it cannot select a word and spoil the selection of the whole
  // text.
  if (watched == memo_color_description->viewport() &&
      event->type() == QEvent::MouseButtonDblClick && !EditingDescription() &&
      MM_Child_EditDescription->isEnabled()) {
    // An event filter is not connected through guard_.Wrap like the other handlers, so it uses the
    // guard here directly.
    guard_.Run([this] { MM_Child_EditDescriptionClick(); });
    return true;
  }
  if (watched == memo_color_description && event->type() == QEvent::KeyPress &&
      EditingDescription()) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // The event is swallowed even when the commit fails, so Enter does not put a line break into
      // the text.
      guard_.Run([this] { CommitDescriptionEdit(); });
      return true;
    }
    if (key == Qt::Key_Escape) {
      CancelDescriptionEdit();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::SaveDescriptions() {
  // Text still being typed is committed first, so that it is saved with the rest.
  FinishDescriptionEdit();
  QStringList written;
  for (const QString& name : document_->SaveDescriptions()) written << tr("«%1»").arg(name);
  UpdateEditActions();
  // With nothing written there is no report, and the last one stays.
  if (!written.isEmpty())
    ShowNote(tr("Описания цветов сохранены: %1.").arg(written.join(QStringLiteral(", "))));
}

void TMainForm::MM_Child_SaveDescriptionsClick() {
  SaveDescriptions();
}

// The session calls this before its own question about the table. True means go on, whether the
// descriptions were saved, given up or unchanged; false means that the user cancelled.
bool TMainForm::AskToSaveDescriptions() {
  FinishDescriptionEdit();
  // Forgets a No given on an earlier occasion, so the question is asked again.
  document_->KeepDescriptions();
  if (!document_->DescriptionsModified()) return true;
  switch (dialogs_.ShowMessage(
      this, platform::TMessage{kTitle, tr("Описания цветов изменены. Сохранить ?"),
                               platform::TIcon::Question,
                               platform::Yes | platform::No | platform::Cancel})) {
    case platform::Yes:
      SaveDescriptions();
      return true;
    case platform::No:
      // Does not end the matter yet: if the user then cancels the next question, KeepDescriptions
      // brings the changes back.
      document_->DropDescriptions();
      return true;
    // Cancel stops the whole action, and so does any other answer than Yes or No.
    default:
      return false;
  }
}

void TMainForm::MM_Child_FindClick() {
  edit_find_description->setFocus(Qt::ShortcutFocusReason);
  // With the old text selected, typing at once starts a new search.
  edit_find_description->selectAll();
}

void TMainForm::MM_Child_FindNextClick() {
  FindStep(1);
}

void TMainForm::MM_Child_FindPreviousClick() {
  FindStep(-1);
}

void TMainForm::edit_find_descriptionChange() {
  // Typing goes to the first match from the chosen ID on, so the chosen
  // one stays while it still matches.
  FindStep(0);
}

// Searches afresh and shares the result: foundIds_ is what the grid marks, what FindStep walks
// through and what ShowFindResult counts. It has to run whenever the text, the scheme or a
// description changes.
void TMainForm::RefreshFind() {
  foundIds_ = document_->FindIds(SchemeType(), edit_find_description->text());
  if (document_->Table()) grd_table_colors->SetFound(foundIds_);
  ShowFindResult();
}

// Moves the choice among the matches: 1 to the next, -1 to the previous, 0 to stay on a match or
// go to the first from the chosen ID on. Without matches the choice stays where it is.
void TMainForm::FindStep(int step) {
  RefreshFind();
  if (foundIds_.isEmpty()) return;
  cmb_box_color_id->setCurrentIndex(FoundIdStep(foundIds_, cmb_box_color_id->currentIndex(), step));
  // Choosing another ID already updates the result through the box's handler; this call covers a
  // step that ends on the same ID.
  ShowFindResult();
}

void TMainForm::ShowFindResult() {
  QString result;
  // A blank search and a missing scheme leave the label empty, so "not found" appears only after a
  // real search.
  if (!edit_find_description->text().trimmed().isEmpty() && SchemeType()) {
    // The position counts from 0, so one is added for the user: with matches 4, 9 and 30 and ID 9
    // chosen, the label reads 2 of 3. With an unmatched ID chosen it gives just the number of
    // matches.
    const qsizetype at = foundIds_.indexOf(cmb_box_color_id->currentIndex());
    if (foundIds_.isEmpty()) {
      result = tr("Не найдено");
    } else if (at >= 0) {
      result = tr("%1 из %2").arg(at + 1).arg(foundIds_.size());
    } else {
      result = tr("Найдено: %n", nullptr, static_cast<int>(foundIds_.size()));
    }
  }
  lbl_find_result->setText(result);
  lbl_find_result->setAccessibleDescription(result);
}

void TMainForm::MM_Child_CompareClick() {
  if (!document_->Table()) return;
  platform::TFileRequest request;
  request.Mode = platform::TFileMode::Open;
  request.Title = tr("Сравнить с файлом цветов");
  request.Filter = TableFilter(tr("Файл цветов"));
  request.Directory = QFileInfo(document_->FileName()).absolutePath();
  const std::optional<QString> chosen = dialogs_.AskFile(this, request);
  if (!chosen) return;
  // The marks are not updated here; the document's ComparisonChanged signal does that.
  document_->Compare(*chosen);
}

void TMainForm::MM_Child_EndCompareClick() {
  document_->EndCompare();
}

void TMainForm::MM_Child_About_programmClick() {
  const QRect frame = frameGeometry();
  // Placed relative to the main window at each opening, because the same dialog is used again and
  // the window may have moved.
  Child_form_about_programm->move(frame.left() + 481, frame.top());
  // Set before show(), since a change of modality has no effect on a window that is already
  // visible.
  Child_form_about_programm->setWindowModality(Qt::ApplicationModal);
  // Shown without a nested event loop, so nothing blocks; it is still modal.
  Child_form_about_programm->show();
}

}  // namespace palette
