/*
 * Checks the night timeline in its two forms, the full chart and the compact bar, by reading lane
 * labels, colours, marks and geometry from the built widgets. The fixture computes one real winter
 * night, then fixes the Moon intervals and the current time as fractions of it, so expected
 * positions are known exactly. Tests describe targets by such fractions, and at() and clock() turn
 * the same fractions into the times the lanes should print. Lanes are read in a set order, night
 * first, then Moon, then targets. A chart has to be shown inside its page and settled before its
 * sizes mean anything, while a bar is checked straight after construction.
 */
#include "planning/deep_sky/ui/night_timeline_chart.h"
#include "planning/deep_sky/ui/night_timeline_bar.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <cmath>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/illumination.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "common/settings/theme_state.h"
#include "common/sky/sky_gradient.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "planning/deep_sky/core/deep_sky_names.h"
#include "planning/deep_sky/core/deep_sky_type_groups.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/scoped_time_zone.h"

namespace orvane::planning {
namespace {

using base::DateTime;

// Used for the planning location, the night window, the expected sky gradient and the bars alike.
// They must agree, or the expected colours and times would belong to another place.
constexpr double kLatitude = 47.37;
constexpr double kLongitude = 8.54;

// Fills only the id, type and aliases, which the tests use for labels and swatch colours. The
// other fields keep their defaults.
common::DeepSkyObject object(std::string id, std::string type, std::vector<std::string> aliases) {
  common::DeepSkyObject o;
  o.id = std::move(id);
  o.type = std::move(type);
  o.aliases = std::move(aliases);
  return o;
}

class NightTimelineChartTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    window->resize(760, 700);
    navigator->resize(window->size());
    const auto parts = common::parseLocaleName("en");
    // Provided on the window, so that widgets created below it can find their messages.
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages(parts),
                                       root::lookupAppLocalizations(parts));
    common::setPlanningLocation({kLatitude, kLongitude});
    // The 24-hour format is forced because clock() writes times that way and the marks are
    // compared as exact text.
    common::DisplaySettings::instance().setClockFormat(common::ClockFormat::hour24);
    // 2026-01-15 noon to 2026-01-16 noon in Zurich.
    const std::int64_t noon = DateTime::utc(2026, 1, 15, 11).millisecondsSinceEpoch();
    // The window spans 24 hours and darkness is set by the Sun at 18 degrees below the horizon.
    // The result is dereferenced at once, so place and date must be ones that have a night.
    night = *computeDeepSkyNightWindow(noon, noon + 86'400'000, kLatitude, kLongitude, -18);
    // Replaces the computed Moon with fixed start, end and brightness ratio: up from the start
    // until 0.3, then again from 0.82 to the end. Expected marks and opacities then do not hang on
    // the real Moon of that date.
    night.moonUpIntervals = {{0, 0.3, 0.12}, {0.82, 1, 0.05}};
    // Two fifths of the night puts the current time at fraction 0.4. Multiplying before dividing
    // loses less than a millisecond, which is why the later check allows a small tolerance.
    now = night.nightStartMs + (night.nightEndMs - night.nightStartMs) * 2 / 5;
    common::PlanningContext::instance().applyPlanningTime(DateTime::fromMillisecondsSinceEpoch(now, true));
  }
  void TearDown() override {
    common::PlanningContext::instance().clearPlanningTime();
    common::DisplaySettings::instance().resetForTesting();
    ViewTest::TearDown();
  }

  std::int64_t at(double fraction) const { return nightInstantAt(night.nightStartMs, night.nightEndMs, fraction); }

  // Starts from the target derived from the object, then sets the spans by hand with one moon
  // ratio for each. Spans must be in time order, as the first start and last end come from the
  // front and back: {0.2, 0.55} and {0.6, 0.78} give at(0.2) and at(0.78). With no spans, those
  // two times are left untouched.
  NightTimelineTarget target(const common::DeepSkyObject& o, std::vector<NightLaneSpan> spans,
                             std::vector<double> ratios) {
    NightTimelineTarget t = nightTimelineTargetFor(home, o);
    t.spans = std::move(spans);
    t.spanMoonRatios = std::move(ratios);
    if (!t.spans.empty()) {
      t.firstStartMs = at(t.spans.front().startFraction);
      t.lastEndMs = at(t.spans.back().endFraction);
    }
    return t;
  }

  // Puts the chart on its own page and returns it once laid out. The page is pushed and settled
  // before the chart is made.
  NightTimelineChart* show(NightTimelineChartInput input) {
    auto* page = new QWidget;
    QPalette background = page->palette();
    // The page paints the theme's background itself, so the saved image does not show the chart on
    // a default window colour.
    background.setColor(QPalette::Window, platform::ui::Theme::application().colors().background);
    page->setPalette(background);
    page->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    navigator->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "night"}));
    settle();
    // Built inside the page, as its screen builds it, so that it finds its messages.
    auto* chart = new NightTimelineChart(std::move(input), page);
    column->addWidget(chart);
    column->addStretch(1);
    // A child added to a page that is already visible has to be shown explicitly.
    chart->show();
    // Shows and lays out the chart as the event loop does, the crossing lane
    // settling its height at its width.
    for (int i = 0; i < 3; ++i) {
      // Delivers posted layout requests right away. Settling can post new ones when a lane changes
      // height, hence the repetition.
      QCoreApplication::sendPostedEvents();
      settle();
    }
    return chart;
  }

  void snapshot(QWidget* view, const QString& name) {
    // Grabs the parent page, so the picture includes the margins and background. The view must
    // therefore have a parent.
    EXPECT_TRUE(view->parentWidget()->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  // Writes an instant as the lanes should print it, with hours and minutes padded to two digits,
  // so five past seven is 07:05.
  QString clock(std::int64_t ms) {
    // The zone selected for display is the device's here: Zurich.
    const DateTime local = DateTime::fromMillisecondsSinceEpoch(ms, false);
    return QStringLiteral("%1:%2").arg(local.hour(), 2, 10, QChar('0')).arg(local.minute(), 2, 10, QChar('0'));
  }

  // Set for the fixture's whole life, so that local times in clock() and in the lanes are read in
  // the same zone.
  testing::ScopedTimeZone zone{"Europe/Zurich"};
  DeepSkyNightWindow night;
  std::int64_t now = 0;
};

// Reads the painter behind a lane. The cast is unchecked, so the row must hold a TimelineLaneBox,
// which the target row of a single-target chart does not. Asking for the wrong painter type makes
// std::get throw.
template <class Painter>
const Painter& painterOf(TimelineLaneRow* row) {
  return std::get<Painter>(static_cast<TimelineLaneBox*>(row->lane())->painter());
}

TEST_F(NightTimelineChartTest, OverviewStacksNightMoonAndTargetLanesWithTheirMarks) {
  const auto orion = object("NGC1976", "HII", {"M42", "Great Orion Nebula"});
  const auto andromeda = object("NGC0224", "G", {"M31", "Andromeda Galaxy"});
  const auto longName = object("NGC2237", "Cl+N", {"Rosette Nebula and its open cluster"});
  NightTimelineChartInput input;
  input.frame = night;
  input.targets = {target(orion, {{0.2, 0.55}, {0.6, 0.78}}, {0.0, 1.0}),
                   target(andromeda, {{0.05, 0.38}}, {0.5}), target(longName, {{0.3, 0.9}}, {0.2})};
  auto* chart = show(input);
  snapshot(chart, "night_timeline_overview");

  ASSERT_EQ(chart->rows().size(), 5u);
  EXPECT_EQ(chart->rows()[0]->label(), QStringLiteral("Night"));
  // The expected percentage comes from the same instant the planning time was set to, and is
  // rounded to a whole number as in the label.
  const double lit =
      astro::computeIllumination(astro::Body::Moon, astro::astroTimeFromEpochMillis(now)).phaseFraction;
  EXPECT_EQ(chart->rows()[1]->label(), QStringLiteral("Moon %1% lit").arg(std::lround(lit * 100)));
  EXPECT_EQ(chart->rows()[2]->label().toStdString(), deepSkyDisplayTitle(SkyNameLocale{"en", "", ""}, orion));
  // An alias this long is not used as the label, so the lane falls back to the designation.
  EXPECT_EQ(chart->rows()[4]->label().toStdString(), deepSkyDesignation(longName)) << "a first alias of 35 characters";
  // The label column follows its texts but is held between 82 and 132 pixels.
  EXPECT_GE(chart->labelWidth(), 82);
  EXPECT_LE(chart->labelWidth(), 132);
  EXPECT_NE(chart->findChild<QWidget*>("nightTimelineTitle"), nullptr);

  const auto& nightLane = painterOf<NightLanePainter>(chart->rows()[0]);
  ASSERT_TRUE(nightLane.darkStartFraction);
  EXPECT_GT(*nightLane.darkStartFraction, 0);
  EXPECT_EQ(nightLane.darkStartText, clock(night.darkStartMs));
  ASSERT_TRUE(nightLane.nowFraction);
  EXPECT_NEAR(*nightLane.nowFraction, 0.4, 1e-6);
  const auto gradient = common::daylightGradient(DateTime::fromMillisecondsSinceEpoch(night.nightEndMs, true),
                                                 DateTime::fromMillisecondsSinceEpoch(night.nightStartMs, true),
                                                 kLatitude, kLongitude);
  ASSERT_TRUE(gradient);
  EXPECT_EQ(chart->rows()[0]->colour(), QColor::fromRgba(gradient->colors[48])) << "the night's middle colour";

  // The Moon is up when the night starts: no start mark; it sets at 0.3.
  const auto& moonLane = painterOf<SpanLanePainter>(chart->rows()[1]);
  EXPECT_FALSE(moonLane.startMark);
  ASSERT_TRUE(moonLane.endMark);
  // The second Moon interval runs to the end of the night and so has no setting to mark. The end
  // mark is the last end inside the night, 0.3, and the later rise at 0.82 gets no mark.
  EXPECT_EQ(moonLane.endMark->fraction, 0.3);
  EXPECT_EQ(moonLane.endMark->text, clock(at(0.3)));
  // Moon opacity grows from 0.32 to 1 with the brightness ratio: 0.12 gives about 0.40.
  EXPECT_NEAR(moonLane.spanColours[0].alphaF(), 0.32 + 0.68 * 0.12, 0.01);

  const auto& orionLane = painterOf<SpanLanePainter>(chart->rows()[2]);
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(chart).colors();
  EXPECT_EQ(orionLane.spanColours[0], colours.statusGood) << "no moonlight";
  // A ratio of 1.0 does not reach the full bad colour, but stops 45 percent of the way from
  // caution to bad.
  EXPECT_EQ(orionLane.spanColours[1].rgba(),
            common::lerpColorLinear(colours.statusCaution.rgba(), colours.statusBad.rgba(), 0.45));
  ASSERT_TRUE(orionLane.startMark && orionLane.endMark);
  EXPECT_EQ(orionLane.startMark->text, clock(at(0.2)));
  // The lane has two spans, yet only the outer edges are marked: the start of the first at 0.2 and
  // the end of the second at 0.78. The gap between 0.55 and 0.6 stays unlabelled.
  EXPECT_EQ(orionLane.endMark->fraction, 0.78);
  EXPECT_EQ(chart->rows()[3]->colour(), QColor::fromRgba(0xFF5EC8F2u)) << "galaxy swatch";
}

TEST_F(NightTimelineChartTest, SingleTargetLabelsItsCrossingsAndWindows) {
  const auto orion = object("NGC1976", "HII", {"M42", "Great Orion Nebula"});
  NightTimelineTarget lane = target(orion, {{0.2, 0.78}}, {0.4});
  // Each crossing is a time and a flag that is true when the target rises through the minimum
  // altitude, which selects the up or down arrow.
  lane.crossings = {{at(0.2), true}, {at(0.78), false}};
  // Each window has a start, an end and a moonlit flag. The last one lasts only 42 seconds, to
  // reach the label form for durations under a minute.
  lane.windows = {{at(0.2), at(0.3), true}, {at(0.3), at(0.78), false}, {at(0.79), at(0.79) + 42'000, false}};
  NightTimelineChartInput input;
  input.singleTarget = true;
  input.minTargetAltitude = 22.5;
  // Makes moonlit time not count, so its label is struck through below while the moonless one is
  // not.
  input.moonTimeCounts = false;
  input.frame = night;
  input.targets = {lane};
  auto* chart = show(input);
  snapshot(chart, "night_timeline_single");

  EXPECT_EQ(chart->findChild<QWidget*>("nightTimelineTitle"), nullptr);
  ASSERT_EQ(chart->rows().size(), 3u);
  // The third row holds a CrossingLaneView only because singleTarget is set. In the overview the
  // same row has an ordinary lane box, and this cast would be wrong.
  auto* crossingLane = static_cast<CrossingLaneView*>(chart->rows()[2]->lane());
  ASSERT_EQ(crossingLane->crossingLabels().size(), 2u);
  EXPECT_EQ(crossingLane->crossingLabels()[0].text, "22.5° ↑ " + clock(at(0.2)).toStdString());
  EXPECT_EQ(crossingLane->crossingLabels()[1].text, "22.5° ↓ " + clock(at(0.78)).toStdString());
  const auto& windows = crossingLane->windowLabels();
  ASSERT_EQ(windows.size(), 3u);
  // The window's length is rounded to whole minutes and then split, so 89 minutes would read 1h
  // 29m.
  const int moonlitMinutes = static_cast<int>(std::lround((at(0.3) - at(0.2)) / 60000.0));
  EXPECT_EQ(windows[0].text,
            QStringLiteral("Moonlit %1h %2m").arg(moonlitMinutes / 60).arg(moonlitMinutes % 60, 2, 10, QChar('0')).toStdString());
  EXPECT_TRUE(windows[0].struck) << "moonlit time does not count";
  EXPECT_FALSE(windows[1].struck);
  EXPECT_EQ(windows[2].text, "Moonless 42s");
  EXPECT_GT(crossingLane->height(), 26);
  // The geometry is fractional and a widget's height is whole, so the height is rounded up and no
  // part of the last label row is cut off.
  EXPECT_EQ(crossingLane->height(), static_cast<int>(std::ceil(crossingLane->geometry().height)));
}

TEST_F(NightTimelineChartTest, SingleTargetWithoutWindowsKeepsOneLabelRow) {
  const auto andromeda = object("NGC0224", "G", {"M31", "Andromeda Galaxy"});
  NightTimelineChartInput input;
  input.singleTarget = true;
  input.frame = night;
  // Clears the Moon in the input's own copy of the night, leaving the fixture's window as it was.
  input.frame.moonUpIntervals = {};
  input.targets = {target(andromeda, {}, {})};
  auto* chart = show(input);
  auto* crossingLane = static_cast<CrossingLaneView*>(chart->rows()[2]->lane());
  const CrossingLaneGeometry& geometry = crossingLane->geometry();
  // Without crossings or windows the lane still reserves one row of 26 pixels for labels, plus 8
  // below it, so its height does not collapse.
  EXPECT_DOUBLE_EQ(geometry.windowBlockTop, 26);
  EXPECT_DOUBLE_EQ(geometry.height, geometry.rowHeight + 26 + 8);
  const auto& moonLane = painterOf<SpanLanePainter>(chart->rows()[1]);
  EXPECT_TRUE(moonLane.spans.empty());
  EXPECT_FALSE(moonLane.startMark);
  EXPECT_FALSE(moonLane.endMark);
}

// A one-letter label would need less than the minimum and sixty wide letters more than the
// maximum, so both ends of the clamp are reached. The bars live on the stack with home as parent
// and are destroyed first, which detaches them from it.
TEST_F(NightTimelineChartTest, TheBarsLabelColumnStaysWithin82And132Pixels) {
  const RankedNightTarget ranking{.intervals = {{0.2, 0.4}}};
  NightTimelineBar narrow(night, {{"M", ranking, QColor()}}, kLatitude, kLongitude, "Tonight", "N", "M", home);
  EXPECT_DOUBLE_EQ(narrow.labelWidth(), 82);
  NightTimelineBar wide(night, {{std::string(60, 'W'), ranking, QColor()}}, kLatitude, kLongitude, "Tonight", "Night",
                        "Moon", home);
  EXPECT_DOUBLE_EQ(wide.labelWidth(), 132);
}

TEST_F(NightTimelineChartTest, TheBarMarksTheMoonAndTargetTimesOnlyWhereTheyFallInsideTheNight) {
  const std::int64_t from = at(0.1);
  const std::int64_t until = at(0.55);
  // Three targets separate the cases for marks: times inside the night, times exactly on its
  // edges, and intervals without times.
  RankedNightTarget inside{.intervals = {{0.1, 0.3}, {0.4, 0.55}}, .firstStartMs = from, .lastEndMs = until};
  RankedNightTarget allNight{.intervals = {{0, 1}}, .firstStartMs = at(0), .lastEndMs = at(1)};
  RankedNightTarget untimed{.intervals = {{0.2, 0.6}}};
  struct Case {
    const char* name;
    std::vector<NightMoonUpInterval> moon;
    std::optional<double> moonStart;
    std::optional<double> moonEnd;
    std::vector<double> opacities;
  };
  // The last column follows opacity = 0.32 + 0.68 × ratio: ratios of 0, 0.25, 0.5 and 1 give 0.32,
  // 0.49, 0.66 and 1. An empty start or end means that no mark is expected there.
  const std::vector<Case> cases{
      {"up at dusk, rising again before dawn", {{0, 0.3, 0}, {0.82, 1, 1}}, std::nullopt, 0.3, {0.32, 1.0}},
      {"rising and setting inside", {{0.2, 0.4, 0.5}, {0.6, 0.9, 0.5}}, 0.2, 0.9, {0.66, 0.66}},
      {"up all night", {{0, 1, 0.25}}, std::nullopt, std::nullopt, {0.49}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The bar is built from the fixture's night, so the Moon has to be replaced before the bar is
    // constructed in each round.
    night.moonUpIntervals = c.moon;
    NightTimelineBar bar(night,
                         {{"M 31", inside, QColor(Qt::red)}, {"M 42", allNight, QColor(Qt::green)},
                          {"M 45", untimed, QColor(Qt::blue)}},
                         kLatitude, kLongitude, "Tonight", "Night", "Moon", home);
    ASSERT_EQ(bar.lanes().size(), 5u);
    EXPECT_EQ(bar.lanes()[2]->colour(), QColor(Qt::red)) << "each target's label in its own colour";
    EXPECT_EQ(bar.lanes()[4]->colour(), QColor(Qt::blue));
    const double labelSize = platform::ui::Theme::of(home).textSize(0.85);
    for (TimelineLaneRow* lane : bar.lanes()) {
      // Lane height follows the label text size and is rounded up: a size of 10 would give 22.5,
      // so 23 pixels.
      EXPECT_EQ(lane->lane()->sizeHint().height(), static_cast<int>(std::ceil(5 + 1.75 * labelSize)));
    }
    const auto& moon = painterOf<SpanLanePainter>(bar.lanes()[1]);
    EXPECT_EQ(moon.startMark.has_value(), c.moonStart.has_value());
    if (c.moonStart) EXPECT_EQ(*moon.startMark, (SpanLaneMark{clock(at(*c.moonStart)), *c.moonStart}));
    EXPECT_EQ(moon.endMark.has_value(), c.moonEnd.has_value());
    if (c.moonEnd) EXPECT_EQ(*moon.endMark, (SpanLaneMark{clock(at(*c.moonEnd)), *c.moonEnd}));
    ASSERT_EQ(moon.spanColours.size(), c.opacities.size());
    for (std::size_t i = 0; i < c.opacities.size(); ++i) EXPECT_NEAR(moon.spanColours[i].alphaF(), c.opacities[i], 0.01);

    const auto& timed = painterOf<SpanLanePainter>(bar.lanes()[2]);
    // The marks come from the outer times at 0.1 and 0.55. The break between 0.3 and 0.4 is not
    // marked.
    EXPECT_EQ(timed.startMark, (SpanLaneMark{clock(from), 0.1}));
    EXPECT_EQ(timed.endMark, (SpanLaneMark{clock(until), 0.55}));
    const auto& whole = painterOf<SpanLanePainter>(bar.lanes()[3]);
    EXPECT_FALSE(whole.startMark.has_value()) << "usable from dusk";
    EXPECT_FALSE(whole.endMark.has_value()) << "usable until dawn";
    // This target does have an interval, from 0.2 to 0.6, so the missing marks show that they
    // depend on the target's times and not on its intervals.
    const auto& noTimes = painterOf<SpanLanePainter>(bar.lanes()[4]);
    EXPECT_FALSE(noTimes.startMark.has_value()) << "no usable-from time";
    EXPECT_FALSE(noTimes.endMark.has_value()) << "no usable-until time";
  }
}

}  // namespace
}  // namespace orvane::planning
