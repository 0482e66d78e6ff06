/*
 * Counts the callbacks a ValueNotifier makes, to fix when setValue notifies, in what order
 * listeners run, and what happens when one of them removes another or throws. The tests hold the
 * handles from addListener in locals and call setValue directly. They check the results right
 * after the call, so the listeners must have run before it returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/value_notifier.h"
#include "support/uncaught_error_capture.h"

namespace orvane::platform {
namespace {

// Equal when the ids match, whatever the label: setValue must go by operator!=.
struct Item {
  int id;
  std::string label;
  bool operator!=(const Item& other) const { return id != other.id; }
};

TEST(ValueNotifier, NotifiesOnlyWhenTheValueChanges) {
  struct Case {
    const char* name;
    std::vector<double> values;
    int expectedNotifications;
  };
  const double nan = std::nan("");
  // The comparison is with the current value alone: in 1.0, 2.0, 1.0 the return to 1.0 counts as a
  // third change.
  const Case cases[] = {
      {"same as initial", {0.0}, 0},
      {"each change once", {1.0, 2.0, 1.0}, 3},
      {"repeats suppressed", {1.0, 1.0, 1.0}, 1},
      {"negative zero equals zero", {-0.0}, 0},
      {"NaN never equals itself", {nan, nan}, 2},
  };
  for (const auto& c : cases) {
    ValueNotifier<double> notifier(0.0);
    int notifications = 0;
    auto handle = notifier.addListener([&] { ++notifications; });
    for (double v : c.values) notifier.setValue(v);
    EXPECT_EQ(notifications, c.expectedNotifications) << c.name;
  }
}

TEST(ValueNotifier, UsesTheValueTypesInequality) {
  ValueNotifier<Item> notifier(Item{1, "one"});
  int notifications = 0;
  auto handle = notifier.addListener([&] { ++notifications; });
  notifier.setValue(Item{1, "renamed"});
  EXPECT_EQ(notifications, 0);
  // The old label shows that an equal value is not stored at all, besides being kept quiet.
  EXPECT_EQ(notifier.value().label, "one");
  notifier.setValue(Item{2, "two"});
  EXPECT_EQ(notifications, 1);
  EXPECT_EQ(notifier.value().label, "two");
  // Calls the listeners without comparing values, so the count rises to 2 although nothing was
  // set.
  notifier.notifyListeners();
  EXPECT_EQ(notifications, 2);
}

TEST(ValueNotifier, ListenersSeeTheNewValueInOrderAndRemovedOnesAreSkipped) {
  ValueNotifier<int> notifier;
  std::vector<std::string> calls;
  ListenerHandle second;
  auto first = notifier.addListener([&] {
    calls.push_back("first " + std::to_string(notifier.value()));
    // Removes a listener whose turn in this same round is still to come. The handle is declared
    // before the lambda so that it can be captured, and filled in afterwards.
    second.remove();
  });
  second = notifier.addListener([&] { calls.push_back("second"); });
  auto third = notifier.addListener([&] { calls.push_back("third " + std::to_string(notifier.value())); });
  notifier.setValue(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 5", "third 5"}));
  first.remove();
  third.remove();
  EXPECT_FALSE(notifier.hasListeners());
}

TEST(ValueNotifier, AThrowingListenerIsReportedAndTheOthersAreStillCalled) {
  testing::UncaughtErrorCapture uncaught;
  ValueNotifier<int> notifier;
  bool laterCalled = false;
  auto a = notifier.addListener([] { throw std::runtime_error("view failed"); });
  auto b = notifier.addListener([&] { laterCalled = true; });
  EXPECT_NO_THROW(notifier.setValue(1));
  EXPECT_TRUE(laterCalled);
  EXPECT_EQ(uncaught.messages(), std::vector<std::string>{"view failed"});
}

}  // namespace
}  // namespace orvane::platform
