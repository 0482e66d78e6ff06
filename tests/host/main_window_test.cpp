/*
 * Tests the host's main window: the frame it saves and restores, its size limits, the native
 * channels it opens at start-up, and how the application's root view and menus attach to it and go
 * away. Most tests build a MainWindow of their own on the stack, so its destruction is part of
 * what they exercise. The saved frame lives in QSettings, which the tests share, so one that needs
 * a fresh start removes it first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <QTabBar>
#include <string>
#include <vector>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "host/main_window.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/method_channel.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/platform_error.h"
#include "platform/ui/platform_menu_bar.h"
#include "platform/ui/platform_view.h"
#include "platform/ui/theme.h"
#include "root/app_main.h"
#include "root/app_root.h"
#include "support/app_start.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::host {
namespace {

TEST(MainWindow, ComesBackWithTheFrameItClosedWith) {
  {
    MainWindow window;
    window.show();
    window.setGeometry(120, 90, 900, 640);
    window.close();
  }
  EXPECT_TRUE(QSettings().contains(QStringLiteral("OrvaneVivizMainWindow/frame")));
  MainWindow again;
  again.show();
  // Just the size is compared; the position 120, 90 is not.
  EXPECT_EQ(again.geometry().size(), QSize(900, 640));
}

TEST(MainWindow, StartUpOpensTheNativeChannelsInTheirOrderAndEachAnswers) {
  MainWindow window;
  const std::vector<std::string> order{platform::kModelImportChannel,    platform::kExternalFileChannel,
                                       platform::kRecordingDirectoryChannel, platform::kPtpCameraChannel,
                                       platform::kSoftwareUpdateChannel,  platform::kDesktopMenuChannel,
                                       platform::kFileOpenChannel,        platform::kPasteboardChannel};
  // The comparison covers the order as well as the set, so a channel that is added or moved has to
  // be changed in this list too.
  EXPECT_EQ(window.openedChannels(), order);

  // One harmless call per channel, answered by the window's own handler.
  using nlohmann::json;
  const auto call = [](const char* channel, const char* method, json arguments = nullptr) {
    return orvane::testing::runTask(platform::MethodChannel(channel).invokeMethod(method, std::move(arguments)));
  };
  // Turns the outcome into one string that can be compared: the code of a PlatformError, or
  // "answered" when the call returns. Other exceptions pass through and fail the test.
  const auto code = [&](const char* channel, const char* method, json arguments = nullptr) -> std::string {
    try {
      call(channel, method, std::move(arguments));
    } catch (const platform::PlatformError& error) {
      return error.code();
    }
    return "answered";
  };
  // Sent without arguments, so the call ends at the argument check and no model file is needed.
  EXPECT_EQ(code(platform::kModelImportChannel, "convertUsdzToObj"), "bad_args");
  EXPECT_EQ(call(platform::kExternalFileChannel, "consumeInitialFile"), json());
  EXPECT_EQ(code(platform::kRecordingDirectoryChannel, "current"), "answered");
  EXPECT_EQ(code(platform::kPtpCameraChannel, "open"), "bad_args");
  EXPECT_EQ(call(platform::kSoftwareUpdateChannel, "isAvailable"), json(false));
  EXPECT_EQ(call(platform::kDesktopMenuChannel, "nativeEdit", 5), json(false));
  EXPECT_THROW(call(platform::kFileOpenChannel, "readRange"), platform::MissingPluginError);
  // Three arbitrary bytes are no image, so the handler must refuse them.
  EXPECT_EQ(code(platform::kPasteboardChannel, "writeImage", json::binary({1, 2, 3})), "invalid_image");

  // The window shows no tabs.
  EXPECT_TRUE(window.findChildren<QTabBar*>().isEmpty());
}

TEST(MainWindow, StartsWithADefaultFrameWhenNoneIsSaved) {
  // A frame saved by an earlier test, such as 900 by 640, would otherwise be restored in place of
  // the default.
  QSettings().remove(QString::fromLatin1(MainWindow::kFrameAutosaveName));
  MainWindow window;
  EXPECT_EQ(window.size(), QSize(1280, 800));
}

TEST(MainWindow, DoesNotShrinkBelowAPhoneWidthColumn) {
  MainWindow window;
  window.show();
  // Both sides are below the minimum, so each is raised on its own: 100 to 360 and 80 to 480.
  window.resize(100, 80);
  EXPECT_EQ(window.size(), QSize(360, 480));
}

TEST(MainWindow, AppEntryAttachesTheRootViewToTheWindow) {
  MainWindow window;
  // Has to come before appMain(), which starts the application.
  orvane::testing::keepStartedAppOnTheMachine();
  root::appMain();
  ASSERT_TRUE(orvane::testing::waitForAppStart());
  EXPECT_NE(window.centralWidget()->findChild<root::AppRoot*>(), nullptr);
  EXPECT_EQ(platform::ui::Theme::application().colors().accent, common::toQColor(common::currentPalette().accent))
      << "the widget theme follows the stored palette";
  // The root navigator answers the home page's push once it has gone.
  delete window.centralWidget()->findChild<root::AppRoot*>();
  platform::drainMicrotasks();
}

// The application view withdraws its menus as it goes, which happens while the
// window's own destruction deletes its children: the menus then change on a
// window that is no longer a main window.
TEST(MainWindow, MenusWithdrawnWhileTheWindowClosesReachNoHalfDestroyedWindow) {
  struct MenuDeclaringView : QWidget {
    using QWidget::QWidget;
    // Clears the shared menu bar from a child's destructor, which puts the menu change in the
    // middle of the window's destruction.
    ~MenuDeclaringView() override { platform::ui::PlatformMenuBar::instance().clear(); }
  };
  {
    MainWindow window;
    // The central widget owns the view, so it is deleted with the window at the end of this scope.
    new MenuDeclaringView(window.centralWidget());
    platform::ui::PlatformMenuBar::instance().setMenus({platform::ui::PlatformMenu{"file", "File", {}}});
    EXPECT_EQ(window.menuBar()->actions().size(), 1);
  }
  // Empty menus prove that the view's destructor ran. Getting here without a crash is the other
  // half of the test.
  EXPECT_TRUE(platform::ui::PlatformMenuBar::instance().menus().empty());
}

TEST(MainWindow, AttachingARootWithoutAHostViewFails) {
  // Earlier tests may have left a default view behind, so it is cleared to bring about the
  // failure.
  platform::ui::setDefaultView(nullptr);
  QLabel root;
  EXPECT_THROW(platform::ui::attachRootView(&root), std::logic_error);
}

}  // namespace
}  // namespace orvane::host
