#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/settings/prefixed_prefs.h"
#include "planning/measure/core/angle_height.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

// Both ends sighted, or only the top.
enum class AngleMode { topAndBase, topOnly };

// What the angle page reads of the pins. The defaults
// (defaultAnglePageServices) follow the home map's camera and scene pins.
struct AnglePageServices {
  // The distance between the camera and scene pins (m); none while one is missing.
  std::function<std::optional<double>()> pinDistance;
  // The camera's eye height above its ground (m), when known.
  std::function<std::optional<double>()> eyeHeightAboveGround;
  // The camera's ground above the subject's (m), when known.
  std::function<std::optional<double>()> groundDropToSubject;
  // Calls back whenever one of the three may have changed.
  std::function<std::vector<platform::ListenerHandle>(std::function<void()>)> listenToPins;
  std::function<bool()> usFeet;
};

AnglePageServices defaultAnglePageServices();

// What the result area of the angle page shows.
struct AngleOutcome {
  std::optional<MeasuredValue> value;
  AngleVerdict verdict;
  double eyeAboveBase = 0;
  double curvature = 0;
};

// The state of one open "Height from Angle" page: the entries kept under
// "measure.angle." and the eye-height and ground overrides typed in top-only
// mode (not kept).
class MeasureAnglePageState {
 public:
  explicit MeasureAnglePageState(AnglePageServices services = defaultAnglePageServices());

  // Reads the stored values and fills the texts from them.
  void load();

  AngleMode mode() const { return mode_; }
  double distance() const { return distance_; }
  double topAngle() const { return topAngle_; }
  double baseAngle() const { return baseAngle_; }
  std::optional<double> eyeHeightOverride() const { return eyeHeightOverride_; }
  std::optional<double> groundDifferenceOverride() const { return groundDifferenceOverride_; }
  const AnglePageServices& services() const { return services_; }
  // The stored values' view; not opened until load().
  const common::PrefixedPrefs& prefs() const { return prefs_; }
  bool usFeet() const { return services_.usFeet && services_.usFeet(); }

  // The override, else the pins' value, else 0.
  double effectiveEyeHeight() const;
  double effectiveGroundDifference() const;
  std::optional<double> pinDistance() const;

  std::string distanceText;
  std::string topText;
  std::string baseText;
  std::string eyeHeightText;
  std::string groundDifferenceText;

  // A typed distance in display units; only a positive one is taken.
  void setTypedDistance(std::optional<double> shown);
  // A distance in metres (the pins' one too): kept and written into the text.
  void setDistance(double metres);
  void setMode(AngleMode mode);
  // Typed angles; an empty field reports nothing.
  void setTopAngle(std::optional<double> degrees);
  void setBaseAngle(std::optional<double> degrees);
  // An aim reading's elevation into the angle and its text.
  void aimTop(double elevation);
  void aimBase(double elevation);
  // Typed in display units; none clears the override.
  void setTypedEyeHeight(std::optional<double> shown);
  void setTypedGroundDifference(std::optional<double> shown);

  AngleHeightInputs inputs() const;
  AngleOutcome outcome() const;

 private:
  AnglePageServices services_;
  common::PrefixedPrefs prefs_{"measure.angle."};
  AngleMode mode_ = AngleMode::topAndBase;
  double distance_ = 200;
  double topAngle_ = 15;
  double baseAngle_ = -2;
  std::optional<double> eyeHeightOverride_;
  std::optional<double> groundDifferenceOverride_;
};

}  // namespace orvane::planning
