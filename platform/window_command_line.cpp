/*
 * Reduces a window's arguments to one decision through a single parser, run in two passes.
 * AnswerBeforeWindow acts on help and version alone and lets a usage result pass, as Qt's options
 * are still in the list; WindowStartFile, run later, reports it.
 */
#include "platform/window_command_line.h"

namespace platform {
namespace {

bool IsOption(const QString& arg) {
  return arg.size() > 1 && arg.startsWith(u'-');
}

}  // namespace

TWindowArguments ParseWindowArguments(const QStringList& args) {
  // Without "--" the index is -1 and every argument is searched; with it, `-- --help` names a
  // file.
  const qsizetype end = args.indexOf(QStringLiteral("--"));
  const QStringList options = end < 0 ? args : args.first(end);
  if (options.contains(QStringLiteral("--help")) || options.contains(QStringLiteral("-h")))
    return {TWindowArguments::TAsk::Help, {}};
  if (options.contains(QStringLiteral("--version"))) return {TWindowArguments::TAsk::Version, {}};

  QStringList files;
  for (qsizetype i = 0; i < args.size(); ++i) {
    // Only the first "--" is skipped; a second one counts as a file.
    if (i == end) continue;
    if ((end < 0 || i < end) && IsOption(args.at(i))) return {TWindowArguments::TAsk::Usage, {}};
    files << args.at(i);
  }
  // One document per window: a second file would be silently dropped.
  if (files.size() > 1) return {TWindowArguments::TAsk::Usage, {}};
  return {TWindowArguments::TAsk::Open, files.value(0)};
}

std::optional<int> AnswerBeforeWindow(const TConsoleTool& tool, int argc, const char* const* argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  // Qt's own options are still in args: only the answers that need no
  // window are taken here.
  switch (ParseWindowArguments(args).Ask) {
    case TWindowArguments::TAsk::Help:
      PrintHelp(tool);
      return 0;
    case TWindowArguments::TAsk::Version:
      PrintVersion(tool);
      return 0;
    case TWindowArguments::TAsk::Open:
    case TWindowArguments::TAsk::Usage:
      break;
  }
  return std::nullopt;
}

std::optional<QString> WindowStartFile(const TConsoleTool& tool, const QStringList& arguments) {
  const TWindowArguments parsed = ParseWindowArguments(arguments.mid(1));
  // Help and Version end as usage errors here too, so AnswerBeforeWindow has to run first.
  if (parsed.Ask != TWindowArguments::TAsk::Open) {
    PrintUsageError(tool);
    return std::nullopt;
  }
  return parsed.File;
}

}  // namespace platform
