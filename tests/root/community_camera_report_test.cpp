/*
 * Checks how a camera report travels from the camera feature's port to the community feature's
 * feedback page. Registering the community module fills the camera port; the sender found there is
 * then run against a navigator with one plain page. The feedback page port is filled with a
 * recorder, so the test reads the data handed to the page and builds no real form. Both ports are
 * shared by the whole process, hence the restoring at the end.
 */
#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

#include "camera/report/ports.h"
#include "common/l10n/message_lookup.h"
#include "community/community_module.h"
#include "community/feedback/ui/ports.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/locales/message_classes.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::root {
namespace {

TEST(CommunityModuleCameraReport, TheReportReachesTheFeedbackPageAsATextFile) {
  // Empties the port and keeps what it held. Without this the filled() check below could pass on
  // an earlier registration.
  auto previous = camera::cameraReportPort.exchange(std::nullopt);
  community::registerCommunityModule();
  ASSERT_TRUE(camera::cameraReportPort.filled());

  platform::ui::Navigator navigator;
  const auto locale = common::parseLocaleName("en");
  common::LocalizationScope::provide(&navigator, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  auto* home = new QWidget;
  auto shown = navigator.push(std::make_unique<platform::ui::PageRoute>(home));
  // Records each feedback page opened, and closes it again.
  std::vector<community::FeedbackFormPage> opened;
  orvane::testing::ScopedPortFill<community::FeedbackFormPagePort> pages{
      community::feedbackFormPagePort, [&](community::FeedbackFormPagePort& p) {
        p.buildPage = [&](community::FeedbackFormPage page) -> QWidget* {
          opened.push_back(std::move(page));
          // The pop waits for the event loop, so it runs after this builder has returned its
          // widget. Popping directly would act on the stack before the new page is on it.
          QTimer::singleShot(0, &navigator, [&navigator] { navigator.pop(); });
          return new QWidget;
        };
      }};
  orvane::testing::runTask(camera::cameraReportPort.get().cameraReportSender(
      home, "Orvane camera report\n", "camera-report-2025-03-01T18-04-05.123Z.txt", "Sony", "A7 IV"));
  ASSERT_EQ(opened.size(), 1u);
  const community::FeedbackFormPage& page = opened.front();
  EXPECT_EQ(page.kind, community::FeedbackType::cameraReport);
  EXPECT_EQ(page.source, "camera_report");
  ASSERT_TRUE(page.camera);
  EXPECT_EQ(page.camera->brand, "Sony");
  EXPECT_EQ(page.camera->model, "A7 IV");
  EXPECT_FALSE(page.config.allowPublicPost) << "a camera report is never public";
  ASSERT_EQ(page.attachments.size(), 1u);
  EXPECT_EQ(page.attachments[0].name, "camera-report-2025-03-01T18-04-05.123Z.txt");
  EXPECT_EQ(page.attachments[0].mediaType, "text/plain");
  EXPECT_EQ(page.attachments[0].bytes, "Orvane camera report\n");

  // Empty brand and model leave the camera details unset. The list still holds the first page, so
  // the count is now two and the new one is at the back.
  orvane::testing::runTask(camera::cameraReportPort.get().cameraReportSender(home, "r", "f.txt", "", ""));
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_FALSE(opened.back().camera) << "no camera, no details";

  // Hands the port back its earlier content, which may be empty.
  camera::cameraReportPort.exchange(std::move(previous));
}

}  // namespace
}  // namespace orvane::root
