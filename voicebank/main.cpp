// voicebank: packs the caller-ID recordings of the current folder into dial_vox.mp3.
// Takes no arguments but --strict, and --help, -h and --version, answered as
// the toolkit's other console tools answer them; those tools' shared frame
// needs Qt, which voicebank does without, so the few lines are kept here.

#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "voicebank/core/bank_builder.h"

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

constexpr char Usage[] = "usage: voicebank [--strict] [--help | --version]\n";
constexpr char About[] =
    "voicebank packs the recordings 0.mp3 ... 900.mp3 and nophone.mp3 of the\n"
    "current folder into dial_vox.mp3; an earlier dial_vox.mp3 is replaced only\n"
    "once all 38 recordings are in.\n"
    "A recording that is empty or does not begin with MPEG audio (after an ID3v2\n"
    "tag) is packed as it is, with a warning on standard error.\n"
    "  --strict  such a recording fails the build instead; nothing is written\n"
    "Exit status: 0 done, 1 failed (the message on standard output), 2 wrong command line.\n";

// An answer that cannot be written (a full disk behind standard output) is a failure.
int Answer(const std::string& text) {
  std::cout << text << std::flush;
  if (std::cout) return 0;
  std::cerr << "voicebank: cannot write the output\n";
  return ExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  // --help and --version are answered wherever they stand, before anything is packed.
  bool help = false;
  bool version = false;
  bool wrong = false;
  voicebank::TBuildOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    help = help || argument == "--help" || argument == "-h";
    version = version || argument == "--version";
    options.Strict = options.Strict || argument == "--strict";
    wrong = wrong || (argument != "--strict" && argument != "--help" && argument != "-h" &&
                      argument != "--version");
  }
  if (help) return Answer(std::string(Usage) + "\n" + About);
  if (version) return Answer("voicebank " TOOLKIT_VERSION "\n");
  if (wrong) {
    std::cerr << Usage;
    return ExitUsage;
  }

  try {
    return voicebank::BuildBank({}, std::cout, std::cerr, options);
  } catch (const std::exception& error) {
    std::cout << "Error: " << error.what() << "\n";
    return ExitFailure;
  }
}
