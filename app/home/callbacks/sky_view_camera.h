#pragma once

#include <cstdint>

#include "common/state/coalesced_notifier.h"

namespace orvane::home {

// The camera of the sky view: where it looks (degrees) and how its picture is
// shifted. One instance for the process, created on first use; the sky view
// and its drag change it and notify. Used on the UI thread.
class SkyViewCamera : public common::CoalescedNotifier {
 public:
  static SkyViewCamera& instance();

  double azimuth = 0;  // degrees, 0..360
  double pitch = 0;    // degrees, −89..89
  double roll = 0;     // degrees
  double panX = 0;     // pixels
  double panY = 0;     // pixels
  double zoom = 0;
  double fieldOfViewOffset = 0;
  std::int64_t revision = 0;
  bool dragging = false;
  bool following = false;
  bool showsHorizon = true;
};

}  // namespace orvane::home
