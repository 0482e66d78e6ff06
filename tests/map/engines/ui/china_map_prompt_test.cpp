/*
 * Asks the user whether the map can be seen and acts on the answer, tested first as a page on its
 * own and then through the home map that opens it. The page is awaited as a coroutine that ends
 * with true for the China map and false for keeping Google. In the second test the home map
 * reaches the page through a port, after a wait in which its map has not loaded, and the answer
 * ends up in the map choices and the preferences.
 */
#include "map/engines/ui/china_map_prompt.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "map/regions/map_view_fixture.h"
#include "map/surface/china_map_first_run.h"
#include "map/surface/home_map_choices.h"
#include "platform/core/async.h"

namespace orvane::map {
namespace {

// Adds nothing to the base fixture and only gives these tests their own suite name.
class ChinaMapPromptTest : public testing::MapViewTest {};

TEST_F(ChinaMapPromptTest, ShowsTheQuestionAndAnswersWithTheButtonPressed) {
  for (const auto& [button, expected] : {std::pair{"switch_to_china_map", true}, std::pair{"keep_google", false}}) {
    std::optional<bool> answer;
    // The lambda captures nothing and gets its values as parameters. The lambda object is a
    // temporary that is gone after this statement, so captures would dangle once the coroutine
    // resumes, while parameters live in its frame.
    platform::runDetached([](QWidget* context, std::optional<bool>& out) -> QCoro::Task<> {
      out = co_await askChinaMapFirstRun(context);
    }(home, answer));
    settle();
    QWidget* page = window->findChild<QWidget*>("china_map_first_run");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->findChild<QLabel*>("title")->text(), "Can You See the Map?");
    EXPECT_EQ(page->findChild<QPushButton*>("keep_google")->text(), "Yes, Keep Google");
    // One snapshot is enough, as the page looks the same before either button is pressed.
    if (expected) {
      EXPECT_TRUE(window->grab().save(snapshotPath("china_map_first_run")));
    }
    QTest::mouseClick(page->findChild<QPushButton*>(button), Qt::LeftButton);
    settle();
    // An unanswered question leaves the optional empty, which equals neither true nor false, so a
    // click without effect fails here too.
    EXPECT_EQ(answer, expected) << button;
  }
}

}  // namespace
}  // namespace orvane::map

#include "map/engines/google_tile_host.h"
#include "map/engines/ports.h"
#include "map/surface/home_map_host.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

// The user's path: the home page's map on a first run in Shanghai, whose
// Google map never loads, asks after the wait; switching picks the China map.
TEST_F(ChinaMapPromptTest, TheHomeMapAsksOnAFirstRunInChinaAndSwitches) {
  resetChinaMapFirstRunForTesting();
  resetGoogleTileHostForTesting();
  resetHomeMapChoicesForTesting();
  // The time zone source is shared by the process, so it is kept here and put back at the end.
  const auto savedZone = googleTileTimeZoneSource();
  googleTileTimeZoneSource() = []() -> std::optional<std::string> { return "Asia/Shanghai"; };
  chinaMapFirstRunWait() = 50ms;
  const orvane::testing::ScopedPortFill prompt(chinaMapPromptPort, [](ChinaMapPromptPort& port) {
    port.askChinaMapFirstRun = [](QWidget* context) { return askChinaMapFirstRun(context); };
  });
  // The engine is a bare widget that never reports a loaded map, which is what brings up the
  // question after the 50 ms wait. The parent widget owns the host.
  auto* host = new HomeMapHost({.bannerMode = false,
                                .buildEngine = [](HomeMapProvider, QWidget* parent) { return new QWidget(parent); },
                                .chinaMapFirstRunCheck = true},
                               home);
  host->resize(home->size());
  host->show();
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] { return window->findChild<QWidget*>("china_map_first_run") != nullptr; }, 30s));
  settle();
  EXPECT_TRUE(window->grab().save(snapshotPath("china_map_first_run_home")));
  QTest::mouseClick(window->findChild<QPushButton*>("switch_to_china_map"), Qt::LeftButton);
  settle();
  // Switching has to set both the provider and its style, and to record the check as done.
  EXPECT_EQ(homeMapProviderChoice().value(), HomeMapProvider::raster);
  EXPECT_EQ(rasterStyleChoice().value(), HomeMapStyle::amapStandard);
  EXPECT_EQ(platform::Preferences::instance().getBool(kPrefChinaMapFirstRunCheckComplete), true);
  // The shortened wait and the zone would otherwise carry over into later tests.
  chinaMapFirstRunWait() = 10s;
  googleTileTimeZoneSource() = savedZone;
  resetGoogleTileHostForTesting();
  resetHomeMapChoicesForTesting();
}

}  // namespace
}  // namespace orvane::map
