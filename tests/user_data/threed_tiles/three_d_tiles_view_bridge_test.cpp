/*
 * Disposes a bridge twice and checks that the page gets one g3dDispose() and then nothing more.
 * The page writes its scripts and address to a shared record, which the test compares before and
 * after further calls.
 */
#include "user_data/threed_tiles/three_d_tiles_view_bridge.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "support/async_test_helpers.h"
#include "support/recording_web_page.h"

namespace orvane::user_data {
namespace {

using testing::runLoopUntil;

TEST(ThreeDTilesViewBridge, ASecondDisposalRunsNothingAndTheDisposedBridgeStaysSilent) {
  auto record = std::make_shared<testing::WebPageRecord>();
  auto page = std::make_shared<testing::RecordingWebPage>(nullptr, record);
  auto bridge = std::make_shared<ThreeDTilesViewBridge>(page);
  bridge->setCamera({.headingDeg = 90});
  ASSERT_TRUE(runLoopUntil([&] { return record->scripts.size() == 1; }));
  bridge->dispose();
  bridge->dispose();
  EXPECT_TRUE(bridge->disposed());
  ASSERT_TRUE(runLoopUntil([&] { return record->url == QUrl("about:blank"); }));
  EXPECT_EQ(record->scriptsStartingWith("g3dDispose()").size(), 1);
  const qsizetype scripts = record->scripts.size();
  bridge->setCamera({.headingDeg = 180});
  bridge->setLighting({}, 20);
  bridge->dispose();
  // A script that was only queued would reach the record after some turns of the event loop, so
  // the loop runs before the count is compared.
  for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
  EXPECT_EQ(record->scripts.size(), scripts) << "nothing reaches the page after its disposal";
  EXPECT_EQ(record->scriptsStartingWith("g3dDispose()").size(), 1);
}

}  // namespace
}  // namespace orvane::user_data
