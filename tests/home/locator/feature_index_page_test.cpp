/*
 * Drives the feature index page inside a real window with a navigator, so each test goes through
 * the route, the rows and the search field as a user would. open() pushes the route and settle()
 * runs the resulting animation, microtask and deletion work; checks read the page only after that.
 * The view, the preference store, the current home page, the tour and several ports are shared by
 * the whole process, so tests clear or refill what they touch. Later tests start from the home
 * page instead and follow a feature to its opener, its tour, the index or its target.
 */
#include "home/locator/ui/feature_index_page.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/view_test_support.h"
#include "home/catalogue/feature_catalog.h"
#include "home/locator/feature_locator.h"
#include "home/locator/feature_target.h"
#include "home/locator/ports.h"
#include "home/tour/feature_anchor_registry.h"
#include "common/markers/ports.h"
#include "home/menu/home_menu_actions.h"
#include "home/rail/rail_collapsed.h"
#include "map/state/home_map_controller.h"
#include "planning/ephemeris/home_panel_request.h"
#include "home/locator/feature_index_state.h"
#include "home/locator/ui/feature_index_row_view.h"
#include "home/locator/ui/open_feature_button.h"
#include "home/shell/home_page_slot.h"
#include "home/tour/feature_tour.h"
#include "home/ui/routes.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/page_route.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"

namespace orvane::home {
namespace {

using nlohmann::json;

// A window laid out as the application's: English messages, an overlay host
// around the root navigator whose first page stands for the home page, and
// the home area's routes.
class FeatureIndexPageTest : public ::testing::Test {
 protected:
  // The remembered view and the stored keys outlive a single test, so both are cleared before a
  // page can read them. Clearing only one would let the other bring back an earlier test's
  // sections or query.
  void SetUp() override {
    resetFeatureIndexStateForTesting();
    for (const char* key : {kFeatureIndexExpandedKey, kFeatureIndexScrollKey, kFeatureIndexQueryKey}) {
      platform::Preferences::instance().remove(key);
    }
    window = std::make_unique<QWidget>();
    window->resize(480, 760);
    // The messages are attached to the window before any page is built inside it, and the tests
    // replace them on this same window to switch the language.
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    overlay = new platform::ui::OverlayHost(window.get());
    overlay->resize(window->size());
    navigator = new platform::ui::Navigator;
    overlay->setContent(navigator);
    // open() pushes the index by name, so the routes have to be registered on this navigator
    // before a test body runs.
    registerHomeRoutes(navigator->routeRegistry());
    window->show();
    home = new QWidget;
    messenger = std::make_unique<common::SnackBarMessenger>(window.get(), home);
    // The push is started without waiting for its result; settle() carries it through, and only
    // then is the page announced as the current home page.
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(home)));
    settle();
    setCurrentHomePage(home);
  }

  // The order matters: the tour is cancelled and the current home page cleared while the widgets
  // still exist, then the messenger goes before the window it was built on. Microtasks and
  // deferred deletions left over by the teardown are run last, so they do not leak into the next
  // test.
  void TearDown() override {
    cancelFeatureTour();
    setCurrentHomePage(nullptr);
    messenger.reset();
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // One kind of work can start another: a finished animation may resume a coroutine, which may
  // post an event or a deletion. Three rounds let such chains run out. Deferred deletions are sent
  // explicitly because processEvents() does not deliver them when no event loop is running.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  // Without a query the route gets a null JSON argument, which differs from an object holding an
  // empty query. The result is null when no index page is in the window after settling.
  FeatureIndexPage* open(std::optional<std::string> query = std::nullopt) {
    platform::runDetached(navigator->pushNamed(kFeatureIndexRouteName, query ? json{{"query", *query}} : json()));
    settle();
    return shownPage();
  }

  void close() {
    navigator->pop();
    settle();
  }

  // The lookup is by object name and the cast is unchecked, so the name must belong to a
  // FeatureIndexPage. A missing page gives null, which tests use to see that the index has closed.
  FeatureIndexPage* shownPage() const {
    return static_cast<FeatureIndexPage*>(window->findChild<QWidget*>("featureIndexPage"));
  }

  // Ids come in listed order and include section rows as well as features, so a comparison checks
  // the order too.
  static std::vector<std::string> ids(const FeatureIndexPage* page) {
    std::vector<std::string> found;
    for (const FeatureIndexRowView* row : page->rows()) found.push_back(row->row().entry->id);
    return found;
  }

  // The expected list of a fully closed index is taken from the catalogue itself, so adding a
  // section does not break the tests.
  static std::vector<std::string> topLevelIds() {
    std::vector<std::string> found;
    for (const FeatureCatalogEntry& root : featureCatalog()) found.push_back(root.id);
    return found;
  }

  void snapshot(const QString& name) {
    const QString path = common::testing::snapshotDir() + "/" + name + ".png";
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
  }

  // Animations follow this clock and not real time: settle() runs them to rest, while advance()
  // moves them by a chosen amount.
  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  // The fixture deletes none of these three itself; they are to be used only while the window
  // exists.
  platform::ui::OverlayHost* overlay = nullptr;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* home = nullptr;
  std::unique_ptr<common::SnackBarMessenger> messenger;
};

// The count line counts visible leaves only, while rows() also holds the sections, so the two
// numbers differ once everything is expanded.
TEST_F(FeatureIndexPageTest, BrowsingListsTheSectionsAndOpensThemOneByOne) {
  FeatureIndexPage* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(ids(page), topLevelIds()) << "every section closed";
  const auto count = static_cast<long>(visibleFeatureLeaves().size());
  EXPECT_EQ(page->countLine(), QString("%1 features · Tap a feature to be shown where it is").arg(count));
  EXPECT_FALSE(page->showsNoResults());

  page->rowOf("library")->tap();
  settle();
  // The row is looked up again after the tap, so the check reads the row listed now and not a
  // pointer taken before the list changed.
  FeatureIndexRowView* library = page->rowOf("library");
  ASSERT_TRUE(library->row().expanded);
  ASSERT_NE(page->rowOf("library.plans"), nullptr);
  EXPECT_EQ(page->rowOf("library.plans")->row().depth, 1);
  snapshot("feature_index_browse");

  page->expandAll();
  settle();
  const std::size_t everything = page->rows().size();
  EXPECT_GT(everything, static_cast<std::size_t>(count)) << "nodes and leaves";
  page->collapseAll();
  settle();
  EXPECT_EQ(ids(page), topLevelIds());
}

// The query arrives through the route argument and has to show up in the search field as well as
// in the filtered rows.
TEST_F(FeatureIndexPageTest, SearchingListsTheMatchingBranchesOpen) {
  FeatureIndexPage* page = open("meteor");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->findChild<QLineEdit*>("featureIndexSearch")->text(), "meteor");
  ASSERT_NE(page->rowOf("planning"), nullptr);
  EXPECT_TRUE(page->rowOf("planning")->row().expanded) << "a section above a match is open";
  ASSERT_NE(page->rowOf("planning.astro.meteors"), nullptr);
  EXPECT_EQ(page->rowOf("library"), nullptr) << "a section without a match is not listed";
  snapshot("feature_index_search");

  // Closed while searching, a node stays closed until the query changes.
  page->rowOf("planning")->tap();
  settle();
  EXPECT_FALSE(page->rowOf("planning")->row().expanded);
  EXPECT_EQ(page->rowOf("planning.astro.meteors"), nullptr);
  // A key press in the field shortens "meteor" to "meteo", which still matches below planning. The
  // change goes through the typing path, whereas the steps below call setQuery().
  QTest::keyClick(page->findChild<QLineEdit*>("featureIndexSearch"), Qt::Key_Backspace);
  settle();
  ASSERT_NE(page->rowOf("planning"), nullptr);
  EXPECT_TRUE(page->rowOf("planning")->row().expanded) << "a new query opens every node again";

  page->setQuery("zzq");
  settle();
  EXPECT_TRUE(page->rows().empty());
  EXPECT_TRUE(page->showsNoResults());
  snapshot("feature_index_no_results");

  page->setQuery("   ");
  settle();
  EXPECT_EQ(ids(page), topLevelIds()) << "blanks are no query";
}

// Typing "plan" opens the sections above its matches, yet only the tapped "library" is saved.
// Nodes opened by a search are kept apart from the ones opened while browsing.
TEST_F(FeatureIndexPageTest, ItKeepsItsViewForTheRunAndInThePreferenceStore) {
  FeatureIndexPage* page = open();
  page->rowOf("library")->tap();
  page->setQuery("plan");
  settle();
  close();
  const FeatureIndexViewState& saved = savedFeatureIndexState();
  EXPECT_EQ(saved.expanded, (std::set<std::string>{"library"}));
  EXPECT_EQ(saved.query, "plan");
  EXPECT_EQ(platform::Preferences::instance().getString(kFeatureIndexQueryKey), "plan");
  EXPECT_EQ(platform::Preferences::instance().getStringList(kFeatureIndexExpandedKey),
            (std::vector<std::string>{"library"}));

  page = open();
  EXPECT_EQ(page->query(), "plan");
  // Clearing the query leaves the search and shows the browsing state again, which is where the
  // kept "library" becomes visible.
  page->setQuery("");
  settle();
  EXPECT_TRUE(page->rowOf("library")->row().expanded) << "browsing as it was left";
  close();

  // An initial query replaces the kept text, not the open nodes.
  savedFeatureIndexState().query = "kept";
  page = open("moon");
  EXPECT_EQ(page->query(), "moon");
  page->setQuery("");
  settle();
  EXPECT_TRUE(page->rowOf("library")->row().expanded);
}

// The first opening fills the in-memory view from the store; later openings in the same run use
// that memory.
TEST_F(FeatureIndexPageTest, TheStoredViewIsReadOnceInARun) {
  platform::Preferences::instance().setStringList(kFeatureIndexExpandedKey, {"explore"});
  platform::Preferences::instance().setString(kFeatureIndexQueryKey, "");
  FeatureIndexPage* page = open();
  ASSERT_NE(page->rowOf("explore"), nullptr);
  EXPECT_TRUE(page->rowOf("explore")->row().expanded) << "restored from the store";
  close();
  // This is written after close(), which saves the view itself, so the store says "settings" while
  // memory still says "explore". The next opening shows which of the two wins.
  platform::Preferences::instance().setStringList(kFeatureIndexExpandedKey, {"settings"});
  page = open();
  EXPECT_TRUE(page->rowOf("explore")->row().expanded) << "from memory, the store is not read again";
  EXPECT_FALSE(page->rowOf("settings")->row().expanded);
}

// After a restart the index opens with the stored sections, query and scroll
// offset, the offset held to what the list can scroll.
TEST_F(FeatureIndexPageTest, ItReopensAsTheUserLeftItAfterARestart) {
  platform::Preferences& store = platform::Preferences::instance();
  // Three open sections make the list long enough to scroll to 350; with a shorter list the offset
  // would be cut to the bottom and the exact check below would fail.
  store.setStringList(kFeatureIndexExpandedKey, {"library", "explore", "settings"});
  store.setDouble(kFeatureIndexScrollKey, 350);
  FeatureIndexPage* page = open();
  // A frame is pumped by hand before the offset is read, since the test has no running loop to
  // deliver one.
  platform::FrameScheduler::instance().pumpFrame();
  settle();
  EXPECT_TRUE(page->rowOf("library")->row().expanded);
  EXPECT_TRUE(page->rowOf("explore")->row().expanded);
  EXPECT_EQ(page->scrollOffset(), 350);
  snapshot("feature_index_restored");
  close();

  // A list shorter than the stored offset ends at its bottom.
  resetFeatureIndexStateForTesting();
  // Dropping the in-memory view stands for the restart, so the next opening reads the store. The
  // sections saved by the last close make the list scroll beyond 350 again, and 100000 is cut to
  // its bottom.
  store.setDouble(kFeatureIndexScrollKey, 100000);
  page = open();
  platform::FrameScheduler::instance().pumpFrame();
  settle();
  EXPECT_GT(page->scrollOffset(), 350);
  EXPECT_LT(page->scrollOffset(), 100000);
  const int bottom = page->scrollOffset();
  // Setting an offset is held to the same limit as restoring one: 50 past the bottom leaves the
  // offset unchanged.
  page->setScrollOffset(bottom + 50);
  EXPECT_EQ(page->scrollOffset(), bottom) << "the largest offset";
  close();

  // A stored query with no match opens on the empty list.
  resetFeatureIndexStateForTesting();
  store.setString(kFeatureIndexQueryKey, "qqzzxx");
  page = open();
  EXPECT_EQ(page->query(), "qqzzxx");
  EXPECT_TRUE(page->showsNoResults());
  snapshot("feature_index_restored_empty");
  close();

  // A store this version cannot read: the index opens at its top.
  resetFeatureIndexStateForTesting();
  savedFeatureIndexState() = {};
  // The sections and the query saved by the previous close are removed, so that only the offset, a
  // text where a number is expected, is left to restore.
  store.remove(kFeatureIndexExpandedKey);
  store.remove(kFeatureIndexQueryKey);
  store.setString(kFeatureIndexScrollKey, "far down");
  page = open();
  platform::FrameScheduler::instance().pumpFrame();
  settle();
  EXPECT_EQ(page->scrollOffset(), 0);
  EXPECT_EQ(page->query(), "");
  EXPECT_FALSE(page->showsNoResults());
  snapshot("feature_index_restored_unreadable");
}

// Covers the whole way from a row's button to a running tour and its end, including a feature that
// offers no tour.
TEST_F(FeatureIndexPageTest, ShowMeClosesThePageAndRunsTheTourFromTheHomeMap) {
  FeatureIndexPage* page = open("units");
  ASSERT_NE(page, nullptr);
  FeatureIndexRowView* units = page->rowOf("settings.units");
  ASSERT_NE(units, nullptr);
  ASSERT_NE(units->showMeButton(), nullptr);
  EXPECT_EQ(units->showMeButton()->toolTip(), "Show me");
  // A feature without a guided route has no "Show me", and its row does nothing.
  page->setQuery("map center");
  settle();
  FeatureIndexRowView* point = page->rowOf("home.selection.point");
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->showMeButton(), nullptr);
  point->tap();
  settle();
  EXPECT_FALSE(featureTourRunning().value());

  // The query for the other feature replaced the list, so the units row is searched for and looked
  // up afresh instead of reusing the earlier pointer.
  page->setQuery("units");
  settle();
  QTest::mouseClick(page->rowOf("settings.units")->showMeButton(), Qt::LeftButton);
  // The tour's pointer pulses for as long as it runs: time moves by hand.
  clock.advance(std::chrono::seconds(1));
  // A closed page is removed by a deferred deletion; until that is delivered, the lookup by name
  // could still find it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(shownPage(), nullptr) << "the tour went back to the home map";
  ASSERT_TRUE(featureTourRunning().value());
  // A weak pointer does not keep the tour alive, so its expiry below shows that the run has ended
  // and let go of its object.
  std::weak_ptr<FeatureTour> run = currentFeatureTour();
  EXPECT_EQ(run.lock()->hostContext.data(), home);

  // Ended, the tour stops at its next step without a word.
  cancelFeatureTour();
  // This wait runs on the real loop for up to 30 seconds and delivers deferred deletions on each
  // pass. The messenger is checked only after the tour is gone, when a late message would have
  // been shown.
  EXPECT_TRUE(orvane::testing::runLoopUntil(
      [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return run.expired();
      },
      std::chrono::seconds(30)));
  EXPECT_EQ(messenger->current(), nullptr);
}

// Providing messages again on the same window must reach a page that is already open, without
// reopening it.
TEST_F(FeatureIndexPageTest, ANewLanguageRewritesTheTextsAndTheRows) {
  FeatureIndexPage* page = open();
  ASSERT_NE(page, nullptr);
  common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("de"),
                                     l10n::viviz::makeLocaleMessages("de"));
  settle();
  const auto labels = page->findChild<QWidget*>("featureIndexTitle")->findChildren<QLabel*>();
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                          [](const QLabel* label) { return label->text() == "Funktionsverzeichnis"; }));
  EXPECT_EQ(page->findChildren<QWidget*>("featureIndexTitle").size(), 1) << "the old title bar went";
  EXPECT_EQ(page->findChild<QLineEdit*>("featureIndexSearch")->placeholderText(), "Funktionen suchen");
  EXPECT_EQ(page->findChild<QPushButton*>("featureIndexExpandAll")->text(), "Alle aufklappen");
  // FeatureLabelContext takes the viviz messages first and the cards messages second, the reverse
  // of provide().
  const FeatureLabelContext german{l10n::viviz::makeLocaleMessages("de"), l10n::cards::makeLocaleMessages("de")};
  EXPECT_EQ(page->rows().front()->label().toStdString(), page->rows().front()->row().entry->label(german));
}

TEST_F(FeatureIndexPageTest, AFeatureThatOpensDirectlyIsOpenedByItsOpener) {
  std::vector<std::string> opened;
  // The stub stands in for the real opener, records the id and answers true, meaning that the
  // feature was opened.
  orvane::testing::ScopedPortFill<HomeFeatureOpenerPort> opener(homeFeatureOpenerPort, [&](auto& port) {
    port.openFeature = [&](QWidget* from, const std::string& id) {
      EXPECT_EQ(from, home);
      opened.push_back(id);
      return true;
    };
  });
  EXPECT_TRUE(locateAndOpenFeature(home, "planning.astro.meteors"));
  settle();
  EXPECT_EQ(opened, (std::vector<std::string>{"planning.astro.meteors"}));
}

// With no tour to run, the hit falls back to the index, searched by the feature's translated label
// and not by its id.
TEST_F(FeatureIndexPageTest, AFeatureWithoutATourIsLookedUpInTheIndexUnderItsLabel) {
  const auto point = findFeatureEntry("home.selection.point");
  ASSERT_TRUE(point.has_value());
  ASSERT_FALSE(hasFeatureTour("home.selection.point"));
  platform::runDetached(openFeatureFromHit(home, *point));
  settle();
  FeatureIndexPage* page = shownPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->query(), point->entry->label(FeatureLabelContext::of(home)));
  EXPECT_FALSE(featureTourRunning().value());
}

TEST_F(FeatureIndexPageTest, AFeaturesPathNamesItsSectionsFromTheMenuDown) {
  const FeatureLabelContext labels = FeatureLabelContext::of(home);
  struct Case {
    std::optional<std::string_view> id;
    std::string expected;
  };
  // Paths start at "Menu" or at "Home screen", depending on the feature. An unknown id and a
  // missing id both give the caller's fallback text.
  for (const Case& c : {Case{"library.plans", "Menu > Library > Plans"}, Case{"home.rail", "Home screen > Control rail"},
                        Case{"no.such.feature", "fallback"}, Case{std::nullopt, "fallback"}}) {
    EXPECT_EQ(featurePathText(labels, c.id, "fallback"), c.expected) << c.id.value_or("(none)");
  }
}

// The button ends in the same opener port as a direct locateAndOpenFeature() call, with the id it
// was built with.
TEST_F(FeatureIndexPageTest, TheOpenButtonBringsTheUserToTheFeature) {
  std::vector<std::string> opened;
  orvane::testing::ScopedPortFill<HomeFeatureOpenerPort> opener(homeFeatureOpenerPort, [&](auto& port) {
    port.openFeature = [&](QWidget*, const std::string& id) {
      opened.push_back(id);
      return true;
    };
  });
  auto* button = new OpenFeatureButton("planning.astro.meteors", home);
  button->show();
  settle();
  EXPECT_EQ(button->text(), "Open");
  QTest::mouseClick(button, Qt::LeftButton);
  settle();
  EXPECT_EQ(opened, (std::vector<std::string>{"planning.astro.meteors"}));
}

TEST_F(FeatureIndexPageTest, OpeningAFeaturesTargetReturnsToTheHomeMapFirst) {
  // The index is opened and the rail collapsed so that both have something to undo. Taking the
  // pending request first empties it, so the one found later can only come from this call.
  open("moon");
  railCollapsed().setValue(true);
  planning::HomePanelRequests::instance().take();
  EXPECT_TRUE(openFeatureTarget(home, "planning.weather"));
  settle();
  EXPECT_EQ(shownPage(), nullptr) << "pages above the home page closed";
  EXPECT_FALSE(railCollapsed().value());
  ASSERT_TRUE(planning::HomePanelRequests::instance().pending().has_value());
  EXPECT_EQ(planning::HomePanelRequests::instance().take()->tabIndex, 4) << "the fifth planning page";

  struct Case {
    const char* id;
    bool opened;
  };
  // A known id is not enough: "explore.offline" is refused just like an id that does not exist.
  for (const Case& c : {Case{"home.rail.search", true}, Case{"home.datetime", true}, Case{"general.paste", true},
                        Case{"explore.offline", false}, Case{"no.such", false}}) {
    EXPECT_EQ(openFeatureTarget(home, c.id), c.opened) << c.id;
  }
  // The "general.paste" case in the loop turned paste mode on. The notifier is shared, so it is
  // switched off again for the tests that follow.
  EXPECT_TRUE(pasteModeNotifier().value());
  pasteModeNotifier().setValue(false);
  EXPECT_FALSE(openFeatureTarget(nullptr, "general.paste")) << "no home page";
}

// The control belongs to a pin, so the pin has to be placed and selected before the control is
// used; the recorded calls check that order.
TEST_F(FeatureIndexPageTest, APinControlIsShownInPlaceWithItsPinPlacedAndSelected) {
  std::vector<std::string> calls;
  orvane::testing::ScopedPortFill<common::PinMapServices> pins(common::pinMapServicesPort, [&](auto& port) {
    port.placePin = [&](common::HomeMapPin, const common::GeoPoint& point) {
      calls.push_back("place " + std::to_string(static_cast<int>(point.latitude)));
    };
    port.selectPin = [&](common::HomeMapPin) { calls.push_back("select"); };
  });
  // The pin is placed at the camera target, so the stub records latitude 46 as "place 46".
  map::homeMapCamera().setCameraTarget(common::GeoPoint{46, 7});
  QWidget lensButton(home);
  lensButton.resize(40, 40);
  lensButton.show();
  // The test button stands for the real control under its anchor name, and the callback records
  // when the feature is activated.
  registerFeatureAnchor("home.selection.camera.lens.button", &lensButton, [&] { calls.push_back("lens"); });
  ASSERT_TRUE(locateAndOpenFeature(home, "home.selection.camera.lens"));
  // The calls arrive over several turns of the loop. Waiting for at least three and then comparing
  // the whole list also catches an extra or misplaced call.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return calls.size() >= 3; }));
  EXPECT_EQ(calls, (std::vector<std::string>{"place 46", "select", "lens"}));
  // The anchor was registered with the address of a local widget, so it is removed before that
  // widget goes out of scope. The camera is shared and is reset as well.
  unregisterFeatureAnchor("home.selection.camera.lens.button", &lensButton);
  map::HomeMapController::instance().resetForTesting();
}

TEST_F(FeatureIndexPageTest, AnUnknownFeatureIsNotOpened) { EXPECT_FALSE(locateAndOpenFeature(home, "no.such")); }

}  // namespace
}  // namespace orvane::home
