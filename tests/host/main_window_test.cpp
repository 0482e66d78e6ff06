#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QSettings>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "host/main_window.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/platform_view.h"
#include "platform/ui/theme.h"
#include "root/app_main.h"
#include "root/app_root.h"
#include "support/app_start.h"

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
  EXPECT_EQ(again.geometry().size(), QSize(900, 640));
}

TEST(MainWindow, StartsWithADefaultFrameWhenNoneIsSaved) {
  QSettings().remove(QString::fromLatin1(MainWindow::kFrameAutosaveName));
  MainWindow window;
  EXPECT_EQ(window.size(), QSize(1280, 800));
}

TEST(MainWindow, DoesNotShrinkBelowAPhoneWidthColumn) {
  MainWindow window;
  window.show();
  window.resize(100, 80);
  EXPECT_EQ(window.size(), QSize(360, 480));
}

TEST(MainWindow, AppEntryAttachesTheRootViewToTheWindow) {
  MainWindow window;
  root::appMain();
  ASSERT_TRUE(orvane::testing::waitForAppStart());
  EXPECT_NE(window.centralWidget()->findChild<root::AppRoot*>(), nullptr);
  EXPECT_EQ(platform::ui::Theme::application().colors().accent, common::toQColor(common::currentPalette().accent))
      << "the widget theme follows the stored palette";
  // The root navigator answers the home page's push once it has gone.
  delete window.centralWidget()->findChild<root::AppRoot*>();
  platform::drainMicrotasks();
}

TEST(MainWindow, AttachingARootWithoutAHostViewFails) {
  platform::ui::setDefaultView(nullptr);
  QLabel root;
  EXPECT_THROW(platform::ui::attachRootView(&root), std::logic_error);
}

}  // namespace
}  // namespace orvane::host
