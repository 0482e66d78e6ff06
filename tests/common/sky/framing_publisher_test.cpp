#include "common/sky/framing_publisher.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/frame_scheduler.h"

namespace orvane::common {
namespace {

class FramingPublisherTest : public ::testing::Test {
 protected:
  void SetUp() override { frames.pumpFrame(); }
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  std::vector<SkyFraming> handedOver;
  std::unique_ptr<FramingPublisher> publisher =
      std::make_unique<FramingPublisher>([this](const SkyFraming& f) { handedOver.push_back(f); });
};

TEST_F(FramingPublisherTest, HandsEachNewFramingOverAfterTheNextFrame) {
  const SkyFraming first = editorFraming(120, 20, 4, 3);
  publisher->publishFraming(false, first);
  EXPECT_TRUE(handedOver.empty()) << "not before the frame";
  frames.pumpFrame();
  ASSERT_EQ(handedOver.size(), 1u);
  EXPECT_EQ(handedOver[0], first);

  // The same region again is no news, even with other flags.
  SkyFraming sameRegion = first;
  sameRegion.wholeDisc = false;
  publisher->publishFraming(false, sameRegion);
  frames.pumpFrame();
  EXPECT_EQ(handedOver.size(), 1u);

  const SkyFraming moved = editorFraming(121, 20, 4, 3);
  publisher->publishFraming(false, moved);
  frames.pumpFrame();
  ASSERT_EQ(handedOver.size(), 2u);
  EXPECT_EQ(handedOver[1], moved);
}

TEST_F(FramingPublisherTest, WaitsForTheDragToEnd) {
  const SkyFraming dragged = editorFraming(200, 10, 2, 2);
  publisher->publishFraming(true, dragged);
  frames.pumpFrame();
  EXPECT_TRUE(handedOver.empty());
  // A framing refused during the drag was not stored: the same one after the drag goes through.
  publisher->publishFraming(false, dragged);
  frames.pumpFrame();
  EXPECT_EQ(handedOver.size(), 1u);
}

TEST_F(FramingPublisherTest, AHandOverDueAfterThePublisherIsGoneIsDropped) {
  publisher->publishFraming(false, editorFraming(10, 10, 1, 1));
  publisher.reset();
  frames.pumpFrame();
  EXPECT_TRUE(handedOver.empty());
}

}  // namespace
}  // namespace orvane::common
