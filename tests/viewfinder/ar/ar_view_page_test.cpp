#include "viewfinder/ar/ui/ar_view_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QVBoxLayout>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/microtask_queue.h"
#include "platform/services/app_lifecycle.h"
#include "simulated_device_camera.h"
#include "viewfinder/ar/device_camera.h"
#include "viewfinder/ar/ui/ar_camera_preview.h"
#include "viewfinder/page/viewfinder_setting_values.h"

namespace orvane::viewfinder {
namespace {

void settle() {
  for (int i = 0; i < 4; ++i) {
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
}

TEST(ArViewPageTest, TheCameraPictureFillsThePageUnderTheTopBar) {
  auto camera = std::make_shared<testing::SimulatedCameraService>();
  camera->cameras = {{"b", "back", CameraFacing::back}};
  setDeviceCameraService(camera);
  viewfinderSettingValues().arActive.setValue(true);
  {
    QWidget window;
    window.resize(420, 760);
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    window.show();
    platform::services::AppLifecycle::instance().report(platform::services::AppLifecycleState::resumed);
    auto* page = new ArViewPage;
    EXPECT_FALSE(viewfinderSettingValues().arActive.value()) << "the AR session raises the flag, not the page";
    EXPECT_EQ(page->layers(), nullptr) << "the layers wait for the window they stand in";
    layout->addWidget(page);
    settle();
    ASSERT_NE(page->layers(), nullptr);
    EXPECT_EQ(page->layers()->messagePanel(), nullptr);
    EXPECT_NE(page->layers()->shutterButton(), nullptr);
    EXPECT_EQ(page->layers()->geometry(), page->rect());
    EXPECT_EQ(page->topBar()->geometry(), QRect(0, 0, page->width(), ArViewPage::kTopBarHeight));
    EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/ar_view_page_picture.png"));
  }
  settle();
  setDeviceCameraService(nullptr);
}

}  // namespace
}  // namespace orvane::viewfinder
