// The passes panel of the ephemeris page and the pass it puts on the map.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "aerospace/ephemeris_tool_services.h"
#include "aerospace/station_transits/station_pass_map_focus.h"
#include "map/state/station_pass_view.h"

namespace orvane::aerospace {
namespace {

// The pass the open panel shows on the map.
void showAPass() {
  stationPassShownOnMap().setValue(true);
  focusedStationPass().setValue(FocusedStationPass{"ISS", base::DateTime::utc(2024, 5, 2), 48.2, 16.37});
}

bool passOnMap() { return stationPassShownOnMap().value() || focusedStationPass().value().has_value(); }

class StationPassesPanelTest : public ::testing::Test {
 protected:
  void TearDown() override { closeStationPassesPanel(); }
};

TEST_F(StationPassesPanelTest, APanelDestroyedWhileOpenTakesItsPassOffTheMap) {
  auto page = std::make_unique<QWidget>();
  followStationPassesPanel(new QWidget(page.get()));
  EXPECT_TRUE(map::stationPassViewOpen().value());
  showAPass();
  page.reset();  // the ephemeris page goes with the tool still open
  EXPECT_FALSE(map::stationPassViewOpen().value());
  EXPECT_FALSE(passOnMap());
}

TEST_F(StationPassesPanelTest, APanelClosedOrReplacedFirstLeavesTheMapAloneWhenItGoes) {
  const struct {
    const char* what;
    bool closeFirst;
  } cases[] = {{"closed, then a new panel opened", true}, {"replaced by a new panel", false}};
  for (const auto& c : cases) {
    auto older = std::make_unique<QWidget>();
    followStationPassesPanel(older.get());
    if (c.closeFirst) closeStationPassesPanel();
    QWidget newer;
    followStationPassesPanel(&newer);
    showAPass();
    older.reset();
    EXPECT_TRUE(map::stationPassViewOpen().value()) << c.what;
    EXPECT_TRUE(passOnMap()) << c.what;
    closeStationPassesPanel();
  }
}

}  // namespace
}  // namespace orvane::aerospace
