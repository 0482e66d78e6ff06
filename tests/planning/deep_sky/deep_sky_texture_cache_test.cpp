/*
 * Drives the texture cache one frame at a time, with a decoder whose results the test completes by
 * hand and a clock it moves itself. Requests made between beginFrame and endFrame form the wanted
 * set; decoding starts after the frame, two at a time, and a finished picture is kept if it is
 * still wanted and fits the byte budget. Each open decode waits in calls, oldest first, until
 * finish or fail ends it. Both helpers drain the microtasks, because the cache reacts to a result
 * only then.
 */
#include "planning/deep_sky/deep_sky_texture_cache.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

#include "platform/core/completer.h"
#include "platform/core/microtask_queue.h"

namespace orvane::planning {
namespace {

using Clock = std::chrono::steady_clock;

DeepSkyImageRecord record(std::string id, std::string file = {}) {
  DeepSkyImageRecord r;
  r.id = id;
  // Without a file the name comes from the id, as in "A.webp", which the cache treats as a
  // download; "M42.png" stands for an asset.
  r.imageFile = file.empty() ? id + ".webp" : file;
  return r;
}

// A decoder whose results the test hands out, and a clock the test moves.
class TextureCacheTest : public ::testing::Test {
 protected:
  struct Call {
    std::string id;
    int width;
    platform::Completer<QImage> result;
  };

  TextureCacheTest()
      : cache(
            [this](DeepSkyImageRecord r, int width) -> QCoro::Task<QImage> {
              platform::Completer<QImage> result;
              // The stored completer is a copy that shares its result with the local one, so
              // completing the copy resumes the coroutine waiting below.
              calls.push_back({r.id, width, result});
              co_return co_await result;
            },
            [this] { return now; }) {}

  // Decodes left open would never end their coroutines.
  void TearDown() override {
    while (!calls.empty()) finish();
  }

  // Completes the oldest open decode with a square image of its width (or
  // the given size).
  void finish(std::optional<QSize> size = std::nullopt) {
    ASSERT_FALSE(calls.empty());
    // The call is taken out of the queue before it is completed, because the drain below can start
    // the next decode, which appends to the same queue.
    Call call = calls.front();
    calls.pop_front();
    QImage image(size.value_or(QSize(call.width, call.width)), QImage::Format_ARGB32);
    call.result.complete(std::move(image));
    platform::drainMicrotasks();
  }
  void fail() {
    ASSERT_FALSE(calls.empty());
    Call call = calls.front();
    calls.pop_front();
    call.result.completeError(std::make_exception_ptr(std::runtime_error("HTTP 503")));
    platform::drainMicrotasks();
  }
  // Plays one whole frame. The records listed become the wanted set, so leaving one out means it
  // is no longer drawn.
  void frame(std::initializer_list<std::pair<DeepSkyImageRecord, int>> requests) {
    cache.beginFrame();
    for (const auto& [r, size] : requests) cache.request(r, size);
    cache.endFrame();
    platform::drainMicrotasks();
  }

  // The calls and the clock are declared before the cache, whose callbacks use them, so they are
  // destroyed after it.
  std::deque<Call> calls;
  Clock::time_point now = Clock::time_point(std::chrono::hours(1));
  DeepSkyTextureCache cache;
};

TEST_F(TextureCacheTest, DecodeSizesArePowersOfTwoFrom64To1024) {
  // Sizes are rounded up to the next power of two, so 65 gives 128 and 700 gives 1024, and are
  // held between 64 and 1024 at the ends.
  const std::pair<int, int> cases[] = {{1, 64}, {64, 64}, {65, 128}, {128, 128}, {129, 256}, {700, 1024}, {1024, 1024}, {5000, 1024}};
  for (const auto& [size, decoded] : cases) EXPECT_EQ(DeepSkyTextureCache::decodeSizeFor(size), decoded) << size;
}

TEST_F(TextureCacheTest, DecodesAfterTheFrameAtMostTwoAtATimeAndRaisesTheRevision) {
  cache.beginFrame();
  cache.request(record("A"), 100);
  cache.request(record("B"), 100);
  cache.request(record("C"), 100);
  platform::drainMicrotasks();
  EXPECT_TRUE(calls.empty());  // never during a frame
  cache.endFrame();
  platform::drainMicrotasks();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].id, "A");
  EXPECT_EQ(calls[0].width, 128);
  EXPECT_EQ(cache.inFlightCount(), 2);
  finish();
  EXPECT_EQ(cache.revision().value(), 1);
  // Finishing A freed a slot for C, so the open calls are now B and C.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].id, "C");
  finish();
  finish();
  EXPECT_EQ(cache.revision().value(), 3);
  // Four bytes per pixel: 128 × 128 × 4 is 65,536, and three photos make 196,608.
  EXPECT_EQ(cache.bytesUsed(), 3 * 128 * 128 * 4);
  EXPECT_EQ(cache.imageFor("B")->width(), 128);
  EXPECT_FALSE(cache.imageFor("D"));
}

TEST_F(TextureCacheTest, ALargerRequestReplacesTheSmallerPhoto) {
  frame({{record("A"), 128}});
  finish();
  EXPECT_EQ(cache.readySize("A"), 128);
  frame({{record("A"), 128}});
  EXPECT_TRUE(calls.empty());  // ready at that size already
  frame({{record("A"), 256}});
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].width, 256);
  finish();
  EXPECT_EQ(cache.readySize("A"), 256);
  // Only the larger photo is counted, 262,144 bytes; had the small one stayed, the sum would be
  // 327,680.
  EXPECT_EQ(cache.bytesUsed(), 256 * 256 * 4);
}

TEST_F(TextureCacheTest, APhotoAboveTheBudgetIsBlockedUntilTheWantedSetChanges) {
  frame({{record("Huge"), 1024}});
  // One row more than fits: 1024 × 8193 × 4 is 33,558,528 bytes against a budget of 33,554,432.
  finish(QSize(1024, 8193));  // 8,389,632 pixels: more than 32 MiB
  EXPECT_TRUE(cache.isBlocked("Huge"));
  EXPECT_EQ(cache.bytesUsed(), 0);
  // The same wanted set again, so the photo stays blocked and is not decoded in vain each frame.
  // Adding "Other" below changes the set and lifts the block.
  frame({{record("Huge"), 1024}});
  EXPECT_TRUE(calls.empty());
  frame({{record("Huge"), 1024}, {record("Other"), 64}});
  EXPECT_FALSE(cache.isBlocked("Huge"));
  EXPECT_EQ(calls.size(), 2u);
  finish(QSize(1024, 8192));  // exactly 32 MiB fits
  EXPECT_FALSE(cache.isBlocked("Huge"));
  EXPECT_EQ(cache.bytesUsed(), DeepSkyTextureCache::kByteBudget);
}

TEST_F(TextureCacheTest, RoomIsMadeByEvictingTheOldestPhotosNotDrawnNowNeverADrawnOne) {
  // Four photos of 8 MiB fill the budget.
  const QSize eighth(1024, 2048);
  frame({{record("A"), 1024}, {record("B"), 1024}});
  finish(eighth);
  finish(eighth);
  frame({{record("A"), 1024}, {record("B"), 1024}, {record("C"), 1024}, {record("D"), 1024}});
  finish(eighth);
  finish(eighth);
  EXPECT_EQ(cache.bytesUsed(), DeepSkyTextureCache::kByteBudget);
  // Called for its side effect: asking for the image counts as a use.
  cache.imageFor("A");  // A is now used more recently than B
  frame({{record("C"), 1024}, {record("D"), 1024}, {record("E"), 1024}});
  finish(eighth);
  // Neither A nor B is wanted in this frame. B was used longer ago and its 8 MiB are enough for E,
  // so A stays.
  EXPECT_EQ(cache.readySize("B"), 0);
  EXPECT_EQ(cache.readySize("A"), 1024);
  EXPECT_EQ(cache.readySize("E"), 1024);
  // All four ready photos are drawn: the fifth finds no room.
  frame({{record("A"), 1024}, {record("C"), 1024}, {record("D"), 1024}, {record("E"), 1024}, {record("F"), 1024}});
  finish(eighth);
  // F was decoded but may not push out a drawn photo, so it is blocked and the ready ones keep the
  // whole budget.
  EXPECT_TRUE(cache.isBlocked("F"));
  EXPECT_EQ(cache.bytesUsed(), DeepSkyTextureCache::kByteBudget);
}

TEST_F(TextureCacheTest, AFailedDownloadIsRetriedAfterSixtySecondsWhileWantedButAFailedAssetNever) {
  frame({{record("IC0010"), 64}, {record("NGC1976", "M42.png"), 64}});
  fail();
  fail();
  frame({{record("IC0010"), 64}, {record("NGC1976", "M42.png"), 64}});
  EXPECT_TRUE(calls.empty());
  now += std::chrono::seconds(59);
  frame({{record("IC0010"), 64}, {record("NGC1976", "M42.png"), 64}});
  EXPECT_TRUE(calls.empty());
  // Sixty seconds exactly is enough for a retry. The asset was wanted just as long, but the single
  // call shows that it is not tried again.
  now += std::chrono::seconds(1);
  frame({{record("IC0010"), 64}, {record("NGC1976", "M42.png"), 64}});
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].id, "IC0010");
  finish();
  EXPECT_EQ(cache.readySize("IC0010"), 64);
}

TEST_F(TextureCacheTest, APhotoNoLongerDrawnWhenItArrivesIsDroppedAndQueuedOnesAreForgotten) {
  frame({{record("A"), 64}, {record("B"), 64}, {record("C"), 64}});
  // A and B are already decoding and hold both slots, so D has to wait although it is the only one
  // wanted.
  frame({{record("D"), 64}});
  finish();  // A, no longer wanted
  EXPECT_EQ(cache.readySize("A"), 0);
  // The dropped picture changes nothing that could be drawn, so the revision does not rise.
  EXPECT_EQ(cache.revision().value(), 0);
  finish();  // B
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].id, "D");  // C left the queue with the frame that no longer drew it
  finish();
  EXPECT_EQ(cache.readySize("D"), 64);
}

}  // namespace
}  // namespace orvane::planning
