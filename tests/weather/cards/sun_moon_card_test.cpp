#include "weather/cards/ui/sun_moon_card.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/rise_set_search.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "common/context/planning_context.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/theme_bridge.h"
#include "platform/ui/theme.h"
#include "common/widgets/cards/chart_legend.h"
#include "common/widgets/cards/event_chip.h"
#include "common/widgets/cards/next_event_caption.h"
#include "common/widgets/cards/sky_body_compass_badge.h"
#include "support/scoped_port_fill.h"
#include "weather/cards/ports.h"
#include "weather/cards/sky_cards_test_support.h"
#include "weather/cards/ui/sky_event_texts.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using common::EventType;

constexpr double kMunichLatitude = 48.137;
constexpr double kMunichLongitude = 11.575;

// The labels of a chip: its short name and its clock time.
QStringList chipTexts(common::EventChip* chip) {
  QStringList texts;
  for (const QLabel* label : chip->content()->findChildren<QLabel*>()) texts << label->text();
  return texts;
}

// The engine's own rise or set of a body after `from`, as a local date-time.
DateTime engineEvent(astro::Body body, astro::Direction direction, const DateTime& from) {
  const astro::Observer observer{kMunichLatitude, kMunichLongitude, 0};
  const auto found = astro::searchRiseSet(body, observer, direction,
                                          astro::astroTimeFromEpochMillis(from.millisecondsSinceEpoch()), 1);
  EXPECT_TRUE(found);
  return DateTime::fromMillisecondsSinceEpoch(astro::astroTimeToEpochMillis(*found));
}

class SunMoonCardTest : public testing::SkyCardTest {};

TEST_F(SunMoonCardTest, TheDaysRiseAndSetTimesAreTheEnginesAndTheBadgesPointWhereItSays) {
  const DateTime midnight = DateTime::local(2024, 6, 21);
  const DateTime morning = DateTime::local(2024, 6, 21, 10);
  provideDay(kMunichLatitude, kMunichLongitude, morning);
  auto* card = showCard<SunMoonCard>();
  snapshot("sun_moon_card");
  EXPECT_FALSE(card->noPlaceNotice()->isVisible());

  // Civil dawn, sunrise, sunset, civil dusk and the Moon's rise and set, by time.
  const auto& events = timeline->riseSetEvents();
  ASSERT_EQ(card->eventChips().size(), events.size());
  ASSERT_GE(events.size(), 4u);
  const common::FormatContext format = common::formatContextOf(card);
  const auto near = [&](const DateTime& engine) {
    // Both round down to the minute; allow the half minute either side of the engine's.
    return QStringList{QString::fromStdString(common::formatClockTime(format, engine.add(base::Duration::seconds(-30)))),
                       QString::fromStdString(common::formatClockTime(format, engine)),
                       QString::fromStdString(common::formatClockTime(format, engine.add(base::Duration::seconds(30))))};
  };
  const auto chipOf = [&](EventType type) -> std::pair<const common::DayEvent*, QStringList> {
    const auto at = std::find_if(events.begin(), events.end(), [&](const auto& e) { return e.type == type; });
    if (at == events.end()) return {nullptr, {}};
    return {&*at, chipTexts(card->eventChips()[at - events.begin()])};
  };
  // Sunrise and sunset come from the standard formula (the upper limb at
  // zenith distance 90.833 degrees): within half a minute of the engine's
  // rise and set of the upper limb, while the refracted centre stands about a
  // quarter of a degree below the horizon.
  for (const auto& [type, direction, label] : {std::tuple(EventType::Sunrise, astro::Direction::Rise, "Sunrise"),
                                               std::tuple(EventType::Sunset, astro::Direction::Set, "Sunset")}) {
    const auto [event, texts] = chipOf(type);
    ASSERT_TRUE(event) << label;
    const base::ZonedDateTime at(event->time);
    EXPECT_NEAR(astro::sunPositionAt(at, kMunichLatitude, kMunichLongitude).altitude, -0.25, 0.1) << label;
    const DateTime limb = engineEvent(astro::Body::Sun, direction, midnight);
    const std::int64_t lag = event->time.millisecondsSinceEpoch() - limb.millisecondsSinceEpoch();
    EXPECT_LT(std::abs(lag), 30'000) << label;
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], label);
    EXPECT_EQ(texts[1].toStdString(), common::formatClockTime(format, event->time));
  }
  // The Moon's rise and set are its upper limb's, as the engine finds them.
  for (const auto& [type, direction, label] : {std::tuple(EventType::Moonrise, astro::Direction::Rise, "Moonrise"),
                                               std::tuple(EventType::Moonset, astro::Direction::Set, "Moonset")}) {
    const auto [event, texts] = chipOf(type);
    ASSERT_TRUE(event) << label;
    const DateTime engine = engineEvent(astro::Body::Moon, direction, midnight);
    EXPECT_LT(std::abs(event->time.millisecondsSinceEpoch() - engine.millisecondsSinceEpoch()), 60'000) << label;
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], label);
    EXPECT_TRUE(near(engine).contains(texts[1])) << label << " " << texts[1].toStdString();
  }

  // The compasses point along the engine's azimuths at the planning time.
  const base::ZonedDateTime now(morning);
  EXPECT_NEAR(card->sunBadge()->pointerAzimuth(),
              astro::sunPositionAt(now, kMunichLatitude, kMunichLongitude).azimuth, 0.05);
  EXPECT_NEAR(card->moonBadge()->pointerAzimuth(),
              astro::moonAzimuthAtDateTime(now, kMunichLatitude, kMunichLongitude), 0.05);
  EXPECT_EQ(card->legend()->entries().size(), 2u);
  EXPECT_EQ(card->legend()->entries()[0]->label(), "Sun track");
  EXPECT_EQ(card->legend()->entries()[1]->label(), "Moon track");
}

TEST_F(SunMoonCardTest, TheCaptionCountsDownToTheNextEventAndEndsWithTheDay) {
  // Golden hour from 19:00, sunset 20:00, the evening blue hour ending at 21:00, no next morning.
  provideDay(kMunichLatitude, kMunichLongitude, DateTime::local(2024, 6, 21, 10),
             [](const common::SunEventDayRequest&) { return common::testing::dayWith(common::testing::ordinarySunList()); });
  auto* card = showCard<SunMoonCard>();

  movePositions(DateTime::local(2024, 6, 21, 17, 30));
  ASSERT_TRUE(card->caption()->caption());
  EXPECT_EQ(card->caption()->caption()->text, "1h 30m until evening golden hour");
  EXPECT_EQ(card->caption()->caption()->highlightStart, 0);
  EXPECT_EQ(card->caption()->caption()->highlightLength, 6);

  // Less than a minute ahead: the name alone, capitalised, without highlight.
  movePositions(DateTime::local(2024, 6, 21, 20, 59, 30));
  ASSERT_TRUE(card->caption()->caption());
  EXPECT_EQ(card->caption()->caption()->text, "Evening blue hour ends");
  EXPECT_EQ(card->caption()->caption()->highlightStart, -1);

  // After the last event of the day the caption line is empty.
  movePositions(DateTime::local(2024, 6, 21, 21, 0, 30));
  EXPECT_FALSE(card->caption()->caption());
}

TEST_F(SunMoonCardTest, TappingAnEventMovesThePlanningTimeThereUnlessTheDayIsFixed) {
  provideDay(kMunichLatitude, kMunichLongitude, DateTime::local(2024, 6, 21, 10));
  auto* card = showCard<SunMoonCard>();
  common::PlanningContext& planning = common::PlanningContext::instance();
  ASSERT_FALSE(card->eventChips().empty());
  common::EventChip* first = card->eventChips().front();

  common::testing::click(first, first->rect().center());
  ASSERT_TRUE(planning.clock().pinnedTime());
  EXPECT_EQ(*planning.clock().pinnedTime(), eventInstant(timeline->riseSetEvents().front()));
  planning.clearPlanningTime();

  // The share page's fixed day keeps the planning time; a long press still asks for a reminder.
  timeline->setFixed(true);
  std::vector<EventType> reminders;
  orvane::testing::ScopedPortFill fill(skyCardsRemindersPort, [&](SkyCardsRemindersPort& port) {
    port.openEventReminderEditor = [&](QWidget*, EventType type) { reminders.push_back(type); };
  });
  common::testing::click(first, first->rect().center());
  EXPECT_FALSE(planning.clock().isPinned());
  auto* second = card->eventChips()[1];
  common::testing::press(second, second->rect().center());
  clock.advance(std::chrono::milliseconds(600));
  common::testing::release(second, second->rect().center());
  EXPECT_EQ(reminders, std::vector<EventType>{timeline->riseSetEvents()[1].type});
  EXPECT_FALSE(planning.clock().isPinned());
}

TEST_F(SunMoonCardTest, ADayWithoutRiseOrSetEventsKeepsItsChartAndLegend) {
  // A polar night on which the Moon stays down too.
  provideDay(kMunichLatitude, kMunichLongitude, DateTime::local(2024, 12, 21, 12),
             [](const common::SunEventDayRequest&) { return common::testing::dayWith(std::vector<double>(16, -1), {-1, -1}); });
  auto* card = showCard<SunMoonCard>();
  EXPECT_TRUE(timeline->riseSetEvents().empty());
  EXPECT_TRUE(card->eventChips().empty());
  EXPECT_TRUE(card->legend()->isVisible());
  EXPECT_GT(card->legend()->height(), 0);
  snapshot("sun_moon_card_polar_night");
}

TEST_F(SunMoonCardTest, OnALightPaletteTheOtherEventsTimesTakeTheTextColour) {
  const platform::ListenerHandle following = common::followThemePalette();
  common::applyThemePalette(common::builtInPalette(common::ThemePreset::daylight));
  provideDay(kMunichLatitude, kMunichLongitude, DateTime::local(2024, 6, 21, 10));
  auto* card = showCard<SunMoonCard>();
  QPalette background = window.palette();
  background.setColor(QPalette::Window, platform::ui::Theme::of(card).colors().surface);
  window.setPalette(background);
  window.setAutoFillBackground(true);
  snapshot("sun_moon_card_light");
  EXPECT_EQ(eventTimeColour(card, EventType::CivilRise), platform::ui::Theme::of(card).colors().text);
  EXPECT_EQ(eventTimeColour(card, EventType::Sunrise), QColor::fromRgba(0xFFFFB71Du));
  common::applyThemePalette(common::builtInPalette(common::ThemePreset::auroraTeal));
}

TEST_F(SunMoonCardTest, WithoutAPlaceTheCardShowsNoDayAndSaysSo) {
  // The planning context's own state, never computed.
  auto* card = showCard<SunMoonCard>();
  EXPECT_TRUE(card->eventChips().empty());
  EXPECT_FALSE(card->caption()->caption());
  EXPECT_TRUE(card->noPlaceNotice()->isVisible());
  EXPECT_EQ(card->noPlaceNotice()->text(), "Location is not available.");
  snapshot("sun_moon_card_empty");
}

}  // namespace
}  // namespace orvane::weather
