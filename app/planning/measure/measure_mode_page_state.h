#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "common/settings/prefixed_prefs.h"
#include "planning/measure/core/measured_value.h"
#include "planning/measure/core/shadow_geometry.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

// Shadow length in and height out, or the other way for planning.
enum class ShadowMode { height, shadow };

// Where the Sun stands at the planning time and place (degrees).
struct PlanningSun {
  double elevation = 0;
  std::optional<double> azimuth;
};

// What the shadow page reads of the rest of the application. The defaults
// (defaultShadowPageServices) follow the planning context's sky positions.
struct ShadowPageServices {
  // None while there is no planning Sun.
  std::function<std::optional<PlanningSun>()> planningSun;
  // Calls back whenever the planning Sun may have moved.
  std::function<platform::ListenerHandle(std::function<void()>)> listenToSun;
  // True under US customary units.
  std::function<bool()> usFeet;
};

ShadowPageServices defaultShadowPageServices();

// The result area of the shadow page.
struct ShadowNoSun {};
struct ShadowInvalid {};
struct ShadowResult {
  ShadowMode mode = ShadowMode::height;
  MeasuredValue value;
  SunElevationVerdict verdict;
  double sunElevation = 0;
  std::optional<double> sunAzimuth;
};
using ShadowOutcome = std::variant<ShadowNoSun, ShadowInvalid, ShadowResult>;

// The state of one open "Height from Shadow" page: the last valid entries,
// kept under "measure.shadow." in metres whatever the display unit, and the
// Sun elevation the user typed (not kept), which holds the page off the
// planning Sun.
class MeasureModePageState {
 public:
  explicit MeasureModePageState(ShadowPageServices services = defaultShadowPageServices());

  // Reads the stored values and fills the length and slope texts from them.
  void load();
  // The first build: the Sun text takes the planning Sun once.
  void fillSunField();

  ShadowMode mode() const { return mode_; }
  double shadowLength() const { return shadowLength_; }
  double height() const { return height_; }
  double slope() const { return slope_; }
  std::optional<double> sunElevationOverride() const { return sunElevationOverride_; }
  bool sunFieldFilled() const { return sunFieldFilled_; }
  std::optional<PlanningSun> planningSun() const;
  const ShadowPageServices& services() const { return services_; }
  // The stored values' view; not opened until load().
  const common::PrefixedPrefs& prefs() const { return prefs_; }

  std::string shadowText;
  std::string heightText;
  std::string sunText;
  std::string slopeText;

  void setMode(ShadowMode mode);
  // A typed length in display units; none, unreadable and non-positive are ignored.
  void setTypedLength(std::optional<double> shown);
  // A typed Sun elevation; none clears the override.
  void setTypedSunElevation(std::optional<double> degrees);
  // The planning-Sun chip: its elevation into the text and the override.
  void usePlanningSun();
  // A typed slope; none counts as level ground.
  void setTypedSlope(std::optional<double> degrees);

  ShadowOutcome outcome() const;

 private:
  ShadowPageServices services_;
  common::PrefixedPrefs prefs_{"measure.shadow."};
  ShadowMode mode_ = ShadowMode::height;
  double shadowLength_ = 20.0;
  double height_ = 30.0;
  double slope_ = 0;
  std::optional<double> sunElevationOverride_;
  bool sunFieldFilled_ = false;
};

}  // namespace orvane::planning
