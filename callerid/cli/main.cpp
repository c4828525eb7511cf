// dialvox-cli dump RULES.cfg           prints the rules, one per line, in UTF-8
// dialvox-cli build RULES.txt OUT.cfg  writes the rule file of such lines
//
// A file written by the configurator comes back byte for byte through dump
// and build, so rule sets can be kept as text and diffed.

#include <QCoreApplication>
#include <QList>
#include <QStringList>

#include "callerid/core/rule_file.h"
#include "callerid/core/rule_record.h"
#include "callerid/core/rule_text.h"
#include "platform/console_tool.h"

namespace {

const platform::TConsoleTool kTool{
    QStringLiteral("dialvox-cli"),
    QStringLiteral("usage: dialvox-cli dump RULES.cfg\n"
                   "       dialvox-cli build RULES.txt OUT.cfg\n"
                   "       dialvox-cli --help | --version\n"),
    QStringLiteral("dump prints the rules of a rule file as UTF-8 text, one per line;\n"
                   "build writes such lines back into a rule file, byte for byte.\n"
                   "Exit status: 0 done, 1 failed (one line on stderr), 2 wrong command line.\n")};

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
  const callerid::TParsedRules parsed = callerid::ParseRules(bytes, callerid::TFieldForm::Raw);
  platform::PrintOut(callerid::FormatRuleText(parsed.Rules));
  if (parsed.DamagedAt) {
    Fail(QStringLiteral("%1: the file ends inside the rule record at offset %2; "
                        "the rules before it were printed")
             .arg(path)
             .arg(*parsed.DamagedAt));
  }
  return 0;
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
  QCoreApplication app(argc, argv);
  return platform::RunConsoleTool(kTool, QCoreApplication::arguments().mid(1),
                                  [](const QStringList& args) {
                                    if (args.size() == 2 && args[0] == QStringLiteral("dump"))
                                      return Dump(args[1]);
                                    if (args.size() == 3 && args[0] == QStringLiteral("build"))
                                      return Build(args[1], args[2]);
                                    throw platform::EUsageError();
                                  });
}
