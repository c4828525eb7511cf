// The window's layout: where it opens, how it resizes, and that it shows
// every text whole, readable and uncovered at larger fonts, on a dark palette
// and at its smallest size.
#include <QApplication>
#include <QImage>
#include <QScreen>

#include "palette/tests/main_form_fixture.h"
#include "platform/testing/window_fit.h"

namespace palette {
namespace {

using platform::testing::DarkPalette;
using platform::testing::TAppLook;

// The share of a widget's pixels that are near white.
double WhiteShare(QWidget* widget) {
  const QImage image = widget->grab().toImage();
  int white = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) >= 0xD0) ++white;
    }
  }
  return double(white) / (image.width() * image.height());
}

class LayoutTest : public MainFormTest {
 protected:
  static void ExpectNone(const QStringList& faults, const char* what) {
    EXPECT_TRUE(faults.isEmpty()) << what << ":\n" << faults.join(u'\n').toStdString();
  }

  void ExpectEverythingShows() {
    ExpectNone(platform::testing::ClippedTexts(*form_), "clipped texts");
    ExpectNone(platform::testing::FaintTexts(*form_), "faint texts");
    ExpectNone(platform::testing::OverlappingControls(*form_), "overlapping controls");
    ExpectNone(platform::testing::CutOffControls(*form_), "cut off controls");
  }

  void ResizeTo(const QSize& size) {
    form_->resize(size);
    QApplication::processEvents();
    ASSERT_EQ(form_->size(), size);
  }

  // Controls whose place and width the grid's growth must leave alone.
  QList<QWidget*> FixedWidthControls() const {
    return {form_->btn_open_color_tab,    form_->btn_save_colorfile, form_->cmb_box_huebook_type,
            form_->cmb_box_color_id,      form_->btn_choose_color,   form_->btn_save_color_to_tmp,
            form_->lbl_cur_color_in_file, form_->shp_color_in_file,  form_->edit_current_colorcode};
  }
};

TEST_F(LayoutTest, ResizableAndEnlargingGrowsTheGrid) {
  EXPECT_TRUE(form_->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(form_->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  EXPECT_LT(form_->minimumSize().width(), form_->DesignSize().width());
  EXPECT_LT(form_->minimumSize().height(), form_->DesignSize().height());

  OpenAndChoose(5);
  // At its preferred size the window shows the whole grid at its smallest.
  ResizeTo(form_->sizeHint());
  TSwatchGrid* grid = form_->grd_table_colors;
  EXPECT_EQ(grid->Pitch(), TSwatchGrid::kPitch);
  EXPECT_FALSE(form_->scr_table_colors->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(form_->scr_table_colors->verticalScrollBar()->isVisible());
  ExpectGridReachable();
  std::vector<QRect> places;
  for (QWidget* control : FixedWidthControls()) places.push_back(control->geometry());
  const int descriptionHeight = form_->grp_box_color_desc->height();
  const int areaWidth = form_->scr_table_colors->width();

  ResizeTo(form_->size() + QSize(400, 300));
  EXPECT_EQ(form_->scr_table_colors->width(), areaWidth + 400);  // all the width the window gained
  EXPECT_GT(grid->Pitch(), TSwatchGrid::kPitch);
  TSwatch* first = grid->Swatch(0);
  TSwatch* last = grid->Swatch(319);
  EXPECT_EQ(first->width(), grid->Pitch() - 1);
  EXPECT_EQ(first->size(), last->size());
  // Centred.
  EXPECT_NEAR(first->x(), grid->width() - 1 - last->geometry().right(), 1);
  EXPECT_NEAR(first->y(), grid->height() - 1 - last->geometry().bottom(), 1);
  ExpectGridReachable();
  // The controls stay as they were; the description takes the height gained.
  for (std::size_t i = 0; i < places.size(); ++i) {
    EXPECT_EQ(FixedWidthControls()[i]->geometry(), places[i])
        << FixedWidthControls()[i]->objectName().toStdString();
  }
  EXPECT_EQ(form_->grp_box_color_desc->height(), descriptionHeight + 300);
  ExpectEverythingShows();
}

TEST_F(LayoutTest, TextsWholeAndReadableAtLargeFontsDarkPaletteAndSmallSizes) {
  struct TLook {
    const char* Name;
    int PointSize;  // 0: the default font
    bool Dark;
  };
  const TLook looks[] = {
      {"11 pt", 11, false},
      {"12 pt", 12, false},
      {"dark palette", 0, true},
      {"12 pt, dark palette", 12, true},
  };
  for (const TLook& look : looks) {
    SCOPED_TRACE(look.Name);
    const TAppLook restore;
    if (look.PointSize > 0) {
      QFont font = QApplication::font();
      font.setPointSize(look.PointSize);
      QApplication::setFont(font);
    }
    if (look.Dark) QApplication::setPalette(DarkPalette());
    Restart();
    // Fits a 1600 x 1000 screen at scale 2, menu bar included.
    EXPECT_LE(form_->minimumSize().width(), 800);
    EXPECT_LE(form_->minimumSize().height(), 500);
    EXPECT_TRUE(form_->screen()->availableGeometry().contains(form_->frameGeometry()));

    {
      SCOPED_TRACE("empty");
      ExpectEverythingShows();
    }
    Open(tablePath_);
    {
      SCOPED_TRACE("loaded");
      ExpectEverythingShows();
    }
    form_->cmb_box_huebook_type->setCurrentIndex(1);
    form_->cmb_box_color_id->setCurrentIndex(5);
    for (const QSize& size : {form_->minimumSize(), QSize(800, 500)}) {
      SCOPED_TRACE("editing at " + std::to_string(size.width()) + " x " +
                   std::to_string(size.height()));
      ResizeTo(size);
      ExpectEverythingShows();
      ExpectGridReachable();
    }

    // No colour picked yet: the box looks empty, never like a chosen white;
    // a white picked shows white.
    if (look.Dark) {
      EXPECT_EQ(WhiteShare(form_->shp_precolor_clrdlg), 0.0);
    }
    PickColor(Qt::white);
    EXPECT_GT(WhiteShare(form_->shp_precolor_clrdlg), 0.8);
  }
}

}  // namespace
}  // namespace palette
