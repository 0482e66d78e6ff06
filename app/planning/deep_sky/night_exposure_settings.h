#pragma once

#include "common/state/coalesced_notifier.h"

namespace orvane::planning {

// The night page's exposure settings, shared by its rows and exposure plans:
// whether moonlit time counts, the single exposure that frames are counted
// in and the lowest target altitude. Each change notifies. UI thread only.
class NightExposureSettings : public common::CoalescedNotifier {
 public:
  explicit NightExposureSettings(double minTargetAltitude = 20) : minTargetAltitude_(minTargetAltitude) {}

  bool moonTimeCounts() const { return moonTimeCounts_; }
  double exposureSeconds() const { return exposureSeconds_; }
  double minTargetAltitude() const { return minTargetAltitude_; }

  void setMoonTimeCounts(bool counts);
  void setExposureSeconds(double seconds);
  void setMinTargetAltitude(double degrees);

 private:
  bool moonTimeCounts_ = true;
  double exposureSeconds_ = 60;
  double minTargetAltitude_;
};

}  // namespace orvane::planning
