#pragma once
// What every harness shares: a Qt application object made once (the picture
// loader finds its GraphicsMagick module through it, and Qt's image plugins
// need it), and the split of one input into the parts a harness needs.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz {

// Makes the QGuiApplication on Qt's offscreen platform; call from
// LLVMFuzzerInitialize.
void StartQt(int* argc, char*** argv);

inline QByteArray Bytes(const std::uint8_t* data, std::size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The parts of an input cut at every kPartSeparator; a fuzzer's mutations
// keep the line whole often enough to move bytes between parts.
inline constexpr QByteArrayView kPartSeparator = "\n--part--\n";
std::vector<QByteArray> SplitParts(QByteArrayView input);

// Prints why an input was refused when FUZZ_VERBOSE is set: for checking
// that a seed gets as far as it should.
void Note(const QString& refusal);

// A promise the reader makes about every input: when it does not hold, says
// which and aborts, so that libFuzzer keeps the input as a finding.
void Require(bool holds, const char* promise);

}  // namespace fuzz
