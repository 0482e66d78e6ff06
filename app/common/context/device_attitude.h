#pragma once

#include "common/state/coalesced_notifier.h"

namespace orvane::common::inline context {

// Which way the device faces: the heading of its top edge and its pitch and
// roll, degrees. A desktop has no attitude sensor, so unless a source sets
// them they stay 0: north up, lying flat. Used on the UI thread.
//
// The viewfinder aims by the view direction (where the rear camera looks)
// less the calibration offsets: a celestial calibration or the user's drag in
// AR mode sets them, the viewfinder's reset puts them back to 0.
class DeviceAttitude : public CoalescedNotifier {
 public:
  // The heading accuracy without a compass that measures it: the heading may
  // be off by any amount.
  static constexpr double kUnmeasuredHeadingAccuracyDeg = 180;

  static DeviceAttitude& instance();

  double heading() const { return heading_; }  // degrees clockwise from true north
  double pitch() const { return pitch_; }      // degrees
  double roll() const { return roll_; }        // degrees

  // Stores the angles; notifies when one changed.
  void setAttitude(double heading, double pitch, double roll);

  // How far off the heading may be, degrees (the sensor's estimate).
  double headingAccuracyDeg() const { return headingAccuracyDeg_; }
  // Stores the estimate; notifies when it changed.
  void setHeadingAccuracy(double degrees);

  // The view azimuth, degrees [0, 360), and the view altitude, degrees, as
  // the sensors give them: without the calibration offsets.
  double viewHeadingDeg() const;
  double viewAltitudeDeg() const { return pitch_; }

  // The offsets the viewfinder subtracts from the view direction, degrees.
  // Setting them neither adds to the old ones nor notifies: the caller
  // notifies once the dependent state is set too.
  double headingOffsetDeg() const { return headingOffsetDeg_; }
  double pitchOffsetDeg() const { return pitchOffsetDeg_; }
  void setOffsets(double headingOffsetDeg, double pitchOffsetDeg);

 private:
  double heading_ = 0;
  double pitch_ = 0;
  double roll_ = 0;
  double headingAccuracyDeg_ = kUnmeasuredHeadingAccuracyDeg;
  double headingOffsetDeg_ = 0;
  double pitchOffsetDeg_ = 0;
};

}  // namespace orvane::common::context
