/*
 * Paints the alignment diagram on an image and probes single pixels at places worked out by
 * alignmentDiagramLayout. The painter and the layout must be given the same offset, limit,
 * tolerances and canvas size, or the probes land beside the shapes. Further cases cover a canvas
 * too narrow to draw on and the comparison that decides whether to repaint.
 */
#include "map/painters/alignment_diagram_painter.h"

#include <gtest/gtest.h>

#include "painter_canvas.h"

namespace orvane::map {
namespace {

using testing::paintCanvas;

constexpr int kW = 300;
constexpr int kH = 180;

AlignmentDiagramPainter diagram(std::optional<AlignmentTarget> target, bool limitApplies, double limit,
                                std::optional<AlignmentTolerances> tolerances = std::nullopt, double offset = 0) {
  // The fields are filled by position: the limit flag comes before the target and the offset
  // before the limit, unlike in this helper's own parameters.
  return {limitApplies, target, offset, limit, tolerances, QColor(0x4D, 0xD0, 0xE1), QColor(0xEE, 0xEE, 0xEE),
          QColor(0x9A, 0xA0, 0xA6)};
}

TEST(AlignmentDiagramPainter, NarrowCanvasStaysEmpty) {
  const QImage image = paintCanvas(diagram(AlignmentTarget::sun, true, 20), 39, kH);
  // Alpha 0 at the sampled points means that not even a background was painted there.
  for (int y = 0; y < kH; y += 10)
    for (int x = 0; x < 39; x += 5) EXPECT_EQ(qAlpha(image.pixel(x, y)), 0) << x << "," << y;
}

TEST(AlignmentDiagramPainter, DrawsTheSceneWhereTheLayoutPutsIt) {
  struct Case {
    const char* name;
    AlignmentDiagramPainter painter;
  };
  const Case cases[] = {
      {"alignment_sun_limit20", diagram(AlignmentTarget::sun, true, 20)},
      {"alignment_moon_tolerance", diagram(AlignmentTarget::moon, true, 20, AlignmentTolerances{0.5, 0.3}, -1)},
      {"alignment_sky_nolimit", diagram(AlignmentTarget::sky, false, 90)},
      {"alignment_track", diagram(AlignmentTarget::track, true, 12)},
      {"alignment_none", diagram(std::nullopt, true, 30)},
  };
  for (const Case& c : cases) {
    const QImage image = paintCanvas(c.painter, kW, kH);
    testing::saveSnapshot(image, c.name);
    // Built from the painter's own fields, so the probes below follow the geometry of each case.
    const auto layout = alignmentDiagramLayout(
        {c.painter.limitApplies, c.painter.discOffset, c.painter.altitudeLimit, c.painter.tolerances}, kW, kH);
    ASSERT_TRUE(layout);
    // Ground below the horizon, the landmark's dark body, the person's head.
    EXPECT_EQ(image.pixelColor(5, kH - 3), QColor(0x20, 0x24, 0x2E)) << c.name;
    EXPECT_EQ(image.pixelColor(static_cast<int>(layout->landmarkX), kH * 0.8 - 3), QColor(0x12, 0x15, 0x1C))
        << c.name;
    // y grows downwards, so the head, at 0.82 of the person's height, is found by subtracting from
    // the horizon.
    const QColor head = image.pixelColor(static_cast<int>(layout->personX),
                                         static_cast<int>(layout->horizonY - 0.82 * layout->personHeight));
    EXPECT_EQ(head, QColor(0xEE, 0xEE, 0xEE)) << c.name;
  }
}

TEST(AlignmentDiagramPainter, TargetsAreFilledAtTheirCentre) {
  const struct {
    std::optional<AlignmentTarget> target;
    bool brightCentre;
  } cases[] = {{AlignmentTarget::sun, true}, {AlignmentTarget::sky, true}, {AlignmentTarget::track, true},
               {std::nullopt, false}};
  for (const auto& c : cases) {
    const AlignmentDiagramPainter painter = diagram(c.target, true, 20, std::nullopt, -2);
    const auto layout = alignmentDiagramLayout({true, -2, 20, std::nullopt}, kW, kH);
    const QImage image = paintCanvas(painter, kW, kH);
    const QColor centre = image.pixelColor(static_cast<int>(layout->target.x), static_cast<int>(layout->target.y));
    // Lightness runs from 0 to 255, so above 180 is a bright fill. Without a target the same spot
    // must stay darker, and the message prints -1 for it.
    EXPECT_EQ(centre.lightness() > 180, c.brightCentre) << (c.target ? static_cast<int>(*c.target) : -1);
  }
}

TEST(AlignmentDiagramPainter, RepaintsWhenAFieldChanges) {
  const AlignmentDiagramPainter base = diagram(AlignmentTarget::sun, true, 20);
  AlignmentDiagramPainter moved = base;
  EXPECT_FALSE(moved.shouldRepaint(base));
  moved.discOffset = -1;
  EXPECT_TRUE(moved.shouldRepaint(base));
  // One geometry field and one colour are changed on separate copies, so neither change can hide
  // the other.
  AlignmentDiagramPainter recoloured = base;
  recoloured.accentColour = Qt::red;
  EXPECT_TRUE(recoloured.shouldRepaint(base));
}

}  // namespace
}  // namespace orvane::map
