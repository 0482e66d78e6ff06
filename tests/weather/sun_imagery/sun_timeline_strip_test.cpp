/*
 * Checks the timeline strip in two layers. The painter tests draw into a black image and look for
 * colours at points worked out with the timeline's geometry functions, then ask shouldRepaint()
 * which changed inputs matter. The strip tests use a real LiveSunPageState with stubbed services:
 * a mouse press or move seeks to the nearest frame and stops playback, and the release hands the
 * frame's time to setPlanningTime, which the fixture records. The shown frame's time is shared by
 * the process, so the fixture clears it before and after a test.
 */
#include "weather/sun_imagery/ui/sun_timeline_strip.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>

#include "weather/sun_imagery/core/sun_timeline_geometry.h"
#include "weather/sun_imagery/sun_page_notifiers.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

const DateTime kStart = DateTime::utc(2024, 5, 10, 0);
const QColor kCursor(255, 0, 255);

// Antialiased strokes blend with the black ground: a colour within this of
// the pure one per channel counts.
constexpr int kTolerance = 70;

// Compares red, green and blue one by one and ignores alpha. The level line's grey of 80 is 80
// away from black, just beyond the tolerance of 70, so the bare ground never passes for the line.
bool close(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) <= kTolerance && std::abs(a.green() - b.green()) <= kTolerance &&
         std::abs(a.blue() - b.blue()) <= kTolerance;
}

// The point is cut to whole pixels, so 156.8 becomes 156, and a reach of 1 searches 155 to 157 to
// make up for that. A reach of 0 tests the one pixel. Points outside the image are skipped, as
// pixelColor() needs a valid position.
bool hasColourNear(const QImage& image, QPointF at, QColor colour, int reach = 1) {
  for (int dx = -reach; dx <= reach; ++dx) {
    for (int dy = -reach; dy <= reach; ++dy) {
      const QPoint p(static_cast<int>(at.x()) + dx, static_cast<int>(at.y()) + dy);
      if (image.rect().contains(p) && close(image.pixelColor(p), colour)) return true;
    }
  }
  return false;
}

int countColour(const QImage& image, QColor colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += close(image.pixelColor(x, y), colour);
  }
  return count;
}

QImage paintStrip(const SunTimelinePainter& painter) {
  QImage image(326, kSunTimelineHeight, QImage::Format_ARGB32);
  image.fill(Qt::black);
  QPainter canvas(&image);
  painter.paint(canvas, image.size());
  return image;
}

// A span of ten hours with the cursor in its middle and neither flux samples nor flares. Tests
// change a copy, so what they leave alone is the same everywhere.
SunTimelinePainter::Inputs baseInputs() {
  return {.baseFontSize = 14,
          .start = kStart,
          .end = kStart + Duration::hours(10),
          .cursorTime = kStart + Duration::hours(5),
          .cursorColour = kCursor,
          .levelLineColour = QColor(80, 80, 80),
          .labelColour = QColor(160, 160, 160)};
}

TEST(SunTimelinePainter, CurveOnlyFromTwoSamplesFlaresAndCursorAlways) {
  const QColor curveColour = QColor::fromRgb(0xFFB6E36B);
  SunTimelinePainter::Inputs one = baseInputs();
  one.flux = {{kStart + Duration::hours(1), 1e-6}};
  one.flares = {{.peakTime = kStart + Duration::hours(2), .flareClass = "X2", .peakFlux = 2e-4},
                {.peakTime = kStart + Duration::hours(8), .flareClass = "M1", .peakFlux = 1e-5}};
  const QImage single = paintStrip(SunTimelinePainter(one));
  // Kept as the baseline for the second half of the test, so pixels that come near the curve's
  // colour without a curve are not counted as one.
  const int singleCurve = countColour(single, curveColour);
  EXPECT_LT(singleCurve, 10) << "one sample draws no curve (a few blended dot edges come near its colour)";
  const double w = timelineChartWidth(326);
  const double h = timelineChartHeight(kSunTimelineHeight);
  // The expected point comes from the flare's peak time across and its peak flux upwards, with the
  // same chart size the painter gets from a 326 pixel strip.
  EXPECT_TRUE(hasColourNear(single, {timelineX(kStart + Duration::hours(2), kStart, one.end, w), timelineFluxY(2e-4, h)},
                            QColor::fromRgba(0xFFFF4D4D)));
  EXPECT_TRUE(hasColourNear(single, {timelineX(kStart + Duration::hours(8), kStart, one.end, w), timelineFluxY(1e-5, h)},
                            QColor::fromRgba(0xFFFF9F40)));
  // The cursor stands at five of ten hours, which is x 156 on this strip.
  EXPECT_TRUE(hasColourNear(single, {156, 40}, kCursor)) << "the cursor line at the shown frame";
  EXPECT_TRUE(hasColourNear(single, {156, 8}, kCursor, 0)) << "its triangle";
  EXPECT_TRUE(hasColourNear(single, {50, timelineFluxY(1e-6, h)}, QColor(80, 80, 80))) << "the C level line";

  SunTimelinePainter::Inputs two = one;
  two.flux.push_back({kStart + Duration::hours(9), 1e-6});
  // The second sample is eight hours after the first, so the curve spans eight tenths of the chart
  // and must add well over a few stray pixels.
  EXPECT_GT(countColour(paintStrip(SunTimelinePainter(two)), curveColour), singleCurve + 200)
      << "a curve across eight hours of the chart";
}

TEST(SunTimelinePainter, RepaintsForFontCursorAndListsOnly) {
  const SunTimelinePainter old(baseInputs());
  // Edits one field of fresh inputs and asks whether the result must be painted again over the old
  // painter. The unedited case comes first and gives false, so a true below is due to the edit.
  const auto changed = [&](auto edit) {
    SunTimelinePainter::Inputs inputs = baseInputs();
    edit(inputs);
    return SunTimelinePainter(inputs).shouldRepaint(old);
  };
  EXPECT_FALSE(changed([](auto&) {}));
  EXPECT_TRUE(changed([](auto& in) { in.baseFontSize = 16; }));
  EXPECT_TRUE(changed([](auto& in) { in.cursorTime = kStart; }));
  EXPECT_TRUE(changed([](auto& in) { in.flux = {{kStart, 1e-6}}; }));
  EXPECT_TRUE(changed([](auto& in) { in.flares = {{.peakTime = kStart, .flareClass = "C1", .peakFlux = 1e-6}}; }));
  // Start, end and cursor colour do not count as a change: inputs that differ in one of these
  // alone bring no repaint.
  EXPECT_FALSE(changed([](auto& in) { in.start = kStart - Duration::hours(1); }));
  EXPECT_FALSE(changed([](auto& in) { in.end = kStart; }));
  EXPECT_FALSE(changed([](auto& in) { in.cursorColour = Qt::red; }));
}

class SunTimelineStripTest : public ::testing::Test {
 protected:
  // The shown frame's time outlives a test, so it is cleared on both sides. A press would
  // otherwise leave its time to the next test.
  void SetUp() override { shownSunFrameTime().setValue(std::nullopt); }
  void TearDown() override { shownSunFrameTime().setValue(std::nullopt); }

  // Builds a page state with a clock fixed at kStart and messages that return their own key. The
  // planning time callback writes into planningTimes_ through this, so the state must not outlive
  // the fixture.
  std::unique_ptr<LiveSunPageState> makeState(bool planningContext) {
    LiveSunPageServices services;
    SunImageryChannel channel;
    channel.label = "AIA 193";
    channel.sdoCode = "0193";
    services.channels = {channel};
    services.planningContextExists = [planningContext] { return planningContext; };
    services.now = [] { return kStart; };
    services.latitude = [] { return 0.0; };
    services.longitude = [] { return 0.0; };
    services.height = [] { return 0.0; };
    services.pinnedPlanningTime = [] { return std::optional<DateTime>(); };
    services.messages = [](std::string_view key) { return std::string(key); };
    services.showShortMessage = [](const std::string&) {};
    services.setPlanningTime = [this](DateTime time) { planningTimes_.push_back(time); };
    auto state = std::make_unique<LiveSunPageState>([] { return true; }, [] {}, std::move(services));
    // The frames lie unevenly at 0, 4, 6 and 10 hours, so picking the nearest by time differs from
    // dividing the width by the number of frames. The state starts on the newest, index 3.
    for (int hour : {0, 4, 6, 10}) state->frames.push_back({kStart + Duration::hours(hour), "f"});
    state->frameIndex = 3;
    return state;
  }
  std::vector<DateTime> planningTimes_;
};

TEST_F(SunTimelineStripTest, DragSeeksPausedAndReleaseSetsThePlanningTime) {
  auto state = makeState(true);
  // Playback runs first, so that the press can be seen to stop both the flag and the timer.
  state->playSunTimelapse();
  SunTimelineStrip strip(*state);
  strip.resize(326, kSunTimelineHeight);
  strip.show();
  QTest::mousePress(&strip, Qt::LeftButton, {}, QPoint(6, 40));
  EXPECT_EQ(state->frameIndex, 0u);
  EXPECT_FALSE(state->playing);
  EXPECT_FALSE(state->playTimerActive());
  EXPECT_EQ(shownSunFrameTime().value(), kStart);
  // The event is built by hand to carry the held left button in its buttons argument, while the
  // button argument is NoButton, as for a move. Five hours lies at x 156, halfway between the
  // frames at 4 and 6 hours, so 157 is nearer to the later one, index 2.
  QMouseEvent drag(QEvent::MouseMove, QPointF(157, 40), QPointF(157, 40), Qt::NoButton, Qt::LeftButton, {});
  QCoreApplication::sendEvent(&strip, &drag);
  EXPECT_EQ(state->frameIndex, 2u);
  QMouseEvent past(QEvent::MouseMove, QPointF(500, 40), QPointF(500, 40), Qt::NoButton, Qt::LeftButton, {});
  QCoreApplication::sendEvent(&strip, &past);
  EXPECT_EQ(state->frameIndex, 3u) << "past the right end: the newest";
  EXPECT_TRUE(planningTimes_.empty()) << "only the release sets the time";
  QTest::mouseRelease(&strip, Qt::LeftButton, {}, QPoint(500, 40));
  ASSERT_EQ(planningTimes_.size(), 1u);
  // The time is handed over in local form. The next line checks that it is still the same instant
  // in UTC.
  EXPECT_EQ(planningTimes_[0], (kStart + Duration::hours(10)).toLocal());
  EXPECT_EQ(planningTimes_[0].toUtc(), kStart + Duration::hours(10));

  strip.refresh();
  EXPECT_EQ(strip.painter().inputs().cursorTime, kStart + Duration::hours(10));
}

TEST_F(SunTimelineStripTest, NothingWithoutThePlanningContextOrASpan) {
  auto state = makeState(false);
  SunTimelineStrip strip(*state);
  strip.resize(326, kSunTimelineHeight);
  // Seeking works without a planning context: x 6 is the left end, so the index goes from 3 to 0.
  // It is the commit that does nothing.
  strip.seekSunTimeline(6);
  EXPECT_EQ(state->frameIndex, 0u);
  strip.commitSunTimelineTime();
  EXPECT_TRUE(planningTimes_.empty());

  // One frame gives a span of zero length, in which no position can be turned into a time. The
  // flag stays true because the seek ends before it would pause playback.
  state->frames = {{kStart, "only"}};
  state->frameIndex = 0;
  state->playing = true;
  strip.seekSunTimeline(200);
  EXPECT_TRUE(state->playing) << "a single frame: seeking does nothing";
}

}  // namespace
}  // namespace orvane::weather
