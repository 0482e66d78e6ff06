#pragma once

#include <QToolButton>

#include "platform/core/listener_handle.h"

namespace orvane::planning::ephemeris {

// The aircraft transit panel's header action for staff: an icon button
// ("Aircraft Photo Opportunities") that opens the corridor transit windows
// page by its route. Shown only while the signed-in user is staff, checked
// again whenever the account changes and at the tap.
class TransitWindowsButton : public QToolButton {
 public:
  static constexpr const char* kRoute = "aerospace.corridor_transit_windows";

  explicit TransitWindowsButton(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void followAccount();
  void open();

  platform::ListenerHandle accountListener_;
};

}  // namespace orvane::planning::ephemeris
