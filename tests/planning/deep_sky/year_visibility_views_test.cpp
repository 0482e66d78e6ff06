/*
 * Checks the year visibility views, from single texts to the whole path from card to sheet. Most
 * tests feed the body views with hand-built years whose shown numbers can be worked out from the
 * input; new states go in through the same setInputs() call. One test runs the real card in a
 * navigator: it loads the year, opens the sheet with a click and closes it by going to a night.
 * Replaced parts are deleted through posted events, so settle() has to run before a changed view
 * is read again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

#include "common/l10n/message_lookup.h"
#include "common/settings/ephemeris_settings.h"
#include "common/settings/ports.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/sheets/draggable_sheet.h"
#include "common/widgets/view_test_support.h"
#include "planning/deep_sky/core/night_target_year_tables.h"
#include "planning/deep_sky/horizon_profile_operation.h"
#include "planning/deep_sky/ui/fact_box.h"
#include "planning/deep_sky/ui/hours_per_night_chart.h"
#include "planning/deep_sky/ui/ink_frame.h"
#include "planning/deep_sky/ui/year_visibility_card.h"
#include "planning/deep_sky/ui/year_visibility_card_body.h"
#include "planning/deep_sky/ui/year_visibility_heat_map.h"
#include "planning/deep_sky/ui/year_visibility_sheet.h"
#include "planning/deep_sky/ui/year_visibility_sheet_body.h"
#include "planning/deep_sky/ui/year_visibility_sheet_parts.h"
#include "planning/deep_sky/ui/year_visibility_texts.h"
#include "planning/deep_sky/year_visibility_card_state.h"
#include "planning/deep_sky/year_visibility_requests.h"
#include "planning/deep_sky/year_visibility_sheet_state.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/locales/message_classes.h"
#include "support/typed_children.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"

namespace orvane::planning {
namespace {

using testing::runLoopUntil;

// Milliseconds in a day. With a fixed offset the nights follow each other at exactly this
// distance, so a night's index is also its number of days after January 1.
constexpr std::int64_t kDay = 86400000;

// A year of 2026 whose every night has the given minutes and peak (its grids
// all at the limits).
std::shared_ptr<NightTargetYear> syntheticYear(int moonless, int moonlit, std::optional<double> peak) {
  // Returned as a mutable year, so that a test can add the best weeks, months, peak and rules that
  // it is about.
  auto year = std::make_shared<NightTargetYear>();
  year->year = 2026;
  const std::int64_t first = base::DateTime::utc(2026, 1, 1, 11).millisecondsSinceEpoch();
  for (int i = 0; i < 365; ++i) {
    NightTargetDay night;
    night.startTimeMs = first + i * kDay;
    // A night without a peak has no dark minutes either, which is how the sheet comes to say that
    // the Sun stays above the limit.
    night.darkMinutes = peak ? 400 : 0;
    night.moonlessMinutes = moonless;
    night.moonlitMinutes = moonlit;
    night.peakInDarkness = peak;
    night.moonFraction = 0.426;
    year->nights.push_back(night);
  }
  // Each grid has one cell per night and time slot, and all three must have the same size to
  // describe the same nights.
  const std::size_t cells = year->nights.size() * kYearVisibilitySlots;
  year->targetGrid.assign(cells, 0);
  year->sunGrid.assign(cells, 0);
  year->moonGrid.assign(cells, 0);
  return year;
}

// Andromeda seen from Paris through 2026, nights from 12:00 at UTC+1.
YearVisibilityPtr andromeda() {
  NightTargetYearInput input;
  input.raDegrees = 10.6847;
  input.decDegrees = 41.2687;
  input.latitude = 48.85;
  input.longitude = 2.35;
  input.year = 2026;
  input.rules = {20, -18, false};
  const std::int64_t first = base::DateTime::utc(2026, 1, 1, 11).millisecondsSinceEpoch();
  // One start more than the 365 nights, so that the last night has a following one as well.
  for (int j = 0; j <= 365; ++j) input.nightStartsMs.push_back(first + j * kDay);
  return std::make_shared<const NightTargetYear>(computeNightTargetYearTables(input));
}

// The texts shown in a view (those of cleared parts are hidden at once).
QStringList textsOf(const QWidget* root) {
  QStringList texts;
  for (const auto* text : orvane::testing::childrenOfType<common::ThemedText>(root)) {
    // isVisibleTo() asks whether a text would show if the root did, so this also works before the
    // window is on screen.
    if (text->isVisibleTo(root)) texts << text->text();
  }
  return texts;
}

class YearVisibilityViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    provide(&window_, "en");
    window_.resize(420, 1400);
    common::EphemerisSettings::instance().resetForTesting();
  }
  void TearDown() override {
    // Queued tasks run first because they may still schedule deletions; the posted deletions are
    // then carried out while the window exists.
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    common::EphemerisSettings::instance().resetForTesting();
  }
  // Takes the host as a parameter because the language belongs to a widget: one test sets up a
  // second host in another language beside the window.
  static void provide(QWidget* host, const char* localeName) {
    const auto locale = common::parseLocaleName(localeName);
    common::LocalizationScope::provide(host, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  }
  // Runs the posted events and deletes what an update cleared away.
  static void settle() {
    QCoreApplication::processEvents();
    // Sent explicitly, since processEvents() alone does not carry out deferred deletions here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QWidget window_;
};

TEST_F(YearVisibilityViewsTest, MinutesDatesMonthsAndSummaryTexts) {
  EXPECT_EQ(formatNightMinutes(&window_, 0), "0m");
  EXPECT_EQ(formatNightMinutes(&window_, 0.4), "0m");
  EXPECT_EQ(formatNightMinutes(&window_, 95), "1h 35m");
  // Minutes are rounded to whole ones: 94.6 gives 95, which is 60 + 35, while 0.4 gives 0.
  EXPECT_EQ(formatNightMinutes(&window_, 94.6), "1h 35m");
  QWidget chinese;
  provide(&chinese, "zh");
  EXPECT_EQ(formatNightMinutes(&chinese, 0), "0分");

  // A week from December 28 ends in January of the next year.
  EXPECT_EQ(nightRangeText(&window_, 2026, 361, 367), "Dec 28 – Jan 3");
  // The months keep the order they are given in, so a season across New Year reads from November
  // to January and is not sorted.
  EXPECT_EQ(bestMonthsText(&window_, {11, 12, 1}), "Nov / Dec / Jan");

  // The rules stay at their defaults, from which the text takes its 20°. With no best weeks in the
  // year the summary is the never-above line.
  auto year = syntheticYear(0, 0, 15);
  EXPECT_EQ(yearVisibilitySummaryLine(&window_, *year), "Never above 20° in darkness this year");
  // Night 361 is December 28. The week ends six nights later at 367, three past December 31 at
  // 364, hence January 3. The year's totals are still zero, so the best week alone changes the
  // summary.
  year->bestWeeks = {{.firstNight = 361, .bestNight = 363, .minutesPerNight = 95, .peak = 48.4}};
  EXPECT_EQ(yearVisibilitySummaryLine(&window_, *year), "Best week Dec 28 – Jan 3: 1h 35m moonless a night");
  // With the planet rules the same 95 minutes are called visible and no longer moonless.
  year->rules = {0, -4, true};
  EXPECT_EQ(yearVisibilitySummaryLine(&window_, *year), "Best week Dec 28 – Jan 3: 1h 35m visible a night");
}

TEST_F(YearVisibilityViewsTest, TheCardShowsCalculatingFailedOrTheYearAndOpensOnATap) {
  int opened = 0;
  // Unlike textsOf() this takes hidden texts as well, so the exact lists below also prove that
  // nothing else was built.
  const auto texts = [](const YearVisibilityCardBody& body) {
    QStringList all;
    for (const auto* text : orvane::testing::childrenOfType<common::ThemedText>(&body)) all << text->text();
    return all;
  };
  auto* calculating = new YearVisibilityCardBody(nullptr, 2026, false, [&] { ++opened; }, &window_);
  EXPECT_EQ(texts(*calculating), QStringList({"Year Visibility 2026", "Working out the year…"}));
  EXPECT_EQ(calculating->chart(), nullptr);
  // Differs from the calculating card only in the failed flag; a null year alone means that the
  // work is still going on.
  auto* failed = new YearVisibilityCardBody(nullptr, 2026, true, [&] { ++opened; }, &window_);
  EXPECT_EQ(texts(*failed), QStringList({"Year Visibility 2026", "Could not work out the year."}));

  // A target that never rises high enough in darkness: the never-above text at the default 20°.
  auto* never = new YearVisibilityCardBody(syntheticYear(0, 0, 12), 2026, false, [&] { ++opened; }, &window_);
  // Stops the test here, as the checks below use the chart. A year with no usable night still has
  // one.
  ASSERT_NE(never->chart(), nullptr);
  EXPECT_EQ(never->summary(), "Never above 20° in darkness this year");
  // The compact chart has no hour gutter and picks nothing.
  EXPECT_EQ(never->chart()->layout().left, 0);
  window_.show();
  common::testing::click(never->frame(), {20, 20});
  EXPECT_EQ(opened, 1);
  common::testing::click(never->chart(), {50, 10});  // a tap on the chart opens the sheet too
  EXPECT_EQ(opened, 2);
}

TEST_F(YearVisibilityViewsTest, TheSheetBodyFollowsItsInputs) {
  auto* body = new YearVisibilitySheetBody(&window_);
  std::optional<int> picked;
  std::optional<int> wentTo;
  std::vector<int> steps;
  // One set of inputs is changed and passed again for each state below, as the sheet would do. The
  // callbacks only record their argument, so a click can be checked by its night or step.
  YearVisibilitySheetInputs inputs{.title = "M31 - Andromeda Galaxy",
                                   .aliases = {"NGC224", "UGC 454"},
                                   .rules = {20, -18, false},
                                   .year = 2026,
                                   .visibility = nullptr,
                                   .failed = false,
                                   .selectedNight = std::nullopt,
                                   .onSelectNight = [&](int night) { picked = night; },
                                   .onStepYear = [&](int delta) { steps.push_back(delta); },
                                   .onGoToNight = [&](int night) { wentTo = night; }};
  body->setInputs(inputs);
  window_.show();
  QCoreApplication::processEvents();
  // Without a year the part with charts and facts is hidden, while title, aliases and the rules
  // text already show.
  EXPECT_FALSE(body->content()->isVisible());
  QStringList shown = textsOf(body);
  EXPECT_TRUE(shown.contains("Working out the year…"));
  EXPECT_TRUE(shown.contains("NGC224 · UGC 454"));
  EXPECT_TRUE(shown.contains("Counts time above 20° while the Sun is below −18°, clear of the terrain horizon. "
                             "Both limits come from Ephemeris settings."));
  // No settings button while the ephemeris settings cannot be opened.
  EXPECT_EQ(body->findChild<QWidget*>("ephemerisSettings"), nullptr);

  // The stepper steps either way without bounds.
  auto* previous = body->findChild<common::CompactIconButton*>("previousYear");
  auto* next = body->findChild<common::CompactIconButton*>("nextYear");
  ASSERT_NE(previous, nullptr);
  ASSERT_NE(next, nullptr);
  next->click();
  previous->click();
  // Each click reports a step, not a year. The shown year remains 2026 until new inputs arrive.
  EXPECT_EQ(steps, std::vector<int>({1, -1}));

  // A circumpolar year: its peak within a degree all year, a selected night without darkness.
  {
    int settingsOpened = 0;
    // The port is filled only until the end of this block. A filled port is what makes the
    // settings button appear.
    testing::ScopedPortFill settings(common::ephemerisSettingsOpenerPort, [&](common::EphemerisSettingsOpener& port) {
      port.openEphemerisSettings = [&](QWidget*) { ++settingsOpened; };
    });
    // No peak means no dark minutes on any night, so the selected night has no facts to show.
    auto year = syntheticYear(0, 0, std::nullopt);
    year->peakInDarkness = 71.5;
    // The range runs forward from 100 over the end of the year to 99, which covers all 365 nights
    // and is therefore shown as "All year".
    year->peakStart = 100;
    year->peakEnd = 99;
    year->bestMonths = {11, 12, 1};
    inputs.visibility = year;
    // Night 172 counted from January 1 is June 22.
    inputs.selectedNight = 172;
    body->setInputs(inputs);
    settle();
    shown = textsOf(body);
    EXPECT_TRUE(shown.contains("Night of Jun 22"));
    EXPECT_TRUE(shown.contains("The Sun stays above −18° this night"));
    EXPECT_EQ(body->findChild<QWidget*>("nightFacts"), nullptr);
    // The summary goes by the missing best weeks and not by the year's peak of 71.5, which the
    // facts below still show.
    EXPECT_TRUE(shown.contains("Never above 20° in darkness this year"));
    EXPECT_FALSE(shown.contains("Best Weeks"));
    QStringList facts;
    for (const FactBox* fact : orvane::testing::childrenOfType<FactBox>(body)) {
      if (fact->isVisibleTo(body)) facts << fact->label() + ": " + fact->value();
    }
    // 71.5 is rounded up to 72°. The facts of a night are absent because this one has no darkness.
    EXPECT_EQ(facts, QStringList({"Best Months: Nov / Dec / Jan", "Highest in Darkness: 72°, All year"}));
    // Go to This Night still offered.
    auto* goTo = body->findChild<InkFrame*>("goToNight");
    ASSERT_NE(goTo, nullptr);
    goTo->click();
    EXPECT_EQ(wentTo, 172);
    auto* button = body->findChild<common::CompactIconButton*>("ephemerisSettings");
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(settingsOpened, 1);
  }

  // A planet with a dark night selected and best weeks.
  auto year = syntheticYear(95, 30, 38.4);
  year->rules = {0, -4, true};
  year->peakInDarkness = 38.4;
  // A start after the end means that the range crosses New Year: night 360 is December 27 and
  // night 5 is January 6.
  year->peakStart = 360;
  year->peakEnd = 5;
  // The values are chosen for rounding and limits: 125.3 minutes become 2h 5m, 0.2 becomes 0m, and
  // the peak of -90 is printed with a true minus sign.
  year->bestWeeks = {{.firstNight = 361, .bestNight = 363, .minutesPerNight = 125.3, .peak = 38.4},
                     {.firstNight = 10, .bestNight = 12, .minutesPerNight = 0.2, .peak = -90}};
  inputs.rules = year->rules;
  inputs.visibility = year;
  inputs.selectedNight = 40;
  body->setInputs(inputs);
  settle();
  shown = textsOf(body);
  EXPECT_TRUE(shown.contains("Counts time above the horizon while the Sun is below −4°, as the Planets card does for "
                             "its best time."));
  EXPECT_EQ(body->findChild<QWidget*>("ephemerisSettings"), nullptr);
  EXPECT_TRUE(shown.contains("Night of Feb 10"));
  EXPECT_TRUE(shown.contains("Best Weeks"));
  EXPECT_TRUE(shown.contains("Dec 28 – Jan 3"));
  EXPECT_TRUE(shown.contains("2h 5m visible a night, up to 38°"));
  EXPECT_TRUE(shown.contains("0m visible a night, up to −90°"));
  QStringList facts;
  for (const FactBox* fact : orvane::testing::childrenOfType<FactBox>(body)) {
    if (fact->isVisibleTo(body)) facts << fact->label() + ": " + fact->value();
  }
  // The first four facts belong to night 40 and the last one to the whole year, so the same label
  // appears twice. The Moon's 0.426 becomes 43%, and with no best months set their fact is left
  // out.
  EXPECT_EQ(facts, QStringList({"Moonless: 1h 35m", "Moonlit: 30m", "Highest in Darkness: 38°", "Moon: 43%",
                                "Highest in Darkness: 38°, Dec 27 – Jan 6"}));
  EXPECT_FALSE(shown.contains("Never above 0° in darkness this year"));
  const QList<InkFrame*> weeks = body->findChildren<InkFrame*>("bestWeek");
  ASSERT_EQ(weeks.size(), 2);
  weeks[1]->click();
  // The click picks the week's best night, 12, and not its first night, 10.
  EXPECT_EQ(picked, 12);
  // The charts stay the same views while the selection moves.
  HoursPerNightChart* chart = body->content()->hoursChart();
  inputs.selectedNight = 12;
  body->setInputs(inputs);
  // Compares pointers: the chart must be updated in place, since a new one at every selection
  // would throw away the view being dragged on.
  EXPECT_EQ(body->content()->hoursChart(), chart);
}

// The card of a target in a page, tapped open: the sheet of the same year.
TEST_F(YearVisibilityViewsTest, TheCardOpensTheSheetOfItsTarget) {
  // With a stored year the card would skip its calculating state, which is checked below.
  clearYearVisibilityCacheForTesting();
  // Saved and put back by this test itself, because the fixture does not handle the terrain
  // lookup.
  const HorizonProfileOperation saved = horizonProfileOperation();
  horizonProfileOperation() = [](double, double) -> QCoro::Task<std::vector<double>> { co_return {}; };
  // Page and sheet transitions run on this clock, so settle() has to follow each navigation before
  // positions are used. It is declared before the navigator and outlives it.
  platform::ui::ManualAnimationClock clock;
  auto* navigator = new platform::ui::Navigator(&window_);
  window_.resize(420, 820);
  // The navigator is in no layout, so it does not follow the window's size and is sized by hand.
  navigator->resize(window_.size());
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  const SkyTargetRef orion = constellationTargetRef("Ori", 5.919529, 7.407064);
  auto* card = new YearVisibilityCard(orion, "Orion", {"Ori"});
  column->addWidget(card);
  column->addStretch();
  navigator->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "page"}));
  window_.show();
  clock.settle();
  ASSERT_NE(card->body(), nullptr);
  EXPECT_EQ(card->body()->chart(), nullptr);  // calculating
  ASSERT_TRUE(runLoopUntil([&] { return card->state().visibility() != nullptr; }, std::chrono::seconds(60)));
  ASSERT_NE(card->body()->chart(), nullptr);
  EXPECT_TRUE(window_.grab().save(common::testing::snapshotDir() + "/year_visibility_card.png"));

  common::testing::click(card->body()->frame(), {30, 20});
  // The click does not open the sheet within the call, so the loop runs until one is found below
  // the window.
  ASSERT_TRUE(runLoopUntil([&] { return orvane::testing::childOfType<YearVisibilitySheet>(&window_) != nullptr; },
                           std::chrono::seconds(5)));
  clock.settle();
  auto* sheet = orvane::testing::childOfType<YearVisibilitySheet>(&window_);
  // A draggable sheet from 0.4 to 0.96 of the height, opening at 0.86.
  auto* draggable = dynamic_cast<common::DraggableSheet*>(sheet->parentWidget());
  ASSERT_NE(draggable, nullptr);
  EXPECT_EQ(draggable->extent().initial, 0.86);
  EXPECT_EQ(draggable->extent().min, 0.4);
  EXPECT_EQ(draggable->extent().max, 0.96);
  // Stored by the card, the year shows at once.
  ASSERT_NE(sheet->state().visibility(), nullptr);
  EXPECT_EQ(sheet->state().year(), currentYear());
  EXPECT_TRUE(sheet->state().selectedNight().has_value());
  // The heat map's raster is made after a paint, so each pass asks for a new one; the snapshot
  // would otherwise miss it.
  ASSERT_TRUE(runLoopUntil([&] {
    sheet->body()->content()->heatMap()->update();
    return sheet->body()->content()->heatMap()->hasRaster();
  }, std::chrono::seconds(20)));
  QCoreApplication::processEvents();
  EXPECT_TRUE(window_.grab().save(common::testing::snapshotDir() + "/year_visibility_sheet.png"));
  // The sheet is taller than its visible part, so a second picture is taken from the end of the
  // scroll range.
  sheet->scrollArea()->verticalScrollBar()->setValue(sheet->scrollArea()->verticalScrollBar()->maximum());
  QCoreApplication::processEvents();
  EXPECT_TRUE(window_.grab().save(common::testing::snapshotDir() + "/year_visibility_sheet_end.png"));

  // Going to the selected night closes the sheet.
  auto* goTo = sheet->findChild<InkFrame*>("goToNight");
  ASSERT_NE(goTo, nullptr);
  // Becomes null when the sheet is deleted, so the wait below can accept either a deleted or a
  // hidden sheet without touching a dead pointer.
  const QPointer<YearVisibilitySheet> shown(sheet);
  goTo->click();
  ASSERT_TRUE(runLoopUntil([&] {
    // Settled in each pass, because the closing transition may begin only after some events have
    // run.
    clock.settle();
    return !shown || !shown->isVisibleTo(&window_);
  }, std::chrono::seconds(5)));
  // Removes the card and any remaining sheet while the replaced lookup is still in place. Deleting
  // a child also takes it out of the window's list, so the window does not delete it again.
  delete navigator;
  horizonProfileOperation() = saved;
  clearYearVisibilityCacheForTesting();
}

// The real year of Andromeda in the sheet body, for a look.
TEST_F(YearVisibilityViewsTest, AndromedaInTheSheetBody) {
  auto* body = new YearVisibilitySheetBody(&window_);
  body->resize(420, 1400);
  const YearVisibilityPtr year = andromeda();
  body->setInputs({.title = "M31 - Andromeda Galaxy", .aliases = {"NGC224", "Andromeda Nebula"},
                   .rules = year->rules, .year = 2026, .visibility = year, .failed = false, .selectedNight = 280,
                   .onSelectNight = [](int) {}, .onStepYear = [](int) {}, .onGoToNight = [](int) {}});
  window_.show();
  ASSERT_TRUE(runLoopUntil([&] {
    body->content()->heatMap()->update();
    return body->content()->heatMap()->hasRaster();
  }, std::chrono::seconds(20)));
  // Keeps the count below from passing with zero frames for zero weeks.
  ASSERT_FALSE(year->bestWeeks.empty());
  EXPECT_EQ(body->findChildren<InkFrame*>("bestWeek").size(), static_cast<qsizetype>(year->bestWeeks.size()));
  EXPECT_TRUE(window_.grab().save(common::testing::snapshotDir() + "/year_visibility_andromeda.png"));
}

}  // namespace
}  // namespace orvane::planning
