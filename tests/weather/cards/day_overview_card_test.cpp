#include "weather/cards/ui/day_overview_card.h"

#include <gtest/gtest.h>

#include "common/format/date_formatters.h"
#include "common/format/small_values.h"
#include "common/format/view_format_context.h"
#include "common/widgets/cards/sky_symbol_view.h"
#include "weather/cards/sky_cards_test_support.h"
#include "weather/cards/ui/day_moon_block.h"
#include "weather/cards/ui/day_summary_block.h"

namespace orvane::weather {
namespace {

using base::DateTime;

class DayOverviewCardTest : public testing::SkyCardTest {
 protected:
  QString clock(const common::DayEvent& event, const QWidget* view) {
    return QString::fromStdString(common::formatClockTime(common::formatContextOf(view), event.time));
  }
};

TEST_F(DayOverviewCardTest, SummarisesTheDayAndShowsTheMoonOfThePlanningTime) {
  provideDay(48.137, 11.575, DateTime::local(2024, 6, 21, 10));
  auto* card = showCard<DayOverviewCard>();
  snapshot("day_overview_card");
  const DaySummaryBlock* summary = card->summary();
  EXPECT_EQ(summary->headline()->text(), clock(timeline->sunrise(), card) + QString::fromUtf8(" – ") +
                                             clock(timeline->sunset(), card));
  EXPECT_EQ(summary->footer()->text().toStdString(),
            common::formatDurationText(card, timeline->sunset().time.difference(timeline->sunrise().time)));
  EXPECT_FALSE(summary->title()->text().isEmpty());
  const QStringList notes = summary->notes()->text().split(", ");
  EXPECT_GE(notes.size(), 3);
  EXPECT_LE(notes.size(), DaySummaryBlock::kMaxNotes);
  EXPECT_TRUE(std::any_of(notes.begin(), notes.end(), [](const QString& n) { return n.startsWith("golden hour "); }));
  // In the order of the day: the short midsummer night starts after midnight, before the evening's golden hour.
  EXPECT_TRUE(notes.front().startsWith("Night Starts ")) << notes.front().toStdString();

  EXPECT_TRUE(card->moon()->moon()->isVisible());
  EXPECT_EQ(card->moon()->phaseLabel()->text().toStdString(), common::moonPhaseLabel(card, *positions));
  EXPECT_TRUE(card->moon()->illumination()->text().endsWith("%"));
}

TEST_F(DayOverviewCardTest, AMidnightSunDayHasNoSunriseOrSunset) {
  provideDay(69.65, 18.96, DateTime::local(2024, 6, 21, 12));
  auto* card = showCard<DayOverviewCard>();
  EXPECT_EQ(card->summary()->headline()->text(), QString::fromUtf8("-- – --"));
  EXPECT_TRUE(card->summary()->footer()->text().isEmpty());
  snapshot("day_overview_card_midnight_sun");
}

TEST_F(DayOverviewCardTest, ChineseNotesAreJoinedByTheFullWidthComma) {
  common::LocalizationScope::provide(&window, root::lookupCardMessages({"zh", std::nullopt, std::nullopt}),
                                     root::lookupAppLocalizations({"zh", std::nullopt, std::nullopt}));
  provideDay(48.137, 11.575, DateTime::local(2024, 6, 21, 10));
  auto* card = showCard<DayOverviewCard>();
  const QString notes = card->summary()->notes()->text();
  EXPECT_TRUE(notes.contains(QString::fromUtf8("，"))) << notes.toStdString();
  EXPECT_FALSE(notes.contains(", "));
}

TEST_F(DayOverviewCardTest, WithoutAPlaceTheDateAndTheMissingLocationAreShown) {
  auto* card = showCard<DayOverviewCard>();
  EXPECT_FALSE(card->summary()->title()->text().isEmpty());
  EXPECT_TRUE(card->summary()->headline()->text().isEmpty());
  EXPECT_EQ(card->summary()->footer()->text(), "Location is not available.");
  EXPECT_FALSE(card->moon()->moon()->isVisible());
  snapshot("day_overview_card_empty");
}

}  // namespace
}  // namespace orvane::weather
