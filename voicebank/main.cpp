// voicebank: packs the caller-ID recordings of the current folder into dial_vox.mp3.
// Takes no arguments; any given are ignored.

#include <exception>
#include <iostream>

#include "voicebank/core/bank_builder.h"

int main() {
  try {
    return voicebank::BuildBank({}, std::cout);
  } catch (const std::exception& error) {
    std::cout << "\nError: " << error.what() << "\n";
    return 1;
  }
}
