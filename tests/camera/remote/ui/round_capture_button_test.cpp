// The round capture button: its colour by state, the ring, taps and long
// presses (with busy and the stop state holding them back), the shrink
// while pressed; and the badge of further connected cameras.
#include "camera/remote/ui/round_capture_button.h"

#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/remote/ui/other_cameras_badge.h"
#include "common/widgets/view_test_support.h"
#include "platform/ui/animation.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;

// Drives the button with synthetic mouse events and a hand-moved clock, and judges it by the
// callbacks it fires, its getters and the pixels it paints. Callbacks append to one shared list,
// so a test can check both which ran and in what order, and clears the list between gestures. The
// theme is provided on the root before a button is made under it, and the expected colours are
// read from that same theme. The badge test at the end needs no gestures and builds its own root.
class RoundCaptureButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::provideScope(&root, std::make_shared<platform::ui::Theme>());
    root.resize(200, 100);
  }

  // A button that writes down each callback.
  std::unique_ptr<RoundCaptureButton> button(bool busy, bool stop, bool hold, std::optional<double> progress = {}) {
    auto made = std::make_unique<RoundCaptureButton>(
        RoundCaptureButtonParams{.tag = "ridizu_shutter",
                                 .busy = busy,
                                 .stopState = stop,
                                 .holdMode = hold,
                                 .onTap = [this] { calls.push_back("tap"); },
                                 .onHoldStart = [this] { calls.push_back("hold start"); },
                                 .onHoldEnd = [this] { calls.push_back("hold end"); },
                                 .content = {.icon = "photo_camera"},
                                 .progress = progress},
        &root);
    made->move(20, 20);
    root.show();
    // A child added to a parent that is already visible stays hidden until shown itself, which
    // matters when a test makes several buttons under one root.
    made->show();
    return made;
  }
  void tap(QWidget* target) { QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center()); }
  // Holds the button for a simulated time instead of a real one: the press starts the wait, the
  // clock jumps 20 ms past the long-press limit, and the release follows.
  void longPress(QWidget* target) {
    QTest::mousePress(target, Qt::LeftButton, {}, target->rect().center());
    clock.advance(platform::ui::kLongPressTimeout + 20ms);
    QTest::mouseRelease(target, Qt::LeftButton, {}, target->rect().center());
  }

  // Declared before the root, so it is built first and destroyed after the widgets' parent.
  platform::ui::ManualAnimationClock clock;
  QWidget root;
  std::vector<std::string> calls;
};

// The table pairs each state with the calls expected from a tap and from a long press. Idle, a
// long press gives only "hold start"; in hold mode the release adds "hold end". In the stop state
// nothing starts, so hold mode leaves just "hold end". Busy silences both gestures.
TEST_F(RoundCaptureButtonTest, TapsAndLongPressesByState) {
  using Calls = std::vector<std::string>;
  const struct {
    const char* name;
    bool busy, stop, hold;
    Calls afterTap, afterLongPress;
  } cases[] = {
      {"idle", false, false, false, {"tap"}, {"hold start"}},
      {"hold mode", false, false, true, {"tap"}, {"hold start", "hold end"}},
      {"stop state", false, true, false, {"tap"}, {}},
      {"stop state in hold mode", false, true, true, {"tap"}, {"hold end"}},
      {"busy", true, false, false, {}, {}},
      {"busy in hold mode", true, false, true, {}, {}},
  };
  for (const auto& c : cases) {
    auto shown = button(c.busy, c.stop, c.hold);
    calls.clear();
    tap(shown.get());
    EXPECT_EQ(calls, c.afterTap) << c.name;
    // Cleared again so that the tap's entry is not counted with the long press.
    calls.clear();
    longPress(shown.get());
    EXPECT_EQ(calls, c.afterLongPress) << c.name;
  }
}

// The lower side of the limit: released 20 ms before it, the press gives one "tap" and neither
// hold call, even in hold mode.
TEST_F(RoundCaptureButtonTest, APressJustShortOfTheLongPressIsATap) {
  auto shown = button(false, false, true);
  QTest::mousePress(shown.get(), Qt::LeftButton, {}, shown->rect().center());
  clock.advance(platform::ui::kLongPressTimeout - 20ms);
  QTest::mouseRelease(shown.get(), Qt::LeftButton, {}, shown->rect().center());
  EXPECT_EQ(calls, std::vector<std::string>{"tap"});
}

// With only a tap callback set, a long press must not fall back to it.
TEST_F(RoundCaptureButtonTest, WithoutHoldCallbacksALongPressDoesNothing) {
  RoundCaptureButton shown(
      {.tag = "sharpcap_capture_toggle", .holdMode = true, .onTap = [this] { calls.push_back("tap"); }}, &root);
  root.show();
  longPress(&shown);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(shown.objectName(), "sharpcap_capture_toggle");
}

// The stop colour wins over the hold colour, as the row with both set shows. Busy changes neither
// the idle nor the stop colour.
TEST_F(RoundCaptureButtonTest, ColourFollowsStopThenHoldAndBusyKeepsIt) {
  const auto& colours = platform::ui::Theme::of(&root).colors();
  const struct {
    bool busy, stop, hold;
    QColor fill;
  } cases[] = {
      {false, false, false, colours.accent},   {false, false, true, colours.accentInk},
      {false, true, false, colours.statusBad}, {false, true, true, colours.statusBad},
      {true, false, false, colours.accent},    {true, true, false, colours.statusBad},
  };
  for (const auto& c : cases) {
    auto shown = button(c.busy, c.stop, c.hold);
    EXPECT_EQ(shown->fillColor(), c.fill) << c.busy << c.stop << c.hold;
    // Drawn so: a point on the circle away from the icon and the rim.
    const QImage picture = shown->grab().toImage();
    // In the 56 px box the centre is at 28, 28, so this point lies 18 px above it and 10 px below
    // the top edge.
    EXPECT_EQ(picture.pixelColor(28, 10), c.fill) << c.busy << c.stop << c.hold;
  }
}

// No progress and a progress of 0.0 are different cases: the first draws no ring, the second draws
// the empty track.
TEST_F(RoundCaptureButtonTest, TheRingShowsItsProgressAndHidesWithout) {
  auto none = button(false, false, false);
  auto empty = button(true, false, false, 0.0);
  auto half = button(false, true, false, 0.5);
  EXPECT_FALSE(none->ringShown());
  EXPECT_TRUE(empty->ringShown());
  EXPECT_EQ(none->size(), QSize(56, 56));
  const QImage bare = none->grab().toImage();
  const QImage track = empty->grab().toImage();
  const QImage filled = half->grab().toImage();
  // Four times as large, so that the 3 px ring can be looked at.
  filled.scaled(filled.size() * 4).save(common::testing::snapshotDir() + "/round_capture_button_progress.png");
  // On the rim at the right (a quarter of the way round) and at the left
  // (three quarters): the track lightens the fill, the filled half is white.
  const QPoint right(54, 28), left(1, 28);
  // At x 52, 24 px from the centre, the button without a ring still shows its plain fill.
  EXPECT_EQ(bare.pixelColor(right.x() - 2, right.y()), none->fillColor());
  EXPECT_GT(track.pixelColor(right.x(), right.y()).lightness(), empty->fillColor().lightness());
  // The limit of 250 separates the two parts of the ring: the track is lighter than the fill but
  // stays below it, and the filled part reaches it.
  EXPECT_LT(track.pixelColor(right.x(), right.y()).lightness(), 250);
  EXPECT_GE(filled.pixelColor(right.x(), right.y()).lightness(), 250);
  EXPECT_LT(filled.pixelColor(left.x(), left.y()).lightness(), 250);
}

// The scale falls by a tenth of the animation's value, so 0.5 gives 0.95 and 1.0 gives 0.9. The
// test sets the value directly and needs no press or clock.
TEST_F(RoundCaptureButtonTest, ThePressAnimationShrinksTheButtonToNineTenths) {
  platform::ui::Animation press;
  RoundCaptureButton shown({.tag = "ridizu_shutter", .onTap = [] {}, .pressAnimation = &press}, &root);
  root.show();
  const struct {
    double value;
    double scale;
  } cases[] = {{0.0, 1.0}, {0.5, 0.95}, {1.0, 0.9}};
  for (const auto& c : cases) {
    press.setValue(c.value);
    EXPECT_DOUBLE_EQ(shown.scale(), c.scale) << c.value;
  }
  // Shrunk, the top of the box is clear of the circle, which still fills
  // the inside; at rest the circle reaches the top.
  const QImage shrunk = shown.grab().toImage();
  // At scale 0.9 the radius of 28 becomes 25.2, so the circle starts about 2.8 px down: y 1 is
  // outside it and y 8 inside.
  EXPECT_NE(shrunk.pixelColor(28, 1), shown.fillColor());
  EXPECT_EQ(shrunk.pixelColor(28, 8), shown.fillColor());
  press.setValue(0);
  EXPECT_EQ(shown.grab().toImage().pixelColor(28, 1), shown.fillColor());
  // Without a press animation the scale stays at 1.
  RoundCaptureButton still({.tag = "other", .onTap = [] {}}, &root);
  EXPECT_DOUBLE_EQ(still.scale(), 1.0);
}

// The count leaves out the camera already shown, so 5 connected give "+4". With 0 or 1 there is no
// further camera, and no badge is made at all.
TEST(OtherCamerasBadge, CountsTheConnectedCamerasBeyondTheShownOne) {
  QWidget root;
  platform::ui::provideScope(&root, std::make_shared<platform::ui::Theme>());
  const struct {
    int connected;
    const char* text;
  } cases[] = {{0, nullptr}, {1, nullptr}, {2, "+1"}, {5, "+4"}};
  for (const auto& c : cases) {
    // The badge has a parent, but the pointer deletes it at the end of each round; a deleted child
    // leaves its parent, so the root does not delete it again.
    std::unique_ptr<OtherCamerasBadge> badge(OtherCamerasBadge::forConnectedCameras(c.connected, &root));
    if (c.text == nullptr) {
      EXPECT_EQ(badge, nullptr) << c.connected;
      continue;
    }
    ASSERT_NE(badge, nullptr) << c.connected;
    EXPECT_EQ(badge->text(), c.text);
    // Padding 7 + icon 13 + gap 4 + the text + padding 7.
    EXPECT_GT(badge->sizeHint().width(), 31);
    badge->resize(badge->sizeHint());
    root.show();
    if (c.connected == 2) {
      const QImage picture = badge->grab().toImage();
      EXPECT_TRUE(picture.scaled(picture.size() * 4).save(common::testing::snapshotDir() + "/other_cameras_badge.png"));
    }
  }
}

}  // namespace
}  // namespace orvane::camera
