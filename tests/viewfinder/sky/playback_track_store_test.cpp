/*
 * Checks that the shared playback track notifies its listeners once for each real change and keeps
 * quiet when an empty track is cleared.
 */
#include "viewfinder/sky/playback_track_store.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

TEST(PlaybackTrackStore, TheRevisionNotifiesEveryChange) {
  // The track is shared state, so it is emptied before the listener starts to count.
  clearPlaybackTrack();
  int heard = 0;
  auto listener = playbackTrackRevision().addListener([&] { ++heard; });
  clearPlaybackTrack();
  EXPECT_EQ(heard, 0) << "an empty track stays as it is";
  addPlaybackTrackPoint(common::PlayRangeBody::sun, 95, 2);
  addPlaybackTrackPoint(common::PlayRangeBody::sun, 120, 20);
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(playbackBodyTrack().points().size(), 2u);
  EXPECT_EQ(playbackTrackRevision().value(), playbackBodyTrack().revision());
  clearPlaybackTrack();
  EXPECT_EQ(heard, 3);
  EXPECT_TRUE(playbackBodyTrack().points().empty());
}

}  // namespace
}  // namespace orvane::viewfinder
