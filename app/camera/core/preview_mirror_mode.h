#pragma once

namespace orvane::camera {

// How the user mirrors a camera's live view on screen.
enum class PreviewMirrorMode { none, horizontal, vertical, both };

// The scale factors (each 1 or −1) that draw an image mirrored by `mode`.
struct MirrorScale {
  int x = 1;
  int y = 1;
  bool operator==(const MirrorScale&) const = default;
};
MirrorScale mirrorScale(PreviewMirrorMode mode);

}  // namespace orvane::camera
