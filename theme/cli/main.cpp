// tintwell-cli: a theme's summary, its export to PNG files and theme.json,
// the build of a theme from such a folder, and for scripts and version
// control: a stable text of a theme (dump), its problems (check) and what
// differs between two themes (diff).
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTextStream>

#include "platform/console_tool.h"
#include "platform/findings.h"
#include "theme/cli/theme_tools.h"
#include "theme/core/file_io.h"
#include "theme/core/theme_error.h"
#include "theme/core/theme_file.h"
#include "theme/core/theme_package.h"
#include "theme/core/theme_report.h"
#include "theme/core/theme_sheet.h"

namespace {

// Runs one of seven theme commands from a command line and turns the outcome into an exit status.
// main sets up Qt without a screen and passes the arguments to Run through RunConsoleTool; Run
// sorts options from operands, refuses bad combinations, reads the layout and only then starts the
// command. Trouble travels as exceptions: EUsageError for a wrong command line, EThemeError for a
// failing file, mostly with its path put in front on the way up. The failure status is a variable
// of main that Run changes for check and diff, where 1 is already an ordinary result.
const platform::TConsoleTool kTool{
    QStringLiteral("tintwell-cli"),
    QStringLiteral("usage: tintwell-cli [--layout FILE] info THEME\n"
                   "       tintwell-cli [--layout FILE] export [--strips] THEME DIR\n"
                   "       tintwell-cli [--layout FILE] build [--fit MODE] [--sharp] [--dither MODE]\n"
                   "                    [--over RRGGBB] DIR THEME\n"
                   "       tintwell-cli [--layout FILE] sheet THEME OUT.png\n"
                   "       tintwell-cli [--layout FILE] dump THEME\n"
                   "       tintwell-cli [--layout FILE] check [--json] THEME\n"
                   "       tintwell-cli [--layout FILE] diff [--pictures DIR] A.ssf B.ssf\n"
                   "       tintwell-cli --help | --version\n"),
    QStringLiteral(
        "info prints a theme's header and where each icon lies; export writes DIR/theme.json\n"
        "and one PNG per frame, named after the icon's section path (icons/Group/Icon/2.png);\n"
        "with --strips an icon of several frames gets one picture, its frames side by side.\n"
        "build turns such a folder back into a theme. In theme.json an icon's \"frames\" is a\n"
        "list of pictures, or one file: an animation (GIF, animated PNG or WebP) with as many\n"
        "frames as the icon, or a strip of them side by side or stacked. A picture of\n"
        "another size than its frame is refused unless --fit says how it goes in: corner\n"
        "(top left, cut, the room left opaque black), center (centred, the same),\n"
        "contain (scaled whole, aspect kept, the bands left transparent), cover (scaled\n"
        "to fill, cut: no bands), stretch (no bands); exact, the default, refuses. A\n"
        "fitted picture's transparent pixels take a key no opaque pixel uses. Growing by\n"
        "a whole factor repeats pixels; shrinking averages every pixel that falls into a\n"
        "frame pixel; other growth is smoothed; --sharp repeats and drops pixels instead.\n"
        "A frame whose opaque pixels have its key's colour on the phone is named on\n"
        "stderr with those pixels and a free key.\n"
        "Half transparent pixels are composed over black, or over --over RRGGBB. --dither\n"
        "ordered or diffuse brings pictures to the phone's 64 levels per colour with a\n"
        "pattern or by spreading the rounding error; none, the default, rounds.\n"
        "sheet draws the whole theme in one picture: the preview icon, every icon's frames\n"
        "in a row labelled with its section path, and the colour table.\n"
        "dump prints the theme as stable text, a line per header field, colour and frame\n"
        "(with a digest of its bytes), for git's textconv;\n"
        "check lists every problem of a theme with its byte offset (--json: as JSON);\n"
        "diff lists the header fields, colours and frames that differ (frames with the count\n"
        "of differing pixels); --pictures DIR writes each differing frame side by side as PNG.\n"
        "The layout defaults to Tintwell.xml beside the program.\n"
        "Exit status: 0 done, 1 failed (one line on stderr), 2 wrong command line;\n"
        "diff: 0 same, 1 different, 2 trouble; check: 0 clean, 1 problems, 2 trouble.\n")};

// The path goes in front of the message, so that a failing diff tells which of its two themes
// could not be read.
QByteArray ReadTheme(const QString& path) {
  try {
    return theme::ReadWholeFile(path, theme::kMaxThemeSize);
  } catch (const theme::EThemeError& e) {
    throw theme::EThemeError(path + QStringLiteral(": ") + e.Message());
  }
}

// A frame's picture file: its number in the list, then its path made safe.
QString PictureName(int number, const QString& part) {
  // Slashes become underscores too, so the result is one file name and never a path below the
  // folder: 7 and "icons/Group/Icon/2" give "007-icons_Group_Icon_2.png".
  QString name = part;
  for (QChar& ch : name)
    if (!ch.isLetterOrNumber() && ch != u'-' && ch != u'.') ch = u'_';
  // Two names can become equal once their characters are replaced; the number keeps the files
  // apart. Padding to three digits makes them sort in list order up to 999.
  return QStringLiteral("%1-%2.png").arg(number, 3, 10, QLatin1Char('0')).arg(name);
}

// Encodes the whole PNG in memory before the file is touched, so a picture that cannot be encoded
// leaves an existing file as it was. Both kinds of failure reach the caller as EThemeError with
// the path.
void WritePicture(const QString& path, const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image))
    throw theme::EThemeError(path + QStringLiteral(": ") + writer.errorString());
  try {
    theme::WriteWholeFile(path, png);
  } catch (const theme::EThemeError& e) {
    throw theme::EThemeError(path + QStringLiteral(": ") + e.Message());
  }
}

// Returns 0 for no differences and 1 for some; trouble leaves as an exception instead. Both
// themes' bytes stay in a and b until the end because the pictures are drawn from them after the
// comparison.
int Diff(const theme::TThemeModel& layout, const QString& pathA, const QString& pathB,
         const QString& picturesDir) {
  const QByteArray a = ReadTheme(pathA);
  const QByteArray b = ReadTheme(pathB);
  const QList<theme::TThemeDifference> differences = theme::CompareThemes(layout, a, b);
  QString out;
  for (const theme::TThemeDifference& difference : differences) {
    switch (difference.Kind) {
      case theme::TThemeDifference::Frame:
        // The total is multiplied in 64 bits, so a large width and height do not overflow an int.
        // A 32 x 20 frame with 5 changed pixels reads "(32 x 20): 5 of 640 pixels differ".
        out += QStringLiteral("%1 (%2 x %3): %4 of %5 pixels differ\n")
                   .arg(difference.Name)
                   .arg(difference.Width)
                   .arg(difference.Height)
                   .arg(difference.Pixels)
                   .arg(std::int64_t{difference.Width} * difference.Height);
        break;
      default:
        // One arg call with all three strings fills the markers in a single pass, so a "%2" inside
        // a value is printed as it stands.
        out += QStringLiteral("%1: %2 | %3\n").arg(difference.Name, difference.A, difference.B);
        break;
    }
  }
  if (!picturesDir.isEmpty()) {
    // mkpath also succeeds when the folder is already there. The folder is made even if no frame
    // differs.
    if (!QDir().mkpath(picturesDir))
      throw theme::EThemeError(QStringLiteral("%1: cannot create the folder").arg(picturesDir));
    int number = 0;
    for (const theme::TThemeDifference& difference : differences) {
      if (difference.Kind != theme::TThemeDifference::Frame) continue;
      // The number goes up for frames only, so the files count 001, 002 and so on without gaps for
      // header fields or colours.
      WritePicture(QDir(picturesDir).filePath(PictureName(++number, difference.Name)),
                   theme::FrameSideBySide(difference, a, b));
    }
  }
  // Printed after the pictures are written: when one of them fails, the exception leaves stdout
  // without a list.
  platform::PrintOut(out);
  return differences.isEmpty() ? 0 : 1;
}

// Returns the exit status of a command that ran to its end. Options may stand anywhere, also after
// the operands, because they are all collected before the command is looked at.
int Run(const QStringList& all, int& failureStatus) {
  QString layoutPath = QDir(QCoreApplication::applicationDirPath()).filePath("Tintwell.xml");
  QString picturesDir;
  bool json = false;
  bool strips = false;
  theme::TPutChoice put{theme::TFit::Exact};
  bool putGiven = false;
  QStringList args;
  // "--name VALUE" or "--name=VALUE"; nothing when all[i] is another argument.
  const auto value = [&](qsizetype& i, QStringView name) -> std::optional<QString> {
    // i is taken by reference and moved onto the value, so the loop below does not see the value
    // as an argument of its own. Whatever follows is taken, even if it looks like an option.
    if (all[i] == name) {
      if (i + 1 >= all.size()) throw platform::EUsageError();
      return all[++i];
    }
    // The "=" must follow the name directly: "--fit=cover" leaves "=cover" after five characters
    // and gives "cover", while "--fitted" is no match.
    if (all[i].startsWith(name) && all[i].mid(name.size()).startsWith(u'='))
      return all[i].mid(name.size() + 1);
    return std::nullopt;
  };
  for (qsizetype i = 0; i < all.size(); ++i) {
    // The optional is tested, not its text, so "--layout=" counts as given with an empty path.
    // When an option is repeated, the last one wins.
    if (const auto layout = value(i, u"--layout")) {
      layoutPath = *layout;
    } else if (const auto pictures = value(i, u"--pictures")) {
      picturesDir = *pictures;
    } else if (all[i] == u"--json") {
      json = true;
    } else if (all[i] == u"--strips") {
      strips = true;
    } else if (const auto fit = value(i, u"--fit")) {
      const std::optional<theme::TFit> chosen = theme::FitByName(*fit);
      if (!chosen) throw platform::EUsageError();
      put.Fit = *chosen;
      // Remembers that the option was there even if it chose the default, so "--fit exact" is
      // still refused outside build.
      putGiven = true;
    } else if (const auto dither = value(i, u"--dither")) {
      const std::optional<theme::TDither> chosen = theme::DitherByName(*dither);
      if (!chosen) throw platform::EUsageError();
      put.Dither = *chosen;
      putGiven = true;
    } else if (const auto over = value(i, u"--over")) {
      const std::optional<QRgb> colour = theme::ColorByHex(*over);
      if (!colour) throw platform::EUsageError();
      put.Background = *colour;
      putGiven = true;
    } else if (all[i] == u"--sharp") {
      put.Smooth = false;
      putGiven = true;
    } else {
      // An unknown option ends up here as an operand and usually spoils the count: "info --jsn
      // a.ssf" makes three entries where two are wanted.
      args << all[i];
    }
  }
  // value(0) gives an empty string when there are no arguments, which matches no command and so
  // ends as a usage error.
  const QString command = args.value(0);
  // The counts include the command itself: "info THEME" is 2, "diff A B" is 3, and -1 marks an
  // unknown command.
  const qsizetype wanted = (command == u"info" || command == u"dump" || command == u"check") ? 2
                           : (command == u"export" || command == u"build" || command == u"diff" ||
                              command == u"sheet")
                               ? 3
                               : -1;
  if (wanted < 0 || args.size() != wanted) throw platform::EUsageError();
  // An option that the chosen command would ignore is an error, so a script never believes it had
  // an effect.
  if (json && command != u"check") throw platform::EUsageError();
  if (strips && command != u"export") throw platform::EUsageError();
  if (!picturesDir.isEmpty() && command != u"diff") throw platform::EUsageError();
  if (putGiven && command != u"build") throw platform::EUsageError();
  // Set before the layout is read, the first step that can fail on a file; otherwise an unreadable
  // layout would carry the status that means "different" or "problems" here.
  if (command == u"check" || command == u"diff") failureStatus = platform::kExitTrouble;

  theme::TThemeModel model;
  try {
    model.ReadLayoutFile(layoutPath);
  } catch (const theme::EThemeError& e) {
    throw theme::EThemeError(layoutPath + QStringLiteral(": ") + e.Message());
  }
  if (command == u"info") {
    QTextStream out(stdout);
    // Warnings are passed on as they come and do not change the status: Run still returns 0.
    theme::InfoCommand(model, args[1], out, [](const QString& message) {
      platform::PrintToolError(kTool.Name, QStringLiteral("warning: ") + message);
    });
  } else if (command == u"export") {
    const int written = theme::ExportThemePackage(model, args[1], args[2], strips);
    platform::PrintOut(QStringLiteral("%1 pictures written to %2\n").arg(written).arg(args[2]));
  } else if (command == u"build") {
    theme::BuildThemePackage(model, args[1], args[2], put, [](const QString& message) {
      platform::PrintToolError(kTool.Name, QStringLiteral("warning: ") + message);
    });
  } else if (command == u"sheet") {
    try {
      model.LoadTheme(args[1]);
    } catch (const theme::EThemeError& e) {
      throw theme::EThemeError(args[1] + QStringLiteral(": ") + e.Message());
    }
    // The sheet is drawn from the model, so the theme has to be loaded into it first.
    theme::WriteThemeSheet(model, args[2]);
  } else if (command == u"dump") {
    platform::PrintOut(theme::DumpTheme(model, ReadTheme(args[1])));
  } else if (command == u"check") {
    const QList<platform::TFinding> findings = theme::CheckTheme(model, ReadTheme(args[1]));
    platform::PrintOut(json ? platform::FormatFindingsJson(args[1], findings)
                            : platform::FormatFindings(args[1], findings));
    // The status depends on the findings alone and is the same for text and JSON.
    return findings.isEmpty() ? 0 : 1;
  } else {
    // Only diff can be left here, as the count check above has refused every unknown command.
    return Diff(model, args[1], args[2], picturesDir);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Pictures are read as the window reads them, and some readers need a GUI
  // application (the text of an SVG needs the font database). A console tool
  // shows nothing: the platform without a screen serves.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Whatever Qt says on its way (a session without a runtime folder, a
  // picture library's complaint) would break the one-line error a script
  // reads: only the tool speaks on stderr.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    // Other message types are dropped. The lambda captures nothing because Qt takes a plain
    // function pointer here.
    if (type == QtCriticalMsg || type == QtFatalMsg) platform::PrintToolError(kTool.Name, text);
  });
  // Made after the platform variable and the message handler are set: the constructor reads the
  // one and may already send messages to the other.
  QGuiApplication app(argc, argv);
  int failureStatus = platform::kExitFailure;
  // mid(1) drops the program's name. Run changes failureStatus through the captured reference, so
  // the new value exists only once the callback has got that far.
  return platform::RunConsoleTool(
      kTool, QCoreApplication::arguments().mid(1),
      [&](const QStringList& args) { return Run(args, failureStatus); }, failureStatus);
}
