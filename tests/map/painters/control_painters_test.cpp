/*
 * Draws the placement controls on small canvases and compares pixels with the colour of the part
 * expected there. The colour constants differ from each other, so an equal pixel identifies the
 * part that painted it. The helper joystick fills in the fields that its callers leave alone.
 * HandleHitArea is asked for hits instead of pixels, and its acceptsPointer and its mask must
 * agree at each tested point.
 */
#include <gtest/gtest.h>

#include "map/painters/footprint_drag_preview_painter.h"
#include "map/painters/handle_hit_area.h"
#include "map/painters/nudge_joystick_painter.h"
#include "map/painters/rotation_dial_painter.h"
#include "map/painters/transform_glyph_painter.h"
#include "painter_canvas.h"

namespace orvane::map {
namespace {

using testing::inked;
using testing::paintCanvas;

const QColor kBase(0x22, 0x28, 0x30);
const QColor kRing(0x44, 0x4C, 0x58);
const QColor kKnob(0x4D, 0xD0, 0xE1);
const QColor kInk(0x00, 0x20, 0x28);
const QColor kArrow(0x9A, 0xA0, 0xA6);

NudgeJoystickPainter joystick(QPointF offset, std::optional<QString> label = std::nullopt) {
  return {offset, 28, label, kInk, kBase, kRing, kKnob, kArrow};
}

TEST(PlacementControlPainters, JoystickKnobFollowsItsOffset) {
  const QImage centred = paintCanvas(joystick({0, 0}, QStringLiteral("1 m")), 120, 120);
  testing::saveSnapshot(centred, "nudge_joystick");
  EXPECT_EQ(centred.pixelColor(60, 60 - 20), kKnob);  // inside the knob, above its label
  // The canvas is 120 px wide, so the rim touches y = 0 and the tip sits at y = 12; y = 8 is still
  // plain base.
  EXPECT_TRUE(testing::differs(centred, 60, 12, kBase)) << "the up arrow's tip 12 px inside the rim";
  EXPECT_FALSE(testing::differs(centred, 60, 8, kBase));
  const QImage moved = paintCanvas(joystick({30, 0}), 120, 120);
  EXPECT_EQ(moved.pixelColor(90, 60), kKnob);
  EXPECT_EQ(moved.pixelColor(40, 60), kBase);
  EXPECT_TRUE(joystick({1, 0}).shouldRepaint(joystick({0, 0})));
  EXPECT_TRUE(joystick({0, 0}, QStringLiteral("a")).shouldRepaint(joystick({0, 0})));
  EXPECT_FALSE(joystick({0, 0}).shouldRepaint(joystick({0, 0})));
}

TEST(PlacementControlPainters, DialHandleSitsOnTheRing) {
  // Handle positions are the centre 66 plus or minus the ring radius 45, with angles clockwise
  // from the top: 90° gives (66 + 45, 66) = (111, 66). The dial's first field stays at -30.4 while
  // the handle moves.
  const struct {
    double angle;
    QPoint handle;
  } cases[] = {{0, {66, 21}}, {90, {111, 66}}, {180, {66, 111}}};
  for (const auto& c : cases) {
    const RotationDialPainter dial{-30.4, c.angle, 11, 45, kBase, kRing, kKnob, kInk};
    const QImage image = paintCanvas(dial, 132, 132);
    if (c.angle == 90) testing::saveSnapshot(image, "rotation_dial");
    EXPECT_EQ(image.pixelColor(c.handle), kKnob) << c.angle;
  }
  const RotationDialPainter a{10, 0, 11, 45, kBase, kRing, kKnob, kInk};
  RotationDialPainter b = a;
  EXPECT_FALSE(b.shouldRepaint(a));
  b.handleAngle = 1;
  EXPECT_TRUE(b.shouldRepaint(a));
}

TEST(PlacementControlPainters, TransformGlyphs) {
  const struct {
    TransformGlyphKind kind;
    const char* name;
    QPointF inked, empty;  // in the 28-unit box
  } cases[] = {
      {TransformGlyphKind::horizontal, "glyph_horizontal", {14, 14}, {14, 6}},
      {TransformGlyphKind::uniform, "glyph_uniform", {14, 6}, {6, 6}},
      {TransformGlyphKind::resize, "glyph_resize", {14, 4}, {14, 8}},
      {TransformGlyphKind::rotate, "glyph_rotate", {14, 24}, {23.3, 10.3}},
  };
  for (const auto& c : cases) {
    const QImage image = paintCanvas(TransformGlyphPainter{c.kind, kKnob}, 56, 56);
    testing::saveSnapshot(image, c.name);
    // Coordinates double because the 28-unit box fills 56 px. For rotate, (14, 24) and (23.3,
    // 10.3) are both about 10 units from the centre (14, 14), so the empty one shows that the
    // circle is open there.
    EXPECT_TRUE(inked(image, 2 * c.inked.x(), 2 * c.inked.y())) << c.name;
    EXPECT_FALSE(inked(image, 2 * c.empty.x(), 2 * c.empty.y())) << c.name;
  }
}

TEST(PlacementControlPainters, FootprintPreviewMovesByTheDrag) {
  const std::vector<QLineF> outline{{QPointF(100, 100), QPointF(140, 100)}, {QPointF(140, 100), QPointF(140, 130)}};
  // The canvas origin stands at (68, 68), which is subtracted from the outline: the first side's
  // midpoint (120, 100) lands on (52, 32), and the drag (10, 5) takes it to (62, 37).
  const FootprintDragPreviewPainter still{outline, {120, 115}, {68, 68}, {0, 0}, kKnob};
  const QImage image = paintCanvas(still, 140, 140);
  testing::saveSnapshot(image, "footprint_preview");
  EXPECT_EQ(image.pixelColor(120 - 68, 100 - 68), kKnob) << "a zero drag draws the outline where it was";
  EXPECT_TRUE(inked(image, 120 - 68 + 6, 115 - 68)) << "the anchor cross";
  FootprintDragPreviewPainter dragged = still;
  dragged.dragOffset = {10, 5};
  const QImage moved = paintCanvas(dragged, 140, 140);
  EXPECT_EQ(moved.pixelColor(130 - 68, 105 - 68), kKnob);
  EXPECT_TRUE(dragged.shouldRepaint(still));
}

TEST(HandleHitArea, TakesThePointerOnlyNearTheHandles) {
  HandleHitArea area;
  area.resize(300, 200);
  // The shift is subtracted: 10 px moves the anchor from x = 100 to 90 and the line to x =
  // 140..240.
  area.setHandles({100, 100}, {{{150, 50}, {250, 50}}}, {10, 0});
  const struct {
    QPointF at;
    bool hit;
  } cases[] = {
      {{90, 100}, true},       // the anchor, after the shift
      {{90 + 21, 100}, true},  // 21 px from it
      {{90 + 23, 100}, false}, // 23 px from it and from the line
      {{190, 71}, true},       // 21 px below the line
      {{190, 74}, false},      // 24 px below the line
  };
  for (const auto& c : cases) {
    EXPECT_EQ(area.acceptsPointer(c.at), c.hit) << c.at.x() << "," << c.at.y();
    EXPECT_EQ(area.mask().contains(c.at.toPoint()), c.hit) << "mask " << c.at.x() << "," << c.at.y();
  }
}

}  // namespace
}  // namespace orvane::map
