#pragma once

#include <gtest/gtest.h>

#include "support/async_test_helpers.h"
#include "user_data/tracks/track_index.h"

namespace orvane::user_data {

// A test's own index of tracks that waits, before it goes away, for the
// reconciliations and uploads its changes started in the background: they
// would otherwise resume on a destroyed index.
class SettledTrackIndex : public TrackIndex {
 public:
  using TrackIndex::TrackIndex;
  ~SettledTrackIndex() { EXPECT_TRUE(orvane::testing::runLoopUntil([this] { return idle(); })); }
  SettledTrackIndex(const SettledTrackIndex&) = delete;
  SettledTrackIndex& operator=(const SettledTrackIndex&) = delete;
};

}  // namespace orvane::user_data
