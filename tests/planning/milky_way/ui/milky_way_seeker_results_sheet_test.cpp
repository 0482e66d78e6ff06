// The results sheet of the Milky Way seeker: the nights that pass its own
// filter, their count, the filter pills and the pickers they open.
#include "planning/milky_way/ui/milky_way_seeker_results_sheet.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "base/zoned_date_time.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "planning/milky_way/core/seeker_test_zone.h"
#include "planning/milky_way/ui/seeker_filter_picker_sheet.h"
#include "platform/ui/navigator.h"

namespace orvane::planning {
namespace {

using Dimension = SeekerFilterDimension;
using astro::MilkyWayCompositionRow;

// A night at 22:00 UTC of the given July 2026 day (the 6th is a Monday).
MilkyWayCompositionRow night(int day, double moonAlt = -12.4, double moonIllum = 0.034) {
  // The day goes straight into the July date here, so it must stay within 1 to 31, unlike the day
  // offset of seekerNight().
  MilkyWayCompositionRow row{};
  row.timeMs = base::ZonedDateTime::utc(2026, 7, day, 22).millisecondsSinceEpoch();
  row.mwcAlt = 24.6;
  row.mwcAz = 181;
  row.moonAlt = moonAlt;
  row.moonAz = 95;
  row.moonIllum = moonIllum;
  row.gap = 100;
  row.sunAlt = -31.5;
  row.sunAz = 350;
  return row;
}

TEST(SeekerResultTextsTest, EachPillShowsItsTitleAndTheSizeOfItsSetOnceItRestricts) {
  const auto cards = l10n::cards::makeLocaleMessages("en");
  const auto viviz = l10n::viviz::makeLocaleMessages("en");
  const MilkyWaySeekerFilter none;
  // The sets hold 2, 1, 3 and 4 entries, a different size for each dimension, so a pill that
  // counted the wrong set would show a wrong number.
  const MilkyWaySeekerFilter some = MilkyWaySeekerFilter{}
                                        .withWeekdays({1, 5})
                                        .withMoonPhases({MoonPhaseBucket::full})
                                        .withMoonPositions({MoonPositionBucket::high, MoonPositionBucket::mwEye,
                                                            MoonPositionBucket::risingLow})
                                        .withMoonGaps({MoonGapBucket::under12, MoonGapBucket::from12to24,
                                                       MoonGapBucket::from24to48, MoonGapBucket::over48});
  const struct {
    Dimension dimension;
    const char* plain;
    const char* counted;
  } cases[] = {
      {Dimension::weekday, "Weekday", "Weekday (2)"},
      {Dimension::moonPhase, "Moon phase", "Moon phase (1)"},
      {Dimension::moonPosition, "Moon position", "Moon position (3)"},
      {Dimension::moonGap, "Moon–MWC gap", "Moon–MWC gap (4)"},
  };
  for (const auto& c : cases) {
    // An empty set means no restriction, so its pill shows the bare title and no "(0)".
    EXPECT_EQ(seekerFilterPillLabel(*cards, *viviz, none, c.dimension), c.plain);
    EXPECT_EQ(seekerFilterPillLabel(*cards, *viviz, some, c.dimension), c.counted);
  }
}

TEST(SeekerResultTextsTest, ARowShowsTheLocalNightAndTheCoreMoonAndSunEvenWithTheMoonDown) {
  const auto cards = l10n::cards::makeLocaleMessages("en");
  // The offset is given in seconds: 7200 moves 22:00 on Monday the 6th to 00:00 on Tuesday the
  // 7th, so date, weekday and hour all change.
  const testing::SeekerTestZone zone(2 * 3600);  // 22:00 UTC is midnight of the next day
  const SeekerResultRowTexts texts =
      seekerResultRowTexts(*cards, {.localeName = "en_US", .alwaysUse24HourFormat = true}, night(6), zone);
  // The heading is in local time, and the 24-hour format writes midnight as 00:00.
  EXPECT_EQ(texts.heading, "July 7, 2026 Tue 00:00");
  // Angles are rounded to whole degrees, 24.6 to 25, and an azimuth of 181° reads as south.
  EXPECT_EQ(texts.core, "MWC 25° S");
  // The illuminated fraction 0.034 becomes 3 %. The altitude -12.4 is shown as -12 although the
  // Moon is below the horizon, and azimuth 95° reads as east.
  EXPECT_EQ(texts.moon, "Moon 3% · -12° E");
  // The half degree goes away from zero: -31.5 shows as -32. Azimuth 350° is closer to north than
  // to a neighbouring point.
  EXPECT_EQ(texts.sun, "Sun -32° N");
}

class MilkyWaySeekerResultsSheetTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    openWindow({420, 720});
    common::LocalizationScope::provide(window.get(), cards, viviz);
    new QVBoxLayout(home);
    home->layout()->setContentsMargins(0, 0, 0, 0);
  }

  // Adds a sheet with four fixed nights: Monday 6, Tuesday 7, Wednesday 8 and Monday 13 July. The
  // callbacks append to changes and selected, so a test can check both what was reported and how
  // often.
  MilkyWaySeekerResultsSheet* show(MilkyWaySeekerFilter filter) {
    auto* sheet = new MilkyWaySeekerResultsSheet(
        {night(6), night(7, 20.2, 0.5), night(8), night(13)}, std::move(filter), zone,
        [this](const MilkyWaySeekerFilter& f) { changes.push_back(f); },
        [this](const MilkyWayCompositionRow& row) { selected.push_back(row.timeMs); }, home);
    // Each call adds another sheet to the same layout, so a test that shows several has to delete
    // the previous one.
    home->layout()->addWidget(sheet);
    sheet->show();
    settle();
    QCoreApplication::processEvents();
    return sheet;
  }

  // The label is read without a null check, so this helper relies on the sheet having its title.
  static std::string title(const MilkyWaySeekerResultsSheet* sheet) {
    return sheet->findChild<QLabel*>(QStringLiteral("seekerResultsTitle"))->text().toStdString();
  }
  static std::string pill(const MilkyWaySeekerResultsSheet* sheet, const char* name) {
    // The label is read from the pill's parameters, not from what is painted.
    return sheet->findChild<common::DropdownPill*>(QString::fromLatin1(name))->params().label.toStdString();
  }
  static int rowCount(const MilkyWaySeekerResultsSheet* sheet) {
    // Rows replaced after a filter change may still await their deferred delete, and findChildren
    // would count them along with the new ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return static_cast<int>(sheet->findChildren<QWidget*>(QStringLiteral("seekerResultRow")).size());
  }
  void snapshot(const char* name) {
    EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  // Returns null while no picker is open. The search starts at the window because the picker is
  // not looked for inside the results sheet.
  SeekerFilterPickerSheet* picker() const {
    return dynamic_cast<SeekerFilterPickerSheet*>(window->findChild<QWidget*>(QStringLiteral("seekerFilterPickerSheet")));
  }

  std::shared_ptr<const common::AppLocalizations> cards = l10n::cards::makeLocaleMessages("en");
  std::shared_ptr<const common::AppLocalizations> viviz = l10n::viviz::makeLocaleMessages("en");
  // With a zero offset the local date equals the UTC date, so the weekdays of the four nights are
  // those of their July days.
  std::shared_ptr<const base::IanaZone> zone = std::make_shared<testing::SeekerTestZone>(0);
  std::vector<MilkyWaySeekerFilter> changes;
  std::vector<std::int64_t> selected;
};

TEST_F(MilkyWaySeekerResultsSheetTest, AnEmptyFilterShowsEveryNightAndATapHandsTheNightBack) {
  MilkyWaySeekerResultsSheet* sheet = show({});
  EXPECT_EQ(sheet->shownRows().size(), 4u);
  EXPECT_EQ(rowCount(sheet), 4);
  EXPECT_EQ(title(sheet), "4 nights");
  EXPECT_EQ(pill(sheet, "seekerWeekdayPill"), "Weekday");
  EXPECT_EQ(pill(sheet, "seekerMoonPhasePill"), "Moon phase");
  EXPECT_EQ(pill(sheet, "seekerMoonPositionPill"), "Moon position");
  EXPECT_EQ(pill(sheet, "seekerMoonGapPill"), "Moon–MWC gap");
  snapshot("milky_way_seeker_results");

  const auto rows = sheet->findChildren<QWidget*>(QStringLiteral("seekerResultRow"));
  // Row 1 is the night of the 7th, as the rows keep the order of the nights passed in.
  click(rows.at(1));
  ASSERT_EQ(selected.size(), 1u);
  // The time depends on the day alone, so the night built here matches although the shown one has
  // another Moon.
  EXPECT_EQ(selected[0], night(7).timeMs);
  // A tap reports the night through the selection callback and leaves the filter callback
  // uncalled.
  EXPECT_TRUE(changes.empty());
}

TEST_F(MilkyWaySeekerResultsSheetTest, TheTitleCountsTheShownNights) {
  // Mondays: the 6th and the 13th; Tuesdays: the 7th only; Sundays: none.
  const struct {
    std::set<int> weekdays;
    const char* title;
    int rows;
  } cases[] = {{{1}, "2 nights", 2}, {{2}, "1 night", 1}, {{7}, "No results", 0}};
  for (const auto& c : cases) {
    // Weekdays count from Monday as 1 to Sunday as 7, so the three sets leave two nights, one
    // night and none.
    MilkyWaySeekerResultsSheet* sheet = show(MilkyWaySeekerFilter{}.withWeekdays(c.weekdays));
    EXPECT_EQ(title(sheet), c.title);
    EXPECT_EQ(rowCount(sheet), c.rows);
    // The number in the pill is the size of the weekday set, not of the result: it stays 1 even
    // for Sunday, which no night passes.
    EXPECT_EQ(pill(sheet, "seekerWeekdayPill"), "Weekday (1)");
    // The line without results must be there exactly when no row is; both cases are covered by the
    // one comparison.
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("seekerNoResult")) != nullptr, c.rows == 0);
    if (c.rows == 0) snapshot("milky_way_seeker_results_filtered_out");
    // The sheet is deleted at once, not deferred, so the next case has the layout to itself.
    delete sheet;
  }
}

TEST_F(MilkyWaySeekerResultsSheetTest, NoNightsAtAllShowTheNoResultLine) {
  // Built directly because show() has fixed nights. Both callbacks are empty, which is fine here
  // as nothing is tapped and no picker is closed.
  auto* sheet = new MilkyWaySeekerResultsSheet({}, {}, zone, {}, {}, home);
  home->layout()->addWidget(sheet);
  sheet->show();
  settle();
  EXPECT_EQ(title(sheet), "No results");
  auto* none = sheet->findChild<QLabel*>(QStringLiteral("seekerNoResult"));
  ASSERT_NE(none, nullptr);
  // This text names the range, while the title shares its "No results" with a filter that lets
  // nothing through.
  EXPECT_EQ(none->text().toStdString(), "No shootable night in this range");
  snapshot("milky_way_seeker_results_empty");
}

TEST_F(MilkyWaySeekerResultsSheetTest, ClosingAPickerHandsOnTheFilterEvenUnchanged) {
  MilkyWaySeekerResultsSheet* sheet = show(MilkyWaySeekerFilter{}.withWeekdays({1}));
  click(sheet->findChild<common::DropdownPill*>(QStringLiteral("seekerMoonPhasePill")));
  settle();
  ASSERT_NE(picker(), nullptr);
  EXPECT_NE(picker()->findChild<QLabel*>(QStringLiteral("seekerFilterPlainTitle")), nullptr);
  EXPECT_EQ(picker()->findChild<QLabel*>(QStringLiteral("seekerFilterPlainTitle"))->text().toStdString(), "Moon phase");
  snapshot("milky_way_seeker_results_picker");
  // Closing goes through the navigator, the route on top being the picker; nothing was toggled in
  // it.
  navigator->pop();
  settle();
  // The callback runs once on closing even though the filter is the same, so a receiver must cope
  // with an equal value.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], MilkyWaySeekerFilter{}.withWeekdays({1}));
  EXPECT_EQ(sheet->workingFilter(), changes[0]);
}

TEST_F(MilkyWaySeekerResultsSheetTest, SelectingNoWeekdayLiftsTheWeekdayRestriction) {
  MilkyWaySeekerResultsSheet* sheet = show(MilkyWaySeekerFilter{}.withWeekdays({2}));
  // Just the 7th is a Tuesday, so the count can be seen to grow once the restriction is gone.
  EXPECT_EQ(rowCount(sheet), 1);
  sheet->openPicker(Dimension::weekday);
  settle();
  ASSERT_NE(picker(), nullptr);
  // This empties the weekday set. An empty set restricts nothing, so all four nights come back
  // instead of none being shown.
  picker()->selectNone();
  navigator->pop();
  settle();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_TRUE(changes[0].weekdays.empty());
  EXPECT_EQ(pill(sheet, "seekerWeekdayPill"), "Weekday");
  // The open sheet has rebuilt its rows from the new filter; rowCount() first clears any old rows
  // still waiting for deletion.
  EXPECT_EQ(rowCount(sheet), 4);
  EXPECT_EQ(title(sheet), "4 nights");
}

TEST_F(MilkyWaySeekerResultsSheetTest, APickerReplacesOnlyItsOwnSetOfTheWorkingFilter) {
  MilkyWaySeekerResultsSheet* sheet = show(MilkyWaySeekerFilter{}.withWeekdays({1}));
  sheet->openPicker(Dimension::moonGap);
  settle();
  ASSERT_NE(picker(), nullptr);
  // The picker takes the bucket as its integer value. The set was empty, so toggling adds the
  // bucket.
  picker()->toggle(static_cast<int>(MoonGapBucket::over48));
  navigator->pop();
  settle();
  // One toggle and one closing make a single report, so the two are not reported separately.
  ASSERT_EQ(changes.size(), 1u);
  // The Monday set from the start survives beside the new gap set, as the picker changes its own
  // dimension alone.
  EXPECT_EQ(changes[0], MilkyWaySeekerFilter{}.withWeekdays({1}).withMoonGaps({MoonGapBucket::over48}));
  EXPECT_EQ(pill(sheet, "seekerMoonGapPill"), "Moon–MWC gap (1)");
  EXPECT_EQ(pill(sheet, "seekerWeekdayPill"), "Weekday (1)");
  // The gap is 100 on all four nights, so the new set removes none, and the two Mondays remain.
  EXPECT_EQ(rowCount(sheet), 2);
}

}  // namespace
}  // namespace orvane::planning
