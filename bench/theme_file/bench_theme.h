#pragma once
// The theme the theme benchmarks share: 1,000 frames of 48 x 48 pixels, each
// with a transparent pixel, in 100 icons.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <chrono>
#include <functional>

#include "theme/core/theme_file.h"

namespace bench_theme {

// 10 groups of 10 icons of 10 frames, each icon right after the one before.
inline QByteArray Layout() {
  QByteArray xml = "<layout><t name=\"Colours\" type=\"colors\" count=\"137\"/>";
  for (int g = 0; g < 10; ++g) {
    xml += "<g name=\"Group " + QByteArray::number(g) + "\" type=\"group\">";
    for (int i = 0; i < 10; ++i)
      xml += "<i name=\"Icon " + QByteArray::number(i) +
             "\" type=\"icon\" width=\"48\" height=\"48\" count=\"10\" ofs=\"0x0\"/>";
    xml += "</g>";
  }
  return xml + "</layout>";
}

// Every frame gets a picture with a transparent (key-coloured) pixel in its
// last row, so a load looks at every pixel for the transparency it keeps.
inline void FillPictures(theme::TThemeModel& model) {
  model.Preview.Image->Picture = QImage(42, 42, QImage::Format_RGB888);
  model.Preview.Image->Picture.fill(QColor(0x336699));
  int n = 0;
  std::function<void(const theme::TTreeNode*)> walk = [&](const theme::TTreeNode* node) {
    for (const auto& child : node->Children) {
      walk(child.get());
      for (theme::TSectionNode* f = child->Record; f && f->Image; f = f->NextFrame, ++n) {
        QImage picture(48, 48, QImage::Format_RGB888);
        for (int y = 0; y < 48; ++y)
          for (int x = 0; x < 48; ++x)
            picture.setPixelColor(x, y, QColor((x * 5 + n) & 255, (y * 5) & 255, (x ^ y) & 255));
        picture.setPixelColor(n % 48, 47, QColor(0xFF00FF));
        f->Image->Picture = picture;
        f->Transparent = true;
        f->TranspKey = QStringLiteral("FF00FF");
      }
    }
  };
  walk(model.RootNode());
}

// The theme saved at path.
inline void SaveTheme(const QString& path) {
  theme::TThemeModel model;
  model.ReadLayout(Layout());
  FillPictures(model);
  model.SaveTheme(path);
}

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

}  // namespace bench_theme
