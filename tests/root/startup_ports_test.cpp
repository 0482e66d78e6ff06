/*
 * Checks the application as start-up leaves it: the ports it must fill, the routes it registers,
 * and the settings and message catalogues it loads. The tests run on a started application and
 * reach its views through the AppRoot found in the fixture's view. Those that open pages push a
 * route by name on the root navigator, let the manual clock, the microtask queue and Qt's events
 * settle, and then inspect the current route's page. Settling has to come before the inspection,
 * because pages and their contents are built while the loop turns. Preferences and the planning
 * place outlive a single view, so a test that accepts the privacy screen takes that back at its
 * end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <functional>
#include <vector>
#include <map>
#include <string>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/glass_chrome_settings.h"
#include "common/state/core/port_registry.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/view_test_support.h"
#include "home/front_page/card_set.h"
#include "home/front_page/ui/front_page_view.h"
#include "home/front_page/ui/routes.h"
#include "home/page/home_page.h"
#include "home/page/map_presentation.h"
#include "home/plans/ui/home_plan_strip.h"
#include "home/rail/home_control_rail.h"
#include "home/rail/home_menu_button.h"
#include "home/shell/ui/home_side_split.h"
#include "map/settings/ui/locate_button.h"
#include "map/selection/ui/centre_selection_layer.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/platform_view.h"
#include "platform/ui/route.h"
#include "platform/ui/route_registry.h"
#include "root/app_main.h"
#include "root/app_root.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "root/startup/register_routes.h"
#include "support/app_start.h"
#include "support/async_test_helpers.h"
#include "translation/ui/routes.h"
#include "translation/ui/translation_editor_page.h"
#include "weather/cards/ui/day_overview_card.h"
#include "weather/cards/ui/milky_way_card.h"
#include "weather/cards/ui/sky_card_page.h"
#include "weather/cards/ui/sun_moon_card.h"
#include <QAbstractButton>
#include <QTest>
#include "platform/core/async.h"

namespace orvane::root {
namespace {

using common::PortNeed;
using common::PortRegistry;

// Required ports whose providers the areas named here will bring; start-up
// cannot fill them yet. The list only shrinks: a port that start-up fills, or
// that no longer exists, must leave it.
const std::map<std::string, std::string> kAwaitingProvider = {};

// The first view of type T among the descendants of `in`.
template <typename T>
T* findView(QWidget* in) {
  // A dynamic_cast rather than findChild<T*>, because Qt matches by meta-object: a class without
  // Q_OBJECT shares its base's, so findChild would accept any view of that base. The search is
  // recursive but leaves out `in` itself.
  for (QWidget* widget : in->findChildren<QWidget*>()) {
    if (auto* view = dynamic_cast<T*>(widget)) return view;
  }
  return nullptr;
}

// The application started on an offscreen view, as the host starts it.
using StartupTest = orvane::testing::StartedAppTest;

TEST_F(StartupTest, EveryRequiredPortIsFilled) {
  // Both directions are checked: an empty required port must be on the list, and a listed port
  // must still exist, be required and be empty. While the list has no entries, one empty required
  // port is enough to fail here and the second loop has nothing to do.
  for (const std::string& name : PortRegistry::instance().emptyRequiredPorts()) {
    EXPECT_TRUE(kAwaitingProvider.contains(name)) << "start-up left the required port " << name << " empty";
  }
  std::map<std::string, PortRegistry::Entry> ports;
  for (const PortRegistry::Entry& entry : PortRegistry::instance().ports()) ports.emplace(entry.name, entry);
  for (const auto& [name, provider] : kAwaitingProvider) {
    const auto port = ports.find(name);
    // Must stop the test, since the next lines dereference the iterator.
    ASSERT_NE(port, ports.end()) << name << " no longer exists: take it off the list";
    EXPECT_EQ(port->second.need, PortNeed::required) << name << " is optional: take it off the list";
    EXPECT_FALSE(port->second.filled) << name << " is filled by start-up now (" << provider
                                      << "): take it off the list";
  }
}

TEST_F(StartupTest, TheRootViewIsTheRootNavigatorOfTheAreasRoutes) {
  auto* root = view.findChild<AppRoot*>();
  ASSERT_NE(root, nullptr);
  // A bare child of the navigator stands for any view inside the application. It is a local, so it
  // leaves its parent again before the fixture takes the view down.
  QWidget page(&root->navigator());
  EXPECT_EQ(platform::ui::Navigator::rootOf(&page), &root->navigator()) << "pushNamed from any view reaches it";

  // Every area registers its pages by name; the home area has none yet.
  platform::ui::RouteRegistry registry;
  // Fills a registry of the test's own, so the lookup below depends on registerRoutes alone.
  registerRoutes(registry);
  EXPECT_THROW(registry.create("home.page", nullptr), platform::ui::UnknownRouteError);
}

TEST_F(StartupTest, TheAppStartsAtThePrivacyGateThenShowsTheHomePageAndTheFrontPageOpensByName) {
  auto* root = view.findChild<AppRoot*>();
  ASSERT_NE(root, nullptr);
  view.resize(480, 1400);
  // Needed for the isVisible checks further down: a Qt widget counts as visible only once its
  // window is shown.
  view.show();
  common::setPlanningLocation({48.137, 11.575});
  // One round may queue work for the next, for instance a microtask that posts an event, so the
  // three queues are emptied in turn five times.
  const auto settle = [&] {
    for (int i = 0; i < 5; ++i) {
      orvane::testing::settleWithEvents(clock);
      platform::drainMicrotasks();
      QApplication::processEvents();
    }
  };
  settle();
  const platform::ui::Route* home = root->navigator().currentRoute();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->name(), AppRoot::kHomeRoute);
  // The home route shows the privacy gate beside the side pane's place.
  auto* split = dynamic_cast<home::HomeSideSplit*>(home->page());
  ASSERT_NE(split, nullptr);
  // The split's map side holds the gate, and the gate holds either the consent screen or its
  // content. The same gate is asked again after the click, when its content has gone from null to
  // the home page.
  auto* gate = dynamic_cast<PrivacyGate*>(split->map());
  ASSERT_NE(gate, nullptr);
  ASSERT_NE(gate->consentScreen(), nullptr) << "a fresh installation asks first";
  EXPECT_EQ(gate->content(), nullptr);
  EXPECT_TRUE(view.grab().save(common::testing::snapshotDir() + "/startup_privacy_gate.png"));

  QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
  settle();
  auto* page = dynamic_cast<home::HomePage*>(gate->content());
  ASSERT_NE(page, nullptr) << "the home page follows the privacy gate";
  home::MapPresentation* map = page->mapPresentation();
  ASSERT_NE(map, nullptr) << "the map alone at first";
  EXPECT_FALSE(map->viewfinderFull());
  ASSERT_NE(map->rail(), nullptr);
  EXPECT_TRUE(map->rail()->isVisible());
  ASSERT_NE(map->menuButton(), nullptr);
  EXPECT_TRUE(map->menuButton()->isVisible());
  EXPECT_EQ(map->rail()->anchors().front(), home::kRailSearchAnchor);
  // Matches on both type and object name, so another button at that anchor would not pass.
  EXPECT_NE(map->rail()->findChild<map::LocateButton*>(home::kRailLocateAnchor), nullptr)
      << "the root's current-location button stands on the rail";
  // The cast gives null for a missing strip as well as for one of another type, so one check
  // covers both.
  EXPECT_NE(dynamic_cast<home::HomePlanStrip*>(map->statusStrip()), nullptr) << "the plan strip beside the menu button";
  EXPECT_NE(dynamic_cast<map::CentreSelectionLayer*>(map->centreSelectionLayer()), nullptr)
      << "the map centre's crosshair layer over the map";
  EXPECT_TRUE(view.grab().save(common::testing::snapshotDir() + "/startup_home_page.png"));

  // The board of sky cards opens by its route name over the home page.
  platform::runDetached(root->navigator().pushNamed(home::kFrontPageRoute));
  settle();
  auto* front = dynamic_cast<home::FrontPageView*>(root->navigator().currentRoute()->page());
  ASSERT_NE(front, nullptr);
  // The built-in board: the pinned cards, then the home set's Milky Way.
  EXPECT_EQ(front->shownCardIds(), (std::vector<std::string>{"dayview", "sun_moon", "milky_way"}));
  EXPECT_NE(findView<weather::DayOverviewCard>(front), nullptr);
  EXPECT_NE(findView<weather::SunMoonCard>(front), nullptr);
  EXPECT_NE(findView<weather::MilkyWayCard>(front), nullptr);
  EXPECT_FALSE(home::isUsableCard("horizon_bodies")) << "a staff tool, and nobody is signed in";
  common::SunEventTimeline& day = common::PlanningContext::instance().sunEventTimeline();
  // The day's sun events are computed while the loop runs. Waiting for them and settling once more
  // lets the snapshot show the board with its data.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return day.computed(); }));
  settle();
  EXPECT_TRUE(view.grab().save(common::testing::snapshotDir() + "/startup_front_page.png"));
  // Without this a later test in the same process could find the privacy question already
  // answered, and the check for a fresh installation would fail.
  platform::Preferences::instance().remove(kPrivacyAcceptedKey);
}

TEST_F(StartupTest, TheSkyCardsOpenByTheirRouteNamesOnTheRootNavigator) {
  auto* root = view.findChild<AppRoot*>();
  ASSERT_NE(root, nullptr);
  view.resize(480, 820);
  view.show();
  // A planning place, as the user picks one on the map.
  common::setPlanningLocation({48.137, 11.575});
  common::SunEventTimeline& day = common::PlanningContext::instance().sunEventTimeline();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return day.computed(); }));
  // Each row pairs a route name with the title its scaffold must carry and a test for its card.
  // The card types differ, so the lookup is wrapped in a function to fit one table.
  const struct {
    const char* route;
    const char* title;
    std::function<bool(QWidget*)> showsCard;
  } pages[] = {
      {"weather.sun_moon", "Sun & Moon", [](QWidget* page) { return findView<weather::SunMoonCard>(page) != nullptr; }},
      {"weather.milky_way", "Milky Way", [](QWidget* page) { return findView<weather::MilkyWayCard>(page) != nullptr; }},
      {"weather.dayview", "Day Overview",
       [](QWidget* page) { return findView<weather::DayOverviewCard>(page) != nullptr; }},
  };
  // Keeps the task of each push, which stays open as long as its route does. The pages are not
  // popped between rounds, so each one opens over the last.
  std::vector<QCoro::Task<nlohmann::json>> pushed;
  for (const auto& page : pages) {
    pushed.push_back(root->navigator().pushNamed(page.route));
    // Layouts settle over a few turns of the loop.
    for (int i = 0; i < 5; ++i) {
      orvane::testing::settleWithEvents(clock);
      platform::drainMicrotasks();
      QApplication::processEvents();
    }
    const platform::ui::Route* shown = root->navigator().currentRoute();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name(), page.route);
    // The route's page may be the card page itself or a wrapper around it. The page is tried first
    // because findView looks at descendants only.
    auto* card = dynamic_cast<weather::SkyCardPage*>(shown->page());
    if (card == nullptr) card = findView<weather::SkyCardPage>(shown->page());
    ASSERT_NE(card, nullptr) << page.route;
    EXPECT_TRUE(page.showsCard(card)) << page.route;
    auto* scaffold = card->findChild<common::ToolPageScaffold*>();
    ASSERT_NE(scaffold, nullptr);
    EXPECT_EQ(scaffold->params().title, page.title);
    // Dots in the route name become underscores: weather.sun_moon is saved as
    // route_weather_sun_moon.png.
    const QString path = common::testing::snapshotDir() + "/route_" + QString(page.route).replace('.', '_') + ".png";
    EXPECT_TRUE(view.grab().save(path)) << path.toStdString();
  }
  // The root navigator answers the pages' pushes as it goes.
  delete root;
  // Runs while `pushed` is still in scope, so whatever the delete queued is handled before the
  // tasks are destroyed.
  platform::drainMicrotasks();
}

TEST_F(StartupTest, TheTranslationEditorOpensByItsRouteNameOnTheShippedCatalogues) {
  auto* root = view.findChild<AppRoot*>();
  ASSERT_NE(root, nullptr);
  view.resize(800, 600);
  view.show();
  // Detached, not awaited: the push completes when its route leaves, so waiting for it here would
  // never reach the checks.
  platform::runDetached(root->navigator().pushNamed(translation::kTranslationEditorRouteName));
  orvane::testing::settleWithEvents(clock);
  auto* page = root->findChild<translation::TranslationEditorPage*>();
  ASSERT_NE(page, nullptr) << "the route is registered on the root navigator";
  ASSERT_NE(page->catalogue(), nullptr);
  // Waits for any state other than loading, so a failed load ends the wait too and is reported by
  // the next check instead of as a timeout.
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] { return page->catalogue()->state().value() != translation::TranslationCatalogLoad::State::loading; }));
  EXPECT_EQ(page->catalogue()->state().value(), translation::TranslationCatalogLoad::State::loaded) << "start-up installed the configuration";
  // A lower bound, so that adding or removing a few messages does not break the test.
  EXPECT_GT(page->catalogue()->entries().size(), 100u);
  // The push completes when its route leaves.
  root->navigator().removeRoute(*root->navigator().currentRoute());
  orvane::testing::settleWithEvents(clock);
  platform::drainMicrotasks();
  // Processing events can leave deferred deletions pending when no event loop of the right level
  // is running. Sending them explicitly, with a null receiver for all objects, destroys the views
  // given to deleteLater before the test ends.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(StartupTest, TheGlassSettingsAreReadSoSheetsStandOnGlass) {
  EXPECT_TRUE(common::GlassChromeSettings::instance().loaded());
}

TEST_F(StartupTest, EveryViewReadsTheGeneratedCataloguesOfTheInterfaceLocale) {
  auto* root = view.findChild<AppRoot*>();
  ASSERT_NE(root, nullptr);
  QWidget page(&root->navigator());
  const auto cards = common::appLocalizationsOf(&page);
  const auto viviz = common::appMessagesOf(&page);
  EXPECT_EQ(cards->messageNamespace(), "cards");
  EXPECT_EQ(viviz->messageNamespace(), "viviz");
  // The two locales are compared with each other and not with a fixed name, so the test holds
  // whatever the interface language is.
  EXPECT_EQ(cards->localeName(), viviz->localeName());
  // Asks only for some text, as the wording depends on the locale.
  EXPECT_FALSE(cards->message("action_cancel").empty());
  // The cards of any message object resolve through the port start-up filled.
  EXPECT_EQ(common::resolveCardMessages(*viviz)->localeName(), viviz->localeName());
}

}  // namespace
}  // namespace orvane::root
