#pragma once

#include <string_view>

namespace orvane::map {

// Makes the registered layer `key` of MapLayerPlace::afterFirstFrame: one for
// the run on the process's map controller, kept to the end and handed the
// map's snapshots from then on. The start-up calls it once the first frame
// is out, in the order its other post-frame work needs; a second start-up in
// the same process (tests) replaces the layer with a new one. Nothing for a
// key of another place. UI thread.
void startLayerAfterFirstFrame(std::string_view key);

// Ends every such layer and its snapshot feed once a started app has gone,
// so that none still follows the process's state into the next test (tests).
void forgetLayersAfterFirstFrameForTesting();

}  // namespace orvane::map
