// The app-wide Milky Way picture: one choice, loads overtaken by a newer
// choice dropped, the load shared by every caller and the packaged pictures.
#include "planning/milky_way/milky_way_picture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/completer.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

// The completer is taken by value, so the coroutine frame keeps its own copy. Copies share one
// outcome: completing the one stored in loads resumes this task.
QCoro::Task<QImage> awaitPicture(platform::Completer<QImage> picture) {
  QImage image = co_await picture;
  co_return image;
}

// One colour all over, so that pixel (0, 0) tells which load a picture came from.
QImage solid(QRgb colour) {
  QImage image(8, 4, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

// Loads that end when the test says, in the order it chooses.
class MilkyWayPictureTest : public ::testing::Test {
 protected:
  // The loader records a request and leaves it open. The revision is read after the reset, since
  // the counter is app-wide and a test counts from here.
  void SetUp() override {
    resetMilkyWayPictureForTesting([this](std::string path) {
      platform::Completer<QImage> picture;
      loads.emplace_back(std::move(path), picture);
      return awaitPicture(picture);
    });
    revision = milkyWayImageRevision().value();
  }
  // Loads still open are failed first, so that the coroutines waiting on them end while the
  // fixture exists. The second reset takes away the loader, whose lambda holds a pointer to this
  // fixture.
  void TearDown() override {
    for (auto& [path, picture] : loads) {
      if (!picture.isCompleted()) picture.completeError(std::make_exception_ptr(std::runtime_error("test over")));
    }
    resetMilkyWayPictureForTesting();
  }
  std::int64_t arrivals() const { return milkyWayImageRevision().value() - revision; }

  // In the order of the requests, so loads[0] is the oldest whatever order the test completes them
  // in.
  std::vector<std::pair<std::string, platform::Completer<QImage>>> loads;
  std::int64_t revision = 0;
};

TEST_F(MilkyWayPictureTest, AChoiceOvertakenBeforeItsLoadEndsIsDropped) {
  selectMilkyWayImage(true);
  selectMilkyWayImage(false);
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0].first, "images/milkyway_halpha.png");
  EXPECT_EQ(loads[1].first, "images/milkyway_regular.png");
  // The red picture belongs to a choice already replaced, so it must neither be shown nor raise
  // the revision.
  loads[0].second.complete(solid(0xFFFF0000u));
  EXPECT_EQ(currentMilkyWayImage(), nullptr);
  EXPECT_EQ(arrivals(), 0);
  loads[1].second.complete(solid(0xFF0000FFu));
  ASSERT_NE(currentMilkyWayImage(), nullptr);
  EXPECT_EQ(currentMilkyWayImage()->pixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(arrivals(), 1);
}

// The newer load ends first here. The blue picture has to survive the red one's arrival, and the
// revision moves once.
TEST_F(MilkyWayPictureTest, ALateOvertakenLoadDoesNotReplaceTheChosenPicture) {
  selectMilkyWayImage(true);
  selectMilkyWayImage(false);
  loads[1].second.complete(solid(0xFF0000FFu));
  loads[0].second.complete(solid(0xFFFF0000u));
  ASSERT_NE(currentMilkyWayImage(), nullptr);
  EXPECT_EQ(currentMilkyWayImage()->pixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(arrivals(), 1);
}

TEST_F(MilkyWayPictureTest, TheSameChoiceAgainKeepsThePictureAndStartsNothing) {
  selectMilkyWayImage(true);
  loads[0].second.complete(solid(0xFFFF0000u));
  selectMilkyWayImage(true);
  EXPECT_EQ(loads.size(), 1u);
  EXPECT_NE(currentMilkyWayImage(), nullptr);
  // Another choice forgets the picture until its own arrives.
  selectMilkyWayImage(false);
  EXPECT_EQ(currentMilkyWayImage(), nullptr);
  EXPECT_EQ(loads.size(), 2u);
}

TEST_F(MilkyWayPictureTest, TheFutureSharesThePendingLoadOrStartsTheRegularOne) {
  // The outer optional says whether the wait has ended, the inner one whether it brought a
  // picture. Both are needed to tell a pending load from a failed one.
  auto first = std::make_shared<std::optional<std::optional<QImage>>>();
  auto second = std::make_shared<std::optional<std::optional<QImage>>>();
  const auto keep = [](std::shared_ptr<std::optional<std::optional<QImage>>> into) -> QCoro::Task<> {
    QCoro::Task<std::optional<QImage>> waiting = milkyWayImageFuture();
    into->emplace(co_await std::move(waiting));
  };
  // QCoro tasks start at once, so both calls are already waiting on the load when keep returns.
  keep(first);
  keep(second);
  ASSERT_EQ(loads.size(), 1u);  // no choice yet: the regular picture, once
  EXPECT_EQ(loads[0].first, "images/milkyway_regular.png");
  loads[0].second.complete(solid(0xFF00FF00u));
  ASSERT_TRUE(*first && **first && *second && **second);
  EXPECT_EQ((**first)->pixel(0, 0), 0xFF00FF00u);
  EXPECT_EQ(arrivals(), 1);
  // Once loaded, at once and without a load.
  const std::optional<QImage> loaded = orvane::testing::runTask(milkyWayImageFuture());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loads.size(), 1u);
  // Handing the picture out leaves it loaded for the next painter.
  ASSERT_NE(currentMilkyWayImage(), nullptr);
  EXPECT_EQ(currentMilkyWayImage()->pixel(0, 0), 0xFF00FF00u);
}

TEST_F(MilkyWayPictureTest, AFailedLoadLeavesNoPictureAndTheNextAskTriesAgain) {
  auto result = std::make_shared<std::optional<std::optional<QImage>>>();
  // The pointer is passed as a parameter because the lambda is a temporary: a capture would be
  // gone when the coroutine resumes, while parameters live in its frame.
  [](auto into) -> QCoro::Task<> {
    QCoro::Task<std::optional<QImage>> waiting = milkyWayImageFuture();
    into->emplace(co_await std::move(waiting));
  }(result);
  loads[0].second.completeError(std::make_exception_ptr(std::runtime_error("No packaged asset")));
  ASSERT_TRUE(*result);
  // The wait ended without a picture: the failure reaches the caller as an empty optional, not as
  // an exception.
  EXPECT_FALSE(**result);
  EXPECT_EQ(currentMilkyWayImage(), nullptr);
  EXPECT_EQ(arrivals(), 0);
  [](auto into) -> QCoro::Task<> {
    QCoro::Task<std::optional<QImage>> waiting = milkyWayImageFuture();
    into->emplace(co_await std::move(waiting));
  }(result);
  EXPECT_EQ(loads.size(), 2u);
}

TEST(MilkyWayPackagedPictures, BothPicturesAreEquirectangularAndDecode) {
  // No loader is given, so the packaged pictures are read.
  resetMilkyWayPictureForTesting();
  const std::optional<QImage> regular = orvane::testing::runTask(milkyWayImageFuture());
  ASSERT_TRUE(regular);
  // 360 degrees of longitude by 180 of latitude at one scale gives a width of twice the height.
  EXPECT_EQ(regular->width(), 2 * regular->height());
  // Taken before the choice, since the loop below waits for the revision to pass it.
  const std::int64_t before = milkyWayImageRevision().value();
  selectMilkyWayImage(true);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return milkyWayImageRevision().value() > before; }));
  ASSERT_NE(currentMilkyWayImage(), nullptr);
  EXPECT_EQ(currentMilkyWayImage()->width(), 2 * currentMilkyWayImage()->height());
  // The core (l = 0, b = 0) is the brightest part of the band; the galactic pole is empty.
  const QImage& halpha = *currentMilkyWayImage();
  EXPECT_GT(qAlpha(halpha.pixel(halpha.width() / 2, halpha.height() / 2)), 200);
  EXPECT_EQ(qAlpha(halpha.pixel(halpha.width() / 2, 0)), 0);
  resetMilkyWayPictureForTesting();
}

}  // namespace
}  // namespace orvane::planning
