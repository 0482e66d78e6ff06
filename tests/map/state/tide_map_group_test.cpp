/*
 * Checks the shared slot that holds the shown tide map group with its publisher, and the counter
 * behind focus requests. The latest publisher owns the slot, and publishing null clears it only
 * for that owner.
 */
#include "map/state/tide_map_group.h"

#include <gtest/gtest.h>

namespace orvane::map {
namespace {

std::shared_ptr<const TideMapGroup> groupAt(const std::string& key) {
  auto group = std::make_shared<TideMapGroup>();
  group->focus = {key, key, 1, 2};
  return group;
}

TEST(TideMapGroup, OnlyThePublisherOfTheShownGroupCanWithdrawIt) {
  // The addresses serve as identities; the equal values play no part.
  const int panel = 0;
  const int card = 0;
  publishTideMapGroup(&panel, groupAt("noaa:1"));
  publishTideMapGroup(&card, groupAt("model"));
  EXPECT_EQ(tideMapGroupOwner(), &card);

  // The first view closes: the second view's group stays.
  publishTideMapGroup(&panel, nullptr);
  ASSERT_NE(tideMapGroup().value(), nullptr);
  EXPECT_EQ(tideMapGroup().value()->focus.key, "model");

  publishTideMapGroup(&card, nullptr);
  EXPECT_EQ(tideMapGroup().value(), nullptr);
  EXPECT_EQ(tideMapGroupOwner(), nullptr);
}

TEST(TideMapGroup, EachFocusRequestCountsOnceAndNotifies) {
  int heard = 0;
  const platform::ListenerHandle listening = tideMapFocusRequests().addListener([&heard] { ++heard; });
  const int before = tideMapFocusRequests().value();
  // A request returns the counter as it stood before its own increment: two requests return n and
  // n + 1 and leave n + 2.
  EXPECT_EQ(requestTideMapFocus(), before);
  EXPECT_EQ(requestTideMapFocus(), before + 1);
  EXPECT_EQ(tideMapFocusRequests().value(), before + 2);
  EXPECT_EQ(heard, 2);
}

}  // namespace
}  // namespace orvane::map
