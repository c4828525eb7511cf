#pragma once
// A theme file described for people and scripts, as a layout places its parts:
// every problem with its byte offset (tintwell-cli check, and the editor's load
// warnings), what differs between two themes (tintwell-cli diff), and a stable
// text of one theme, a line per part, that version control can compare
// (tintwell-cli dump). All work on the file's bytes; nothing is loaded into
// pictures but the frames shown side by side.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <cstdint>

#include "platform/findings.h"

namespace theme {

class TThemeModel;

// Every problem of a theme's bytes: a header the phone cannot use (signature,
// mark byte, texts it cannot show, a name or author without its closing zero),
// a preview, colour table or frame cut by the end of the file, frames past it
// (one finding for all of them), pixels with one transparency bit of two, and
// bytes behind the last part the layout places.
QList<platform::TFinding> CheckTheme(const TThemeModel& layout, const QByteArray& bytes);

// A part of the theme that differs: a header field, a colour or a frame.
struct TThemeDifference {
  enum TKind { Header, Color, Frame, Tail } Kind = Header;
  QString Name;  // header: the field; frame: "PATH N" or "preview"
  QString A;     // header and colour: the value in each file
  QString B;
  int Index = 0;            // colour: its number
  std::int64_t Offset = 0;  // where the part lies (the same in both: one layout)
  int Width = 0;            // frame: its size
  int Height = 0;
  std::int64_t Pixels = 0;  // frame: how many of its pixels differ
};

// The parts of two themes that differ, in the order of the file. A pixel
// differs when its three bytes do (its transparency bits included) or when
// one file holds it and the other does not.
QList<TThemeDifference> CompareThemes(const TThemeModel& layout, const QByteArray& a,
                                      const QByteArray& b);

// The frame of a difference as each file holds it, side by side, and a third
// picture with the differing pixels red on black; transparent pixels have
// alpha 0.
QImage FrameSideBySide(const TThemeDifference& frame, const QByteArray& a, const QByteArray& b);

// One line per part: header fields, size, each colour, the preview and every
// frame with a digest of its bytes, and the bytes behind the last frame.
// Texts keep to one line (control characters as \xNN).
QByteArray DumpTheme(const TThemeModel& layout, const QByteArray& bytes);

}  // namespace theme
