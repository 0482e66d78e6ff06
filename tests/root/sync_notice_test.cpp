#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include "common/settings/glass_chrome_settings.h"
#include "common/widgets/messages/toast_card.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/platform_view.h"
#include "root/app_main.h"
#include "root/app_root.h"
#include "root/app_start.h"
#include "user_data/sync/ports.h"
#include "user_data/sync/sync_failure_notice.h"

namespace orvane::root {
namespace {

using SyncNoticeStartupTest = StartedAppTest;

TEST_F(SyncNoticeStartupTest, StartUpMakesTheNoticeTheFailureHook) {
  const user_data::SyncFailureHook installed = user_data::setSyncFailureHook({});
  EXPECT_TRUE(installed);
  user_data::setSyncFailureHook(installed);
  EXPECT_TRUE(user_data::syncNoticeShellPort.get().foreground().has_value()) << "the desktop knows its lifecycle";
}

// The staff notice shows at the bottom of the root view; "Copy" puts the
// technical text with the stack on the clipboard.
TEST_F(SyncNoticeStartupTest, TheStaffNoticeShowsOnTheRootViewWithACopyAction) {
  auto* root = view.findChild<AppRoot*>();
  ASSERT_NE(root, nullptr);
  view.resize(480, 400);
  view.show();
  const std::string text = "Sync[syncAll] CloudRequestException: Parse 141: abc";
  user_data::syncNoticeShellPort.get().showStaffNotice(text, text + "\n#0 syncAll");
  for (int i = 0; i < 5; ++i) {
    clock.settle();
    platform::drainMicrotasks();
    QApplication::processEvents();
  }

  common::ToastCard* card = nullptr;
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<common::ToastCard*>(widget)) card = found;
  }
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->text().toStdString(), text);
  EXPECT_TRUE(view.grab().save(common::testing::snapshotDir() + "/sync_failure_staff_notice.png"));
  auto* copy = dynamic_cast<QLabel*>(card->actionButton());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->text(), "Copy");
  QTest::mouseClick(copy, Qt::LeftButton);
  platform::drainMicrotasks();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), text + "\n#0 syncAll");
}

}  // namespace
}  // namespace orvane::root
