// save_file_probe PATH COUNT CHAR: saves COUNT copies of CHAR to PATH through
// the shared save routine, so tests can save as another user or under a file
// size limit. Prints the reason and ends with status 1 when the save fails.
#include <QByteArray>
#include <cstdio>
#include <cstdlib>

#include "platform/file_io.h"

int main(int argc, char** argv) {
  if (argc != 4 || argv[3][0] == '\0') {
    std::fputs("usage: save_file_probe PATH COUNT CHAR\n", stderr);
    return 2;
  }
  try {
    platform::SaveFile(QString::fromLocal8Bit(argv[1]), QByteArray(std::atoi(argv[2]), argv[3][0]));
  } catch (const platform::EFileError& e) {
    std::fprintf(stderr, "%s\n", e.Message().toLocal8Bit().constData());
    return 1;
  }
  return 0;
}
