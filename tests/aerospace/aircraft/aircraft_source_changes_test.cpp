#include "aerospace/aircraft/aircraft_source_changes.h"

#include <gtest/gtest.h>

#include "aerospace/aircraft/aircraft_user_sources.h"

namespace orvane::aerospace {
namespace {

TEST(AircraftSourceChanges, OneSourceHearsBothChoicesUntilItsListenerIsRemoved) {
  EXPECT_EQ(&aircraftSourceChanges(), &aircraftSourceChanges());
  selectedAircraftSourceKind().setValue(std::nullopt);
  selectedUserSourceId().setValue(std::nullopt);
  int calls = 0;
  platform::ListenerHandle handle = aircraftSourceChanges().addListener([&] { ++calls; });
  selectedAircraftSourceKind().setValue(AircraftSourceKind::adsbNetwork);
  EXPECT_EQ(calls, 1);
  selectedUserSourceId().setValue(std::string("receiver-1"));
  EXPECT_EQ(calls, 2);
  handle.remove();
  selectedAircraftSourceKind().setValue(std::nullopt);
  selectedUserSourceId().setValue(std::nullopt);
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace orvane::aerospace
