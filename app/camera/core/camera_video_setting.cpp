/*
 * Turns a movie setting into its fixed text name.
 */
#include "camera/core/camera_video_setting.h"

namespace orvane::camera {

std::string cameraVideoSettingMemberName(CameraVideoSetting setting) {
  switch (setting) {
    case CameraVideoSetting::frameSize:
      return "frameSize";
    case CameraVideoSetting::fileType:
      return "fileType";
    case CameraVideoSetting::iso:
      return "iso";
    case CameraVideoSetting::isoAutoLimit:
      return "isoAutoLimit";
    case CameraVideoSetting::microphone:
      return "microphone";
    case CameraVideoSetting::servoAf:
      return "servoAf";
  }
  // No case above ends here, so only a value outside the enumerators, such as one cast from an
  // integer, reads as "frameSize".
  return "frameSize";
}

}  // namespace orvane::camera
