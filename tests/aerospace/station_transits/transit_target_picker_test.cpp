// The transit target picker in its bottom sheet: ticking, the last target
// kept, and the list it returns.
#include "aerospace/station_transits/ui/transit_target_picker.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/view_test_fixture.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using T = TransitTarget;

// Opens the real sheet in a test window and finds its widgets by object name, so tests act as a
// user would.
class TransitTargetPickerTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
  }
  // The call shows the sheet and returns a task that is still pending; it ends when the sheet
  // closes. `picker` is null if no sheet was found, so tests assert it before use.
  QCoro::Task<std::optional<std::vector<T>>> open(std::vector<T> current) {
    auto task = pickTransitTargets(home, std::move(current));
    settle();
    picker = window->findChild<TransitTargetPicker*>("transitTargetPicker");
    return task;
  }
  // Several tiles may carry one name, so the visible one is taken; null means that none is shown.
  common::CheckboxTile* row(const char* name) const {
    for (auto* tile : picker->findChildren<common::CheckboxTile*>(name)) {
      if (tile->isVisibleTo(picker)) return tile;
    }
    return nullptr;
  }
  void tap(const char* name) {
    click(row(name));
    settle();
    // Looked up again after the tap has settled, so `picker` is the one now in the window.
    picker = window->findChild<TransitTargetPicker*>("transitTargetPicker");
  }

  TransitTargetPicker* picker = nullptr;
};

TEST_F(TransitTargetPickerTest, ListsAllNineTargetsAndReturnsThemInTheEnumerationsOrder) {
  // Given as moon, sun but returned as sun, moon: the result follows the enumeration, not the
  // order of ticking.
  auto task = open({T::moon, T::sun});
  ASSERT_NE(picker, nullptr);
  const char* names[] = {"sun", "moon", "mercury", "venus", "mars", "jupiter", "saturn", "uranus", "neptune"};
  for (const char* name : names) ASSERT_NE(row(name), nullptr) << name;
  click(picker->doneButton());
  settle();
  EXPECT_EQ(orvane::testing::runTask(std::move(task)), (std::vector<T>{T::sun, T::moon}));
}

// The choice may never become empty. Moon alone ignores its tap; once mars is ticked there are
// two, so moon can go and mars becomes the one that stays.
TEST_F(TransitTargetPickerTest, TheLastTickedTargetCannotBeCleared) {
  auto task = open({T::moon});
  ASSERT_NE(picker, nullptr);
  tap("moon");
  EXPECT_EQ(picker->result(), std::vector<T>{T::moon}) << "the only target's row takes no tap";
  tap("mars");
  EXPECT_EQ(picker->result(), (std::vector<T>{T::moon, T::mars}));
  tap("moon");
  EXPECT_EQ(picker->result(), std::vector<T>{T::mars});
  click(picker->doneButton());
  settle();
  EXPECT_EQ(orvane::testing::runTask(std::move(task)), std::vector<T>{T::mars});
}

TEST_F(TransitTargetPickerTest, ATargetGivenTwiceIsTickedAndReturnedOnce) {
  auto task = open({T::venus, T::venus});
  ASSERT_NE(picker, nullptr);
  // The repeat is dropped on opening, before any tap.
  EXPECT_EQ(picker->chosenTargets().size(), 1u);
  click(picker->doneButton());
  settle();
  EXPECT_EQ(orvane::testing::runTask(std::move(task)), std::vector<T>{T::venus});
}

TEST_F(TransitTargetPickerTest, DismissingTheSheetReturnsNothing) {
  auto task = open({T::sun, T::moon});
  ASSERT_NE(picker, nullptr);
  // This tick is thrown away: dismissing gives no value at all, which a caller can tell apart from
  // a list of targets.
  tap("jupiter");
  navigator->pop();
  settle();
  EXPECT_EQ(orvane::testing::runTask(std::move(task)), std::nullopt);
}

}  // namespace
}  // namespace orvane::aerospace
