/*
 * Maps a mirror mode to a sign per axis: horizontal negates x only, and a value outside the enum
 * draws unmirrored.
 */
#include "camera/core/preview_mirror_mode.h"

namespace orvane::camera {

MirrorScale mirrorScale(PreviewMirrorMode mode) {
  switch (mode) {
    case PreviewMirrorMode::none:
      return {1, 1};
    case PreviewMirrorMode::horizontal:
      return {-1, 1};
    case PreviewMirrorMode::vertical:
      return {1, -1};
    case PreviewMirrorMode::both:
      return {-1, -1};
  }
  return {1, 1};
}

}  // namespace orvane::camera
