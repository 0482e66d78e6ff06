/*
 * Checks how a launch thumbnail trades its placeholder for a picture that a coroutine loader
 * delivers later. Every test passes its own loader, so no request leaves the process, and then
 * runs the event loop until the loader has answered. Pictures and failures outlive the widget that
 * asked for them and are kept by address, which is why each test makes a fresh address and builds
 * a second thumbnail to look at what was kept.
 */
#include "aerospace/rockets/ui/launch_thumbnail.h"

#include <gtest/gtest.h>

#include <QUuid>
#include <qcoro/qcorotimer.h>
#include <stdexcept>

#include "aerospace/rockets/ui/rocket_placeholder_tile.h"
#include "support/async_test_helpers.h"

namespace orvane::aerospace {
namespace {

// A fresh address per test: the pictures of the run are kept by address.
std::string freshUrl() { return "http://127.0.0.1:9/" + QUuid::createUuid().toString(QUuid::Id128).toStdString(); }

TEST(LaunchThumbnailTest, APictureReplacesThePlaceholderAndIsDrawnAtOnceNextTime) {
  const std::string url = freshUrl();
  int loads = 0;
  const LaunchPictureLoader loader = [&](std::string) -> QCoro::Task<QImage> {
    ++loads;
    // Suspending here keeps the picture from being ready while the constructor runs, so the
    // placeholder check below has something to see.
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::red);
    co_return image;
  };
  LaunchThumbnail first(url, 56, loader);
  EXPECT_NE(first.findChild<RocketPlaceholderTile*>(), nullptr);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return first.showsPicture(); }));
  EXPECT_EQ(first.findChild<RocketPlaceholderTile*>(), nullptr);
  // The list rebuilds every second: the next row draws the kept picture.
  LaunchThumbnail again(url, 56, loader);
  // No event loop runs between construction and this check, so the kept picture must be drawn by
  // the constructor itself.
  EXPECT_TRUE(again.showsPicture());
  EXPECT_EQ(again.findChild<RocketPlaceholderTile*>(), nullptr);
  EXPECT_EQ(loads, 1);
}

TEST(LaunchThumbnailTest, APictureThatCannotBeLoadedKeepsThePlaceholderAndIsAskedOnce) {
  const std::string url = freshUrl();
  int loads = 0;
  const LaunchPictureLoader failing = [&](std::string) -> QCoro::Task<QImage> {
    ++loads;
    throw std::runtime_error("HTTP 404");
    // Never reached, but the keyword makes the lambda a coroutine. The exception is therefore
    // stored in the task and surfaces when it is awaited, instead of escaping from the call.
    co_return QImage();
  };
  {
    LaunchThumbnail first(url, 56, failing);
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return loads == 1; }));
    // The count only tells that the loader has started. The extra time lets the failure travel
    // back to the widget before its state is checked.
    orvane::testing::runLoopFor(std::chrono::milliseconds(20));
    EXPECT_FALSE(first.showsPicture());
    EXPECT_NE(first.findChild<RocketPlaceholderTile*>(), nullptr);
  }
  LaunchThumbnail again(url, 56, failing);
  orvane::testing::runLoopFor(std::chrono::milliseconds(20));
  EXPECT_FALSE(again.showsPicture());
  EXPECT_EQ(loads, 1);
}

TEST(LaunchThumbnailTest, ARowGoneBeforeItsPictureArrivesIsLeftAlone) {
  const std::string url = freshUrl();
  bool answered = false;
  const LaunchPictureLoader slow = [&](std::string) -> QCoro::Task<QImage> {
    co_await QCoro::sleepFor(std::chrono::milliseconds(30));
    answered = true;
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    co_return image;
  };
  { LaunchThumbnail gone(url, 56, slow); }
  // The widget is already destroyed, so the test waits on its own flag. The short run afterwards
  // lets the returned picture be stored.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return answered; }));
  orvane::testing::runLoopFor(std::chrono::milliseconds(20));
  // The picture is still kept for the next row.
  LaunchThumbnail next(url, 56, slow);
  EXPECT_TRUE(next.showsPicture());
}

}  // namespace
}  // namespace orvane::aerospace
