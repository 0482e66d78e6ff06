// The USB devices page and the station transit map open by their route names
// from a started application, and show their states clearly.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "common/settings/glass_chrome_settings.h"
#include "common/widgets/controls/tool_page_title.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/platform_view.h"
#include "platform/ui/route.h"
#include "root/app_main.h"
#include "root/app_root.h"
#include "support/app_start.h"

namespace orvane::root {
namespace {

// Starts the application on a plain widget, pushes a route by name with JSON arguments and checks
// the page through its child widgets. SetUp finds the AppRoot that start-up put under the view;
// open() pushes on its navigator, steps the manual clock and returns the shown page, which titleOf
// and showsText then read. TearDown takes the application down again, so the next test starts on a
// fresh view.
class DeviceRoutesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(orvane::testing::startAppOn(view));
    root = view.findChild<AppRoot*>();
    view.resize(480, 820);
    view.show();
  }
  void TearDown() override {
    // The root goes while the view still exists, which also takes it off the view's child list.
    // Draining afterwards runs microtasks still queued at that point.
    delete root;
    platform::drainMicrotasks();
    platform::ui::setDefaultView(nullptr);
    common::GlassChromeSettings::instance().resetForTesting();
  }

  // Opens the route and lets its layouts and tasks settle.
  QWidget* open(const char* route, nlohmann::json arguments = nullptr) {
    // The push is not awaited; the loop below drives it.
    platform::runDetached(root->navigator().pushNamed(route, std::move(arguments)));
    // One round can queue work for the next: events may start tasks, and finished tasks may change
    // the layout.
    for (int i = 0; i < 5; ++i) {
      orvane::testing::settleWithEvents(clock);
      platform::drainMicrotasks();
      QApplication::processEvents();
    }
    const platform::ui::Route* shown = root->navigator().currentRoute();
    EXPECT_NE(shown, nullptr);
    EXPECT_EQ(shown->name(), route);
    return shown->page();
  }

  // The title the page's title bar shows.
  static QString titleOf(QWidget* page) {
    // A missing title bar gives a null cast and so an empty string, which fails the caller's
    // comparison.
    auto* title = dynamic_cast<common::ToolPageTitle*>(page->findChild<QWidget*>(QStringLiteral("toolPageTitle")));
    return title != nullptr ? title->title() : QString();
  }

  static bool showsText(QWidget* page, const QString& text) {
    for (QLabel* label : page->findChildren<QLabel*>()) {
      // isVisibleTo ignores whether the page's own ancestors are shown, but skips labels hidden
      // inside the page.
      if (label->isVisibleTo(page) && label->text().contains(text)) return true;
    }
    return false;
  }

  void snapshot(const QString& name) {
    const QString path = common::testing::snapshotDir() + "/route_" + name + ".png";
    EXPECT_TRUE(view.grab().save(path)) << path.toStdString();
  }

  platform::ui::ManualAnimationClock clock;
  QWidget view;
  AppRoot* root = nullptr;
};

TEST_F(DeviceRoutesTest, TheUsbDevicesPageSaysScanningIsUnavailableWithoutAUsbChannel) {
  ASSERT_NE(root, nullptr);
  QWidget* page = open("camera.usb_devices");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(titleOf(page), "USB Devices");
  EXPECT_TRUE(showsText(page, "USB device scanning is unavailable on this platform."));
  snapshot("camera_usb_devices");
}

TEST_F(DeviceRoutesTest, TheStationTransitMapSaysItCannotBeShownWithoutAWebEngineOrData) {
  ASSERT_NE(root, nullptr);
  const nlohmann::json data = {{"stationName", "ISS (ZARYA)"},
                               {"observer", {48.1, 11.6}},
                               {"subpoint", {47.0, 8.0}},
                               {"track", {{46, 6}, {47, 8}}},
                               {"pass", true}};
  QWidget* page = open("aerospace.station_transit_map", data);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(titleOf(page), "ISS (ZARYA)") << "the station names the page";
  EXPECT_TRUE(showsText(page, "The map cannot be shown here.")) << "unit tests run without the web engine";
  snapshot("aerospace_station_transit_map");

  // The name is a number instead of a string and the other fields are absent; the page must still
  // open and show its message.
  QWidget* broken = open("aerospace.station_transit_map", nlohmann::json{{"stationName", 7}});
  ASSERT_NE(broken, nullptr);
  EXPECT_TRUE(showsText(broken, "The map cannot be shown here."));
}

}  // namespace
}  // namespace orvane::root
