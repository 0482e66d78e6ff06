// Flux plots drawn here with known axes, in the sans-serif face of the
// network's plot labels, are read back by the calibration.
#include "planning/meteors/core/flux_plot_calibration.h"

#include "planning/meteors/flux_plot_calibration_cache.h"
#include "planning/meteors/synthetic_flux_plot.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace orvane::planning {
namespace {

using testing::drawCharacter;
using testing::FramedPlot;
using testing::kLabelPixels;
using testing::labelFont;
using testing::SyntheticPlot;
const auto pictureOf = [](const QImage& image) { return plotPictureOf(image); };

PlotRaster rasterOf(const QImage& image) {
  const PlotPicture picture = pictureOf(image);
  return rasterizePlotRegion(picture, 0, 0, picture.width, picture.height, 1.0);
}

TEST(FluxPlotCalibrationTest, ReadsTheAreaAndBothAxesOfADrawnPlot) {
  const QImage image = SyntheticPlot{}.draw();
  const std::optional<FluxPlotCalibration> calibration = calibratePlotPicture(pictureOf(image));
  ASSERT_TRUE(calibration.has_value());
  EXPECT_NEAR(calibration->left * 1200, 100, 2);
  EXPECT_NEAR(calibration->right * 1200, 1100, 2);
  EXPECT_NEAR(calibration->top * 400, 40, 2);
  EXPECT_NEAR(calibration->bottom * 400, 340, 2);
  ASSERT_TRUE(calibration->leftAxisTop && calibration->leftAxisBottom);
  EXPECT_NEAR(*calibration->leftAxisTop, 30, 0.3);
  EXPECT_NEAR(*calibration->leftAxisBottom, 0, 0.3);
  ASSERT_TRUE(calibration->rightAxisTop && calibration->rightAxisBottom);
  EXPECT_NEAR(*calibration->rightAxisTop, 150, 1.5);
  EXPECT_NEAR(*calibration->rightAxisBottom, 0, 1.5);
}

// Keeps a drawn plot for a look when ORVANE_SCREENSHOT_DIR names a folder.
void keepPicture(const QImage& image, const char* name) {
  if (const char* folder = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    image.save(QString::fromUtf8(folder) + "/" + name + ".png");
  }
}

TEST(FluxPlotCalibrationTest, OneDrawnPlotGivesItsFrameAndAxisValuesExactly) {
  const QImage image = FramedPlot{}.draw();
  keepPicture(image, "flux_plot_framed");
  const std::optional<FluxPlotCalibration> calibration = calibratePlotPicture(pictureOf(image));
  ASSERT_TRUE(calibration.has_value());
  // The axis columns and the frame's rows (the inner ticks at the top and
  // bottom lie on the frame lines themselves).
  EXPECT_DOUBLE_EQ(calibration->left, 100.0 / 1200);
  EXPECT_DOUBLE_EQ(calibration->right, 1100.0 / 1200);
  EXPECT_DOUBLE_EQ(calibration->top, 40.0 / 400);
  EXPECT_DOUBLE_EQ(calibration->bottom, 340.0 / 400);
  ASSERT_TRUE(calibration->leftAxisTop && calibration->leftAxisBottom);
  EXPECT_NEAR(*calibration->leftAxisTop, 30, 1e-9);
  EXPECT_NEAR(*calibration->leftAxisBottom, 0, 1e-9);
  ASSERT_TRUE(calibration->rightAxisTop && calibration->rightAxisBottom);
  EXPECT_NEAR(*calibration->rightAxisTop, 150, 1e-9);
  EXPECT_NEAR(*calibration->rightAxisBottom, 0, 1e-9);
}

TEST(FluxPlotCalibrationTest, TheAreaMustSpanHalfThePictureAndFortyRows) {
  struct Case {
    const char* name;
    FramedPlot plot;
    bool calibrated;
  };
  const auto framed = [](int width, int height, int left, int right, int top, int bottom) {
    FramedPlot plot;
    plot.width = width;
    plot.height = height;
    plot.left = left;
    plot.right = right;
    plot.top = top;
    plot.bottom = bottom;
    return plot;
  };
  // The box ends at the second line across the frame; without labels the
  // box alone gives the rows.
  const auto gridded = [&](int gridRow) {
    FramedPlot plot = framed(700, 300, 100, 600, 40, 260);
    plot.leftLabels.clear();
    plot.rightLabels.clear();
    plot.gridRow = gridRow;
    return plot;
  };
  // Two labels a side: more would stack into a column dark enough to pass
  // for a frame edge in a low picture.
  const auto low = [&](int height, int bottom) {
    FramedPlot plot = framed(800, height, 100, 700, 40, bottom);
    plot.leftLabels = {"0", "10"};
    plot.rightLabels = {"0", "50"};
    return plot;
  };
  const Case cases[] = {
      {"span 300 of 700", framed(700, 400, 100, 400, 40, 340), false},
      {"span 349 of 700", framed(700, 400, 100, 449, 40, 340), false},
      {"span 350 of 700", framed(700, 400, 100, 450, 40, 340), true},
      {"span 360 of 700", framed(700, 400, 100, 460, 40, 340), true},
      {"39 rows", gridded(79), false},
      {"40 rows", gridded(80), true},
      {"399 wide", framed(399, 600, 20, 380, 40, 340), false},
      {"400 wide", framed(400, 600, 20, 380, 40, 340), true},
      {"199 high", low(199, 160), false},
      {"200 high", low(200, 160), true},
  };
  for (const Case& c : cases) {
    const std::optional<FluxPlotCalibration> calibration = calibratePlotPicture(pictureOf(c.plot.draw()));
    EXPECT_EQ(calibration.has_value(), c.calibrated) << c.name;
    if (calibration) {
      EXPECT_DOUBLE_EQ(calibration->left, c.plot.left / double(c.plot.width)) << c.name;
      EXPECT_DOUBLE_EQ(calibration->right, c.plot.right / double(c.plot.width)) << c.name;
      EXPECT_DOUBLE_EQ(calibration->top, c.plot.top / double(c.plot.height)) << c.name;
      const int bottom = c.plot.gridRow >= 0 ? c.plot.gridRow : c.plot.bottom;
      EXPECT_DOUBLE_EQ(calibration->bottom, bottom / double(c.plot.height)) << c.name;
    }
  }
}

TEST(FluxPlotCalibrationTest, AnUnreadableLeftAxisLeavesTheBoxEdgeAndTheRightValues) {
  // A frame line 4 pixels left of the axis: the box starts there, the axis
  // line is found at 100.
  FramedPlot plot;
  plot.decoration = 96;
  const std::optional<FluxPlotCalibration> readable = calibratePlotPicture(pictureOf(plot.draw()));
  ASSERT_TRUE(readable.has_value());
  EXPECT_DOUBLE_EQ(readable->left, 100.0 / 1200);

  plot.leftLabels = {"a", "b", "c", "d"};
  const std::optional<FluxPlotCalibration> calibration = calibratePlotPicture(pictureOf(plot.draw()));
  ASSERT_TRUE(calibration.has_value());
  EXPECT_DOUBLE_EQ(calibration->left, 96.0 / 1200);
  EXPECT_DOUBLE_EQ(calibration->right, 1100.0 / 1200);
  EXPECT_FALSE(calibration->leftAxisTop.has_value());
  EXPECT_FALSE(calibration->leftAxisBottom.has_value());
  ASSERT_TRUE(calibration->rightAxisTop && calibration->rightAxisBottom);
  EXPECT_NEAR(*calibration->rightAxisTop, 150, 1e-9);
  EXPECT_NEAR(*calibration->rightAxisBottom, 0, 1e-9);
}

TEST(FluxPlotCalibrationTest, AMisreadLabelLeavesOnlyThatAxisUncalibrated) {
  SyntheticPlot plot;
  plot.leftLabels.back() = "80";
  const std::optional<FluxPlotCalibration> calibration = calibratePlotPicture(pictureOf(plot.draw()));
  ASSERT_TRUE(calibration.has_value());
  EXPECT_FALSE(calibration->leftAxisTop.has_value());
  EXPECT_FALSE(calibration->leftAxisBottom.has_value());
  EXPECT_TRUE(calibration->rightAxisTop.has_value());
}

TEST(FluxPlotCalibrationTest, EveryDigitReadsAtLabelSize) {
  for (int digit = 0; digit < 10; ++digit) {
    QImage image(200, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      painter.setFont(labelFont(kLabelPixels));
      drawCharacter(painter, QChar('0' + digit), 100, 53);
      painter.fillRect(QRect(180, 0, 2, 80), Qt::black);  // the axis
    }
    const PlotRaster raster = rasterOf(image);
    EXPECT_EQ(readTickLabel(raster, 181 + 20, 40, PlotAxisSide::left), std::nullopt) << "no room left of it";
    EXPECT_EQ(readTickLabel(raster, 119, 40, PlotAxisSide::left), std::nullopt) << "right of the area";
    const std::optional<double> value = readTickLabel(raster, 181, 40, PlotAxisSide::left);
    EXPECT_EQ(value, std::optional<double>(digit)) << digit;
  }
}

// Draws glyphs of a label next to a left axis at column 300, its ink from
// `x` on; returns the raster.
PlotRaster labelRaster(const std::function<void(QPainter&)>& draw) {
  QImage image(360, 80, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setFont(labelFont(kLabelPixels));
    draw(painter);
  }
  return rasterOf(image);
}

TEST(FluxPlotCalibrationTest, LabelsReadFromGlyphsNearTheAxis) {
  // 1.5: digits 26 pixels high, a 5 × 5 point, four empty columns between.
  const PlotRaster decimal = labelRaster([](QPainter& painter) {
    int x = drawCharacter(painter, '1', 200, 53);
    painter.fillRect(QRect(x + 5, 49, 5, 5), Qt::black);
    drawCharacter(painter, '5', x + 5 + 5 + 4, 53);
  });
  EXPECT_EQ(readTickLabel(decimal, 300, 40, PlotAxisSide::left), std::optional<double>(1.5));

  // Digits 20 pixels high are not read.
  const PlotRaster small = labelRaster([](QPainter& painter) {
    painter.setFont(labelFont(28));
    drawCharacter(painter, '5', 220, 50);
  });
  EXPECT_EQ(readTickLabel(small, 300, 40, PlotAxisSide::left), std::nullopt);

  // Two digits two columns apart are one glyph, and no digit.
  const PlotRaster joined = labelRaster([](QPainter& painter) {
    const int x = drawCharacter(painter, '3', 200, 53);
    drawCharacter(painter, '7', x + 1, 53);
  });
  EXPECT_EQ(segmentGlyphs(joined, 0, 280, 20, 61).size(), 1u);
  EXPECT_EQ(readTickLabel(joined, 300, 40, PlotAxisSide::left), std::nullopt);

  // Glyphs 15 columns apart: only the one nearer the axis is read.
  const PlotRaster apart = labelRaster([](QPainter& painter) {
    const int x = drawCharacter(painter, '3', 180, 53);
    drawCharacter(painter, '7', x + 15, 53);
  });
  EXPECT_EQ(segmentGlyphs(apart, 0, 280, 20, 61).size(), 2u);
  EXPECT_EQ(readTickLabel(apart, 300, 40, PlotAxisSide::left), std::optional<double>(7));

  // A minus sign before a digit.
  const PlotRaster negative = labelRaster([](QPainter& painter) {
    painter.fillRect(QRect(200, 40, 12, 3), Qt::black);
    drawCharacter(painter, '4', 216, 53);
  });
  EXPECT_EQ(readTickLabel(negative, 300, 40, PlotAxisSide::left), std::optional<double>(-4));
}

}  // namespace
}  // namespace orvane::planning
