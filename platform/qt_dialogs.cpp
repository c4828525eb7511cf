/*
 * Turns the toolkit-neutral requests into Qt's file, colour and message dialogs and their outcomes
 * back into plain answers. Each Ask or Show call builds a fresh dialog, fills it from the request,
 * runs it modally and returns the choice, so no state passes from one call to the next. Cancelling
 * a file or colour dialog gives nullopt. Message boxes are built by MakeMessageBox apart from
 * being run, and the help button of the colour dialog goes through ShowMessage as well.
 */
#include "platform/qt_dialogs.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace platform {

namespace {

// The request's filters, the one chosen, and the folder to start in.
void ShowFiltersAndFolder(QFileDialog& dialog, const TFileRequest& request) {
  // Splitting gives the list that FilterIndex counts in from 0: with two filters, 1 selects the
  // second, while -1 or 2 selects none and leaves the choice to the dialog.
  const QStringList filters = QtFilter(request.Filter).split(QStringLiteral(";;"));
  if (!request.Filter.isEmpty()) {
    // The filters must be in the dialog before one of them can be selected.
    dialog.setNameFilters(filters);
    if (request.FilterIndex >= 0 && request.FilterIndex < filters.size())
      dialog.selectNameFilter(filters[request.FilterIndex]);
  }
  // An empty folder is not passed on, so the dialog keeps its own starting place.
  if (!request.Directory.isEmpty()) dialog.setDirectory(request.Directory);
}

}  // namespace

std::optional<QString> TQtDialogs::AskFile(QWidget* parent, const TFileRequest& request) {
  QFileDialog dialog(parent, request.Title);
  const bool save = request.Mode == TFileMode::Save;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // A name to save under need not exist yet, so MustExist counts for opening alone; an open
  // request without it also accepts a name that no file has.
  dialog.setFileMode(save || !request.MustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QFileDialog::Options options;
  // Qt asks before overwriting unless told not to, so the flag is the reverse of ConfirmOverwrite,
  // and it matters for saving alone.
  if (save && !request.ConfirmOverwrite) options |= QFileDialog::DontConfirmOverwrite;
  dialog.setOptions(options);
  ShowFiltersAndFolder(dialog, request);
  if (!request.DefaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.DefaultSuffix);
  if (!request.FileName.isEmpty()) dialog.selectFile(request.FileName);
  // An accepted dialog with an empty selection counts as cancelled, which keeps constFirst below
  // from reading an empty list.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

std::optional<QStringList> TQtDialogs::AskFiles(QWidget* parent, const TFileRequest& request) {
  QFileDialog dialog(parent, request.Title);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // ExistingFiles allows several choices, each of which must exist; Mode, MustExist, FileName and
  // DefaultSuffix of the request are not looked at here.
  dialog.setFileMode(QFileDialog::ExistingFiles);
  ShowFiltersAndFolder(dialog, request);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles();
}

std::optional<QColor> TQtDialogs::AskColor(QWidget* parent, const TColorRequest& request) {
  QColorDialog dialog(request.Initial, parent);
  if (!request.Title.isEmpty()) dialog.setWindowTitle(request.Title);
  if (!request.HelpText.isEmpty()) {
    // A desktop's own colour dialog takes no extra button: use Qt's, and add
    // the help button to its button row.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // The button row is a child that Qt's dialog makes for itself; if none is found, the dialog
    // still runs, just without help.
    if (auto* row = dialog.findChild<QDialogButtonBox*>()) {
      QPushButton* help = row->addButton(request.HelpButton, QDialogButtonBox::HelpRole);
      help->setAccessibleName(request.HelpButton);
      // The captured references stay valid because exec() below returns before this function does.
      // The message box gets the colour dialog as its parent, so it opens over it and the colour
      // choice goes on afterwards.
      QObject::connect(row, &QDialogButtonBox::helpRequested, &dialog, [&] {
        ShowMessage(&dialog,
                    TMessage{request.HelpButton, request.HelpText, TIcon::Information, Ok});
      });
    }
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QColor color = dialog.selectedColor();
  if (!color.isValid()) return std::nullopt;
  return color;
}

// The caller owns the box and must destroy it before parent goes, since a Qt parent deletes the
// children it still has. Nothing is shown here, so the box can be inspected without running it.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const TMessage& message) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString kind;
  // Each kind is a literal in its own translate() call because lupdate collects literals, not
  // strings put together at run time.
  switch (message.Icon) {
    case TIcon::None:
      icon = QMessageBox::NoIcon;
      kind = QCoreApplication::translate("platform::Dialogs", "Notice");
      break;
    case TIcon::Information:
      icon = QMessageBox::Information;
      kind = QCoreApplication::translate("platform::Dialogs", "Notice");
      break;
    case TIcon::Warning:
      icon = QMessageBox::Warning;
      kind = QCoreApplication::translate("platform::Dialogs", "Warning");
      break;
    case TIcon::Error:
      icon = QMessageBox::Critical;
      kind = QCoreApplication::translate("platform::Dialogs", "Error");
      break;
    case TIcon::Question:
      icon = QMessageBox::Question;
      kind = QCoreApplication::translate("platform::Dialogs", "Question");
      break;
  }
  // Buttons is a set of bits: Yes | No gives two buttons. With none of the four set the box gets
  // OK, so that there is a button to close it with.
  QMessageBox::StandardButtons buttons;
  if (message.Buttons & Ok) buttons |= QMessageBox::Ok;
  if (message.Buttons & Yes) buttons |= QMessageBox::Yes;
  if (message.Buttons & No) buttons |= QMessageBox::No;
  if (message.Buttons & Cancel) buttons |= QMessageBox::Cancel;
  if (!buttons) buttons = QMessageBox::Ok;
  auto box = std::make_unique<QMessageBox>(icon, message.Title, message.Text, buttons, parent);
  // Every box has the same alert role; the icon alone tells an error from a question.
  box->setAccessibleDescription(kind);
  // button() gives null for a button the box does not have, so a text for an absent button is
  // ignored; an empty text keeps Qt's own translated caption.
  const auto caption = [&](QMessageBox::StandardButton button, const QString& text) {
    if (QAbstractButton* shown = box->button(button); shown && !text.isEmpty())
      shown->setText(text);
  };
  caption(QMessageBox::Yes, message.YesText);
  caption(QMessageBox::No, message.NoText);
  caption(QMessageBox::Cancel, message.CancelText);
  return box;
}

TButton TQtDialogs::ShowMessage(QWidget* parent, const TMessage& message) {
  const auto box = MakeMessageBox(parent, message);
  // exec() returns Qt's button value, which is mapped by name to TButton, so the two enumerations
  // need not share their numbers.
  switch (box->exec()) {
    case QMessageBox::Yes:
      return Yes;
    case QMessageBox::No:
      return No;
    case QMessageBox::Cancel:
      return Cancel;
    case QMessageBox::Ok:
      return Ok;
    default:
      return (message.Buttons & Cancel) ? Cancel : Ok;  // closed with Escape
  }
}

void TQtDialogs::OpenUrl(const QUrl& url) {
  QDesktopServices::openUrl(url);
}

}  // namespace platform
