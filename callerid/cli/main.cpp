// dialvox-cli dump RULES.cfg           prints the rules, one per line, in UTF-8
// dialvox-cli build RULES.txt OUT.cfg  writes the rule file of such lines
//
// A file written by the configurator comes back byte for byte through dump
// and build, so rule sets can be kept as text and diffed.

#include <QCoreApplication>
#include <QList>
#include <QStringList>
#include <cstdio>

#include "callerid/core/rule_file.h"
#include "callerid/core/rule_record.h"
#include "callerid/core/rule_text.h"

namespace {

constexpr int kFailure = 1;
constexpr int kUsage = 2;

void PrintError(const QString& text) {
  const QByteArray line = QStringLiteral("dialvox-cli: %1\n").arg(text).toUtf8();
  std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
}

int Dump(const QString& path) {
  QByteArray bytes;
  try {
    bytes = callerid::ReadRuleFile(path);
  } catch (const callerid::ERuleFileError& e) {
    PrintError(QStringLiteral("cannot open %1: %2").arg(path, e.Reason()));
    return kFailure;
  }
  const callerid::TParsedRules parsed = callerid::ParseRules(bytes, callerid::TFieldForm::Raw);
  const QByteArray text = callerid::FormatRuleText(parsed.Rules);
  std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
  std::fflush(stdout);
  if (parsed.DamagedAt) {
    PrintError(QStringLiteral("%1: the file ends inside the rule record at offset %2; "
                              "the rules before it were printed")
                   .arg(path)
                   .arg(*parsed.DamagedAt));
    return kFailure;
  }
  return 0;
}

int Build(const QString& textPath, const QString& outPath) {
  QByteArray text;
  try {
    text = callerid::ReadRuleFile(textPath);
  } catch (const callerid::ERuleFileError& e) {
    PrintError(QStringLiteral("cannot open %1: %2").arg(textPath, e.Reason()));
    return kFailure;
  }
  QList<callerid::TRule> rules;
  try {
    rules = callerid::ParseRuleText(text);
  } catch (const callerid::ERuleTextError& e) {
    PrintError(QStringLiteral("%1:%2: %3").arg(textPath).arg(e.Line()).arg(e.Message()));
    return kFailure;
  }
  try {
    callerid::WriteRuleFile(outPath, callerid::EncodeRules(rules));
  } catch (const callerid::ERuleFileError& e) {
    PrintError(QStringLiteral("cannot write %1: %2").arg(outPath, e.Reason()));
    return kFailure;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() == 3 && args[1] == QStringLiteral("dump")) return Dump(args[2]);
  if (args.size() == 4 && args[1] == QStringLiteral("build")) return Build(args[2], args[3]);
  PrintError(
      QStringLiteral("usage: dialvox-cli dump RULES.cfg | dialvox-cli build RULES.txt OUT.cfg"));
  return kUsage;
}
