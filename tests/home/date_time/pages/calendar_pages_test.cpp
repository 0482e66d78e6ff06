/*
 * Builds the calendar pages inside a plain host widget and checks what they show and write for
 * chosen places and dates. The fixture fixes the time zone, English texts and left slot, plan()
 * sets the planning context, and then a test creates the pages over the shared panel state. The
 * day's events arrive later through the event loop, so tests poll for a named child or a text
 * before asserting on it. Clicks are judged by their effects on the panel state, the planning time
 * and the stored preferences.
 */
#include "home/date_time/pages/ui/calendar_pages.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "home/date_time/date_time_panel_settings.h"
#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/day_events/day_event_cache.h"
#include "home/date_time/pages/ui/rise_set_page.h"
#include "platform/core/preferences.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "support/async_test_helpers.h"
#include "support/scoped_time_zone.h"

namespace orvane::home {
namespace {

using base::DateTime;

class CalendarPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // zone_ is a fixture member and so is already in force when SetUp runs; the display zone is
    // therefore reset to UTC.
    platform::SelectedTimeZone::instance().resetDisplayZoneToDevice();
    // The scope goes on the host before any pages become its children. The tests search for
    // English words such as "Sunrise", so the English tables are needed here.
    common::l10n::LocalizationScope::provide(&host_, std::make_shared<l10n::cards::AppLocalizationsEn>(),
                                             std::make_shared<l10n::viviz::AppLocalizationsEn>());
    host_.resize(440, 64);
    // Qt fills a widget with its palette's Window colour only when this flag is set; without it
    // the saved images would lack the dark ground set below.
    host_.setAutoFillBackground(true);
    QPalette palette = host_.palette();
    palette.setColor(QPalette::Window, QColor(0x12, 0x16, 0x26));
    host_.setPalette(palette);
    // This setting lives outside the fixture, so it gets a known start value. A test that wants
    // the core overwrites it before building the pages.
    dateTimePanelSettings().leftSlot = "sun";
  }

  // Puts the planning time and place where the test wants them.
  void plan(double latitude, double longitude, const DateTime& time) {
    // Place and time go into a singleton, so the tests call plan() before they construct the
    // pages.
    common::PlanningContext& context = common::PlanningContext::instance();
    context.setPlanningLocation({latitude, longitude});
    context.applyPlanningTime(time);
  }

  std::string findText(const QWidget* root) {
    std::string all;
    // Takes labels at any depth, hidden ones too, and ends each text with a bar. Two neighbouring
    // labels "↑ —" and "↓ —" thus read "↑ —|↓ —|", which lets a test search for a pair of texts.
    for (const QLabel* label : root->findChildren<QLabel*>()) all += label->text().toStdString() + "|";
    return all;
  }

  void save(const char* name) {
    // Widgets put into a shown layout appear one event later.
    testing::runLoopFor(std::chrono::milliseconds(20));
    // The relative name puts the image in the working directory. It is there to be looked at; no
    // test compares it.
    host_.grab().save(QString::fromStdString(std::string(name) + ".png"));
  }

  // Declared first, so the zone is set before the host and the state are built and lasts until
  // both are gone.
  testing::ScopedTimeZone zone_{"UTC"};
  QWidget host_;
  DateTimePanelState state_;
};

TEST_F(CalendarPagesTest, BeforeTheDayIsComputedTheRowsAreBlank) {
  plan(48.85, 2.35, DateTime::local(2025, 6, 1, 12));
  auto* pages = new CalendarPages(state_, nullptr, &host_);
  pages->resize(host_.size());
  // The event loop has not run since the pages were built, so the texts are those of the first,
  // unfilled build. The page and its rise and set block must exist even then.
  const std::string texts = findText(pages);
  EXPECT_EQ(texts.find("Sunrise"), std::string::npos);
  EXPECT_NE(pages->findChild<QWidget*>("datetime.rise_set"), nullptr);
  EXPECT_NE(pages->findChild<QWidget*>("datetime.calendar.page.0"), nullptr);
  host_.show();
  save("calendar_pages_empty");
}

TEST_F(CalendarPagesTest, AnOrdinaryDayShowsTheSunAndTheMoonPass) {
  plan(48.85, 2.35, DateTime::local(2025, 6, 1, 12));
  auto* pages = new CalendarPages(state_, nullptr, &host_);
  pages->resize(host_.size());
  ASSERT_TRUE(testing::runLoopUntil(
      [&] { return pages->findChild<QWidget*>("datetime.rise_set.Sunrise.event") != nullptr; }));
  // Only Sunrise is waited for, so the Moon's row has to be there as soon as the Sun's is.
  EXPECT_NE(pages->findChild<QWidget*>("datetime.rise_set.Moonrise.event"), nullptr);
  EXPECT_EQ(pages->findChild<QWidget*>("datetime.rise_set.polar"), nullptr);
  host_.show();
  save("calendar_pages_rise_set");
}

// The name becomes both the test's suffix and part of the image name. The text expected in
// firstLine also decides which kind of crossing is asked for.
struct PolarCase {
  std::string name;
  int month;
  const char* firstLine;
  int crossingMonth;
};

class CalendarPagesPolarTest : public CalendarPagesTest, public ::testing::WithParamInterface<PolarCase> {};

TEST_P(CalendarPagesPolarTest, APolarDayTellsTheNextCrossing) {
  const PolarCase& c = GetParam();
  plan(80, 15, DateTime::local(2025, c.month, 21, 12));
  auto* pages = new CalendarPages(state_, nullptr, &host_);
  pages->resize(host_.size());
  ASSERT_TRUE(testing::runLoopUntil([&] { return findText(pages).find("Next ") != std::string::npos; }));
  const std::string texts = findText(pages);
  EXPECT_NE(texts.find(c.firstLine), std::string::npos) << texts;
  // The flag is true for the polar night. From 21 June the search runs with false and must land in
  // August; from 21 December it runs with true and must land in February. Wrapping one side in
  // std::string makes this a comparison of characters, not of pointers.
  const std::optional<DateTime> crossing =
      pages->cache().nextPolarCrossing(DateTime::local(2025, c.month, 21, 12), c.firstLine == std::string("No sunrise"));
  ASSERT_TRUE(crossing.has_value());
  EXPECT_EQ(crossing->month(), c.crossingMonth);
  host_.show();
  save(("calendar_pages_" + c.name).c_str());
}

// The last argument turns the case name into the test's suffix, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Seasons, CalendarPagesPolarTest,
                         ::testing::Values(PolarCase{"midnight_sun", 6, "No sunset", 8},
                                           PolarCase{"polar_night", 12, "No sunrise", 2}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CalendarPagesTest, TheWindowPagesTapTheirEventsAndTheDotsFollowThePage) {
  plan(48.85, 2.35, DateTime::local(2025, 6, 1, 12));
  // Set before construction, so the pages open on it without a change notice. Pages count from 0,
  // making this the second one.
  state_.calendarPage = 1;
  auto* pages = new CalendarPages(state_, nullptr, &host_);
  pages->resize(host_.size());
  // Missing dashes alone would also be true of a page with no rows at all, so the block itself
  // must be present as well.
  ASSERT_TRUE(testing::runLoopUntil([&] { return findText(pages).find("↑ —") == std::string::npos &&
                                                 pages->findChild<QWidget*>("datetime.calendar.light_windows"); }));
  EXPECT_NE(pages->findChild<QWidget*>("datetime.calendar.page.1"), nullptr);
  host_.show();
  save("calendar_pages_light_windows");
  // The evening golden time selects the GoldenSet instant.
  QWidget* windows = pages->findChild<QWidget*>("datetime.calendar.light_windows");
  QWidget* evening = windows->findChildren<QWidget*>("evening").front();
  // Read just before the click, so the test counts exactly one new anchor whatever the generation
  // was.
  const int generation = state_.anchorGeneration;
  QTest::mouseClick(evening, Qt::LeftButton);
  EXPECT_EQ(state_.anchorGeneration, generation + 1);
  const common::SunEventTimeline* day = pages->cache().dayTimeline(DateTime::local(2025, 6, 1, 12));
  ASSERT_NE(day, nullptr);
  EXPECT_EQ(common::PlanningContext::instance().currentPlanningTime(),
            eventInstant(day->slot(common::TimelineSlot::goldenSet)));

  // The pages already exist here, so the new page number is followed by markChanged(); the write
  // has to come first for listeners to find it.
  state_.calendarPage = 2;
  state_.markChanged();
  ASSERT_TRUE(testing::runLoopUntil([&] { return pages->findChild<QWidget*>("datetime.calendar.page.2") != nullptr; }));
  ASSERT_TRUE(testing::runLoopUntil([&] { return pages->findChild<QWidget*>("datetime.calendar.twilight") != nullptr; }));
  save("calendar_pages_twilight");
}

// At midnight the Sun stands near 60 + 23.4 - 90 = -6.6 degrees. That is below the -6 of civil
// twilight but above the -12 and -18 of the darker ones, so the same page holds both present and
// missing events.
TEST_F(CalendarPagesTest, TheMissingAstronomicalTwilightCannotBeTapped) {
  // 60 degrees north at midsummer: the Sun stays above -18 degrees all night.
  plan(60, 10, DateTime::local(2025, 6, 21, 12));
  state_.calendarPage = 2;
  auto* pages = new CalendarPages(state_, nullptr, &host_);
  pages->resize(host_.size());
  // The timeline can be in the cache before the rows are rebuilt from it, hence the second wait on
  // the texts.
  ASSERT_TRUE(testing::runLoopUntil([&] { return pages->cache().dayTimeline(DateTime::local(2025, 6, 21, 12)); }));
  ASSERT_TRUE(testing::runLoopUntil([&] { return findText(pages).find("Civil") != std::string::npos &&
                                                 findText(pages).find("↑ —|↓ —") != std::string::npos; }));
  const int generation = state_.anchorGeneration;
  QWidget* twilight = pages->findChild<QWidget*>("datetime.calendar.twilight");
  ASSERT_NE(twilight, nullptr);
  // Several rows may use the object name "morning"; back() takes the last of them. The click is
  // delivered at once, so an unchanged generation right after it means that the tap was ignored.
  QTest::mouseClick(twilight->findChildren<QWidget*>("morning").back(), Qt::LeftButton);
  EXPECT_EQ(state_.anchorGeneration, generation);
}

TEST_F(CalendarPagesTest, TappingARiseRowMovesThePlanningTimeToTheEvent) {
  plan(48.85, 2.35, DateTime::local(2025, 6, 1, 12));
  // Over the panel's own cache, as the started application builds them.
  auto* pages = new CalendarPages(state_, &state_.dayCache, &host_);
  pages->resize(host_.size());
  ASSERT_TRUE(testing::runLoopUntil(
      [&] { return pages->findChild<QWidget*>("datetime.rise_set.Sunrise.event") != nullptr; }));
  const common::SunEventTimeline* day = pages->cache().dayTimeline(DateTime::local(2025, 6, 1, 12));
  ASSERT_NE(day, nullptr);
  // Taken before the click, so the expected time cannot depend on what the click changes.
  const DateTime sunrise = eventInstant(day->sunrise());
  const int generation = state_.anchorGeneration;
  QTest::mouseClick(pages->findChild<QWidget*>("datetime.rise_set.Sunrise.event"), Qt::LeftButton);
  EXPECT_EQ(state_.anchorGeneration, generation + 1);
  EXPECT_EQ(common::PlanningContext::instance().currentPlanningTime(), sunrise);
  // The anchor is kept in two forms that must agree: an absolute instant in milliseconds, and the
  // event's kind with its wall clock time.
  ASSERT_TRUE(state_.anchoredEventTime.has_value());
  EXPECT_EQ(*state_.anchoredEventTime, sunrise.millisecondsSinceEpoch());
  ASSERT_TRUE(state_.anchoredEvent.has_value());
  EXPECT_EQ(state_.anchoredEvent->kind, static_cast<int>(common::EventType::Sunrise));
  EXPECT_EQ(state_.anchoredEvent->time, base::WallClock::of(day->sunrise().time));
  EXPECT_FALSE(state_.anchoredEvent->closing);
}

TEST_F(CalendarPagesTest, TheSwapControlWritesTheOtherBodyAndShowsIt) {
  plan(48.85, 2.35, DateTime::local(2025, 6, 1, 23));
  auto* pages = new CalendarPages(state_, nullptr, &host_);
  pages->resize(host_.size());
  // The control appears once the core's position is known.
  ASSERT_TRUE(testing::runLoopUntil(
      [&] { return pages->findChild<QWidget*>("datetime.rise_set.swap") != nullptr; }));
  QWidget* swap = pages->findChild<QWidget*>("datetime.rise_set.swap");
  // The tooltip names the body that a click would bring, not the one shown: the fixture starts
  // with the Sun.
  EXPECT_EQ(swap->toolTip().toStdString(), "Show Milky Way Core");
  QTest::mouseClick(swap, Qt::LeftButton);
  // The choice must reach both the settings in memory and the stored preference.
  EXPECT_EQ(dateTimePanelSettings().leftSlot, std::optional<std::string>("core"));
  EXPECT_EQ(platform::Preferences::instance().getString(kLeftSlotPreference), std::optional<std::string>("core"));
  ASSERT_TRUE(testing::runLoopUntil(
      [&] { return pages->findChild<QWidget*>("datetime.rise_set.MilkyWayCenterRise.event") != nullptr; }));
  // Looked up again instead of using the earlier pointer, since showing the other body may replace
  // the row's widgets.
  EXPECT_EQ(pages->findChild<QWidget*>("datetime.rise_set.swap")->toolTip().toStdString(), "Show Sun");
  host_.show();
  save("calendar_pages_core");
  QTest::mouseClick(pages->findChild<QWidget*>("datetime.rise_set.swap"), Qt::LeftButton);
  EXPECT_EQ(platform::Preferences::instance().getString(kLeftSlotPreference), std::optional<std::string>("sun"));
}

// The core lies near declination -29 degrees, so at 70 degrees north it culminates at about 90 -
// 70 - 29 = -9 degrees and stays below the horizon.
TEST_F(CalendarPagesTest, WhereTheCoreNeverRisesItsRowsSaySo) {
  dateTimePanelSettings().leftSlot = "core";
  plan(70, 15, DateTime::local(2025, 6, 1, 12));
  auto* pages = new CalendarPages(state_, nullptr, &host_);
  pages->resize(host_.size());
  ASSERT_TRUE(testing::runLoopUntil([&] { return findText(pages).find("No MWC rise") != std::string::npos; }));
  EXPECT_NE(findText(pages).find("No MWC set"), std::string::npos);
}

TEST_F(CalendarPagesTest, RowsShrinkTheirTextsToANarrowWidthButNeverGrowThem) {
  plan(48.85, 2.35, DateTime::local(2025, 6, 1, 12));
  struct Case {
    int width;
    bool shrunk;
  };
  const Case cases[] = {{440, false}, {330, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    host_.resize(c.width, 64);
    auto* pages = new CalendarPages(state_, nullptr, &host_);
    pages->resize(host_.size());
    host_.show();
    ASSERT_TRUE(testing::runLoopUntil(
        [&] { return pages->findChild<QWidget*>("datetime.rise_set.Sunrise.event") != nullptr; }));
    // Gives the new rows time to be laid out, as their widths and font sizes are measured next.
    testing::runLoopFor(std::chrono::milliseconds(20));
    QWidget* event = pages->findChild<QWidget*>("datetime.rise_set.Sunrise.event");
    ASSERT_NE(event, nullptr);
    QWidget* row = event->parentWidget();
    // One pixel of slack allows for rounding in the size hint.
    EXPECT_LE(event->sizeHint().width(), row->width() + 1) << "the texts fit the row";
    const QList<QLabel*> labels = event->findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    const double size = labels.front()->font().pointSizeF();
    // The fitBaseSize property holds the size before fitting, so comparing the current font with
    // it shows whether the text was shrunk.
    const double base = labels.front()->property("fitBaseSize").toDouble();
    EXPECT_EQ(size < base, c.shrunk) << size << " of " << base;
    EXPECT_LE(size, base);
    if (c.shrunk) save("calendar_pages_narrow");
    // Removes this turn's pages from the host, so the next width is tested with a single set of
    // children.
    delete pages;
    host_.hide();
  }
}

}  // namespace
}  // namespace orvane::home
