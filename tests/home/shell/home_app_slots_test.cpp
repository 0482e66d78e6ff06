/*
 * Checks how a slot that holds one handler at a time ties clearing to the token fill returned: a
 * token replaced by a later fill clears nothing, and a handler may empty its own slot while it
 * runs.
 */
#include "home/shell/home_app_slots.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

TEST(HeldSlotTest, AnOwnerClearsOnlyItsOwnHandler) {
  HeldSlot<int()> slot;
  EXPECT_TRUE(slot.empty());
  const auto older = slot.fill([] { return 1; });
  const auto newer = slot.fill([] { return 2; });
  EXPECT_FALSE(slot.holds(older));
  EXPECT_FALSE(slot.clearIfHeld(older)) << "the older owner's end leaves the newer handler";
  ASSERT_FALSE(slot.empty());
  EXPECT_EQ((*slot.current())(), 2);
  EXPECT_TRUE(slot.clearIfHeld(newer));
  EXPECT_TRUE(slot.empty());
  EXPECT_FALSE(slot.clearIfHeld(nullptr));
}

TEST(HeldSlotTest, AHandlerThatClearsItsSlotFinishesItsCall) {
  HeldSlot<int()> slot;
  // Declared ahead of fill because the handler captures it by reference, before fill has returned
  // its value.
  HeldSlot<int()>::Token token;
  int calls = 0;
  token = slot.fill([&] {
    slot.clearIfHeld(token);
    token.reset();
    return ++calls;
  });
  // The caller's copy keeps the handler alive while it runs.
  const auto handler = slot.current();
  EXPECT_EQ((*handler)(), 1);
  EXPECT_TRUE(slot.empty());
}

}  // namespace
}  // namespace orvane::home
