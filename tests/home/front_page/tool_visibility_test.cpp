/*
 * Checks tool visibility against the account level that the backend port reports, with a temporary
 * port fill supplying the user for each case. The level is no plain threshold for horizon_bodies:
 * 30, 39 and 135 show it, while 20 and 40 do not. Ids are matched exactly, so a differently cased
 * id counts as another tool and stays visible.
 */
#include "home/front_page/tool_visibility.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/backend/ports.h"
#include "common/backend/signed_in_user.h"
#include "support/scoped_port_fill.h"

namespace orvane::home {
namespace {

using orvane::testing::ScopedPortFill;

// The tool ids and whether each is visible while nobody is signed in and for
// a signed-in user of each level.
TEST(ToolVisibility, OnlyTheHorizonToolIsKeptForStaff) {
  struct Case {
    std::optional<int> level;  // none: nobody signed in
    const char* toolId;
    bool visible;
  };
  const Case cases[] = {
      {std::nullopt, "horizon_bodies", false},
      {30, "horizon_bodies", true},
      {135, "horizon_bodies", true},
      {39, "horizon_bodies", true},
      {20, "horizon_bodies", false},
      {40, "horizon_bodies", false},
      {0, "horizon_bodies", false},
      {std::nullopt, "weather_range", true},
      {20, "weather_range", true},
      {std::nullopt, "", true},
      {std::nullopt, "Horizon_bodies", true},
      {std::nullopt, "horizon_Bodies", true},
      {std::nullopt, "HORIZON_BODIES", true},
  };
  for (const Case& c : cases) {
    // The port's lambda captures user by reference, so user is declared before the fill and
    // outlives it. The fill ends with each round, which keeps one case's account out of the next.
    std::optional<common::SignedInUser> user;
    if (c.level) user = common::SignedInUser{.objectId = "u1", .sessionToken = "r:token", .level = *c.level};
    ScopedPortFill account(common::backendUserDataPort, [&](common::BackendUserDataPort& port) {
      port.signedInUser = [&] { return user; };
    });
    EXPECT_EQ(isToolVisible(c.toolId), c.visible) << c.toolId << " level " << c.level.value_or(-1);
  }
}

}  // namespace
}  // namespace orvane::home
