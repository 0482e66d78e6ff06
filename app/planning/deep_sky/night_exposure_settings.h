#pragma once

#include "common/state/coalesced_notifier.h"

namespace orvane::planning {

// The night page's exposure settings, shared by its rows and exposure plans:
// whether moonlit spans count as usable, the single exposure that frames are counted
// in and the lowest target altitude. Each change notifies. UI thread only.
class NightExposureSettings : public common::CoalescedNotifier {
 public:
  explicit NightExposureSettings(double minTargetAltitude = 20) : minTargetAltitude_(minTargetAltitude) {}

  bool includeMoonlit() const { return includeMoonlit_; }
  double singleExposureSeconds() const { return singleExposureSeconds_; }
  double minTargetAltitude() const { return minTargetAltitude_; }

  void setIncludeMoonlit(bool include);
  // Notifies even when the value is unchanged: the plan rebuilds on every
  // accepted entry.
  void setSingleExposureSeconds(double seconds);
  void setMinTargetAltitude(double degrees);

 private:
  bool includeMoonlit_ = true;
  double singleExposureSeconds_ = 60;
  double minTargetAltitude_;
};

}  // namespace orvane::planning
