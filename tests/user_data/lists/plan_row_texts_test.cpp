/*
 * Checks the badges, subtitles and time lines of list rows against a fixed clock on a device in
 * Berlin. The fixture builds one set of folders and plans and a context that points to it; each
 * test changes the filter or the grouping in that context and asks for the texts of a row. Many
 * expected strings come from the same formatters the rows are compared with, so those checks cover
 * which format and which clock are picked, not the spelling.
 */
#include "user_data/lists/ui/plan_row_texts.h"

#include <gtest/gtest.h>

#include "common/format/date_formatters.h"
#include "common/format/length_formatters.h"
#include "l10n/generated/viviz_locales.h"
#include "support/scoped_time_zone.h"

namespace orvane::user_data {
namespace {

constexpr std::int64_t kDay = 86'400'000;

// 2026-06-10 10:00 UTC: 12:00 in Berlin, 19:00 in Tokyo.
const std::int64_t kNow = base::DateTime::utc(2026, 6, 10, 10, 0).millisecondsSinceEpoch();

// Moves the device's wall clock into a UTC value with the same fields, for formatters that print
// fields as they stand. With the fixture's zone in force, 10:00 UTC comes back as 12:00. Seconds
// are dropped.
base::DateTime berlinFields(std::int64_t ms) {
  const base::DateTime local = base::DateTime::fromMillisecondsSinceEpoch(ms);
  return base::DateTime::utc(local.year(), local.month(), local.day(), local.hour(), local.minute());
}

// The title repeats the sid, and each row counts as modified 30 days before kNow. Without a place
// both coordinates stay unset.
UserDataListRow rowAt(std::string sid, std::optional<std::string> parent, std::optional<std::int64_t> time,
                      std::optional<std::pair<double, double>> place = std::nullopt) {
  UserDataListRow row;
  row.sid = std::move(sid);
  row.title = row.sid;
  row.parentSid = std::move(parent);
  row.planTime = time;
  row.modifiedAt = kNow - 30 * kDay;
  if (place) {
    row.latitude = place->first;
    row.longitude = place->second;
  }
  return row;
}

const std::pair<double, double> kBerlin{52.52, 13.40};
const std::pair<double, double> kTokyo{35.68, 139.69};

class PlanRowTextsTest : public ::testing::Test {
 protected:
  // Folder rows carry no time of their own, so their texts have to come from the plans below them.
  // In Berlin time, "today" holds plans at 13:00, 14:00 and 14:00, "later" one at 12:00 two days
  // on, and "old" one 400 days back; "empty" holds none.
  PlanRowTextsTest()
      : zone_("Europe/Berlin"),
        messages_(l10n::viviz::makeLocaleMessages("en")),
        set_({rowAt("today", {}, {}), rowAt("t1", "today", kNow + 3'600'000, kBerlin),
              rowAt("later", {}, {}), rowAt("l1", "later", kNow + 2 * kDay, kBerlin),
              rowAt("empty", {}, {}), rowAt("old", {}, {}), rowAt("o1", "old", kNow - 400 * kDay, kBerlin),
              rowAt("tokyo", "today", kNow + 7'200'000, kTokyo), rowAt("home", "today", kNow + 7'200'000, kBerlin)},
             true) {
    context_.set = &set_;
    context_.filter.nowMs = kNow;
    context_.format = common::FormatContext{"en_US"};
    context_.messages = messages_.get();
  }

  // The result of the lookup is dereferenced unchecked, so the sid must be one of those built in
  // the constructor.
  const UserDataListRow& row(const char* sid) const { return *set_.find(sid); }
  std::string clock(std::int64_t ms) const { return common::formatClockTime(context_.format, berlinFields(ms)); }

  // Members are built in this order and destroyed in reverse: the zone is in force before the rest
  // is made, and the context goes before the set and the messages it points to.
  orvane::testing::ScopedTimeZone zone_;
  std::shared_ptr<const common::AppLocalizations> messages_;
  PlanRowSet set_;
  PlanRowTextContext context_;
};

TEST_F(PlanRowTextsTest, ModifiedTextsGiveTheClockTimeForTodayAndYesterdayElseTheDate) {
  const std::int64_t yesterday = kNow - kDay;
  EXPECT_EQ(modifiedAtText(context_, yesterday), "Modified " + clock(yesterday));
  const std::int64_t earlier = kNow - 3 * kDay;
  EXPECT_EQ(modifiedAtText(context_, earlier),
            "Modified " + common::formatShortMonthDay(context_.format, berlinFields(earlier)));
  // 400 days before 10 June 2026 is 6 May 2025, so the year has to be shown; three days back is
  // still in the same year and gets the short form.
  const std::int64_t lastYear = kNow - 400 * kDay;
  EXPECT_EQ(modifiedAtText(context_, lastYear),
            "Modified " + common::formatDisplayDate(context_.format, berlinFields(lastYear)));
}

TEST_F(PlanRowTextsTest, UpcomingShowsTodaysTimeInTheBadgeAndOtherDaysByWeekday) {
  context_.groupingActive = true;
  context_.filter.dateFilter = DateFilter::future;
  const auto today = rowDateBadge(row("today"), context_);
  ASSERT_TRUE(today);
  // The badge and the grouped time line use the compact clock: no day period.
  EXPECT_EQ(today->mainText, "1:00");
  EXPECT_EQ(today->secondaryText, std::nullopt);
  EXPECT_EQ(today->tone, PlanRowDateBadge::Tone::today);
  // The badge already holds the time, so the line below it is left out.
  EXPECT_EQ(folderTimeLine(row("today"), context_), std::nullopt);
  const auto later = rowDateBadge(row("later"), context_);
  ASSERT_TRUE(later);
  // Two days after Wednesday 10 June is Friday the 12th; the time moves to the folder's own line.
  EXPECT_EQ(later->mainText, "12");
  EXPECT_EQ(later->secondaryText, "Fri");
  EXPECT_EQ(later->tone, PlanRowDateBadge::Tone::future);
  EXPECT_EQ(folderTimeLine(row("later"), context_), "12:00");
}

TEST_F(PlanRowTextsTest, AFolderWithoutPlansOrTimeHasNoBadgeAndNoTimeLine) {
  EXPECT_EQ(rowDateBadge(row("empty"), context_), std::nullopt);
  EXPECT_TRUE(planRowSubtitleLines(row("empty"), context_).empty());
  // The grouped recent view shows when it was modified instead, and no badge.
  context_.groupingActive = true;
  EXPECT_EQ(planRowSubtitleLines(row("empty"), context_),
            std::vector<std::string>{modifiedAtText(context_, kNow - 30 * kDay)});
  // Even a folder with a coming plan gets no badge here, since the date filter is not set to
  // Upcoming.
  EXPECT_EQ(rowDateBadge(row("later"), context_), std::nullopt);
}

TEST_F(PlanRowTextsTest, APastYearsFolderShowsTheNumericYearMonthUnderTheDay) {
  const auto badge = rowDateBadge(row("old"), context_);
  ASSERT_TRUE(badge);
  EXPECT_EQ(badge->tone, PlanRowDateBadge::Tone::past);
  EXPECT_EQ(badge->secondaryText, "5/2025");
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(folderTimeLine(row("old"), context_)->rfind("Last ", 0), 0u);
}

TEST_F(PlanRowTextsTest, APlanInAnotherZoneNamesItsZone) {
  context_.filter.planList = true;
  context_.filter.folderSid = "today";
  const auto tokyo = rowDateBadge(row("tokyo"), context_);
  ASSERT_TRUE(tokyo);
  // Two hours after 10:00 UTC is 21:00 in Tokyo but 14:00 in Berlin, so 9:00 shows that the plan's
  // own zone was used.
  EXPECT_EQ(tokyo->mainText, "9:00");
  EXPECT_EQ(tokyo->secondaryText, "JST");
  EXPECT_NE(plannedTimeLine(row("tokyo"), context_)->find(" JST"), std::string::npos);
  const auto home = rowDateBadge(row("home"), context_);
  ASSERT_TRUE(home);
  // The same instant in the device's zone needs no zone name, and the short date takes that place.
  EXPECT_EQ(home->secondaryText, common::formatShortMonthDay(context_.format, berlinFields(kNow)));
  EXPECT_EQ(plannedTimeLine(row("home"), context_)->find("CEST"), std::string::npos);
  // The plan's own time line carries its zone name always.
  EXPECT_NE(planRowTimeText(row("home"), context_)->find("CEST"), std::string::npos);
  // Grouped by day: no short date under a time in the device's zone.
  context_.groupingActive = true;
  context_.filter.dateFilter = DateFilter::future;
  EXPECT_EQ(rowDateBadge(row("home"), context_)->secondaryText, std::nullopt);
}

TEST_F(PlanRowTextsTest, SortedByDistanceRowsWithAPositionGetADistanceLine) {
  context_.filter.planList = true;
  context_.filter.folderSid = "today";
  context_.filter.sortKey = PlanSort::distance;
  // The reference lies on the same latitude as the plan and 0.10 degrees further east, a little
  // under 7 km away.
  context_.filter.reference = common::GeoPoint{52.52, 13.50};
  const std::vector<std::string> lines = planRowSubtitleLines(row("home"), context_);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], common::formatDistanceMeters(rowDistance(row("home"), context_.filter)));
  UserDataListRow nowhere = row("home");
  // Only the latitude is removed from the copy. Half a position counts as none, so the distance
  // line goes and one line is left.
  nowhere.latitude.reset();
  EXPECT_EQ(planRowSubtitleLines(nowhere, context_).size(), 1u);
}

}  // namespace
}  // namespace orvane::user_data
