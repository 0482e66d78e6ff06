#pragma once

#include "camera/core/preview_mirror_mode.h"
#include "common/photo/core/composition_grid_mode.h"
#include "platform/core/value_notifier.h"

namespace orvane::camera {

// The live-view rotation in quarter turns, app-wide; only its two lowest bits
// count. Written by the camera page's rotation wheel; 0 at the start.
platform::ValueNotifier<int>& previewRotationSetting();
// The live-view mirror, app-wide; none at the start.
platform::ValueNotifier<PreviewMirrorMode>& previewMirrorSetting();
// The composition guide drawn over the live view, app-wide and not stored
// between runs; 1x1 at the start.
platform::ValueNotifier<common::CompositionGridMode>& framingGuide();

}  // namespace orvane::camera
