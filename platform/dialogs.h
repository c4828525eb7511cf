#pragma once
// The one door through which the windows of the toolkit ask the user anything:
// file dialogs, the colour dialog, message boxes and opening a link.
//
// A window receives a TDialogs& in its constructor. Programs pass TQtDialogs
// (qt_dialogs.h); tests pass TScriptedDialogs (scripted_dialogs.h), which
// answers from queues and records what was asked, so no test ever blocks on a
// modal window and every text, button and icon can be asserted.

#include <QColor>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

class QWidget;

namespace platform {

enum class TIcon { None, Information, Warning, Error, Question };

// Buttons of a message box; combine with |.
enum TButton : unsigned { Ok = 1u, Cancel = 2u, Yes = 4u, No = 8u };
using TButtons = unsigned;

struct TMessage {
  TMessage() = default;
  TMessage(QString title, QString text, TIcon icon = TIcon::None, TButtons buttons = Ok)
      : Title(std::move(title)), Text(std::move(text)), Icon(icon), Buttons(buttons) {}

  QString Title;
  QString Text;
  TIcon Icon = TIcon::None;
  TButtons Buttons = Ok;
  // Captions in place of the standard ones ("Recover" on the Yes button);
  // empty: the standard caption.
  QString YesText;
  QString NoText;
  QString CancelText;
};

enum class TFileMode { Open, Save };

struct TFileRequest {
  TFileMode Mode = TFileMode::Open;
  QString Title;          // empty: the platform's own title
  QString Filter;         // in the system's form: "Themes (*.ssf)|*.ssf|All files (*.*)|*.*"
  int FilterIndex = 0;    // entry of Filter selected at first, from 0
  QString Directory;      // starting folder; empty: the platform's choice
  QString FileName;       // name offered in the name field
  QString DefaultSuffix;  // added to a saved name typed without one; empty: nothing added
  bool ConfirmOverwrite = false;  // save: ask before replacing an existing file
  bool MustExist = true;          // open: only an existing file can be chosen
};

struct TColorRequest {
  QColor Initial;
  QString Title;
  // A help button with this caption, showing HelpText in a notice box (titled
  // with the caption) over the colour dialog; no button when HelpText is empty.
  QString HelpButton;
  QString HelpText;
};

class TDialogs {
 public:
  virtual ~TDialogs() = default;

  // The chosen path, or nothing when the user cancelled.
  virtual std::optional<QString> AskFile(QWidget* parent, const TFileRequest& request) = 0;
  // Several existing files chosen together in one open dialog (request.Mode
  // is ignored): the paths, never an empty list, or nothing when the user
  // cancelled.
  virtual std::optional<QStringList> AskFiles(QWidget* parent, const TFileRequest& request) = 0;
  // The chosen colour, or nothing when the user cancelled.
  virtual std::optional<QColor> AskColor(QWidget* parent, const TColorRequest& request) = 0;
  // Shows a message box and returns the button pressed.
  virtual TButton ShowMessage(QWidget* parent, const TMessage& message) = 0;
  // Hands a link (web or mail) to the desktop; the outcome is not examined.
  virtual void OpenUrl(const QUrl& url) = 0;
};

// Turns a filter in the system's "Name|patterns|Name|patterns" form into Qt's
// "Name (patterns);;Name (patterns)" form. A name that already ends with its
// patterns in brackets is kept as it is.
QString QtFilter(const QString& systemFilter);

}  // namespace platform
