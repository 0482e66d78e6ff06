#pragma once

#include <set>
#include <string>
#include <vector>

#include "common/settings/display_setting_types.h"
#include "common/state/coalesced_notifier.h"
#include "common/settings/front_page.h"

namespace orvane::common::inline settings {

// The user's units and formats for everything the application shows, the
// overlays pinned in the camera and compass views, and the home screen's front
// pages. One instance for the process, created on first use; every change ends
// in one (coalesced) notification. Units whose automatic flag is set follow the
// defaults of the device's region until the user picks one.
//
// Each setter writes its preference ("unit_system", "temperature_unit", ...)
// with the member's stored text; the in-memory value and the notification do
// not depend on the write. Used on the UI thread.
class DisplaySettings : public CoalescedNotifier {
 public:
  static DisplaySettings& instance();

  const DisplayFormats& formats() const { return formats_; }
  CoordinateFormat coordinateFormat() const { return formats_.coordinateFormat; }
  UnitSystem unitSystem() const { return formats_.unitSystem; }
  TemperatureUnit temperatureUnit() const { return formats_.temperatureUnit; }
  WindSpeedUnit windSpeedUnit() const { return formats_.windSpeedUnit; }
  WindSpeedUnit speedUnit() const { return formats_.speedUnit; }
  PressureUnit pressureUnit() const { return formats_.pressureUnit; }
  bool unitSystemAuto() const { return formats_.unitSystemAuto; }
  bool temperatureAuto() const { return formats_.temperatureAuto; }
  bool windSpeedAuto() const { return formats_.windSpeedAuto; }
  bool speedAuto() const { return formats_.speedAuto; }
  bool pressureAuto() const { return formats_.pressureAuto; }
  bool weekStartAuto() const { return formats_.weekStartAuto; }
  ClockFormat clockFormat() const { return formats_.clockFormat; }
  AppDateFormat dateFormat() const { return formats_.dateFormat; }
  WeekStart weekStart() const { return formats_.weekStart; }
  const std::set<std::string>& arPinnedOverlays() const { return arPinnedOverlays_; }
  const std::set<std::string>& compassPinnedOverlays() const { return compassPinnedOverlays_; }
  // The home screen's card pages; its editors change them in place and then
  // call saveFrontPages().
  std::vector<FrontPage>& frontPages() { return frontPages_; }
  const std::vector<FrontPage>& frontPages() const { return frontPages_; }

  // Each sets its value, turns the unit's automatic flag off, stores it, notifies.
  void setCoordinateFormat(CoordinateFormat value);
  // Also moves temperature (fahrenheit / celsius), pressure (inHg / hPa) and,
  // when they are km/h or mph, the wind and travel speeds (mph / km/h) to the
  // system's linked units, turning off the flags of those it changes.
  void setUnitSystem(UnitSystem value);
  void setTemperatureUnit(TemperatureUnit value);
  void setWindSpeedUnit(WindSpeedUnit value);
  void setSpeedUnit(WindSpeedUnit value);
  void setPressureUnit(PressureUnit value);
  void setClockFormat(ClockFormat value);
  void setDateFormat(AppDateFormat value);
  void setWeekStart(WeekStart value);

  // Whether the overlay is pinned in the camera view (inCameraView) or the
  // compass view.
  bool isOverlayPinned(const std::string& overlayId, bool inCameraView) const;
  // Adds or removes the overlay, stores the view's whole set
  // ("ar_pinned_overlays" / "compass_pinned_overlays"), notifies.
  void setOverlayPinned(const std::string& overlayId, bool pinned, bool inCameraView);

  // Stores the pages under "front_pages" as the JSON text of their array; a
  // failure is logged and otherwise ignored.
  void saveFrontPages();

  // Moves each unit whose automatic flag is set to the region's default. The
  // flags stay set and nothing is stored. Notifies (when `notify`) if a unit
  // changed; returns whether one did.
  bool applyRegionalUnitDefaults(const RegionalUnitDefaults& defaults, bool notify = true);
  // For a device position (degrees) while the locale names no region: applies
  // the defaults of the region of the position's time zone. Returns whether a
  // unit changed.
  bool applyLocationUnitDefaults(double latitude, double longitude);

  // Back to the values of a fresh start (the instance outlives each test).
  void resetForTesting();

 private:
  friend void loadDisplaySettings();
  DisplaySettings();
  void loadStoredState();

  DisplayFormats formats_;
  std::set<std::string> arPinnedOverlays_;
  std::set<std::string> compassPinnedOverlays_;
  std::vector<FrontPage> frontPages_{FrontPage{}};
};

// Fills the instance from the preference store: units, formats and flags,
// pinned overlays and front pages (migrating older layouts); then lets the
// automatic units follow the device's region and notifies once. Problems with
// the front pages are logged and leave what was already read.
void loadDisplaySettings();

}  // namespace orvane::common::settings
