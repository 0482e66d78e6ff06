/*
 * Paints each small painter onto a tiny canvas and probes a few points that must or must not carry
 * ink. Most probe points follow from the painter's proportions on that canvas size, so changing a
 * size means working them out again. Snapshots are saved for viewing, often enlarged, while the
 * checks run on the unscaled picture. Repaint rules are tested separately by comparing two painter
 * values.
 */
#include <gtest/gtest.h>

#include <limits>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "map/painters/event_day_bar_painter.h"
#include "map/painters/figure_eight_hint_painter.h"
#include "map/painters/frame_corners_glyph_painter.h"
#include "map/painters/heading_tape_painter.h"
#include "map/painters/heatmap_image_painter.h"
#include "map/painters/map_compass_needle_painter.h"
#include "map/painters/target_glyph_painter.h"
#include "map/painters/tour_pointer_arrow_painter.h"
#include "painter_canvas.h"

namespace orvane::map {
namespace {

using testing::inked;
using testing::paintCanvas;

const QColor kAccent(0x4D, 0xD0, 0xE1);

// The gradient runs from dark at both ends of the day to light in the middle. An empty window
// means that no strip is drawn under the bar.
EventDayBarPainter dayBar(std::optional<DayFractionWindow> window, bool dim) {
  return {{{0, QColor(0x10, 0x20, 0x60)}, {0.5, QColor(0xF0, 0xD0, 0x80)}, {1, QColor(0x10, 0x20, 0x60)}},
          window,
          dim,
          kAccent};
}

// A window from 0.9 to 0.1 runs over midnight. On 200 px it splits into 180 to 200 and 0 to 20, so
// x = 15 and 185 lie on the strip and x = 25 does not.
TEST(EventDayBarPainter, StripPiecesUnderTheGradient) {
  const QImage wrapped = paintCanvas(dayBar(DayFractionWindow{0.9, 0.1}, false), 200, 12);
  testing::saveSnapshot(wrapped, "event_day_bar_wrapped");
  const struct {
    double x;
    bool strip;
  } probes[] = {{5, true}, {15, true}, {25, false}, {100, false}, {185, true}, {198, true}};
  // The row at 10.5 runs through the strip, 7.5 through the gap and 3 through the bar itself.
  for (const auto& p : probes) EXPECT_EQ(inked(wrapped, p.x, 10.5), p.strip) << p.x;
  EXPECT_EQ(qAlpha(wrapped.pixel(100, 10)), 0) << "nothing between the strip pieces";
  EXPECT_EQ(wrapped.pixelColor(5, 10), kAccent);
  EXPECT_FALSE(inked(wrapped, 100, 7.5)) << "the gap between the bar and the strip";

  // Dimming darkens the bar; without a window only the bar shows.
  const QImage dim = paintCanvas(dayBar(std::nullopt, true), 200, 12);
  const QImage plain = paintCanvas(dayBar(std::nullopt, false), 200, 12);
  testing::saveSnapshot(dim, "event_day_bar_dim");
  EXPECT_NE(dim.pixelColor(100, 3), plain.pixelColor(100, 3));
  for (int x = 0; x < 200; x += 10) EXPECT_FALSE(inked(dim, x, 10.5)) << x;
}

TEST(SmallHintPainters, NeedleArrowAndFigureEight) {
  const QImage needle = paintCanvas(MapCompassNeedlePainter{QColor(Qt::white)}, 22, 22);
  testing::saveSnapshot(needle.scaled(88, 88), "compass_needle");
  EXPECT_EQ(needle.pixelColor(11, 4).red(), 0xE5);  // north half red
  EXPECT_GT(needle.pixelColor(11, 17).green(), 150);  // south half in the light colour
  // Centred on x = 11, a width of 7.2 reaches from 7.4 to 14.6, so x = 3 is well outside.
  EXPECT_FALSE(inked(needle, 3, 11)) << "7.2 px wide at its middle";

  // On an 80 px canvas the tip moves from 76 to 80.
  const struct {
    double progress, tip;
  } arrows[] = {{0, 76}, {1, 80}, {5, 80}, {-2, 76}};
  // The tip follows 76 + 4 * progress with the progress held between 0 and 1: 5 still gives 80 and
  // -2 still gives 76.
  for (const auto& a : arrows) {
    const QImage arrow = paintCanvas(TourPointerArrowPainter{a.progress, kAccent}, 80, 40);
    EXPECT_TRUE(inked(arrow, a.tip - 1.5, 20, 200)) << a.progress;
    // With the tip at 80 the outer probe would be at 82.5, off the 80 px canvas, so it runs just
    // for the tip at 76.
    if (a.tip + 2.5 < 80) {
      EXPECT_FALSE(inked(arrow, a.tip + 2.5, 20, 200)) << a.progress;
    }
  }
  testing::saveSnapshot(paintCanvas(TourPointerArrowPainter{0.6, kAccent}, 72, 40, Qt::white), "tour_arrow");

  const QImage eight = paintCanvas(FigureEightHintPainter{kAccent}, 168, 92);
  testing::saveSnapshot(eight, "figure_eight");
  EXPECT_TRUE(inked(eight, 84, 46));                   // through the centre
  // The loop reaches 0.39 of the width from the centre: 84 + 65.5 = 149.5. The probe sits half a
  // pixel inside that end.
  EXPECT_TRUE(inked(eight, 84 + 0.39 * 168 - 0.5, 46)); // the right loop's end
  EXPECT_FALSE(inked(eight, 84, 10));
}

TEST(SmallHintPainters, TheTourArrowRepaintsOnEveryStepAndColourButNotForTheSameValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const TourPointerArrowPainter now{0.4, kAccent};
  EXPECT_FALSE(now.shouldRepaint(TourPointerArrowPainter{0.4, kAccent}));
  EXPECT_TRUE(now.shouldRepaint(TourPointerArrowPainter{0.41, kAccent})) << "an animation step";
  EXPECT_TRUE(now.shouldRepaint(TourPointerArrowPainter{0.4, QColor(Qt::white)})) << "the guide colour changed";
  EXPECT_TRUE(now.shouldRepaint(TourPointerArrowPainter{nan, kAccent})) << "a NaN value counts as different";
  // NaN is unequal even to itself, so a painter holding it asks for a repaint against an identical
  // one.
  EXPECT_TRUE((TourPointerArrowPainter{nan, kAccent}).shouldRepaint(TourPointerArrowPainter{nan, kAccent}));
}

// Two source pixels fill 100 × 40. The probes sit near the left and right ends, away from the
// middle where the colours may blend, and at different heights to show that the single row covers
// the full height.
TEST(SmallHintPainters, HeatmapStretchesOverTheView) {
  QImage source(2, 1, QImage::Format_ARGB32);
  source.setPixelColor(0, 0, Qt::red);
  source.setPixelColor(1, 0, Qt::blue);
  const QImage image = paintCanvas(HeatmapImagePainter{source}, 100, 40);
  testing::saveSnapshot(image, "heatmap_stretched");
  EXPECT_GT(image.pixelColor(5, 35).red(), 200);
  EXPECT_GT(image.pixelColor(95, 5).blue(), 200);
  HeatmapImagePainter same{source};
  EXPECT_FALSE(same.shouldRepaint(HeatmapImagePainter{source}));
  EXPECT_TRUE(same.shouldRepaint(HeatmapImagePainter{QImage(2, 1, QImage::Format_ARGB32)}));
}

// The tape has 4 px per degree, so 15° is 60 px and the tick right of the centre at 120 falls on x
// = 180. The stretch from 150 to 170 lies between letter and tick and stays empty.
TEST(PinPanelGlyphs, TapeTargetAndFrame) {
  const QImage north = paintCanvas(HeadingTapePainter{0, 240, 4}, 240, 28);
  const QImage east = paintCanvas(HeadingTapePainter{90, 240, 4}, 240, 28);
  testing::saveSnapshot(north, "heading_tape_north");
  // The letter stands in the middle above h − 5, ticks 60 px to either side.
  const auto columnInked = [](const QImage& image, int x0, int x1) {
    for (int x = x0; x <= x1; ++x)
      for (int y = 4; y < 23; ++y)
        if (inked(image, x, y, 30)) return true;
    return false;
  };
  EXPECT_TRUE(columnInked(north, 116, 124));
  EXPECT_TRUE(columnInked(north, 179, 181));  // the 15° tick
  EXPECT_FALSE(columnInked(north, 150, 170));
  EXPECT_TRUE(columnInked(east, 116, 124));  // "E" centred now

  const QImage target = paintCanvas(TargetGlyphPainter{kAccent}, 18, 18);
  EXPECT_TRUE(inked(target, 9, 9));    // the dot
  EXPECT_TRUE(inked(target, 17, 9));   // the ring at radius 8
  // x = 13 is 4 px from the centre at 9, clear of both the dot and the ring.
  EXPECT_FALSE(inked(target, 13, 9));  // between
  testing::saveSnapshot(target.scaled(72, 72), "target_glyph");

  // The probes need this canvas without a background. The saved picture is painted separately on
  // black.
  const QImage frame = paintCanvas(FrameCornersGlyphPainter{QColor(Qt::white)}, 22, 22);
  testing::saveSnapshot(paintCanvas(FrameCornersGlyphPainter{QColor(Qt::white)}, 22, 22, Qt::black).scaled(88, 88),
                        "frame_corners");
  EXPECT_TRUE(inked(frame, 2.5, 5.5));   // top-left corner
  EXPECT_FALSE(inked(frame, 11, 5.5));   // no line along the middle of the top edge
  EXPECT_FALSE(inked(frame, 11, 11));
}

}  // namespace
}  // namespace orvane::map
