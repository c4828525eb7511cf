// dialvox-cli dump RULES.cfg           prints the rules, one per line, in UTF-8
// dialvox-cli build RULES.txt OUT.cfg  writes the rule file of such lines
// dialvox-cli export RULES.cfg OUT.csv the rules as CSV for spreadsheets
// dialvox-cli import IN.csv OUT.cfg    writes the rule file of such a CSV
// dialvox-cli check [--json] RULES.cfg every problem and likely mistake, with its offset
//
// A file written by the configurator comes back byte for byte through dump
// and build, so rule sets can be kept as text and diffed.

#include <QCoreApplication>
#include <QList>
#include <QStringList>

#include "callerid/core/rule_check.h"
#include "callerid/core/rule_exchange.h"
#include "callerid/core/rule_file.h"
#include "callerid/core/rule_record.h"
#include "callerid/core/rule_text.h"
#include "platform/console_tool.h"
#include "platform/findings.h"

namespace {

// The commands described here are matched by hand in main, so a new or changed command has to be
// edited in both places.
const platform::TConsoleTool kTool{
    QStringLiteral("dialvox-cli"),
    QStringLiteral("usage: dialvox-cli dump RULES.cfg\n"
                   "       dialvox-cli build RULES.txt OUT.cfg\n"
                   "       dialvox-cli export RULES.cfg OUT.csv\n"
                   "       dialvox-cli import IN.csv OUT.cfg\n"
                   "       dialvox-cli check [--json] RULES.cfg\n"
                   "       dialvox-cli --help | --version\n"),
    QStringLiteral(
        "dump prints the rules of a rule file as UTF-8 text, one per line;\n"
        "build writes such lines back into a rule file, byte for byte, refusing a line\n"
        "the file cannot hold as written (a mask: up to four groups of up to 15 x);\n"
        "export writes the rules as CSV (UTF-8, header row mode,prefix,mask,sound);\n"
        "import writes the rule file of such a CSV, refusing a rule the window would refuse;\n"
        "check lists every problem of a rule file with its byte offset, and rules that are\n"
        "surely mistakes as warnings (--json: as JSON).\n"
        "Exit status: 0 done, 1 failed (one line on stderr), 2 wrong command line;\n"
        "check: 0 clean, 1 problems or warnings, 2 trouble.\n")};

// Does not return. Code after a catch block that calls it can therefore rely on the try having
// succeeded.
void Fail(const QString& message) {
  throw platform::TError(message);
}

int Dump(const QString& path) {
  QByteArray bytes;
  try {
    bytes = callerid::ReadRuleFile(path);
  } catch (const callerid::ERuleFileError& e) {
    Fail(QStringLiteral("cannot open %1: %2").arg(path, e.Reason()));
  }
  // The Raw form is asked for so that the text can be built back into the same bytes; the check,
  // which wants the rules as the window loads them, uses the default form.
  const callerid::TParsedRules parsed = callerid::ParseRules(bytes, callerid::TFieldForm::Raw);
  // Printed before the damage is reported: the whole rules in front of the cut still reach the
  // output, and the run ends as a failure all the same.
  platform::PrintOut(callerid::FormatRuleText(parsed.Rules));
  if (parsed.DamagedAt) {
    Fail(QStringLiteral("%1: the file ends inside the rule record at offset %2; "
                        "the rules before it were printed")
             .arg(path)
             .arg(*parsed.DamagedAt));
  }
  return 0;
}

// Reads any input file, CSV text included, and turns the file layer's exception into the tool's
// own error with the path and the reason.
QByteArray ReadRules(const QString& path) {
  try {
    return callerid::ReadRuleFile(path);
  } catch (const callerid::ERuleFileError& e) {
    Fail(QStringLiteral("cannot open %1: %2").arg(path, e.Reason()));
  }
  // Not reached, because Fail throws; it only gives the function a return on the path the compiler
  // sees.
  return {};
}

void WriteRules(const QString& path, const QByteArray& bytes) {
  try {
    callerid::WriteRuleFile(path, bytes);
  } catch (const callerid::ERuleFileError& e) {
    Fail(QStringLiteral("cannot write %1: %2").arg(path, e.Reason()));
  }
}

int Export(const QString& path, const QString& outPath) {
  const QByteArray bytes = ReadRules(path);
  const callerid::TParsedRules parsed = callerid::ParseRules(bytes, callerid::TFieldForm::Raw);
  // The CSV is written before the comparison, so a difference leads to a warning beside a finished
  // export and the status stays 0.
  WriteRules(outPath, callerid::FormatRulesCsv(parsed.Rules));
  // The CSV carries the rules; what else the file holds is named, not lost unseen.
  const QByteArray rebuilt = callerid::EncodeRules(parsed.Rules);
  // Counts the leading bytes both files share. Both sizes bound the loop, since either file may be
  // the shorter.
  qsizetype same = 0;
  while (same < bytes.size() && same < rebuilt.size() && bytes[same] == rebuilt[same]) ++same;
  // The size test catches a file that is only a beginning of the rebuilt one: 64 bytes against 66
  // match in full, same is 64, and the warning names offset 64.
  if (same < bytes.size() || bytes.size() != rebuilt.size()) {
    platform::PrintToolError(
        kTool.Name,
        QStringLiteral("warning: %1 differs from the file an import of the CSV writes from offset "
                       "%2 on (see dialvox-cli check)")
            .arg(path)
            .arg(same));
  }
  return 0;
}

int Import(const QString& csvPath, const QString& outPath) {
  const QByteArray text = ReadRules(csvPath);
  QList<callerid::TRule> rules;
  // A bad line ends the import here, before the output file is touched. The message has the form
  // path:line: text.
  try {
    rules = callerid::ParseRulesCsv(text);
  } catch (const callerid::ERuleTextError& e) {
    Fail(QStringLiteral("%1:%2: %3").arg(csvPath).arg(e.Line()).arg(e.Message()));
  }
  WriteRules(outPath, callerid::EncodeRules(rules));
  return 0;
}

int Check(const QString& path, bool json) {
  // The temporary byte array lives until the end of this statement, long enough for the view
  // CheckRuleFile takes; the findings hold offsets and their own strings.
  const QList<platform::TFinding> findings = callerid::CheckRuleFile(ReadRules(path));
  platform::PrintOut(json ? platform::FormatFindingsJson(path, findings)
                          : platform::FormatFindings(path, findings));
  // Warnings count as well as problems, so a file with nothing but a likely mistake gives 1.
  return findings.isEmpty() ? 0 : 1;
}

int Build(const QString& textPath, const QString& outPath) {
  QByteArray text;
  try {
    text = callerid::ReadRuleFile(textPath);
  } catch (const callerid::ERuleFileError& e) {
    Fail(QStringLiteral("cannot open %1: %2").arg(textPath, e.Reason()));
  }
  QList<callerid::TRule> rules;
  try {
    // The whole text is parsed before anything is written, so a refused line leaves an existing
    // output file as it was.
    rules = callerid::ParseRuleText(text);
  } catch (const callerid::ERuleTextError& e) {
    Fail(QStringLiteral("%1:%2: %3").arg(textPath).arg(e.Line()).arg(e.Message()));
  }
  try {
    callerid::WriteRuleFile(outPath, callerid::EncodeRules(rules));
  } catch (const callerid::ERuleFileError& e) {
    Fail(QStringLiteral("cannot write %1: %2").arg(outPath, e.Reason()));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Must exist before QCoreApplication::arguments() is called below.
  QCoreApplication app(argc, argv);
  // The lambda holds this by reference and changes it for check, where 1 already means that
  // something was found and a failure needs a status of its own.
  int failureStatus = platform::kExitFailure;
  return platform::RunConsoleTool(
      kTool, QCoreApplication::arguments().mid(1),
      [&](QStringList args) {
        // value(0) yields an empty string when there are no arguments, where args[0] would be out
        // of range; the call then falls through to the usage error.
        const QString command = args.value(0);
        if (command == u"dump" && args.size() == 2) return Dump(args[1]);
        if (command == u"build" && args.size() == 3) return Build(args[1], args[2]);
        if (command == u"export" && args.size() == 3) return Export(args[1], args[2]);
        if (command == u"import" && args.size() == 3) return Import(args[1], args[2]);
        if (command == u"check") {
          // The switch may stand anywhere after the command and may be repeated. The size is
          // tested after its removal: "check --json a.cfg" shrinks from three arguments to two.
          const bool json = args.removeAll(QStringLiteral("--json")) > 0;
          if (args.size() == 2) {
            // Set before Check runs, since an exception from it would skip any later statement.
            failureStatus = platform::kExitTrouble;
            return Check(args[1], json);
          }
        }
        // Reached for an unknown command and also for a known one with the wrong number of
        // arguments.
        throw platform::EUsageError();
      },
      failureStatus);
}
