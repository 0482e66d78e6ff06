#pragma once

#include "common/state/coalesced_notifier.h"

namespace orvane::common::inline context {

// Which way the device faces: the heading of its top edge and its pitch and
// roll, degrees. A desktop has no attitude sensor, so unless a source sets
// them they stay 0: north up, lying flat. Used on the UI thread.
class DeviceAttitude : public CoalescedNotifier {
 public:
  static DeviceAttitude& instance();

  double heading() const { return heading_; }  // degrees clockwise from true north
  double pitch() const { return pitch_; }      // degrees
  double roll() const { return roll_; }        // degrees

  // Stores the angles; notifies when one changed.
  void setAttitude(double heading, double pitch, double roll);

 private:
  double heading_ = 0;
  double pitch_ = 0;
  double roll_ = 0;
};

}  // namespace orvane::common::context
