/*
 * Drives the scale recognizer with made-up pointer events and checks when it claims a gesture,
 * what becomes of movement made before the claim, and which scale and focal movement it reports. A
 * Recorder sends the events and collects the start, update and end callbacks; the tests then
 * compare those records and the recognizer's own state with the expected values. For each pointer
 * id the order is down, then moves, then up, because moves are relative and build on the position
 * the Recorder remembers.
 */
#include "viewfinder/page/core/viewfinder_scale_recognizer.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::viewfinder {
namespace {

// A recognizer whose actions record what they get, updates carried over as
// the surface passes them on.
struct Recorder {
  ViewfinderScaleRecognizer recognizer;
  std::vector<ScaleStartDetails> starts;
  std::vector<ScaleUpdateDetails> updates;
  int ends = 0;

  Recorder() {
    // The callbacks capture this, so a Recorder has to stay where it was built: the callbacks of a
    // copy would still record into the first one.
    recognizer.onStart = [this](const ScaleStartDetails& d) { starts.push_back(d); };
    // Passing the update through takeCarriedUpdate adds the movement held back before the claim.
    // Without it the first recorded delta below would be the last move of 2 pixels, not all 9.
    recognizer.onUpdate = [this](const ScaleUpdateDetails& d) { updates.push_back(recognizer.takeCarriedUpdate(d)); };
    recognizer.onEnd = [this](const ScaleEndDetails&) { ++ends; };
  }
  void down(int id, double x, double y, PointerKind kind = PointerKind::touch) {
    recognizer.handle({PointerPhase::down, id, kind, {x, y}, {}});
    at[id] = {x, y};
  }
  void moveBy(int id, double dx, double dy, PointerKind kind = PointerKind::touch) {
    // The position is advanced before the event is sent, so the event carries the new position
    // together with the step that led to it.
    at[id] = at[id] + GestureOffset{dx, dy};
    recognizer.handle({PointerPhase::move, id, kind, at[id], {dx, dy}});
  }
  void up(int id, PointerKind kind = PointerKind::touch) { recognizer.handle({PointerPhase::up, id, kind, at[id], {}}); }

  std::map<int, GestureOffset> at;
};

TEST(ViewfinderScaleRecognizer, ClaimDistanceByPointerKindOnBothSides) {
  struct Case {
    PointerKind kind;
    double moved;
    bool claimed;
  };
  // The claim needs more than the limit, not the limit itself: touch stays unclaimed at 8 and
  // claims at 9, a mouse stays unclaimed at 2 and claims at 2.01.
  const Case cases[] = {
      {PointerKind::touch, 7, false}, {PointerKind::touch, 8, false},    {PointerKind::touch, 9, true},
      {PointerKind::mouse, 2, false}, {PointerKind::mouse, 2.01, true},  {PointerKind::stylus, 2.5, true},
      {PointerKind::trackpad, 1.5, false},
  };
  for (const Case& c : cases) {
    Recorder r;
    r.down(1, 100, 100, c.kind);
    r.moveBy(1, c.moved, 0, c.kind);
    EXPECT_EQ(r.recognizer.gestureAccepted(), c.claimed) << static_cast<int>(c.kind) << " " << c.moved;
    EXPECT_EQ(r.starts.size(), c.claimed ? 1u : 0u);
  }
}

TEST(ViewfinderScaleRecognizer, TheMovementBeforeTheClaimReachesTheFirstUpdate) {
  Recorder r;
  r.down(1, 100, 100);
  r.moveBy(1, 4, 0);
  r.moveBy(1, 3, 0);
  EXPECT_FALSE(r.recognizer.gestureAccepted()) << "7 pixels of touch do not claim yet";
  EXPECT_EQ(r.recognizer.pendingMove(), (GestureOffset{7, 0}));
  r.moveBy(1, 2, 0);
  ASSERT_TRUE(r.recognizer.gestureAccepted());
  ASSERT_EQ(r.starts.size(), 1u);
  // The start reports where the finger is when the claim is made, 100 + 4 + 3 + 2 = 109, and not
  // where it went down.
  EXPECT_EQ(r.starts[0].focalPoint, (GestureOffset{109, 100}));
  ASSERT_EQ(r.updates.size(), 1u);
  EXPECT_EQ(r.updates[0].focalPointDelta, (GestureOffset{9, 0})) << "the 9 pixels before the claim are not lost";
  EXPECT_EQ(r.recognizer.pendingMove(), (GestureOffset{}));

  // Once accepted, moves add nothing to the pending movement.
  r.moveBy(1, 5, -2);
  EXPECT_EQ(r.recognizer.pendingMove(), (GestureOffset{}));
  ASSERT_EQ(r.updates.size(), 2u);
  EXPECT_EQ(r.updates[1].focalPointDelta, (GestureOffset{5, -2}));
  r.up(1);
  EXPECT_EQ(r.ends, 1);
  EXPECT_FALSE(r.recognizer.gestureAccepted());
}

TEST(ViewfinderScaleRecognizer, ASecondFingerClaimsAtOnceAndScalesAgainstItsStart) {
  Recorder r;
  r.down(1, 100, 100);
  r.moveBy(1, 3, 0);
  // The first finger is at 103 by now, so 203 puts the two exactly 100 pixels apart, the distance
  // later scales are measured against.
  r.down(2, 203, 100);
  ASSERT_TRUE(r.recognizer.gestureAccepted()) << "a second finger claims before 8 pixels";
  ASSERT_EQ(r.starts.size(), 1u);
  EXPECT_EQ(r.starts[0].pointerCount, 2);
  ASSERT_EQ(r.updates.size(), 1u);
  EXPECT_EQ(r.updates[0].focalPointDelta, (GestureOffset{3, 0}));
  EXPECT_DOUBLE_EQ(r.updates[0].scale, 1.0);
  // Spreading the fingers to twice their distance doubles the scale.
  r.moveBy(2, 100, 0);
  ASSERT_EQ(r.updates.size(), 2u);
  EXPECT_DOUBLE_EQ(r.updates[1].scale, 2.0);
  EXPECT_DOUBLE_EQ(r.updates[1].horizontalScale, 2.0);
  EXPECT_EQ(r.updates[1].pointerCount, 2);
  // The focal point is the midpoint of the fingers: it goes from (103 + 203) / 2 = 153 to (103 +
  // 303) / 2 = 203, half of the finger's own 100 pixels.
  EXPECT_EQ(r.updates[1].focalPointDelta, (GestureOffset{50, 0}));
  // One finger lifting keeps the scale where it was.
  r.up(2);
  r.moveBy(1, 10, 0);
  EXPECT_DOUBLE_EQ(r.updates.back().scale, 2.0);
  EXPECT_EQ(r.updates.back().pointerCount, 1);
}

TEST(ViewfinderScaleRecognizer, AnUnclaimedGestureLeavesNothingForTheNextOne) {
  Recorder r;
  r.down(1, 10, 10);
  r.moveBy(1, 5, 0);
  EXPECT_EQ(r.recognizer.pendingMove(), (GestureOffset{5, 0}));
  r.up(1);
  EXPECT_EQ(r.recognizer.pendingMove(), (GestureOffset{}));
  EXPECT_EQ(r.ends, 0) << "a gesture that never started does not end";
  r.down(1, 10, 10);
  // If the earlier 5 pixels were still held, 5 + 5 = 10 would pass the 8 pixel limit and this move
  // would claim.
  r.moveBy(1, 5, 0);
  EXPECT_FALSE(r.recognizer.gestureAccepted()) << "the earlier 5 pixels do not count towards this claim";
}

}  // namespace
}  // namespace orvane::viewfinder
