#include "weather/cards/ui/milky_way_card.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QLabel>
#include <QTest>

#include "astronomy/engine/sky_point.h"
#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/cards/event_chip.h"
#include "common/widgets/cards/next_event_caption.h"
#include "common/widgets/cards/sky_body_compass_badge.h"
#include "common/widgets/painters/core/sky_chart_geometry.h"
#include "common/widgets/painters/milky_way_chart_layout.h"
#include "common/context/planning_test_support.h"
#include "weather/cards/sky_cards_test_support.h"
#include "weather/cards/ui/bortle_badge.h"
#include "weather/cards/ui/painter_layer.h"
#include "weather/cards/ui/sky_event_texts.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using common::EventType;

constexpr double kMunichLatitude = 48.137;
constexpr double kMunichLongitude = 11.575;
constexpr double kTromsoLatitude = 69.65;
constexpr double kTromsoLongitude = 18.96;

QStringList chipTexts(common::EventChip* chip) {
  QStringList texts;
  for (const QLabel* label : chip->content()->findChildren<QLabel*>()) texts << label->text();
  return texts;
}

// The galactic centre's altitude by the engine at a local date-time.
double engineCoreAltitude(const DateTime& time) {
  astro::SkyPoint centre = astro::skyPointFromGalactic(0, 0);
  return astro::skyPointAltAzAtDateTime(centre, base::ZonedDateTime(time), kMunichLatitude, kMunichLongitude)
      .altitude;
}

class MilkyWayCardTest : public testing::SkyCardTest {};

TEST_F(MilkyWayCardTest, ANightsCoreEventsAreChipsAtTheirPlacesWithTheEnginesTimes) {
  // A moonless August night.
  provideDay(kMunichLatitude, kMunichLongitude, DateTime::local(2024, 8, 5, 23));
  auto* card = showCard<MilkyWayCard>();
  snapshot("milky_way_card");

  const auto& morning = timeline->morningMilkyWayEvents();
  const auto& evening = timeline->eveningMilkyWayEvents();
  ASSERT_FALSE(evening.empty());
  ASSERT_EQ(card->eventChips().size(), morning.size() + evening.size());
  EXPECT_FALSE(card->alwaysDaytime()->isVisible());
  EXPECT_FALSE(card->noPlaceNotice()->isVisible());
  EXPECT_EQ(card->chartBox()->height(),
            static_cast<int>(std::max(morning.size(), evening.size()) * 35 + 184));

  bool sawCoreRiseOrSet = false;
  for (std::size_t i = 0; i < card->eventChips().size(); ++i) {
    const common::MilkyWayDayEvent& event = i < morning.size() ? morning[i] : evening[i - morning.size()];
    common::EventChip* chip = card->eventChips()[i];
    EXPECT_EQ(chipTexts(chip).front(), eventTypeShortLabel(card, event.type));
    EXPECT_TRUE(card->chartBox()->rect().contains(chip->geometry())) << "a chip stays inside the chart";
    // The core stands on the horizon when it rises or sets, as the engine has it.
    if (event.type == EventType::MilkyWayCenterRise || event.type == EventType::MilkyWayCenterSet) {
      sawCoreRiseOrSet = true;
      EXPECT_NEAR(engineCoreAltitude(event.time), 0, 0.7) << eventTypeName(event.type);
    }
  }
  EXPECT_TRUE(sawCoreRiseOrSet);

  // The compass points along the engine's azimuth of the galactic centre.
  astro::SkyPoint centre = astro::skyPointFromGalactic(0, 0);
  const double azimuth = astro::skyPointAltAzAtDateTime(centre, base::ZonedDateTime(positions->time()),
                                                        kMunichLatitude, kMunichLongitude)
                             .azimuth;
  EXPECT_NEAR(card->coreBadge()->pointerAzimuth(), azimuth, 0.1);
  EXPECT_TRUE(card->caption()->caption());
}

// Whether the chart shows the planning time's triangle (text colour) at x in
// the daytime gap, its tip 2 px above the band (y = 36 + 118).
bool daytimeTriangleAt(QWidget* chart, double x) {
  const QImage image = chart->grab().toImage();
  const int px = static_cast<int>(std::lround(x));
  const QColor at = image.pixelColor(px, 36 + 115);
  const QColor beside = image.pixelColor(px + 12, 36 + 115);
  return at.lightness() > beside.lightness() + 60;
}

TEST_F(MilkyWayCardTest, APlanningTimeInTheDaytimeIsMarkedInTheGap) {
  // 13:00 lies between sunrise and sunset.
  provideDay(kMunichLatitude, kMunichLongitude, DateTime::local(2024, 8, 5, 13));
  auto* card = showCard<MilkyWayCard>();
  snapshot("milky_way_card_daytime_marker");
  const common::MilkyWayChartLayout layout(*timeline, card->chartLayer()->width(), card);
  ASSERT_TRUE(layout.hasDaytime);
  ASSERT_GT(layout.gap, 20);
  const double x = common::daytimeMarkerX(layout.stretches, 13.0 / 24);
  EXPECT_GT(x, layout.stretches.morningEnd);
  EXPECT_LT(x, layout.stretches.eveningStart);
  EXPECT_TRUE(daytimeTriangleAt(card->chartLayer(), x));
}

TEST_F(MilkyWayCardTest, ANightPlanningTimeLeavesTheGapUnmarked) {
  provideDay(kMunichLatitude, kMunichLongitude, DateTime::local(2024, 8, 5, 23));
  auto* card = showCard<MilkyWayCard>();
  const common::MilkyWayChartLayout layout(*timeline, card->chartLayer()->width(), card);
  const double middle = (layout.stretches.morningEnd + layout.stretches.eveningStart) / 2;
  EXPECT_FALSE(daytimeTriangleAt(card->chartLayer(), middle));
}

// A synthetic day: dawn 03:00 … dusk 22:00, the Sun at `sun` degrees and the
// core at 10 degrees in every sample, and the given Milky Way events.
common::SunEventDayComputer syntheticDay(double sun, std::vector<common::MilkyWayEventRecord> events = {}) {
  return [sun, events](const common::SunEventDayRequest&) {
    common::SunEventDay day = common::testing::dayWith(common::testing::ordinarySunList());
    for (std::size_t i = 0; i < day.daySamples.size(); i += 4) {
      day.daySamples[i] = sun;
      day.daySamples[i + 2] = -30;  // the Moon stays down
    }
    for (std::size_t i = 0; i < day.coreSamples.size(); i += 2) day.coreSamples[i] = 10;
    day.milkyWayEvents = events;
    return day;
  };
}

// The Milky Way event of `type` at 02:00 with its core at `coreAltitude` and
// the band's ten points at 40 degrees but the first at `firstPointAltitude`.
common::MilkyWayEventRecord bandEvent(EventType type, double coreAltitude, double firstPointAltitude = 40) {
  common::MilkyWayEventRecord r;
  r.type = type;
  r.time = base::WallClock{2024, 8, 5, 2};
  r.altitude = coreAltitude;
  for (int k = 0; k < 10; ++k) r.arcPoints.push_back({0, k == 0 ? firstPointAltitude : 40, 150.0 + 4 * k});
  return r;
}

// Pixels of the chart in a box that are close to `colour`.
int pixelsLike(const QImage& image, const QRect& box, const QColor& colour, int tolerance = 40) {
  int count = 0;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      count += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                   std::abs(c.blue() - colour.blue()) <= tolerance;
    }
  }
  return count;
}

TEST_F(MilkyWayCardTest, CoreDotsNeedTheSunAtEighteenDegreesBelowOrLower) {
  const QColor core = common::toQColor(common::currentPalette().milkyWayCore);
  int dots[2] = {0, 0};
  int n = 0;
  for (const double sun : {-17.9, -18.0}) {
    provideDay(kMunichLatitude, kMunichLongitude, DateTime::local(2024, 8, 5, 23), syntheticDay(sun));
    auto* card = showCard<MilkyWayCard>();
    const QImage image = card->chartLayer()->grab().toImage();
    // The core at 10 degrees: y = 36 + 120 × (1 − 10 / 90), across the chart.
    dots[n++] = pixelsLike(image, QRect(0, 36 + 105, image.width(), 4), core, 60);
    column->removeWidget(card);
    delete card;
  }
  EXPECT_EQ(dots[0], 0) << "the Sun at −17.9: no dot";
  EXPECT_GT(dots[1], 20) << "the Sun at −18.0: a dot every 20 minutes";
}

TEST_F(MilkyWayCardTest, BandIconsOnlyForIconEventsWithTheCoreUpAndPointsAboveMinusSix) {
  const auto iconPixels = [&](common::MilkyWayEventRecord event) {
    provideDay(kMunichLatitude, kMunichLongitude, DateTime::local(2024, 8, 5, 23), syntheticDay(-30, {event}));
    auto* card = showCard<MilkyWayCard>();
    const common::MilkyWayChartLayout layout(*timeline, card->chartLayer()->width(), card);
    const double x = common::nightChartX(layout.stretches, 2.0 / 24, true);
    const QImage image = card->chartLayer()->grab().toImage();
    // The band's points at 40 degrees: y = 36 + 120 × (1 − 40 / 90) ≈ 102.7; light grey dots across ±50 px.
    const QRect box(static_cast<int>(x) - 60, 36 + 50, 120, 30);
    // Everything lighter than the card: the dots from the light core to the dark ends, and the stem.
    int count = 0;
    const QRect inside = box.intersected(image.rect());
    for (int py = inside.top(); py <= inside.bottom(); ++py) {
      for (int px = inside.left(); px <= inside.right(); ++px) count += image.pixelColor(px, py).lightness() > 45;
    }
    column->removeWidget(card);
    delete card;
    return count;
  };
  const int arch = iconPixels(bandEvent(EventType::MilkyWayArchAt20, 10));
  EXPECT_GT(arch, 30);
  EXPECT_EQ(iconPixels(bandEvent(EventType::MilkyWayArchAt10, 10)), 0) << "not an icon event";
  EXPECT_EQ(iconPixels(bandEvent(EventType::MilkyWayArchAt20, -0.1)), 0) << "the core below the horizon";
  // A point at −6 or lower is left out (the smallest dot, at the galactic-longitude-30 end); −5.9 stays.
  EXPECT_LT(iconPixels(bandEvent(EventType::MilkyWayArchAt20, 10, -6.0)), arch);
  EXPECT_EQ(iconPixels(bandEvent(EventType::MilkyWayArchAt20, 10, -5.9)), arch);
}

// Messages whose "Daytime" is the given text.
class DaytimeMessages : public common::testing::KeyMessages {
 public:
  explicit DaytimeMessages(std::string daytime) : daytime_(std::move(daytime)) {}
  std::string message(std::string_view key) const override {
    return key == "text_daytime" ? daytime_ : std::string(key);
  }

 private:
  std::string daytime_;
};

TEST_F(MilkyWayCardTest, TheDaytimeTitleShrinksToTenPixelsAndTheGapToAHundred) {
  provideDay(kMunichLatitude, kMunichLongitude, DateTime::local(2024, 8, 5, 23), syntheticDay(-30));
  const auto layoutWith = [&](const std::string& text) {
    QWidget host;
    common::LocalizationScope::provide(&host, std::make_shared<DaytimeMessages>(text),
                                       std::make_shared<DaytimeMessages>(text));
    return common::MilkyWayChartLayout(*timeline, 400, &host);
  };
  const common::MilkyWayChartLayout shortTitle = layoutWith("Day");
  EXPECT_EQ(shortTitle.daytimeFont.pixelSize(), 13);
  EXPECT_DOUBLE_EQ(shortTitle.gap, 2 * QFontMetricsF(shortTitle.daytimeFont).horizontalAdvance("Day"));
  EXPECT_LT(shortTitle.gap, 100);
  const common::MilkyWayChartLayout longTitle = layoutWith("Hours of daylight between the two nights of the chart");
  EXPECT_EQ(longTitle.daytimeFont.pixelSize(), 10) << "no smaller than 10";
  EXPECT_GT(QFontMetricsF(longTitle.daytimeFont).horizontalAdvance(longTitle.daytimeText), 100);
  EXPECT_DOUBLE_EQ(longTitle.gap, 100);
}

TEST_F(MilkyWayCardTest, TapsThroughTheChartReachTheChipsUnderIt) {
  provideDay(kMunichLatitude, kMunichLongitude, DateTime::local(2024, 8, 5, 23));
  auto* card = showCard<MilkyWayCard>();
  ASSERT_FALSE(card->eventChips().empty());
  common::EventChip* chip = card->eventChips().back();
  ASSERT_TRUE(card->chartLayer()->geometry().contains(chip->geometry().center())) << "the chart covers the chip";
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, chip->mapTo(&window, chip->rect().center()));
  common::PlanningContext& planning = common::PlanningContext::instance();
  ASSERT_TRUE(planning.clock().pinnedTime());
  EXPECT_EQ(*planning.clock().pinnedTime(), eventInstant(timeline->eveningMilkyWayEvents().back()));
  planning.clearPlanningTime();
}

TEST_F(MilkyWayCardTest, AMidnightSunNightSaysItIsNeverDarkEnoughInTheSmallestChart) {
  provideDay(kTromsoLatitude, kTromsoLongitude, DateTime::local(2024, 6, 21, 23));
  auto* card = showCard<MilkyWayCard>();
  snapshot("milky_way_card_always_daytime");
  EXPECT_TRUE(timeline->computed());
  EXPECT_TRUE(card->eventChips().empty());
  EXPECT_TRUE(card->alwaysDaytime()->isVisible());
  EXPECT_EQ(card->alwaysDaytime()->text(), "It is not dark enough to see the Milky Way");
  EXPECT_EQ(card->chartBox()->height(), 184);
  EXPECT_FALSE(card->caption()->caption());
}

TEST_F(MilkyWayCardTest, APolarNightHasNoDaytimeGapAndOnlyItsDarknessEvents) {
  provideDay(kTromsoLatitude, kTromsoLongitude, DateTime::local(2024, 12, 21, 12));
  auto* card = showCard<MilkyWayCard>();
  snapshot("milky_way_card_polar_night");
  const common::MilkyWayChartLayout layout(*timeline, card->chartBox()->width(), card);
  EXPECT_FALSE(layout.hasDaytime);
  EXPECT_DOUBLE_EQ(layout.gap, 0);
  // The core never clears the horizon this far north in December: only the night's edges remain.
  ASSERT_FALSE(card->eventChips().empty());
  for (common::EventChip* chip : card->eventChips()) {
    const QString name = chipTexts(chip).front();
    EXPECT_TRUE(name == "Night Starts" || name == "Night Ends") << name.toStdString();
  }
}

TEST_F(MilkyWayCardTest, TheChartGrowsWithTheLongerColumnOfEvents) {
  // Three morning and five evening events, the night's edges among them.
  const auto record = [](int hour, EventType type) {
    common::MilkyWayEventRecord r;
    r.type = type;
    r.time = base::WallClock{2024, 6, 21, hour};
    r.altitude = 10;
    r.arcPoints.resize(10);
    return r;
  };
  provideDay(kMunichLatitude, kMunichLongitude, DateTime::local(2024, 6, 21, 12), [&](const common::SunEventDayRequest&) {
    common::SunEventDay day = common::testing::dayWith(common::testing::ordinarySunList());
    day.milkyWayEvents = {record(1, EventType::MilkyWayArchAt20), record(2, EventType::MilkyWayVertical),
                          record(21, EventType::MilkyWayCenterRise), record(23, EventType::MilkyWayArchAt10),
                          record(23, EventType::MilkyWayArchAt30), record(23, EventType::MilkyWayAt60)};
    return day;
  });
  auto* card = showCard<MilkyWayCard>();
  ASSERT_EQ(timeline->morningMilkyWayEvents().size(), 3u);
  ASSERT_EQ(timeline->eveningMilkyWayEvents().size(), 5u);
  EXPECT_EQ(card->chartBox()->height(), 359);
  EXPECT_EQ(card->eventChips().size(), 8u);
}

TEST_F(MilkyWayCardTest, TheBortleBadgeShowsTheClassOfTheSkyBrightness) {
  common::LocationService& location = common::LocationService::instance();
  const std::optional<double> before = location.skyBrightness;
  auto* card = showCard<MilkyWayCard>();
  const auto showBrightness = [&](std::optional<double> brightness) {
    location.skyBrightness = brightness;
    location.notifyChanged();
    settle();
    return card->bortleBadge()->state();
  };
  EXPECT_FALSE(showBrightness(-1.0)) << "empty while the lookup runs";
  ASSERT_TRUE(showBrightness(std::nullopt));
  EXPECT_EQ(card->bortleBadge()->state()->bortleClass, 1) << "not looked up yet";
  ASSERT_TRUE(showBrightness(0.5));
  EXPECT_EQ(card->bortleBadge()->state()->bortleClass, 4);
  snapshot("milky_way_card_bortle_4");
  showBrightness(before);
}

TEST_F(MilkyWayCardTest, WithoutAPlaceTheChartSaysSoWithoutClaimingDaylight) {
  auto* card = showCard<MilkyWayCard>();
  EXPECT_TRUE(card->eventChips().empty());
  EXPECT_FALSE(card->alwaysDaytime()->isVisible());
  EXPECT_TRUE(card->noPlaceNotice()->isVisible());
  EXPECT_EQ(card->noPlaceNotice()->text(), "Location is not available.");
  EXPECT_EQ(card->chartBox()->height(), 184);
  snapshot("milky_way_card_empty");
}

}  // namespace
}  // namespace orvane::weather
