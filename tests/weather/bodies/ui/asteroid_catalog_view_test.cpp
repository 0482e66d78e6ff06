/*
 * Drives the asteroid catalogue page through loading, listing, searching, expanding a row,
 * choosing a sky target and failing to load. The fixture gives a host window its English texts and
 * a fixed planning time, and the tests pass the view a catalogue task of their own, except the
 * last, which takes the page from the tool card and reads the packaged data. Loading is
 * asynchronous, so a test runs the event loop until the phase changes before it looks at the rows.
 * Widgets are found by object name, and several tests also save pictures.
 */
#include "weather/bodies/ui/asteroid_catalog_view.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPalette>
#include <algorithm>
#include <memory>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_text.h"
#include "home/front_page/tool_card_catalogue.h"
#include "common/widgets/device/device_panels.h"
#include "platform/ui/cubic_curve.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "root/startup/planning_to_weather.h"
#include "support/async_test_helpers.h"
#include "weather/bodies/ports.h"
#include "weather/bodies/small_body_catalogue_loader.h"
#include "weather/bodies/ui/asteroid_result_row.h"
#include "weather/bodies/ui/asteroid_target_summary.h"
#include "weather/weather_module.h"

namespace orvane::weather {
namespace {

// All bodies share one orbit, so their order by current magnitude is their order by h. Name,
// diameter and designation can be left out, which decides the cells of the detail panel.
SmallBodyElements body(std::string id, std::optional<std::string> name, std::string cls, double h,
                       std::optional<double> diameter = std::nullopt, std::optional<std::string> prov = std::nullopt) {
  return {.id = std::move(id), .name = std::move(name), .provisionalDesignation = std::move(prov),
          .classCode = std::move(cls), .epoch = 2461000.5, .semiMajorAxis = 2.7, .eccentricity = 0.1,
          .inclination = 5, .node = 80, .argumentOfPerihelion = 70, .meanAnomaly = 10, .absoluteMagnitude = h,
          .diameter = diameter};
}

// Five written bodies and 20 generated ones make 25, more than the list draws. Body 1433 is
// brighter than Ceres and also contains "433", which sets brightness against an exact match. The
// home test takes Eros by its index 1, so the order here matters.
std::shared_ptr<const SmallBodyCatalogue> smallCatalogue() {
  auto catalogue = std::make_shared<SmallBodyCatalogue>();
  catalogue->objects = {body("1", "Ceres", "MBA", 3.3, 939.4, "A801 AA"), body("433", "Eros", "AMO", 10.4, 16.8),
                        body("1433", "Bright", "MBA", 3.0), body("3", "Juno", "MBA", 5.1),
                        body("5480", std::nullopt, "OMB", 9.9, std::nullopt, "1989 YK8")};
  for (int i = 0; i < 20; ++i) catalogue->objects.push_back(body(std::to_string(200 + i), "Body" + std::to_string(i), "MBA", 8 + i * 0.1));
  return catalogue;
}

// The catalogue comes in by value and so lives in the coroutine itself, independent of the
// caller's temporary.
QCoro::Task<std::shared_ptr<const SmallBodyCatalogue>> serve(std::shared_ptr<const SmallBodyCatalogue> catalogue) {
  co_return catalogue;
}

// The co_return is never reached, but it makes this function a coroutine. Without it the exception
// would leave the call directly and not be held in the task for whoever awaits it.
QCoro::Task<std::shared_ptr<const SmallBodyCatalogue>> failing() {
  throw SmallBodyCatalogueError("test: broken");
  co_return std::shared_ptr<const SmallBodyCatalogue>{};
}

class AsteroidCatalogViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    // Has to happen before a view is opened in the window, since the expected strings are the
    // English ones.
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    common::PlanningContext::instance().applyPlanningTime(base::DateTime::utc(2027, 1, 1, 22));
    window.resize(440, 900);
  }
  // The planning time and the port are shared by the whole process and would carry over into the
  // next test. The port's callbacks also refer to a local variable of the test that filled it, so
  // they must not stay behind.
  void TearDown() override {
    common::PlanningContext::instance().clearPlanningTime();
    bodiesHomeSkyTargetPort.clear();
  }

  // The window is the parent and deletes the view, so a test may simply drop the pointer. No
  // layout places the view, which is why it takes the window's size by hand.
  AsteroidCatalogView* open(AsteroidCatalogServices services) {
    auto* view = new AsteroidCatalogView(true, &window, std::move(services));
    view->resize(window.size());
    window.show();
    view->show();
    return view;
  }
  AsteroidCatalogView* openSmall() { return open({.loadCatalogue = [] { return serve(smallCatalogue()); }}); }
  // The rows shown now; replaced ones wait hidden for their deletion.
  static std::vector<AsteroidResultRow*> rows(QWidget* view) {
    std::vector<AsteroidResultRow*> shown;
    // The views carry no meta-object of their own: found by name, then cast.
    for (QWidget* widget : view->findChildren<QWidget*>("asteroidResultRow")) {
      auto* row = dynamic_cast<AsteroidResultRow*>(widget);
      if (row && !row->isHidden()) shown.push_back(row);
    }
    return shown;
  }
  // Text of the first widget with this name that would be visible inside the view; hidden ones are
  // passed over. Returns an empty string if there is none, so a missing label fails the comparison
  // and does not crash.
  static QString text(QWidget* view, const char* name) {
    for (auto* widget : view->findChildren<common::ThemedText*>(name)) {
      if (widget->isVisibleTo(view)) return widget->text();
    }
    return {};
  }
  // Saves a picture at a width of 440 and checks only that the file was written; nothing is
  // compared with it. It runs the event loop, so row pointers taken before the call may no longer
  // be good after it.
  void snapshot(QWidget& view, const char* name) {
    // A child widget does not fill its background by default, so the theme's colour is put in
    // through the palette before the grab.
    view.setAutoFillBackground(true);
    QPalette palette = view.palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::of(&view).colors().background);
    view.setPalette(palette);
    QCoreApplication::processEvents();
    // Negative when the height does not depend on the width; then the size hint is used, with at
    // least 200 pixels.
    const int height = view.heightForWidth(440);
    view.resize(440, height > 0 ? height : std::max(view.sizeHint().height(), 200));
    QCoreApplication::processEvents();
    const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
    QDir().mkpath(folder);
    EXPECT_TRUE(view.grab().save(folder + "/" + name + ".png"));
  }

  QWidget window;
};

TEST_F(AsteroidCatalogViewTest, ListsTheBrightestFirstAndFiltersByQueryAndClass) {
  AsteroidCatalogView* view = openSmall();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return view->phase() == AsteroidCatalogView::Phase::ready; }));
  EXPECT_EQ(text(view, "asteroidCatalogCount"), "25 asteroids");
  EXPECT_EQ(text(view, "asteroidStatusLine"), "Brightest asteroids right now shown first.");
  ASSERT_EQ(rows(view).size(), static_cast<std::size_t>(kAsteroidRowsDrawn));  // 25 match, 12 drawn
  EXPECT_EQ(rows(view)[0]->asteroidId(), "1433");
  EXPECT_EQ(rows(view)[1]->asteroidId(), "1");
  snapshot(*view, "asteroid_catalog_list");

  // The event loop does not run between this call and the checks: rows and status line have to
  // follow the query at once.
  view->setQuery("433");
  EXPECT_EQ(text(view, "asteroidStatusLine"), "2 matches shown");
  EXPECT_EQ(rows(view)[0]->asteroidId(), "433");  // the exact number before the brighter 1433
  // Spaces alone count as no query, so the line goes back to the brightest-first text and shows no
  // number of matches.
  view->setQuery("   ");
  EXPECT_EQ(text(view, "asteroidStatusLine"), "Brightest asteroids right now shown first.");

  // A class chosen with the panel closed keeps the filter button in accent.
  view->toggleFilterPanel();
  // The chip can be found while the panel is open.
  ASSERT_TRUE(view->findChild<QWidget*>("orbitClassChip_OMB"));
  view->toggleClass("OMB");
  view->toggleFilterPanel();
  EXPECT_FALSE(view->filterPanelOpen());
  // 5480 is the only OMB body, and it is still the only row after the panel has closed, so closing
  // does not drop the class.
  ASSERT_EQ(rows(view).size(), 1u);
  EXPECT_EQ(rows(view)[0]->asteroidId(), "5480");
  // Typed into the field and not passed to setQuery, to show that the field feeds the view's
  // query.
  view->findChild<QLineEdit*>("asteroidSearchField")->setText("nothing like it");
  EXPECT_EQ(view->query(), "nothing like it");
  EXPECT_TRUE(rows(view).empty());
  const auto boxes = view->findChildren<QWidget*>("asteroidNoMatches");
  // The search by name also returns hidden boxes, so it is enough that one of them is not hidden.
  EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](QWidget* box) { return !box->isHidden(); }));
  EXPECT_EQ(text(view, "asteroidStatusLine"), "0 matches shown");
  snapshot(*view, "asteroid_catalog_filtered_empty");
}

TEST_F(AsteroidCatalogViewTest, OneRowExpandsAtATimeWithItsCells) {
  AsteroidCatalogView* view = openSmall();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return view->phase() == AsteroidCatalogView::Phase::ready; }));
  view->setQuery("ceres");
  // Only Ceres matches the query, so the first row is hers.
  rows(view)[0]->expandButton()->click();
  EXPECT_EQ(view->expandedId(), "1");
  // Gathers the visible labels anew on each call, in the order of the child widgets, which the
  // comparison below relies on.
  auto labels = [&] {
    QStringList list;
    for (auto* cell : view->findChildren<common::ThemedText*>("asteroidDetailLabel")) {
      if (cell->isVisibleTo(view)) list << cell->text();
    }
    return list;
  };
  // Ceres has a diameter and both a name and a designation; no place is known, so no Alt / Az.
  EXPECT_EQ(labels(), (QStringList{"RA", "Dec", "Magnitude", "Elongation", "Zuzur distance", "Sun distance",
                                   "Orbit class", "Period", "Absolute mag (H)", "Diameter", "Designation"}));
  snapshot(*view, "asteroid_catalog_detail");
  // Juno does not match "ceres", so the query goes first. At H 5.1 it is the third brightest and
  // within the rows drawn. Expanding it takes the expansion away from Ceres.
  view->setQuery("");
  view->toggleExpanded("3");  // Juno: no diameter, no designation
  EXPECT_EQ(view->expandedId(), "3");
  EXPECT_FALSE(labels().contains("Diameter"));
  EXPECT_FALSE(labels().contains("Designation"));
  // Tapping the expanded row's chevron collapses it.
  for (AsteroidResultRow* row : rows(view)) {
    // The loop runs over its own list of pointers, and replaced rows are hidden before they are
    // deleted, so a click that changes the rows does not upset it.
    if (row->isExpanded()) row->expandButton()->click();
  }
  EXPECT_FALSE(view->expandedId());
}

// The chevron turns linearly over 160 ms; the detail box grows and fades in
// over 180 ms on (0.215, 0.61, 0.355, 1). The rows stay while the expansion
// moves, so both animate; time moves only with the manual clock.
TEST_F(AsteroidCatalogViewTest, TheChevronTurnsAndTheDetailsFadeIn) {
  using namespace std::chrono_literals;
  platform::ui::ManualAnimationClock clock;
  // Locals are destroyed in reverse order, so the animated view is gone before the clock that
  // moves it. Deleting it here also takes it out of the window's children, so the window does not
  // delete it again.
  std::unique_ptr<AsteroidCatalogView> view(openSmall());  // goes before the clock
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return view->phase() == AsteroidCatalogView::Phase::ready; }));
  view->setQuery("ceres");
  QCoreApplication::processEvents();  // what the loop still holds for the view, before the clock moves
  AsteroidResultRow* row = rows(view.get())[0];
  AsteroidExpandButton* chevron = row->expandButton();
  EXPECT_EQ(chevron->rotationDegrees(), 0);
  // A collapsed row keeps its detail box, but the box takes no height.
  EXPECT_EQ(row->detailBox()->sizeHint().height(), 0);

  chevron->click();
  ASSERT_EQ(rows(view.get())[0], row) << "the row is kept, not rebuilt";
  ASSERT_TRUE(row->isExpanded());
  ASSERT_NE(row->detailPanel(), nullptr);
  EXPECT_EQ(chevron->toolTip(), "Hide details");
  // The click only starts the fade; until the clock is moved the cells are there but fully
  // transparent.
  EXPECT_EQ(row->detailOpacity(), 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);  // the box's width

  clock.advance(80ms);
  // Half of the 160 ms at an even pace is half of the −90° turn.
  EXPECT_NEAR(chevron->rotationDegrees(), -45, 1e-9);
  // The same 80 ms are only 4/9 of the fade's 180 ms, and this curve is not linear, so the
  // expected value comes from the curve itself.
  const double easedHalf = platform::ui::curves::easeOutCubic.transform(80.0 / 180.0);
  EXPECT_NEAR(row->detailOpacity(), easedHalf, 1e-9);
  // Kept for later: what share of the full height this is can be checked only when the box has
  // stopped growing.
  const int midHeight = row->detailBox()->sizeHint().height();
  // Grabbed as it stands: the snapshot helper lets the loop run, and a
  // rebuild there would replace the rows.
  view->setAutoFillBackground(true);
  // Each level's layout asks its parent's in turn.
  for (int level = 0; level < 8; ++level) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  const int fit = view->heightForWidth(440);
  view->resize(440, fit > 0 ? fit : view->sizeHint().height());
  for (int level = 0; level < 8; ++level) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
  QDir().mkpath(folder);
  EXPECT_TRUE(view->grab().save(folder + "/asteroid_catalog_detail_fading.png"));

  clock.advance(80ms);
  EXPECT_NEAR(chevron->rotationDegrees(), -90, 1e-9) << "the turn ends at 160 ms";
  EXPECT_LT(row->detailOpacity(), 1) << "the fade runs to 180 ms";
  // 80 + 80 + 20 = 180 ms, exactly the end of the fade.
  clock.advance(20ms);
  EXPECT_EQ(row->detailOpacity(), 1);
  EXPECT_FALSE(row->detailBox()->isAnimating());
  const int fullHeight = row->detailBox()->sizeHint().height();
  EXPECT_GT(midHeight, 0);
  EXPECT_LT(midHeight, fullHeight);
  // Height and opacity follow the same curve. Heights are whole pixels, hence the margin of one.
  EXPECT_NEAR(midHeight, easedHalf * fullHeight, 1.0);

  // Right to left the chevron turns the other way, clockwise.
  chevron->setLayoutDirection(Qt::RightToLeft);
  // The sign changes with the layout direction at once, with no clock step. The direction is set
  // back afterwards because the later checks expect negative angles.
  EXPECT_NEAR(chevron->rotationDegrees(), 90, 1e-9);
  chevron->setLayoutDirection(Qt::LeftToRight);

  // Collapsing turns back and shrinks the box; the cells go at once.
  chevron->click();
  EXPECT_FALSE(row->isExpanded());
  EXPECT_EQ(row->detailPanel(), nullptr);
  EXPECT_EQ(chevron->toolTip(), "Show Details");
  clock.advance(80ms);
  // Half way back from −90° to 0.
  EXPECT_NEAR(chevron->rotationDegrees(), -45, 1e-9);
  clock.settle();
  EXPECT_EQ(chevron->rotationDegrees(), 0);
  EXPECT_EQ(row->detailBox()->sizeHint().height(), 0);

  // Moving the expansion: the old row turns back while the new one turns down.
  view->setQuery("");
  // Taken only after the query is cleared, since a new query can replace the rows; the earlier row
  // and chevron pointers are not used from here on. These two are 1433 and Ceres.
  AsteroidResultRow* first = rows(view.get())[0];
  AsteroidResultRow* second = rows(view.get())[1];
  first->expandButton()->click();
  // Lets the first row open fully, so that its way back starts at −90°.
  clock.settle();
  second->expandButton()->click();
  EXPECT_FALSE(first->isExpanded());
  EXPECT_TRUE(second->isExpanded());
  clock.advance(80ms);
  // Both pass −45° at the half, the first on its way to 0 and the second on its way to −90°.
  EXPECT_NEAR(first->expandButton()->rotationDegrees(), -45, 1e-9);
  EXPECT_NEAR(second->expandButton()->rotationDegrees(), -45, 1e-9);
  clock.settle();
  EXPECT_EQ(view->expandedId(), second->asteroidId());
}

TEST_F(AsteroidCatalogViewTest, HostedInTheHomeARowTapSetsTheSkyTarget) {
  // Plays the home's stored target. The port's callbacks below read and write it by reference, so
  // the page sees a selection as soon as it is made.
  std::optional<SmallBodyElements> target;
  bodiesHomeSkyTargetPort.fill({.catalogueHostedInHome = [] { return true; },
                                .skyTargetAsteroid = [&] { return target; },
                                .skyTargetAsteroidActive = [&] { return target.has_value(); },
                                .selectSkyTargetAsteroid = [&](const SmallBodyElements& a) { target = a; }});
  AsteroidCatalogView* view = openSmall();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return view->phase() == AsteroidCatalogView::Phase::ready; }));
  // This catalogue is a fresh copy that lives only until the end of the statement; the callback
  // keeps its own copy of Eros.
  view->tapRow(smallCatalogue()->objects[1]);
  ASSERT_TRUE(target);
  EXPECT_EQ(target->id, "433");
  EXPECT_FALSE(view->expandedId());  // a tap selects, it does not expand
  rows(view)[0]->expandButton()->click();
  EXPECT_TRUE(view->expandedId());  // the chevron still expands

  // A page created while the asteroid is the active target shows its summary.
  AsteroidCatalogView* summary = openSmall();
  // Checked straight after opening, with no wait for this view's own catalogue: the summary
  // depends on the target and not on the list.
  EXPECT_TRUE(summary->showsTargetSummary());
  EXPECT_TRUE(dynamic_cast<AsteroidTargetSummary*>(summary->findChild<QWidget*>("asteroidTargetSummary")));
}

TEST_F(AsteroidCatalogViewTest, LoadingAndFailureStates) {
  AsteroidCatalogView* view = open({.loadCatalogue = [] { return failing(); }});
  // The exception held in the task has to end in the failed phase; a view that stayed in loading
  // would fail here.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return view->phase() == AsteroidCatalogView::Phase::failed; }));
  EXPECT_EQ(text(view, "asteroidLoadFailed"), "Could not load the asteroid catalog.");
  snapshot(*view, "asteroid_catalog_failed");
}

// The packaged asset through the tool card: the registry's entry opens the catalogue.
TEST_F(AsteroidCatalogViewTest, TheToolCardOpensThePackagedCatalogue) {
  // Registration and connection come before the lookup, so that the card's entry and the page
  // behind it are in place.
  weather::registerWeatherModule();
  root::connectPlanningToWeather();
  const home::ToolCardEntry* entry = home::findToolCard("asteroid_catalog");
  ASSERT_NE(entry, nullptr);
  auto* view = dynamic_cast<AsteroidCatalogView*>(entry->page());
  ASSERT_NE(view, nullptr);
  // The page was made without this window, so it joins it here. From then on the window, which
  // holds the texts, also owns it.
  view->setParent(&window);
  window.show();
  view->show();
  // Waits for any end of loading, so a failed load shows up as a wrong phase in the next check and
  // not as a wait that runs out.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return view->phase() != AsteroidCatalogView::Phase::loading; }));
  ASSERT_EQ(view->phase(), AsteroidCatalogView::Phase::ready);
  // The same number of objects as in the catalogue test, now read through the page.
  EXPECT_EQ(text(view, "asteroidCatalogCount"), "738 asteroids");
  EXPECT_EQ(text(view, "asteroidFooter"), "JPL SBDB · Public domain (NASA/JPL)");
}

}  // namespace
}  // namespace orvane::weather
