/*
 * Checks the card ids four tool groups offer: their fixed order, the removal of cards the home
 * menu port reports as unavailable, and that the port is asked anew on each call. A shared table
 * drives the first three tests; the last one changes the port's answer between two calls.
 */
#include "home/menu/tool_group_entries.h"

#include <gtest/gtest.h>

#include <functional>

#include "home/menu/ports.h"
#include "home/menu/tide_tools_sheet.h"
#include "support/scoped_port_fill.h"

namespace orvane::home {
namespace {

using Ids = std::vector<std::string>;
using orvane::testing::ScopedPortFill;

// `entries` takes no argument, as the availability reaches it through homeMenuPort. The port
// therefore has to be filled before it is called.
struct Group {
  const char* name;
  std::function<Ids()> entries;
  Ids all;
};

const std::vector<Group>& groups() {
  static const std::vector<Group> table = {
      {"tide_tools", tideToolEntries, {"tides", "noaa_tides", "tide_search"}},
      {"star_tools", starToolEntries, {"star_trail_calculator", "polar_alignment", "skyglow_dome", "milky_way_seeker"}},
      {"sun_moon_tools", sunMoonToolEntries, {"live_sun", "history_flare", "live_moon"}},
      {"exposure_tools", exposureToolEntries, {"exposure_calculator", "nd_calculator"}},
  };
  return table;
}

// The port stays filled until the returned list is built, since locals are destroyed only after
// that.
Ids entriesWhenAvailable(const Group& group, std::function<bool(const std::string&)> available) {
  ScopedPortFill fill(homeMenuPort, [&](HomeMenuPort& port) { port.isToolCardAvailable = std::move(available); });
  return group.entries();
}

TEST(ToolGroupEntries, EveryGroupListsItsEntriesInOrder) {
  for (const auto& group : groups()) {
    SCOPED_TRACE(group.name);
    EXPECT_EQ(entriesWhenAvailable(group, [](const std::string&) { return true; }), group.all);
  }
}

TEST(ToolGroupEntries, AnUnavailableEntryIsLeftOutAndTheRestMoveUp) {
  for (const auto& group : groups()) {
    // Leaves out one id at a time, first, middle and last alike: without "exposure_calculator" the
    // exposure group must be just {"nd_calculator"}, with no gap.
    for (const auto& missing : group.all) {
      SCOPED_TRACE(std::string(group.name) + " without " + missing);
      Ids expected;
      for (const auto& id : group.all)
        if (id != missing) expected.push_back(id);
      EXPECT_EQ(entriesWhenAvailable(group, [&](const std::string& id) { return id != missing; }), expected);
    }
  }
}

TEST(ToolGroupEntries, AGroupWithNothingAvailableIsEmpty) {
  for (const auto& group : groups()) {
    SCOPED_TRACE(group.name);
    EXPECT_TRUE(entriesWhenAvailable(group, [](const std::string&) { return false; }).empty());
  }
}

TEST(ToolGroupEntries, EachCallAsksTheAvailabilityAgain) {
  bool flareAvailable = true;
  ScopedPortFill fill(homeMenuPort, [&](HomeMenuPort& port) {
    // Reads the flag by reference, so flipping the variable changes the answer under the same
    // fill. A list remembered from the first call would fail the second check.
    port.isToolCardAvailable = [&](const std::string& id) { return id != "history_flare" || flareAvailable; };
  });
  EXPECT_EQ(sunMoonToolEntries(), (Ids{"live_sun", "history_flare", "live_moon"}));
  flareAvailable = false;
  EXPECT_EQ(sunMoonToolEntries(), (Ids{"live_sun", "live_moon"}));
}

}  // namespace
}  // namespace orvane::home
