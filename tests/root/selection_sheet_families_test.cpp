#include <gtest/gtest.h>

#include "map/selection/ui/aircraft/ports.h"
#include "map/selection/ui/selection_sheet_registry.h"
#include "map/selection/ui/selection_sheets_registration.h"
#include "root/startup/install_ports.h"

namespace orvane::root {
namespace {

TEST(SelectionSheetFamilies, StartUpRegistersTheTrackAircraftAndPlanShotSheets) {
  map::SelectionSheetRegistry registry;
  map::registerSelectionSheets(registry);
  for (map::SelectionSheetKind kind :
       {map::SelectionSheetKind::track, map::SelectionSheetKind::aircraft, map::SelectionSheetKind::planShot}) {
    EXPECT_TRUE(registry.has(kind)) << map::selectionSheetKindName(kind);
  }
}

TEST(SelectionSheetFamilies, StartUpFillsTheAircraftSheetFromTheLiveFeed) {
  installPorts();
  ASSERT_TRUE(map::aircraftSheetPort.filled());
  const map::AircraftSheetPort& port = map::aircraftSheetPort.get();
  ASSERT_TRUE(port.aircraftById);
  EXPECT_FALSE(port.aircraftById("nosuchplane"));
  ASSERT_TRUE(port.intercept);
  EXPECT_FALSE(port.intercept().running);
}

}  // namespace
}  // namespace orvane::root
