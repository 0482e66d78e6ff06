#include "common/sky/sky_cards.h"

#include <gtest/gtest.h>

#include <QObject>
#include <array>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/context/planning_test_support.h"
#include "common/sky/ports.h"
#include "platform/services/share_sheet.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using base::DateTime;
using testing::dayWith;
using testing::FakeDayComputer;
using testing::ordinarySunList;

struct Sky {
  double sunAltitude = 10;
  double moonAltitude = 10;
  double phaseAngle = 90;
  double limb = 30;
  double coreAltitude = 10;
};

void apply(SkyBodyPositions& positions, const Sky& sky) {
  astro::sky::SkyBodyComputation result;
  result.numbers.sunAltitude = sky.sunAltitude;
  result.numbers.sunRadius = 0.27;
  result.numbers.moonAltitude = sky.moonAltitude;
  result.numbers.moonDiscAboveHorizon = 1;
  result.numbers.moonPhaseAngle = sky.phaseAngle;
  result.numbers.moonBrightLimbAngle = sky.limb;
  result.numbers.coreAltitude = sky.coreAltitude;
  applySkyBodyPositions(positions, result, false);
}

class SkyCardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalizationScope::provide(&host, std::make_shared<testing::KeyMessages>(),
                               std::make_shared<testing::KeyMessages>());
    SkyCardServices services;
    services.openLiveSkyPage = [this](const QObject*) { ++liveSkyOpened; };
    services.vivizShadowOnMoonAt = [this](const DateTime&, double, double, double, double) {
      ++shadowQueries;
      return std::optional<VivizShadowOnMoon>(VivizShadowOnMoon{0.3, 2.6, 1.4, 75});
    };
    services.crescentVisibilityClass = [this](const DateTime&, double, double) { return visibilityClass; };
    previous = skyCardServicesPort.exchange(services);
    previousRows = skyCardEventRowPort.exchange(SkyCardEventRowPort{
        .eventRowText = [](const QObject*, const DayEvent& event, const DateTime&) {
          const std::string name(eventTypeName(event.type));
          return EventRowText{name + " in 2 h 5 min", name.size() + 4, 9};
        }});
  }
  void TearDown() override {
    skyCardServicesPort.exchange(std::move(previous));
    skyCardEventRowPort.exchange(std::move(previousRows));
  }

  orvane::testing::ScopedTimeZone zone{"UTC"};
  QObject host;
  std::optional<SkyCardServices> previous;
  std::optional<SkyCardEventRowPort> previousRows;
  int liveSkyOpened = 0;
  int shadowQueries = 0;
  char visibilityClass = 'a';
  SkyBodyPositions positions{DateTime::local(2024, 6, 1, 22), 48, 11};
};

TEST_F(SkyCardsTest, SymbolsAreFullyOpaqueOnlyWhileTheirBodyIsUp) {
  apply(positions, {.sunAltitude = -17.9, .coreAltitude = 5});
  EXPECT_EQ(coreSymbol(positions).opacity, 0.5) << "the core is up but the sky is not dark";
  apply(positions, {.sunAltitude = -18.0, .coreAltitude = 5});
  EXPECT_EQ(coreSymbol(positions).opacity, 1.0);
  EXPECT_EQ(coreSymbol(positions).key, "mwc");
  EXPECT_EQ(sunSymbol(positions).opacity, 0.5);
  apply(positions, {.sunAltitude = 0, .moonAltitude = -0.1});
  EXPECT_EQ(sunSymbol(positions).opacity, 1.0);
  EXPECT_EQ(moonSymbol(positions).opacity, 0.5);
  EXPECT_EQ(moonSymbol(positions).size, 42.5);
}

TEST_F(SkyCardsTest, AWaningMoonIsTurnedHalfRoundAndPointsDown) {
  apply(positions, {.phaseAngle = 200, .limb = 30});
  EXPECT_DOUBLE_EQ(moonSymbol(positions).rotation, 210);
  EXPECT_DOUBLE_EQ(moonImageRotation(120, 30), 30);
  EXPECT_DOUBLE_EQ(moonImageRotation(-100, 30), 210) << "modulo 360 keeps the sign of the divisor";
  EXPECT_DOUBLE_EQ(moonImageRotation(std::nan(""), 30), 210);
  const MoonCard card = moonCard(&host, positions);
  EXPECT_TRUE(card.waning);
  EXPECT_DOUBLE_EQ(card.imageRotation, 210);
  EXPECT_EQ(card.phaseLabel, "text_waning_crescent");
  EXPECT_EQ(card.illuminationText, "3.0%");
}

TEST_F(SkyCardsTest, TheZuzurShadowIsAskedForFromNinetyNinePercentOn) {
  // Phase angles giving 98.9 % and 99.0 % lit.
  apply(positions, {.phaseAngle = 12.03, .limb = 30});
  ASSERT_DOUBLE_EQ(positions.moonIllumination(), 98.9);
  EXPECT_FALSE(vivizShadowForMoonCard(positions));
  EXPECT_EQ(shadowQueries, 0);
  apply(positions, {.phaseAngle = 11.48, .limb = 30});
  ASSERT_DOUBLE_EQ(positions.moonIllumination(), 99.0);
  const MoonCard card = moonCard(&host, positions);
  EXPECT_EQ(shadowQueries, 1);
  ASSERT_TRUE(card.phase.shadow);
  EXPECT_DOUBLE_EQ(card.imageRotation, 75) << "the shadow's rotation turns the picture";
  EXPECT_DOUBLE_EQ(card.phase.brightLimbAngle, 75);
}

TEST_F(SkyCardsTest, TheCrescentNoteFollowsTheVisibilityClass) {
  apply(positions, {.phaseAngle = 160});
  const struct {
    char visibility;
    std::optional<std::string> note;
  } cases[] = {{'a', std::nullopt},
               {'b', std::nullopt},
               {'c', "moon_crescent_optical_aid"},
               {'d', "moon_crescent_optical_aid"},
               {'e', "moon_crescent_not_visible"},
               {'f', "moon_crescent_not_visible"}};
  for (const auto& c : cases) {
    visibilityClass = c.visibility;
    EXPECT_EQ(moonCard(&host, positions).crescentNoteKey, c.note) << c.visibility;
  }
  apply(positions, {.moonAltitude = -3, .phaseAngle = 160});
  const MoonCard down = moonCard(&host, positions);
  EXPECT_FALSE(down.glow);
  EXPECT_EQ(down.opacity, 0.5);
  EXPECT_EQ(formatIlluminationPercent(std::nan("")), "--");
}

TEST_F(SkyCardsTest, NextEventRowsStartAtThePlanningTimeAndBoldTheTimePart) {
  FakeDayComputer days([](const SunEventDayRequest&, std::size_t) { return dayWith(ordinarySunList()); });
  SunEventTimeline timeline(DateTime::local(2024, 6, 1, 10), 48, 11, days.computer());
  orvane::testing::runTask(recomputeSunEventTimeline(timeline, false));

  positions.setTime(DateTime::local(2024, 6, 1, 19, 30));
  const std::optional<DayEvent> next = nextDayEvent(timeline, positions);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->type, EventType::Sunset);
  const EventRowLine row = nextDayEventRow(&host, timeline, positions);
  EXPECT_EQ(row.text, "Sunset in \u200B2\u00A0h\u00A05\u00A0min\u200B");
  EXPECT_EQ(row.text.substr(row.boldStart, row.boldLength), "2\u00A0h\u00A05\u00A0min");

  positions.setTime(DateTime::local(2024, 6, 1, 23, 30));
  EXPECT_EQ(nextDayEventRow(&host, timeline, positions).text, "") << "after the day's last event";
  EXPECT_EQ(nextNightEventRow(&host, timeline, positions).text, "");
}

TEST_F(SkyCardsTest, ATapOpensTheLiveSkyWithATick) {
  int ticks = 0;
  platform::services::setHapticFeedback([&](platform::services::HapticKind kind) { ticks += kind == platform::services::HapticKind::light; });
  onSkySymbolTap(&host);
  EXPECT_EQ(liveSkyOpened, 1);
  EXPECT_EQ(ticks, 1);
  platform::services::setHapticFeedback({});
}

}  // namespace
}  // namespace orvane::common
