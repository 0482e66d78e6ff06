/*
 * Checks that a sheet shown through showTrackedModalSheet keeps an entry in the shared popup
 * dismisser list while it is open, and that the entry goes however the sheet ends. The tests open
 * a sheet, settle, end it by a dismiss, a pop or a close, and then read the task's result together
 * with the list. The list is shared by all popups, so a test that adds an entry of its own takes
 * it out again.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <optional>

#include "common/settings/theme_palette.h"
#include "common/settings/theme_state.h"
#include "common/widgets/dialogs/popup_dismissers.h"
#include "common/widgets/sheets/tracked_modal_sheet.h"
#include "common/widgets/view_test_fixture.h"
#include "platform/ui/route.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using nlohmann::json;
using orvane::testing::runTask;
using testing::SizedPage;
using testing::ViewTest;

// Opens tracked sheets over the home page and counts the content builds.
class TrackedModalSheetTest : public ViewTest {
 protected:
  // The palette is set by a free function and not on the test's window, so the slate palette that
  // the last test ends with would otherwise reach later tests.
  void TearDown() override {
    applyThemePalette(builtInPalette(ThemePreset::auroraTeal));
    ViewTest::TearDown();
  }

  // The builder runs again on a palette change, so the counter and both pointers follow the newest
  // build. A QPointer turns null when its widget is deleted, which the tests use to see that old
  // content is gone.
  QCoro::Task<json> open() {
    return showTrackedModalSheet(
        [this](QWidget* context) -> QWidget* {
          ++builds;
          contextSeen = context;
          auto* page = new SizedPage({300, 160});
          content = page;
          return page;
        },
        home);
  }
  platform::ui::Route* sheetRoute() const { return content ? platform::ui::Route::of(content) : nullptr; }

  int builds = 0;
  QPointer<QWidget> contextSeen;
  QPointer<QWidget> content;
};

TEST_F(TrackedModalSheetTest, CloseAllClosesTheOpenSheetAndLeavesNoEntry) {
  auto task = open();
  settle();
  ASSERT_NE(sheetRoute(), nullptr);
  EXPECT_TRUE(sheetRoute()->isActive());
  ASSERT_EQ(popupDismissers().size(), 1u);

  dismissAllPopups();
  settle();
  EXPECT_TRUE(popupDismissers().empty());
  EXPECT_EQ(content, nullptr) << "the sheet went with its content";
  // A dismissal carries no result, so the task yields a null json; the one route left is the home
  // page.
  EXPECT_EQ(runTask(std::move(task)), nullptr);
  EXPECT_EQ(navigator->routes().size(), 1u);
}

TEST_F(TrackedModalSheetTest, AUserCloseUnregistersAndALaterCloseAllLeavesOthersAlone) {
  auto task = open();
  settle();
  ASSERT_NE(sheetRoute(), nullptr);
  // The drag down to close pops the sheet with no result.
  EXPECT_TRUE(runTask(navigator->maybePop()));
  settle();
  EXPECT_EQ(runTask(std::move(task)), nullptr);
  EXPECT_TRUE(popupDismissers().empty());

  // A popup opened later is not taken out by the closed sheet's entry.
  int otherCloses = 0;
  std::function<void()> removeOther = registerPopupDismisser([&] { ++otherCloses; });
  dismissAllPopups();
  EXPECT_EQ(otherCloses, 1);
  removeOther();
  EXPECT_TRUE(popupDismissers().empty());
}

TEST_F(TrackedModalSheetTest, ADismissDuringTheFirstBuildOnlyUnregisters) {
  int otherCloses = 0;
  std::function<void()> removeOther;
  auto task = showTrackedModalSheet(
      [&](QWidget*) -> QWidget* {
        ++builds;
        // The dismiss arrives before the sheet has a view to close.
        if (builds == 1) dismissNewestPopup();
        // Registered after the dismiss above, so the newest entry at that moment was the sheet's
        // own; the other way round the dismiss would hit this one.
        removeOther = registerPopupDismisser([&] { ++otherCloses; });
        auto* page = new SizedPage;
        content = page;
        return page;
      },
      home);
  settle();
  ASSERT_NE(sheetRoute(), nullptr);
  EXPECT_TRUE(sheetRoute()->isActive()) << "no route yet: nothing to close";
  EXPECT_EQ(popupDismissers().size(), 1u) << "only the other popup is left";

  // Closing the sheet afterwards does not unregister a second time.
  sheetRoute()->close("done");
  settle();
  EXPECT_EQ(runTask(std::move(task)), "done");
  ASSERT_EQ(popupDismissers().size(), 1u);
  dismissAllPopups();
  EXPECT_EQ(otherCloses, 1);
  removeOther();
}

TEST_F(TrackedModalSheetTest, APaletteChangeBuildsTheContentAgainInsideTheSheet) {
  auto task = open();
  settle();
  ASSERT_EQ(builds, 1);
  QPointer<QWidget> first = content;
  ASSERT_NE(contextSeen, nullptr);
  EXPECT_TRUE(contextSeen->isAncestorOf(first));

  applyThemePalette(builtInPalette(ThemePreset::daylight));
  settle();
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(first, nullptr) << "the old content is replaced";
  ASSERT_NE(content, nullptr);
  // Old and new content share one route, so the sheet was refilled in place and not closed and
  // opened again.
  EXPECT_EQ(platform::ui::Route::of(content), platform::ui::Route::of(contextSeen));
  window->grab().save(QStringLiteral("tracked_modal_sheet_daylight.png"));

  dismissAllPopups();
  settle();
  EXPECT_EQ(runTask(std::move(task)), nullptr);
  // A closed sheet builds nothing more.
  applyThemePalette(builtInPalette(ThemePreset::slate));
  settle();
  EXPECT_EQ(builds, 2);
}

}  // namespace
}  // namespace orvane::common
