/*
 * Checks that the playback track counts its changes in a revision number, so that a reader can
 * notice a change without comparing points.
 */
#include "viewfinder/sky/core/playback_track.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::viewfinder {
namespace {

using common::PlayRangeBody;

TEST(PlaybackBodyTrack, EveryChangeMovesTheRevision) {
  PlaybackBodyTrack track;
  track.clear();
  EXPECT_EQ(track.revision(), 0) << "clearing an empty track changes nothing";
  track.add(PlayRangeBody::sun, 120.5, 10.25);
  track.add(PlayRangeBody::sun, 150, 30);
  EXPECT_EQ(track.body(), PlayRangeBody::sun);
  EXPECT_EQ(track.points(), (std::vector<PlaybackTrackPoint>{{120.5, 10.25}, {150, 30}}));
  EXPECT_EQ(track.revision(), 2);
  // Clearing a filled track is one change however many points it drops, and it also forgets the
  // body.
  track.clear();
  EXPECT_EQ(track.body(), PlayRangeBody::none);
  EXPECT_TRUE(track.points().empty());
  EXPECT_EQ(track.revision(), 3);
  track.add(PlayRangeBody::moon, 200, -5);
  EXPECT_EQ(track.body(), PlayRangeBody::moon);
  EXPECT_EQ(track.revision(), 4);
}

}  // namespace
}  // namespace orvane::viewfinder
