/*
 * Holds three live-view settings in function-local statics: each notifier is made with its start
 * value on first use, and every caller gets a reference to that same object.
 */
#include "camera/remote/preview_settings.h"

namespace orvane::camera {

platform::ValueNotifier<int>& previewRotationSetting() {
  static platform::ValueNotifier<int> rotation{0};
  return rotation;
}

platform::ValueNotifier<PreviewMirrorMode>& previewMirrorSetting() {
  static platform::ValueNotifier<PreviewMirrorMode> mirror{PreviewMirrorMode::none};
  return mirror;
}

platform::ValueNotifier<common::CompositionGridMode>& framingGuide() {
  static platform::ValueNotifier<common::CompositionGridMode> guide{common::CompositionGridMode::oneByOne};
  return guide;
}

}  // namespace orvane::camera
