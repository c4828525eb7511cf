// The group boxes' frame is an etched rectangle in the palette's colours,
// below the middle of the title line; everything else is the platform
// style's own drawing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <algorithm>

#include "platform/group_frame_style.h"

namespace platform {
namespace {

QImage Blank(QSize size) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::white);
  return image;
}

TEST(GroupFrameStyleTest, FrameIsAnEtchedRectangleBelowTheTitleLine) {
  TGroupFrameStyle style;
  QStyleOptionFrame option;
  option.rect = QRect(0, 0, 100, 60);
  option.fontMetrics = QFontMetrics(QApplication::font());
  option.palette.setColor(QPalette::Light, Qt::red);
  option.palette.setColor(QPalette::Mid, Qt::blue);
  QImage image = Blank(option.rect.size());
  {
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PE_FrameGroupBox, &option, &painter);
  }
  const int top = std::max(style.pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option),
                           option.fontMetrics.height()) /
                  2;
  ASSERT_GT(top, 0);
  const QRgb dark = QColor(Qt::blue).rgb();
  const QRgb light = QColor(Qt::red).rgb();
  const QRgb none = QColor(Qt::white).rgb();
  // The light line lies inside the dark one at the left and the top; at
  // the right and the bottom the dark line takes the last column and row.
  const struct {
    const char* Where;
    QPoint Dark;
    QPoint Light;  // null: none
    QPoint Clear;  // a pixel inside that stays as it was
  } edges[] = {
      {"left", {0, 40}, {1, 40}, {2, 40}},
      {"top", {50, top}, {50, top + 1}, {50, top + 2}},
      {"right", {99, 40}, {}, {98, 40}},
      {"bottom", {50, 59}, {}, {50, 58}},
  };
  for (const auto& edge : edges) {
    SCOPED_TRACE(edge.Where);
    EXPECT_EQ(image.pixel(edge.Dark), dark);
    if (!edge.Light.isNull()) {
      EXPECT_EQ(image.pixel(edge.Light), light);
    }
    EXPECT_EQ(image.pixel(edge.Clear), none);
  }
  // Nothing above the frame's top, where the title goes.
  for (int y = 0; y < top; ++y) EXPECT_EQ(image.pixel(50, y), none) << "row " << y;
}

// A titled group box: the frame's top line leaves the title's room free, on
// any palette.
TEST(GroupFrameStyleTest, TheFrameStopsShortOfTheTitle) {
  TGroupFrameStyle style;
  QGroupBox box(QStringLiteral("Номера телефонов"));
  box.setStyle(&style);
  QPalette palette = box.palette();
  palette.setColor(QPalette::Mid, QColor(1, 2, 250));
  palette.setColor(QPalette::Light, QColor(250, 2, 1));
  box.setPalette(palette);
  box.resize(300, 120);
  QStyleOptionGroupBox option;
  option.initFrom(&box);
  option.text = box.title();
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  const QRect title =
      style.subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
  ASSERT_FALSE(title.isEmpty());
  const QImage image = box.grab().toImage();
  const int top = std::max(style.pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option),
                           option.fontMetrics.height()) /
                  2;
  int crossing = 0;
  for (int x = title.left(); x <= title.right(); ++x)
    for (int y = top; y <= top + 1; ++y) {
      const QRgb pixel = image.pixel(x, y);
      if (pixel == QColor(1, 2, 250).rgb() || pixel == QColor(250, 2, 1).rgb()) ++crossing;
    }
  EXPECT_EQ(crossing, 0);
  // Beside the title the line is there.
  EXPECT_EQ(image.pixel(title.right() + 10, top), QColor(1, 2, 250).rgb());
}

TEST(GroupFrameStyleTest, OtherPrimitivesAreThePlatformStyles) {
  TGroupFrameStyle style;
  QStyleOptionButton option;
  option.rect = QRect(0, 0, 20, 20);
  option.state = QStyle::State_Enabled | QStyle::State_On;
  QImage ours = Blank(option.rect.size());
  QImage platform = Blank(option.rect.size());
  {
    QPainter painter(&ours);
    style.drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
  }
  {
    QPainter painter(&platform);
    style.baseStyle()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
  }
  EXPECT_NE(ours, Blank(option.rect.size()));
  EXPECT_EQ(ours, platform);
}

}  // namespace
}  // namespace platform
