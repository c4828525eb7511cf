/*
 * Runs a tool's body and turns whatever way it ends into an exit status plus text on the right
 * stream. Results go through stdout's buffer and errors to stderr, so stdout is flushed before an
 * error is printed to keep the two in order. The final flush belongs to the result too: a status
 * from the body counts only once its output has gone out.
 */
#include "platform/console_tool.h"

#include <cstdio>
#include <exception>
#include <new>

#include "platform/version.h"

namespace platform {
namespace {

void Write(std::FILE* stream, const QByteArray& bytes) {
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

}  // namespace

void PrintToolError(const QString& name, const QString& message) {
  // One line whatever the message holds.
  QString line = message;
  line.replace(u'\n', u' ');
  Write(stderr, (name + QStringLiteral(": ") + line + u'\n').toUtf8());
  std::fflush(stderr);
}

void PrintOut(const QString& text) {
  Write(stdout, text.toUtf8());
}

void PrintOut(const QByteArray& utf8) {
  Write(stdout, utf8);
}

void PrintHelp(const TConsoleTool& tool) {
  PrintOut(tool.Usage + u'\n' + tool.About);
}

void PrintVersion(const TConsoleTool& tool) {
  PrintOut(QStringLiteral("%1 %2\n").arg(tool.Name, QString::fromLatin1(ToolkitVersion())));
}

void PrintUsageError(const TConsoleTool& tool) {
  std::fflush(stdout);
  Write(stderr, tool.Usage.toUtf8());
  std::fflush(stderr);
}

int RunConsoleTool(const TConsoleTool& tool, const QStringList& args,
                   const std::function<int(const QStringList&)>& body) {
  const int failureStatus = kExitFailure;
  return RunConsoleTool(tool, args, body, failureStatus);
}

// failureStatus is a reference because the body may change the caller's variable while it runs;
// the handlers read it only after the throw.
int RunConsoleTool(const TConsoleTool& tool, const QStringList& args,
                   const std::function<int(const QStringList&)>& body, const int& failureStatus) {
  int status = 0;
  try {
    // These switches win wherever they stand among the arguments, and the body is then not called.
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
      PrintHelp(tool);
    } else if (args.contains(QStringLiteral("--version"))) {
      PrintVersion(tool);
    } else {
      status = body(args);
    }
  } catch (const EUsageError&) {
    // EUsageError derives from TError, so its handler has to come first.
    PrintUsageError(tool);
    return kExitUsage;
  } catch (const TError& e) {
    std::fflush(stdout);
    PrintToolError(tool.Name, e.Message());
    return failureStatus;
  } catch (const std::bad_alloc&) {
    std::fflush(stdout);
    PrintToolError(tool.Name, QStringLiteral("not enough memory"));
    return failureStatus;
  } catch (const std::exception& e) {
    std::fflush(stdout);
    PrintToolError(tool.Name, QString::fromLocal8Bit(e.what()));
    return failureStatus;
  } catch (...) {
    std::fflush(stdout);
    PrintToolError(tool.Name, QStringLiteral("unexpected error"));
    return failureStatus;
  }
  // Buffered output may fail only at this flush; ferror also catches an earlier failed fwrite,
  // whose result Write ignores.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    PrintToolError(tool.Name, QStringLiteral("cannot write the output"));
    return failureStatus;
  }
  return status;
}

}  // namespace platform
