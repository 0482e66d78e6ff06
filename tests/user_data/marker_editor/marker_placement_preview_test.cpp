/*
 * Checks the temporary preview of a marker whose placement is being edited.
 * refreshPlacementPreview compares the edited snapshot with the initial one and sets or ends the
 * holder's preview; end with true commits it and starts a clear timer, while end with false drops
 * an uncommitted one. The timers run on a hand-moved clock, so the fifteen-second hold is tested
 * without waiting.
 */
#include "user_data/marker_editor/marker_placement_preview.h"

#include <gtest/gtest.h>

#include <map>

namespace orvane::user_data {
namespace {

using namespace std::chrono_literals;

// A clock the test moves: timers fire when their time is reached.
class ManualTimers {
 public:
  // The returned starter captures this, so the ManualTimers object has to outlive the holder that
  // uses it. Starting a timer gives back a function that cancels it by id; calling that after the
  // timer has fired erases nothing.
  MarkerPlacementPreviewHolder::TimerStarter starter() {
    return [this](std::chrono::milliseconds delay, std::function<void()> callback) {
      const int id = next_++;
      pending_[id] = {now_ + delay, std::move(callback)};
      return std::function<void()>([this, id] { pending_.erase(id); });
    };
  }
  void advance(std::chrono::milliseconds by) {
    now_ += by;
    // Timers that are due fire in the order they were started, not by due time, and every callback
    // sees the clock already at the end of the step.
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (it->second.first <= now_) {
        auto callback = std::move(it->second.second);
        // The entry is taken out before its callback runs, so the callback finds its own timer
        // gone from the map.
        it = pending_.erase(it);
        callback();
      } else {
        ++it;
      }
    }
  }
  std::size_t pending() const { return pending_.size(); }

 private:
  std::chrono::milliseconds now_{0};
  int next_ = 0;
  std::map<int, std::pair<std::chrono::milliseconds, std::function<void()>>> pending_;
};

// Width 10 and height 5 are the divisors for the scales expected below.
const MarkerPlacementSnapshot kInitial{{46.5, 7.9}, 2, false, 0, 10, 5};

class MarkerPlacementPreviewTest : public ::testing::Test {
 protected:
  ManualTimers timers;
  // Declared after timers because it is built from them, and so it is also destroyed before them.
  MarkerPlacementPreviewHolder holder{timers.starter()};
  const std::optional<std::string> sid = std::string("m1");
};

TEST_F(MarkerPlacementPreviewTest, RotatingAndRotatingBackEndsThePreview) {
  MarkerPlacementSnapshot turned = kInitial;
  turned.rotation = 10;
  refreshPlacementPreview(holder, kInitial, sid, turned);
  ASSERT_TRUE(holder.current());
  EXPECT_EQ(holder.current()->rotation, 10);
  EXPECT_EQ(holder.current()->position, kInitial.position);
  EXPECT_FALSE(holder.current()->committed);
  refreshPlacementPreview(holder, kInitial, sid, kInitial);
  EXPECT_FALSE(holder.current()) << "back where it was: the stored marker shows again";
}

TEST_F(MarkerPlacementPreviewTest, ScalesAgainstTheInitialSizeOnlyWhenBothAreKnown) {
  MarkerPlacementSnapshot wider = kInitial;
  wider.width = 20;
  // 5.000001 / 5 = 1.0000002 lies within the 1e-6 tolerance, so the height alone would start no
  // preview. The doubled width does, and then the height scale is carried along unrounded.
  wider.height = 5.000001;
  refreshPlacementPreview(holder, kInitial, sid, wider);
  ASSERT_TRUE(holder.current());
  EXPECT_DOUBLE_EQ(holder.current()->widthScale, 2);
  EXPECT_DOUBLE_EQ(holder.current()->heightScale, 1.0000002);

  MarkerPlacementSnapshot noWidth = kInitial;
  noWidth.width.reset();
  MarkerPlacementSnapshot typed = noWidth;
  typed.width = 30;
  refreshPlacementPreview(holder, noWidth, sid, typed);
  EXPECT_FALSE(holder.current()) << "no initial width: widthScale 1, nothing else changed";

  // Within 1e-6 of 1 counts as unchanged.
  MarkerPlacementSnapshot almost = kInitial;
  // Gives 10.000005, a scale of 1.0000005.
  almost.width = 10 * (1 + 5e-7);
  refreshPlacementPreview(holder, kInitial, sid, almost);
  EXPECT_FALSE(holder.current());
}

TEST_F(MarkerPlacementPreviewTest, ANewMarkerOrOneWithoutSidHasNoPreview) {
  MarkerPlacementSnapshot moved = kInitial;
  moved.position.latitude += 0.001;
  // The same move would start a preview for a stored marker. It is refused without an initial
  // snapshot, without a sid and with an empty sid.
  refreshPlacementPreview(holder, std::nullopt, sid, moved);
  refreshPlacementPreview(holder, kInitial, std::nullopt, moved);
  refreshPlacementPreview(holder, kInitial, std::string(), moved);
  EXPECT_FALSE(holder.current());
}

TEST_F(MarkerPlacementPreviewTest, ASavedPreviewIsHeldFifteenSeconds) {
  MarkerPlacementSnapshot raised = kInitial;
  raised.bottomHeight = 4;
  refreshPlacementPreview(holder, kInitial, sid, raised);
  holder.end("other", true);
  EXPECT_FALSE(holder.current()->committed) << "another marker's end does nothing";
  holder.end("m1", true);
  ASSERT_TRUE(holder.current());
  EXPECT_TRUE(holder.current()->committed);
  EXPECT_EQ(holder.current()->bottomHeight, 4);
  holder.end("m1", false);
  EXPECT_TRUE(holder.current()) << "already committed: closing the editor does not clear it";
  // 14999 ms and then 1 ms pin the hold to exactly 15000 ms from the commit; the ignored end in
  // between does not restart it.
  timers.advance(14999ms);
  EXPECT_TRUE(holder.current());
  timers.advance(1ms);
  EXPECT_FALSE(holder.current());
  EXPECT_EQ(timers.pending(), 0u);
}

TEST_F(MarkerPlacementPreviewTest, AnUpdateWithinTheHoldStartsAfreshAndCancelsTheClear) {
  MarkerPlacementSnapshot wider = kInitial;
  wider.width = 20;
  refreshPlacementPreview(holder, kInitial, sid, wider);
  holder.end("m1", true);
  timers.advance(5s);
  // The committed preview had a widthScale of 2. The callback is handed a blank uncommitted one
  // instead, so edits of the finished session do not leak into the new one.
  holder.update("m1", [](MarkerPlacementPreview preview) {
    EXPECT_FALSE(preview.committed);
    EXPECT_EQ(preview.widthScale, 1) << "not from the committed preview";
    EXPECT_EQ(preview.position, std::nullopt);
    preview.rotation = 5;
    return preview;
  });
  EXPECT_EQ(timers.pending(), 0u) << "the clear timer is cancelled";
  timers.advance(20s);
  ASSERT_TRUE(holder.current());
  EXPECT_EQ(holder.current()->rotation, 5);
  // The update left the preview uncommitted, so ending without a save clears it at once, with no
  // hold.
  holder.end("m1", false);
  EXPECT_FALSE(holder.current());
}

TEST_F(MarkerPlacementPreviewTest, TheClearTimerClearsOnlyTheValueItWasStartedFor) {
  MarkerPlacementSnapshot moved = kInitial;
  moved.rotation = 3;
  refreshPlacementPreview(holder, kInitial, sid, moved);
  holder.end("m1", true);
  // Another marker's preview replaces the value (through update, which also cancels).
  holder.update("m2", [](MarkerPlacementPreview preview) { return preview; });
  // Longer than the 15 s hold started for m1, so a clear still due for it would have run by now.
  timers.advance(16s);
  ASSERT_TRUE(holder.current());
  EXPECT_EQ(holder.current()->sid, "m2");
}

TEST(PlacementPreviewHelpersTest, CopiesKeepSidBaseAndReference) {
  const MarkerPlacementPreview preview{"m1", common::GeoPoint{1, 2}, 3, true, 4, 1, 1, false};
  // Only the fields named in the second argument are replaced; those left out keep the values of
  // the source.
  const MarkerPlacementPreview copy = copyPlacementPreview(preview, {.widthScale = 2, .committed = true});
  EXPECT_EQ(copy.sid, "m1");
  EXPECT_EQ(copy.bottomHeight, 3);
  EXPECT_EQ(copy.fromSeaLevel, true);
  EXPECT_EQ(copy.position, preview.position);
  EXPECT_EQ(copy.widthScale, 2);
  EXPECT_TRUE(copy.committed);
  EXPECT_EQ(placedModelMarkerId("abc"), "pm_abc");
}

}  // namespace
}  // namespace orvane::user_data
