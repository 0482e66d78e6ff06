// The hardware controls of the camera page: the Hardware button, the sheet of
// hardware kinds as the staff check decides it, and the round focuser and
// filter-wheel controls of the live view.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "camera/remote/ui/filter_wheel_button.h"
#include "camera/remote/ui/focuser_button.h"
#include "camera/remote/ui/hardware_button.h"
#include "camera/remote/ui/hardware_kind_sheet.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"

namespace orvane::camera {
namespace {

using K = HardwareKind;
using equipment::FocusRunState;
using orvane::testing::runLoopUntil;

// Tests each descendant with dynamic_cast, so it also finds types that have no meta-object of
// their own. The root itself is not considered, and the result is null when nothing matches.
template <typename T>
T* firstOf(const QObject* root) {
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<T*>(widget)) return found;
  }
  return nullptr;
}

class HardwareControlsTest : public common::testing::ViewTest {
 protected:
  // The base class goes first because the texts are attached to its window.
  void SetUp() override {
    ViewTest::SetUp();
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
  }
  // Dereferences the lookup directly, so it relies on SetUp() having provided the texts. The same
  // goes for viviz().
  const common::AppLocalizations& cards() const { return *common::appLocalizationsOf(window.get()); }
  const common::AppLocalizations& viviz() const { return *common::appMessagesOf(window.get()); }

  // Opens the sheet from the home page; the answer lands in `answer` once it closes.
  HardwareKindSheet* openSheet(std::optional<bool> staffTools, std::optional<std::optional<K>>* answer) {
    // The outer optional stays empty while the sheet is open; an empty inner one means it was
    // closed without a choice. The values are passed as parameters so that they live in the
    // coroutine's frame, and `answer` must outlive the sheet.
    platform::runDetached(
        [](const QWidget* context, std::optional<bool> staff, std::optional<std::optional<K>>* out) -> QCoro::Task<> {
          *out = co_await showHardwareKindSheet(context, staff);
        }(home, staffTools, answer));
    settle();
    return firstOf<HardwareKindSheet>(window.get());
  }
};

TEST_F(HardwareControlsTest, TheHardwareButtonShowsItsTextsAndCallsItsCallback) {
  int taps = 0;
  HardwareButton button(
      cards(), [&] { ++taps; }, home);
  button.resize(button.sizeHint());
  button.show();
  EXPECT_TRUE(button.grab().save(common::testing::snapshotDir() + "/hardware_button.png"));
  EXPECT_EQ(button.label(), QStringLiteral("Hardware"));
  EXPECT_EQ(button.toolTip(), QStringLiteral("Add hardware"));
  EXPECT_GE(button.sizeHint().height(), 48);
  EXPECT_TRUE(button.isEnabled());
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
  // Squeezed, it still paints (the label folds and elides).
  button.resize(button.minimumSizeHint());
  EXPECT_FALSE(button.grab().isNull());
}

// The staff check has three outcomes. True lists all six kinds, false drops the virtual camera and
// the filter wheel, and no answer yet drops the filter wheel alone.
TEST_F(HardwareControlsTest, TheSheetListsTheKindsTheStaffCheckAllowsInOrderWithTheirTitles) {
  const struct {
    std::optional<bool> staffTools;
    std::vector<QString> titles;
  } cases[] = {
      {true, {"Virtual Camera", "SharpCap on Computer", "Astro Camera", "Mount", "Focuser", "Filter Wheel"}},
      {false, {"SharpCap on Computer", "Astro Camera", "Mount", "Focuser"}},
      {std::nullopt, {"Virtual Camera", "SharpCap on Computer", "Astro Camera", "Mount", "Focuser"}},
  };
  for (const auto& c : cases) {
    HardwareKindSheet sheet(
        c.staffTools, [](K) {}, home);
    std::vector<QString> titles;
    // Direct children come back in the order they were added, so comparing the lists checks the
    // order of the rows as well as their titles.
    for (QPushButton* row : sheet.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) titles.push_back(row->text());
    EXPECT_EQ(titles, c.titles);
    // An empty optional does not equal true, so an undecided check expects no filter wheel row.
    EXPECT_EQ(sheet.row(K::filterWheel) != nullptr, c.staffTools == true);
  }
}

// Two rows are tapped and the last round dismisses the sheet. In that round the answer must be
// present but hold no kind, which differs from no answer at all.
TEST_F(HardwareControlsTest, ATappedRowClosesTheSheetWithItsKindAndADismissalWithNothing) {
  for (const std::optional<K> tapped :
       {std::optional<K>(K::directMount), std::optional<K>(K::focuser), std::optional<K>()}) {
    std::optional<std::optional<K>> answer;
    HardwareKindSheet* sheet = openSheet(true, &answer);
    ASSERT_NE(sheet, nullptr);
    if (tapped == K::directMount) {
      EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/hardware_kind_sheet.png"));
    }
    if (tapped) {
      QTest::mouseClick(sheet->row(*tapped), Qt::LeftButton);
    } else {
      platform::ui::Route::of(sheet)->navigator()->pop();
    }
    settle();
    ASSERT_TRUE(runLoopUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, tapped);
    // Waits until the sheet has left the window, otherwise the next round could find the old one
    // and tap a row on it.
    ASSERT_TRUE(runLoopUntil([&] {
      settle();
      return firstOf<HardwareKindSheet>(window.get()) == nullptr;
    }));
  }
}

// Sweeping, settling, queued moves or a move under way each make the focuser busy. Being connected
// does not, and a finished sweep is still busy if the focuser moves, as in the last row. Fields
// not named in a row keep their defaults.
TEST_F(HardwareControlsTest, TheFocuserIsBusyWhileASweepRunsOrItMoves) {
  const struct {
    FocuserActivity activity;
    bool busy;
  } cases[] = {
      {{}, false},
      {{.sweep = FocusRunState::idle}, false},
      {{.sweep = FocusRunState::sweeping}, true},
      {{.sweep = FocusRunState::settling}, true},
      // The sweep's end gives the focus icon back, even while connected.
      {{.sweep = FocusRunState::done, .connected = true}, false},
      {{.sweep = FocusRunState::failed}, false},
      {{.sweep = FocusRunState::idle, .movesQueued = true}, true},
      {{.sweep = FocusRunState::done, .moving = true}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(focuserBusy(c.activity), c.busy);
}

// The sweep is running in both rounds to show that a busy focuser can still be tapped. Only the
// connection differs between them, so it alone accounts for the accent colour.
TEST_F(HardwareControlsTest, TheFocuserButtonIsAlwaysEnabledAndInTheAccentWhileConnected) {
  const QColor accent = platform::ui::Theme::of(home).colors().accent;
  for (const bool connected : {false, true}) {
    int taps = 0;
    // The button also has a parent, but the unique_ptr deletes it at the end of each round, and a
    // deleted widget removes itself from its parent.
    std::unique_ptr<QWidget> button(buildFocuserButton(
        {.sweep = FocusRunState::sweeping, .connected = connected}, cards(), [&] { ++taps; }, home));
    auto* round = dynamic_cast<common::RoundIconButton*>(button.get());
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->toolTip(), QStringLiteral("Focuser"));
    EXPECT_TRUE(round->isEnabled());
    EXPECT_EQ(round->foregroundColor() == accent, connected);
    round->show();
    QTest::mouseClick(round, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
  }
}

// Without staff rights, or without a check to ask, no button is built at all. Once built, the
// button asks again on each tap, so rights lost in the meantime stop the callback.
TEST_F(HardwareControlsTest, TheFilterWheelButtonIsForStaffUsersAndChecksAgainOnATap) {
  bool staff = false;
  // Captures `staff` by reference, so changing the variable later changes what the existing button
  // is told.
  const std::function<bool()> staffTools = [&] { return staff; };
  int taps = 0;
  EXPECT_EQ(buildFilterWheelButton(
                {}, staffTools, viviz(), [&] { ++taps; }, home),
            nullptr);
  EXPECT_EQ(buildFilterWheelButton(
                {}, nullptr, viviz(), [&] { ++taps; }, home),
            nullptr);
  staff = true;
  std::unique_ptr<QWidget> button(buildFilterWheelButton(
      {.movingToSlot = true, .connected = true}, staffTools, viviz(), [&] { ++taps; }, home));
  auto* round = dynamic_cast<common::RoundIconButton*>(button.get());
  ASSERT_NE(round, nullptr);
  EXPECT_EQ(round->toolTip(), QStringLiteral("Filter Wheel"));
  EXPECT_EQ(round->foregroundColor(), platform::ui::Theme::of(home).colors().accent);
  round->show();
  QTest::mouseClick(round, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
  // The button is still there and takes the click, but the count has to stay at 1.
  staff = false;
  QTest::mouseClick(round, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace orvane::camera
