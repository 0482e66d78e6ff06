/*
 * Shows the sky search widgets in a real window and checks what they display while a controlled
 * engine moves the service through its states. A test changes the service or clicks a widget, lets
 * the event loop run so that the widget can catch up, and then reads the widget again; clicks are
 * checked the other way round, on the service. The fixture owns the one widget on show and
 * replaces it with the next. The last test also registers the app's modules and therefore saves
 * and restores ports that the whole process shares.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/sky/ports.h"
#include "common/terrain/ports.h"
#include "common/widgets/view_test_support.h"
#include "geodata/geodata_module.h"
#include "home/date_time/ephemeris_page_registration.h"
#include "home/sky_search/controlled_sky_search_engine.h"
#include "home/sky_search/ports.h"
#include "home/sky_search/ui/sky_search_filter_chips.h"
#include "home/sky_search/ui/sky_search_result_row.h"
#include "home/sky_search/ui/sky_search_results_pane.h"
#include "home/sky_search/ui/sky_search_status_line.h"
#include "home/sky_search/ui/sky_search_year_dialog.h"
#include "planning/ephemeris/ports.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"

namespace orvane::home {
namespace {

using testing::resultAt;
using testing::utc;

const common::SkyFraming kFraming{180, 20, true, 10, 5, true};

class SkySearchViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_.resize(420, 360);
    new QVBoxLayout(&window_);
    SkySearchEnvironment env;
    env.searchRegion = [this](SkyRegionSearchRequest r) { return engine_.search(std::move(r)); };
    env.planningPlace = [] { return common::GeoPoint{47.37, 8.54}; };
    env.zoneRevision = [] { return std::int64_t{1}; };
    env.yearStart = [](int year) { return utc(year, 1, 1); };
    env.now = [] { return utc(2026, 6, 1); };
    env.setPlanningTime = [](const base::DateTime&) {};
    // The light depends on the hour alone, which lets a test choose it through the time of a
    // result: 18:00 gets a Sun at 3 degrees and passes the golden filter, 23:00 gets -30 and
    // counts as night.
    env.sunMoonStateAt = [](const base::ZonedDateTime& t, double, double) {
      // Results in the evening stand in the golden hour, the rest at night.
      return SunMoonDaySummary{.moonAltitude = 20,
                               .moonAzimuth = 180,
                               .moonPhaseAngle = 90,
                               .moonIlluminatedPercent = 49.6,
                               .moonDistanceKm = 384'000,
                               .sunAltitude = t.hour() < 20 ? 3.0 : -30.0,
                               .sunAzimuth = 250};
    };
    service_ = std::make_unique<SkySearchService>(std::move(env));
  }
  // The view was built on a reference to the service and has to go before it. The engine comes
  // last, so that calls still open end after their service is gone.
  void TearDown() override {
    delete shown_;
    service_.reset();
    engine_.finishAll();
  }

  // Takes ownership of the view and deletes the one shown before, so pointers to the earlier
  // widget or its parts are dead after the call. Passing the same view again keeps it and only
  // takes another snapshot, which is how a test records several states of one widget.
  void show(QWidget* view, const char* snapshot) {
    if (view != shown_) {
      delete shown_;
      shown_ = view;
      window_.layout()->addWidget(view);
    }
    window_.show();
    orvane::testing::runLoopFor(std::chrono::milliseconds(30));
    // Only the writing of the picture is checked; its content is compared with nothing and serves
    // for looking at.
    EXPECT_TRUE(window_.grab().save(common::testing::snapshotDir() + "/" + snapshot + ".png"));
  }

  QWidget window_;
  testing::ControlledEngine engine_;
  std::unique_ptr<SkySearchService> service_;
  QWidget* shown_ = nullptr;
};

TEST_F(SkySearchViewsTest, TheStatusLineFollowsTheRun) {
  auto* line = new SkySearchStatusLine(*service_);
  show(line, "sky_search_status_idle");
  EXPECT_EQ(line->kind(), SkySearchStatusKind::none);
  EXPECT_FALSE(line->isVisible());

  service_->setSkySearchYears(2026, 2027);
  service_->startSkySearch("en", SkySearchTarget::moon, kFraming);
  orvane::testing::runLoopFor(std::chrono::milliseconds(20));
  EXPECT_EQ(line->kind(), SkySearchStatusKind::progress);
  EXPECT_TRUE(line->bar()->isVisible());
  // No year has finished yet, so there is no share of the work to show and the bar runs without a
  // value.
  EXPECT_TRUE(line->bar()->indeterminate());
  show(line, "sky_search_status_progress");

  // An empty first year is already enough to replace the bar with the message, although 2027 is
  // still being searched. The text names the whole range of the run, not just the year that came
  // back empty.
  engine_.finish(0, {});
  orvane::testing::runLoopFor(std::chrono::milliseconds(20));
  EXPECT_EQ(line->kind(), SkySearchStatusKind::notInArea) << "after the first year the bar is gone";
  EXPECT_TRUE(service_->moreYearsPending());
  EXPECT_EQ(line->message()->text(), "Not in this area in 2026\u20132027");
  show(line, "sky_search_status_not_in_area");

  // The second year fails after the first has finished, and the error takes the place of the
  // message about the area.
  engine_.calls.at(1)->done.completeError(std::make_exception_ptr(std::runtime_error("Invalid observer latitude")));
  orvane::testing::runLoopFor(std::chrono::milliseconds(20));
  EXPECT_EQ(line->kind(), SkySearchStatusKind::error);
  EXPECT_EQ(line->message()->text(), "Invalid observer latitude");
  show(line, "sky_search_status_error");

  service_->rerunSkySearch();
  orvane::testing::runLoopFor(std::chrono::milliseconds(20));
  // Both results lie at 22:00 or later, where the fixture puts the Sun at -30 degrees, so the
  // daytime filter hides them. The line has to tell this apart from an empty area, since here the
  // user can get results back by changing the filters.
  service_->toggleTimeFilter(SkyTimeFilter::daytime);
  engine_.finish(2, {resultAt(utc(2026, 3, 1, 23)), resultAt(utc(2026, 4, 1, 22))});
  orvane::testing::runLoopFor(std::chrono::milliseconds(20));
  EXPECT_EQ(line->kind(), SkySearchStatusKind::noMatch) << "hidden by the filters, not missing";
  EXPECT_EQ(line->message()->text(), "No results match the selected filters");
  show(line, "sky_search_status_no_match");
}

TEST_F(SkySearchViewsTest, ResultRowsShowTheirDateTimesAndTheLightOfTheirMoment) {
  // Built in its window, as the app builds it in its page: the rows take the
  // window's formats.
  auto* pane = new SkySearchResultsPane(*service_, &window_);
  service_->setSkySearchYears(2026, 2026);
  service_->startSkySearch("en", SkySearchTarget::moon, kFraming);
  orvane::testing::runLoopFor(std::chrono::milliseconds(20));
  SkySearchResult brief = resultAt(utc(2026, 3, 2, 23));
  // The end is given in microseconds: 119 seconds after the start, one second short of the two
  // minutes from which a row shows both times.
  brief.end = base::ZonedDateTime(brief.start.microsecondsSinceEpoch() + 119'000'000, 0);  // 1 min 59 s
  engine_.finish(0, {resultAt(utc(2026, 3, 1, 18)), brief});
  orvane::testing::runLoopFor(std::chrono::milliseconds(20));
  // Reviewing the second result here is what makes its row the highlighted one further down, while
  // the first stays plain.
  service_->reviewSkySearchResult((*service_->results())[1], 1);
  orvane::testing::runLoopFor(std::chrono::milliseconds(20));
  show(pane, "sky_search_result_rows");

  std::vector<SkySearchResultRow*> rows;
  // The pane lists the indexes of the results it shows, and rowOf() takes such an index, not a
  // position in the list. With no filter chosen the two agree.
  for (const int index : pane->rowResults()) {
    rows.push_back(pane->rowOf(index));
    ASSERT_NE(rows.back(), nullptr);
  }
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_TRUE(rows[0]->isCard()) << "a Moon result with its Sun and Moon: the card";
  EXPECT_EQ(rows[0]->cardTitle()->texts().time.count(QStringLiteral(" – ")), 1) << "ten minutes show both times";
  EXPECT_EQ(rows[0]->barColour(), QColor::fromRgba(0xFFFFB44F)) << "the Sun at 3 degrees: low Sun";
  EXPECT_FALSE(rows[0]->data().highlighted);
  // A Moon search: the Moon's altitude, azimuth and lit percent, then the Sun's altitude.
  std::vector<QString> values;
  for (QWidget* cell : rows[0]->values()->cells()) values.push_back(static_cast<QLabel*>(cell)->text());
  // The lit percent has no decimals, so 49.6 becomes 50%. The Sun's azimuth of 250 is in the
  // summary too, but a Moon card leaves it out.
  EXPECT_EQ(values,
            (std::vector<QString>{QStringLiteral("+20.0°"), QStringLiteral("180.0°"), "50%", QStringLiteral("+3.0°")}));
  EXPECT_EQ(rows[1]->cardTitle()->texts().time.count(QStringLiteral(" – ")), 0)
      << "under two whole minutes: the start alone";
  // This result lies at 23:00, so its bar has the colour that timeFilterColour() gives for night;
  // the row above has the one for golden.
  EXPECT_EQ(rows[1]->barColour(), QColor::fromRgba(0xFF6B7180));
  EXPECT_TRUE(rows[1]->data().highlighted);
  EXPECT_NE(rows[0]->cardTitle()->texts().date, rows[1]->cardTitle()->texts().date);
  QTest::mouseClick(rows[0], Qt::LeftButton);
  EXPECT_EQ(service_->reviewedIndex(), 0) << "a tap reviews the row's result";
}

TEST_F(SkySearchViewsTest, ChipsToggleTheServicesFilters) {
  auto* dialog = new SkySearchFilterDialog(*service_, SkyFilterDialogKind::timeOfDay);
  show(dialog, "sky_search_time_of_day_dialog");
  ASSERT_EQ(dialog->chips().size(), 9u);
  EXPECT_EQ(dialog->chips()[1]->label(), "Golden");
  EXPECT_EQ(dialog->chips()[7]->label(), "Before midnight");
  QTest::mouseClick(dialog->chips()[1], Qt::LeftButton);
  orvane::testing::runLoopFor(std::chrono::milliseconds(20));
  EXPECT_EQ(service_->timeFilters(), (std::vector<SkyTimeFilter>{SkyTimeFilter::golden}));
  // The dialog builds its chips anew after a change, so the pointers from before the click must
  // not be used again. Size and chip are read afresh from chips() for this reason.
  ASSERT_EQ(dialog->chips().size(), 9u);
  EXPECT_TRUE(dialog->chips()[1]->selected()) << "rebuilt from the service";
  // A second dialog is opened while golden is chosen. show() deletes the first one, so from here
  // on only the pointer fetched from shown_ is valid.
  show(new SkySearchFilterDialog(*service_, SkyFilterDialogKind::timeOfDay), "sky_search_time_of_day_selected");
  auto* again = static_cast<SkySearchFilterDialog*>(shown_);
  QTest::mouseClick(again->chips()[1], Qt::LeftButton);
  orvane::testing::runLoopFor(std::chrono::milliseconds(20));
  EXPECT_TRUE(service_->timeFilters().empty()) << "tapping a selected chip deselects it";
  // The filter is set behind the dialog's back, which gives the clear button something to remove;
  // the previous click had left the set empty.
  service_->toggleTimeFilter(SkyTimeFilter::night);
  QTest::mouseClick(static_cast<QWidget*>(again->clearButton()), Qt::LeftButton);
  EXPECT_TRUE(service_->timeFilters().empty());

  auto* phases = new SkySearchFilterDialog(*service_, SkyFilterDialogKind::moonPhase);
  show(phases, "sky_search_moon_phase_dialog");
  ASSERT_EQ(phases->chips().size(), 9u);
  EXPECT_EQ(phases->chips()[8]->label(), "Supermoon");
  QTest::mouseClick(phases->chips()[8], Qt::LeftButton);
  orvane::testing::runLoopFor(std::chrono::milliseconds(20));
  EXPECT_EQ(service_->phaseFilters(), (std::vector<SkyMoonPhaseFilter>{SkyMoonPhaseFilter::superMoon}));
}

TEST_F(SkySearchViewsTest, TheYearPickersKeepTheYearsInOrderAndTenApart) {
  auto* dialog = new SkySearchYearDialog(2020, 2030, 1976, 2080);
  show(dialog, "sky_search_year_dialog");
  // Qt emits activated only when the user picks an entry, not when code sets the index, so the
  // helper emits it itself. Without that the dialog would not hear of the change.
  const auto pick = [](QComboBox* picker, int year) {
    const int index = picker->findData(year);
    picker->setCurrentIndex(index);
    emit picker->activated(index);
  };
  // The year just picked stays and the other one gives way. From 2033 to 2040 the start moves to
  // 2028, which is twelve years apart, so the end becomes 2028 + 10 = 2038. Later the end moves
  // from 2025 to 2045, twenty years apart, so the start becomes 2045 - 10 = 2035.
  pick(dialog->startPicker(), 2033);
  EXPECT_EQ(dialog->years().start, 2033);
  EXPECT_EQ(dialog->years().end, 2033) << "a start after the end takes the end along";
  pick(dialog->endPicker(), 2040);
  pick(dialog->startPicker(), 2028);
  EXPECT_EQ(dialog->years().start, 2028);
  EXPECT_EQ(dialog->years().end, 2038) << "a start more than ten years before the end pulls the end to start + 10";
  pick(dialog->endPicker(), 2025);
  EXPECT_EQ(dialog->years().start, 2025) << "an end before the start takes the start along";
  EXPECT_EQ(dialog->years().end, 2025);
  pick(dialog->endPicker(), 2045);
  EXPECT_EQ(dialog->years().start, 2035);
  EXPECT_EQ(dialog->years().end, 2045);
  EXPECT_EQ(dialog->startPicker()->currentText(), "2035");

  std::optional<bool> answer;
  // The callback gets false for a cancel. An optional tells this from no answer at all: an empty
  // one does not equal false, so the expectation below fails if the button does nothing.
  dialog->onAnswer = [&](bool search) { answer = search; };
  QTest::mouseClick(static_cast<QWidget*>(dialog->cancelButton()), Qt::LeftButton);
  EXPECT_EQ(answer, false);
  EXPECT_FALSE(service_->startYear().has_value()) << "cancelling leaves the years alone";
}

TEST_F(SkySearchViewsTest, TheFilterBarOffersTheMoonsFiltersOnlyForTheMoon) {
  auto* bar = new SkySearchFilterBar(*service_, &window_);
  show(bar, "sky_search_filter_bar_idle");
  EXPECT_EQ(bar->yearsChip()->text(), "2026") << "the current year while none is chosen";
  EXPECT_FALSE(bar->yearsChip()->active()) << "one year";
  EXPECT_EQ(bar->yearsChip()->toolTip(), "Search years");
  // The filters stay chosen whatever the target: only the Moon shows them and their clear chip.
  service_->toggleTimeFilter(SkyTimeFilter::night);
  const struct {
    SkySearchTarget target;
    bool moonChips;
  } cases[] = {{SkySearchTarget::sun, false}, {SkySearchTarget::sky, false}, {SkySearchTarget::moon, true}};
  // The night filter stays chosen through the whole loop. For the Sun and for stars and planets
  // even the clear button must stay hidden, because it would offer to clear filters that do not
  // act on their results.
  for (const auto& c : cases) {
    service_->startSkySearch("en", c.target, kFraming);
    orvane::testing::runLoopFor(std::chrono::milliseconds(20));
    SCOPED_TRACE(static_cast<int>(c.target));
    // isVisibleTo() asks whether the chip would show if the bar did, so the answer depends on the
    // bar's own choice and not on the state of the window.
    EXPECT_TRUE(bar->yearsChip()->isVisibleTo(bar));
    EXPECT_EQ(bar->phaseChip()->isVisibleTo(bar), c.moonChips);
    EXPECT_EQ(bar->timeChip()->isVisibleTo(bar), c.moonChips);
    EXPECT_EQ(bar->clearButton()->isVisibleTo(bar), c.moonChips) << "a time of day is chosen";
  }
  show(bar, "sky_search_filter_bar_moon_filtered");
  EXPECT_EQ(bar->phaseChip()->text(), "Moon phase");
  EXPECT_EQ(bar->timeChip()->toolTip(), "Time of Day");
  EXPECT_TRUE(bar->timeChip()->active());
  EXPECT_FALSE(bar->phaseChip()->active());
  EXPECT_EQ(bar->clearButton()->toolTip(), "Clear");
  EXPECT_EQ(bar->timeChip()->x() - (bar->phaseChip()->x() + bar->phaseChip()->width()), 8);
  QTest::mouseClick(bar->clearButton(), Qt::LeftButton);
  orvane::testing::runLoopFor(std::chrono::milliseconds(20));
  EXPECT_TRUE(service_->timeFilters().empty());
  EXPECT_FALSE(bar->clearButton()->isVisibleTo(bar)) << "gone once both sets are empty";
  service_->togglePhaseFilter(SkyMoonPhaseFilter::full);
  orvane::testing::runLoopFor(std::chrono::milliseconds(20));
  EXPECT_TRUE(bar->clearButton()->isVisibleTo(bar)) << "one phase is enough";
  EXPECT_TRUE(bar->phaseChip()->active());

  // The years of the search shown, a span of them active.
  service_->setSkySearchYears(2026, 2028);
  // The chip is checked after a new run, because during a search it names the years of that
  // search.
  service_->rerunSkySearch();
  orvane::testing::runLoopFor(std::chrono::milliseconds(20));
  EXPECT_EQ(bar->yearsChip()->text(), "2026\u20132028");
  EXPECT_TRUE(bar->yearsChip()->active());

  // A narrow panel cuts the Moon's chips, never the years.
  window_.resize(280, window_.height());
  show(bar, "sky_search_filter_bar_narrow");
  // At 280 px the chips no longer fit side by side. The years keep at least the width they ask
  // for, and the phase chip falls below its own.
  EXPECT_GE(bar->yearsChip()->width(), bar->yearsChip()->sizeHint().width());
  EXPECT_LT(bar->phaseChip()->width(), bar->phaseChip()->sizeHint().width());
}

TEST_F(SkySearchViewsTest, TheYearRangeButtonFollowsTheSelectedYears) {
  auto* button = new SkySearchYearRangeButton(*service_, "Search years", &window_);
  show(button, "sky_search_year_range_button_one");
  EXPECT_EQ(button->text(), "2026");
  EXPECT_FALSE(button->spansYears());
  EXPECT_EQ(button->toolTip(), "Search years");
  // No search is started in this test: the button has to follow the chosen years themselves. The
  // pair is passed in reverse to show that the label uses the sorted one.
  service_->setSkySearchYears(2030, 2027);
  orvane::testing::runLoopFor(std::chrono::milliseconds(20));
  EXPECT_EQ(button->text(), "2027\u20132030") << "sorted";
  EXPECT_TRUE(button->spansYears());
  show(button, "sky_search_year_range_button_span");
}

TEST_F(SkySearchViewsTest, TheOptionChipsCarryTheirColoursAndPhases) {
  const std::vector<std::pair<SkyTimeFilter, QRgb>> dots{
      {SkyTimeFilter::daytime, 0xFF6FB7F0},      {SkyTimeFilter::golden, 0xFFFFB44F},
      {SkyTimeFilter::blue, 0xFF3E86E0},         {SkyTimeFilter::civil, 0xFF3E6A9A},
      {SkyTimeFilter::nautical, 0xFF2E4D78},     {SkyTimeFilter::astronomical, 0xFF2A3A62},
      {SkyTimeFilter::night, 0xFF6B7180},        {SkyTimeFilter::beforeMidnight, 0xFF6B7180},
      {SkyTimeFilter::afterMidnight, 0xFF6B7180}};
  for (const auto& [filter, colour] : dots) EXPECT_EQ(timeFilterColour(filter).rgba(), colour);
  // The angle runs from 0 at full to 180 at new for the waxing phases, and the waning ones mirror
  // them beyond 180: a waxing gibbous moon at 45 has its counterpart at 360 - 45 = 315. The full
  // moon and the super moon share the angle 0.
  const std::vector<std::pair<SkyMoonPhaseFilter, double>> phases{
      {SkyMoonPhaseFilter::newMoon, 180},     {SkyMoonPhaseFilter::waxingCrescent, 135},
      {SkyMoonPhaseFilter::firstQuarter, 90}, {SkyMoonPhaseFilter::waxingGibbous, 45},
      {SkyMoonPhaseFilter::full, 0},          {SkyMoonPhaseFilter::waningGibbous, 315},
      {SkyMoonPhaseFilter::lastQuarter, 270}, {SkyMoonPhaseFilter::waningCrescent, 225},
      {SkyMoonPhaseFilter::superMoon, 0}};
  for (const auto& [filter, angle] : phases) EXPECT_EQ(phaseFilterGlyphAngle(filter), angle);

  auto* times = new SkySearchFilterDialog(*service_, SkyFilterDialogKind::timeOfDay);
  show(times, "sky_search_time_options");
  ASSERT_EQ(times->chips().size(), 9u);
  // The last two options, before and after midnight, carry a clock of 14 px in place of the
  // coloured dot of 9 px, since they share the grey of night.
  for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(times->chips()[i]->markSize(), i >= 7 ? 14 : 9) << "clock or dot";
  auto* moons = new SkySearchFilterDialog(*service_, SkyFilterDialogKind::moonPhase);
  show(moons, "sky_search_moon_options");
  ASSERT_EQ(moons->chips().size(), 9u);
  // Both glyphs are drawn at the same angle, so the size alone tells the two chips apart.
  EXPECT_EQ(moons->chips()[8]->markSize(), 18) << "the super moon larger than the full moon";
  EXPECT_EQ(moons->chips()[4]->markSize(), 15);
}

TEST_F(SkySearchViewsTest, TheEphemerisPageShowsTheResultsPane) {
  // The hooks and ports belong to the whole process, and the two registrations below fill them.
  // They are saved first and put back after the page is deleted, so that the page never outlives
  // what it was built with and other tests find the state they expect.
  const planning::EphemerisPageHooks saved = planning::ephemerisPageHooksPort.get();
  std::optional<common::TerrainLoaders> savedLoaders = common::terrainLoadersPort.exchange(std::nullopt);
  std::optional<SkySearchPort> savedPort = skySearchPort.exchange(std::nullopt);
  std::optional<common::TerrainMapPort> savedMap = common::terrainMapPort.exchange(std::nullopt);
  std::optional<common::SightLineElevationAccess> savedSight =
      common::sightLineElevationAccessPort.exchange(std::nullopt);
  std::optional<common::sky::SkyGeodataPort> savedSky = common::sky::skyGeodataPort.exchange(std::nullopt);
  registerEphemerisPage();
  geodata::registerGeodataModule();
  EXPECT_TRUE(common::terrainLoadersPort.get().elevationCells) << "the terrain horizon reads the HGT tiles";
  EXPECT_TRUE(skySearchPort.get().chooseYears);
  auto* page = new planning::EphemerisPage(planning::EphemerisPanelHost{});
  // Asking the model for the results is enough to make the page build the pane through the
  // registered hooks; the page is not given one by the test.
  page->model().showSkySearchResults(true);
  orvane::testing::runLoopFor(std::chrono::milliseconds(20));
  EXPECT_NE(dynamic_cast<SkySearchResultsPane*>(page->toolView()), nullptr);
  delete page;
  planning::ephemerisPageHooksPort.fill(saved);
  common::terrainLoadersPort.exchange(std::move(savedLoaders));
  common::terrainMapPort.exchange(std::move(savedMap));
  common::sightLineElevationAccessPort.exchange(std::move(savedSight));
  common::sky::skyGeodataPort.exchange(std::move(savedSky));
  skySearchPort.exchange(std::move(savedPort));

  // Built in its window, as the app builds it in its page: the rows take the
  // window's formats.
  auto* pane = new SkySearchResultsPane(*service_, &window_);
  service_->startSkySearch("en", SkySearchTarget::moon, kFraming);
  orvane::testing::runLoopFor(std::chrono::milliseconds(20));
  // Of the three hours only 19:00 lies before 20:00 and gets the low Sun, so the golden filter
  // further down leaves one row of three.
  engine_.finish(0, {resultAt(utc(2026, 3, 1, 19)), resultAt(utc(2026, 4, 1, 22)), resultAt(utc(2026, 5, 1, 23))});
  show(pane, "sky_search_results_pane");
  EXPECT_EQ(pane->list()->count(), 3);
  EXPECT_TRUE(pane->filterBar()->phaseChip()->isVisible()) << "a Moon search offers its filters";
  EXPECT_FALSE(pane->filterBar()->clearButton()->isVisible());
  EXPECT_EQ(pane->filterBar()->yearsChip()->text(), "2026");
  service_->toggleTimeFilter(SkyTimeFilter::golden);
  orvane::testing::runLoopFor(std::chrono::milliseconds(20));
  EXPECT_EQ(pane->list()->count(), 1);
  EXPECT_TRUE(pane->filterBar()->clearButton()->isVisible());
  EXPECT_TRUE(pane->filterBar()->timeChip()->active());
  show(pane, "sky_search_results_filtered");
  // Only one year was ever finished, so the three rows that come back are the results the service
  // kept while the filter hid them.
  QTest::mouseClick(pane->filterBar()->clearButton(), Qt::LeftButton);
  orvane::testing::runLoopFor(std::chrono::milliseconds(20));
  EXPECT_EQ(pane->list()->count(), 3);
}

}  // namespace
}  // namespace orvane::home
