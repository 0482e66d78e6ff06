#pragma once

#include "camera/core/preview_mirror_mode.h"
#include "platform/core/value_notifier.h"

namespace orvane::camera {

// The live-view rotation in quarter turns, app-wide; only its two lowest bits
// count. Written by the camera page's rotation wheel; 0 at the start.
platform::ValueNotifier<int>& previewRotationSetting();
// The live-view mirror, app-wide; none at the start.
platform::ValueNotifier<PreviewMirrorMode>& previewMirrorSetting();

}  // namespace orvane::camera
