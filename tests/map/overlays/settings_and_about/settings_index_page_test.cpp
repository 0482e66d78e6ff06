/*
 * Checks the settings index page in three forms, as data read through sections(), as rows clicked
 * in a window, and as a page opened by its route on a navigator. The callbacks handed over in
 * Params append a name to one shared list, which shows afterwards which rows were tapped and in
 * what order. The window gets the English messages before a page is made under it, so titles can
 * be compared as plain text.
 */
#include "map/overlays/settings_and_about/ui/settings_index_page.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/overlays/settings_and_about/ports.h"
#include "map/overlays/settings_and_about/ui/routes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

using testing::ScopedPortFill;

QString key(const char* k) { return QString::fromLatin1(k); }

// A page whose texts are the keys themselves would hide wrong lookups, so the
// real English catalogue is provided.
class SettingsIndexPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(480, 900);
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
  }
  // The airplane callback alone is optional. Left unset, it takes its row out of the last section,
  // which then has one entry instead of two. The tap callbacks capture the fixture and must not
  // run after it is gone.
  SettingsIndexPage::Params params(bool withAirplanes) {
    SettingsIndexPage::Params p{
        .onMap = [this](QWidget*) { taps.push_back("map"); },
        .onCamera = [this](QWidget*) { taps.push_back("camera"); },
        .onDrone = [this](QWidget*) { taps.push_back("drone"); },
        .onCredentials = [this](QWidget*) { taps.push_back("credentials"); },
        .cameraTitle = [](const QWidget*) { return key("Camera"); },
        .cameraSubtitle = [](const QWidget*) { return key("sensor"); },
        .credentialsTitle = [](const QWidget*) { return key("Service Providers"); },
        .credentialsSubtitle = [](const QWidget*) { return key("keys"); }};
    if (withAirplanes) p.onAirplaneSources = [this](QWidget*) { taps.push_back("airplanes"); };
    return p;
  }
  QWidget window;
  std::vector<std::string> taps;
};

TEST_F(SettingsIndexPageTest, FourSectionsInOrderWithTheirAnchorIds) {
  auto* page = new SettingsIndexPage(params(true), &window);
  const auto sections = page->sections();
  ASSERT_EQ(sections.size(), 4u);
  EXPECT_EQ(sections[0].title, "Planning & Display");
  EXPECT_EQ(sections[1].title, "Equipment");
  EXPECT_EQ(sections[2].title, "Preferences");
  EXPECT_EQ(sections[3].title, "Data & Services");
  // Flattening the entries section by section checks ids and order in one comparison. A nullopt is
  // a row without an anchor. Three of the ten rows have none, which is why seven register with the
  // locator in the row test.
  std::vector<std::optional<std::string>> anchors;
  for (const auto& section : sections) {
    for (const auto& entry : section.entries) anchors.push_back(entry.anchorId);
  }
  const std::vector<std::optional<std::string>> expected{
      std::nullopt,         "settings.ephemeris", "settings.appearance", "settings.camera",
      std::nullopt,         std::nullopt,         "settings.units",      "settings.language",
      "settings.credentials", "settings.airplane_sources"};
  EXPECT_EQ(anchors, expected) << "map, drone and notifications cannot be found by the feature search";
  EXPECT_EQ(sections[0].entries[0].subtitle, "Zoom buttons, gestures, scale bar, markers");
  EXPECT_EQ(sections[1].entries[1].title, "Drone");
}

TEST_F(SettingsIndexPageTest, WithoutAirplaneSourcesDataAndServicesHoldsOnlyTheProviders) {
  auto* page = new SettingsIndexPage(params(false), &window);
  const auto sections = page->sections();
  // The section stays when its second row is left out, so index 3 still reaches it. The size is
  // asserted because entry 0 is read next.
  ASSERT_EQ(sections[3].entries.size(), 1u);
  EXPECT_EQ(sections[3].entries[0].title, "Service Providers");
}

TEST_F(SettingsIndexPageTest, RowsTapTheirActionAndAnchoredRowsRegisterWithTheLocator) {
  // Declared before the fill whose lambda captures it, so it is destroyed later than the fill.
  std::vector<std::string> registered;
  // The port is filled before the page exists, so the lambda is in place whenever the page
  // attaches its anchors.
  ScopedPortFill<SettingsFeatureLocatorPort> fill(settingsFeatureLocatorPort, [&](SettingsFeatureLocatorPort& port) {
    port.attachAnchor = [&](QWidget* control, std::string id, std::function<void()>) -> QObject* {
      registered.push_back(id);
      // Parented to the control, so the returned object is deleted together with its row.
      return new QObject(control);
    };
  });
  auto* page = new SettingsIndexPage(params(true), &window);
  page->resize(window.size());
  window.show();
  page->show();
  // Lets Qt deliver the pending show and layout events, so the rows have their geometry before
  // they are clicked.
  QCoreApplication::processEvents();
  std::vector<SettingsEntryRow*> rows;
  for (QWidget* widget : page->findChildren<QWidget*>(QStringLiteral("settingsEntry"))) {
    // The cast is unchecked and relies on the object name settingsEntry being given to
    // SettingsEntryRow widgets only.
    rows.push_back(static_cast<SettingsEntryRow*>(widget));
  }
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(registered.size(), 7u);
  // The clicks follow the order in which findChildren returns the rows, so the expected taps also
  // say that Map comes before Camera.
  for (SettingsEntryRow* row : rows) {
    if (row->entry().title == "Map" || row->entry().title == "Camera") QTest::mouseClick(row, Qt::LeftButton);
  }
  EXPECT_EQ(taps, (std::vector<std::string>{"map", "camera"}));
  window.grab().save(QStringLiteral("settings_index_page.png"));
}

TEST_F(SettingsIndexPageTest, TheHomeMenuRouteOpensThePageOnTheNavigator) {
  platform::ui::ManualAnimationClock clock;
  // The window would delete the navigator too, but only after this test's locals are gone.
  // Deleting it by hand at the end keeps that ahead of the clock's destruction and of the last
  // drain.
  auto* navigator = new platform::ui::Navigator(&window);
  registerSettingsAndAboutRoutes(navigator->routeRegistry());
  navigator->resize(window.size());
  window.show();
  navigator->push(std::make_unique<platform::ui::PageRoute>(new QWidget, platform::ui::RouteSettings{.name = "home"}));
  // The pending result stays in scope until the final drain has delivered the navigator's answer.
  auto pushed = navigator->pushNamed(kSettingsIndexRoute);
  // The page is looked up anew on each poll, because it may not exist yet on the first ones. The
  // 30 seconds are an upper limit and not a fixed wait.
  const auto pageShown = [&] {
    QWidget* page = window.findChild<QWidget*>(QStringLiteral("settingsIndexPage"));
    return page != nullptr && page->isVisible();
  };
  EXPECT_TRUE(testing::runLoopUntil(pageShown, std::chrono::seconds(30)));
  // The transition is brought to its end first, so the picture does not catch the page halfway.
  clock.settle();
  QCoreApplication::processEvents();
  window.grab().save(QStringLiteral("settings_index_route.png"));
  // A destroyed navigator answers its routes' waiters on the next microtask.
  delete navigator;
  platform::drainMicrotasks();
}

}  // namespace
}  // namespace orvane::map
