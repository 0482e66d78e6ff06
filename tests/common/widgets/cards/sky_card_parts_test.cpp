/*
 * Covers the parts that sky cards are built from: the compass badge and its pointer colour, event
 * chips, the caption with a highlighted stretch, and chart legends. Rules that are plain
 * functions, such as colours and caption spans, are tested directly with tables and edge values.
 * The widget tests feed in positions or mouse events and then read state, geometry or pixels.
 * Changes to positions and device attitude reach the badge by way of the microtask queue, so the
 * queue is drained before the badge is read.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include "astronomy/sky/sky_body_computation.h"
#include "common/context/device_attitude.h"
#include "common/context/sky_body_positions.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_palette.h"
#include "common/settings/theme_state.h"
#include "common/widgets/cards/chart_legend.h"
#include "common/widgets/cards/event_chip.h"
#include "common/widgets/cards/next_event_caption.h"
#include "common/widgets/cards/sky_body_compass_badge.h"
#include "common/widgets/cards/sky_symbol_view.h"
#include "common/widgets/test_messages.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/scope.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using astro::sky::SkyBodyComputation;
using astro::sky::SkyBodyNumbers;

// The three marks differ in what they do to line breaks: a zero width space allows one, while the
// no-break space and the word joiner forbid it.
const QChar kZwsp(0x200B);
const QChar kNbsp(0x00A0);
const QChar kJoiner(0x2060);

// Positions that never compute: the test applies what they show.
QCoro::Task<SkyBodyComputation> noComputation(astro::sky::SkyBodyRequest) { co_return SkyBodyComputation{}; }

TEST(SkyBodyPointerColour, FollowsWhetherTheBodyCanBeSeen) {
  const ThemePalette& palette = builtInPalette(ThemePreset::auroraTeal);
  struct Case {
    const char* key;
    double sunAltitude, moonAltitude, coreAltitude;
    ArgbColor expected;
  };
  // The limits count as visible: the Sun at 0° keeps its colour and at -0.1° is dimmed. The core
  // needs two things, its own altitude above the horizon and the Sun at -18° or lower. A key with
  // no rule of its own, here "venus", gets the text colour whatever the altitudes.
  const Case cases[] = {
      {"sun", 0, 0, 0, palette.sun},
      {"sun", -0.1, 0, 0, palette.dimText},
      {"moon", 0, -1, 0, palette.dimText},
      {"moon", 0, 12, 0, palette.moon},
      {"mwc", -17, 0, 30, palette.dimText},  // the core is up, but the sky is not dark yet
      {"mwc", -18, 0, 30, palette.milkyWayCore},
      {"mwc", -30, 0, -0.5, palette.dimText},
      {"venus", 10, 10, 10, palette.text},
  };
  for (const Case& c : cases) {
    SkyBodyNumbers bodies;
    bodies.sunAltitude = c.sunAltitude;
    bodies.moonAltitude = c.moonAltitude;
    bodies.coreAltitude = c.coreAltitude;
    EXPECT_EQ(skyBodyPointerColour(c.key, bodies, palette), c.expected) << c.key << " sun " << c.sunAltitude;
  }
}

class CompassBadgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::MessageTable cards = testing::cardsTestTexts();
    // The badge's compass letters are added to the shared test texts.
    cards.insert({{"direction_north", "N"}, {"direction_east", "E"}, {"direction_south", "S"}, {"direction_west", "W"}});
    LocalizationScope::provide(&window, std::make_shared<testing::TestMessages>(kCardsNamespace, cards),
                               std::make_shared<testing::TestMessages>(kVivizNamespace, testing::vivizTestTexts()));
    window.resize(120, 120);
    // Puts the positions in the window's scope, where a badge inside the window can find them
    // without being handed them.
    platform::ui::provideScope(&window, &positions);
  }
  // The device attitude is one object for the whole process, so the heading set by a test is
  // turned back to zero.
  void TearDown() override { DeviceAttitude::instance().setAttitude(0, 0, 0); }

  // Applies a computed sky by hand in place of a real computation. The Sun stands at 30°, well up,
  // so the pointer has its full colour, and the drain lets the badge take the change in.
  void showSun(double azimuth) {
    SkyBodyComputation sky;
    sky.numbers.sunAltitude = 30;
    sky.numbers.sunAzimuth = azimuth;
    applySkyBodyPositions(positions, sky, true);
    platform::drainMicrotasks();
  }

  // Where the pointer's colour lies in the badge: the centre of its pixels
  // relative to the badge's centre (x right, y down).
  QPointF pointerCentroid(SkyBodyCompassBadge* badge) {
    const QImage image = badge->grab().toImage();
    const QColor pointer = badge->pointerColour();
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // Allows a difference of under 8 per channel and asks for nearly full opacity, which
        // leaves out the smoothed edges, where the pointer's colour is mixed with what lies
        // beneath.
        if (std::abs(c.red() - pointer.red()) < 8 && std::abs(c.green() - pointer.green()) < 8 &&
            std::abs(c.blue() - pointer.blue()) < 8 && c.alpha() > 200) {
          sx += x;
          sy += y;
          ++n;
        }
      }
    }
    // Guards the mean below, which says nothing if hardly a pixel matched.
    EXPECT_GT(n, 20) << "the pointer is drawn";
    // The mean pixel position minus half the image size: in an image 100 px wide, a mean x of 80
    // gives 30, to the right of the centre.
    return {sx / n - image.width() / 2.0, sy / n - image.height() / 2.0};
  }

  QWidget window;
  SkyBodyPositions positions{base::DateTime::utc(2024, 6, 21, 12), 48, 11, noComputation};
};

TEST_F(CompassBadgeTest, PointsAtTheBodysAzimuthAndTurnsAgainstTheDeviceHeading) {
  auto* badge = new SkyBodyCompassBadge(new SkySymbolView(sunSymbol(positions, false)), &window);
  badge->resize(badge->sizeHint());
  window.show();
  showSun(90);
  EXPECT_DOUBLE_EQ(badge->pointerAzimuth(), 90);
  EXPECT_EQ(badge->pointerColour(), toQColor(currentPalette().sun));
  const QPointF east = pointerCentroid(badge);
  EXPECT_GT(east.x(), 15) << "an azimuth of 90° points to the ring's east";
  EXPECT_LT(std::abs(east.y()), 4);

  // Facing east, the ring turns so that its east stands at the top.
  DeviceAttitude::instance().setAttitude(90, 0, 0);
  platform::drainMicrotasks();
  // The ring turns by the heading with its sign reversed. The pointer at azimuth 90° is drawn at
  // 90 - 90 = 0°, straight up, which in widget coordinates is a negative y.
  EXPECT_DOUBLE_EQ(badge->ringTurn(), -90);
  const QPointF up = pointerCentroid(badge);
  EXPECT_LT(up.y(), -15);
  EXPECT_LT(std::abs(up.x()), 4);
}

TEST_F(CompassBadgeTest, FollowsThePositionsItsViewTreeProvides) {
  auto* badge = new SkyBodyCompassBadge(new SkySymbolView(moonSymbol(positions, false)), &window);
  window.show();
  SkyBodyComputation sky;
  sky.numbers.moonAltitude = -5;
  sky.numbers.moonAzimuth = 250;
  applySkyBodyPositions(positions, sky, true);
  platform::drainMicrotasks();
  // The azimuth is taken over even with the Moon at -5°: the pointer still shows the direction,
  // just in the dim colour.
  EXPECT_DOUBLE_EQ(badge->pointerAzimuth(), 250);
  EXPECT_EQ(badge->pointerColour(), toQColor(currentPalette().dimText)) << "a Moon below the horizon";
}

TEST(EventChip, TintsWhilePressedOrHoveredAndTellsTapsFromLongPresses) {
  // The leading byte 0x26 is the alpha, 38 of 255 or about 0.15. The tints below replace it with
  // 0.42 or 0.22, so the overlay's strength does not come from this colour.
  const QColor soft = QColor::fromRgba(0x263FE3B4u);
  EXPECT_EQ(eventChipOverlayColour(soft, false, false).alpha(), 0);
  EXPECT_NEAR(eventChipOverlayColour(soft, true, false).alphaF(), 0.42, 0.01);
  EXPECT_NEAR(eventChipOverlayColour(soft, false, true).alphaF(), 0.22, 0.01);
  // rgb() leaves the alpha out, so with both flags set the hue alone is compared.
  EXPECT_EQ(eventChipOverlayColour(soft, true, true).rgb(), soft.rgb());

  platform::ui::ManualAnimationClock clock;
  QWidget window;
  int taps = 0;
  int longPresses = 0;
  auto* chip = new EventChip(new QWidget, {.onTap = [&] { ++taps; }, .onLongPress = [&] { ++longPresses; }}, {},
                             &window);
  chip->resize(60, 40);
  window.show();
  // No time passes between press and release here, as the clock stands still unless advanced, so
  // this counts as a tap.
  testing::press(chip, {10, 10});
  EXPECT_TRUE(chip->isPressed());
  EXPECT_GT(chip->overlayColour().alpha(), 0);
  testing::release(chip, {10, 10});
  EXPECT_FALSE(chip->isPressed());
  EXPECT_EQ(taps, 1);

  testing::press(chip, {10, 10});
  // 600 ms is enough for a long press. The release that follows must not add a tap, so the count
  // stays at 1 from before.
  clock.advance(std::chrono::milliseconds(600));
  testing::release(chip, {10, 10});
  EXPECT_EQ(longPresses, 1);
  EXPECT_EQ(taps, 1) << "a long press is no tap";
}

TEST(NextEventCaption, SetsOffAValidHighlightBetweenZeroWidthSpaces) {
  EXPECT_EQ(captionSpans(std::nullopt), CaptionSpans{});
  EXPECT_EQ(captionSpans(NextEventCaption{"", 0, 0}), CaptionSpans{});
  const QString text = "2h 5m until sunset";
  // Start 0 and length 5 pick out "2h 5m". Inside it every neighbouring pair is tied by a joiner
  // and the space becomes a no-break space, so the highlight cannot be split, while the zero width
  // spaces outside let the line break before or after it.
  const CaptionSpans spans = captionSpans(NextEventCaption{text, 0, 5});
  EXPECT_EQ(spans.before, QString(kZwsp));
  EXPECT_EQ(spans.highlight, QString("2") + kJoiner + "h" + kJoiner + kNbsp + kJoiner + "5" + kJoiner + "m");
  EXPECT_EQ(spans.after, kZwsp + QString(" until sunset"));

  // A highlight that is missing or runs past the text leaves one span.
  for (const NextEventCaption& plain :
       {NextEventCaption{text, -1, 0}, NextEventCaption{text, 3, 0}, NextEventCaption{text, 10, 9}}) {
    EXPECT_EQ(captionSpans(plain), (CaptionSpans{text, {}, {}}));
  }
  // 13 + 5 = 18 ends exactly at the end of the text and is still valid; nothing but the zero width
  // space follows.
  EXPECT_EQ(captionSpans(NextEventCaption{text, 13, 5}).after, QString(kZwsp)) << "a highlight up to the end";
}

TEST(NextEventCaption, UnbreakableTextJoinsCodePointsNotHalves) {
  const QString moon = QString::fromUtf8("🌕 up");
  // The moon takes two QChars in UTF-16. A joiner between them would break the character, so the
  // joiners go between whole code points.
  EXPECT_EQ(unbreakableText(moon), QString::fromUtf8("🌕") + kJoiner + kNbsp + kJoiner + "u" + kJoiner + "p");
  EXPECT_EQ(unbreakableText(""), "");
}

TEST(ChartLegend, WrapsItsEntriesIntoCentredLines) {
  QWidget window;
  testing::provideTestMessages(&window);
  auto* sun = new ChartLegendEntry(Qt::yellow, "Sun track");
  auto* core = new ChartLegendEntry(Qt::magenta, "Milky Way Core track & shape", true);
  auto* legend = new ChartLegend({sun, core}, &window);
  EXPECT_GT(core->sizeHint().width(), sun->sizeHint().width() + 50) << "the seven dots of the track shape";
  const int wide = legend->heightForWidth(1000);
  // Wide enough for the longer entry with 10 px to spare, but not for both, so the legend has to
  // use a second line.
  const int narrow = legend->heightForWidth(core->sizeHint().width() + 10);
  EXPECT_GT(narrow, wide) << "two lines";
  legend->resize(1000, wide);
  window.show();
  // One line centred: equal room either side.
  const int left = sun->geometry().left();
  // The last 1 makes up for QRect::right() being the last pixel inside. An odd remainder cannot be
  // halved evenly, hence the 1 px allowed below.
  const int right = 1000 - core->geometry().right() - 1;
  EXPECT_LE(std::abs(left - right), 1);
}

TEST(ChartLegend, LeftAlignedWrapKeepsItsOwnGaps) {
  QWidget window;
  testing::provideTestMessages(&window);
  auto* predicted = new ChartLegendEntry(Qt::green, "Predicted");
  auto* moon = new ChartLegendEntry(Qt::blue, "Moon altitude");
  // Gaps given by the caller: 16 px between entries on a line and 6 px between lines, with lines
  // starting at the left edge.
  auto* legend = new ChartLegend({predicted, moon}, &window, {.entries = 16, .lines = 6, .centred = false});
  const int oneLine = legend->heightForWidth(1000);
  EXPECT_EQ(legend->heightForWidth(moon->sizeHint().width() + 10), 2 * oneLine + 6) << "6 px between lines";
  legend->resize(1000, oneLine);
  window.show();
  EXPECT_EQ(predicted->geometry().left(), 0);
  EXPECT_EQ(moon->geometry().left(), predicted->sizeHint().width() + 16);
}

}  // namespace
}  // namespace orvane::common
