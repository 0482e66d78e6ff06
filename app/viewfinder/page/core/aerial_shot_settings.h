#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "viewfinder/page/core/aerial_flight_controls.h"

namespace orvane::viewfinder {

// The simulated drone shot of the aerial view and the drone presets it is
// fitted to.

enum class AerialShotMode { single, nineShotPanorama };

// The projection of the aerial shot's output; fisheye, stereographic and
// littlePlanet make the view use its fisheye lens.
enum class AerialOutputProjection { equirectangular, cylindrical, mercator, rectilinear, fisheye, stereographic, littlePlanet };
std::string_view aerialOutputProjectionName(AerialOutputProjection projection);
// The member of that name, else rectilinear.
AerialOutputProjection aerialOutputProjectionFromName(std::string_view name);
bool usesFisheyeLens(AerialOutputProjection projection);

inline constexpr const char* kDefaultDronePresetId = "air3s";
inline constexpr const char* kCustomDronePresetId = "custom";

// One drone shot; changed only by copying.
struct AerialShotSettings {
  std::string presetId = kDefaultDronePresetId;
  double focalMm = 24;         // 35 mm equivalent
  double heightM = 120;        // above the ground under the drone
  bool portrait = false;
  double headingDeg = 0;       // 0..360, the view's yaw
  double gimbalPitchDeg = 0;   // 0 level .. 90 straight down
  double rollDeg = 0;
  AerialShotMode shotMode = AerialShotMode::single;
  int overlapPercent = 35;     // between the frames of the nine-shot grid
  AerialOutputProjection projection = AerialOutputProjection::rectilinear;
  int version = 1;
  bool operator==(const AerialShotSettings&) const = default;
};

// The stored part of the aerial camera, as the settings loader read it.
struct AerialCameraPrefs {
  std::string presetId = kDefaultDronePresetId;
  double focalMm = 24;
  bool portrait = false;
  int overlapPercent = 35;
  AerialOutputProjection projection = AerialOutputProjection::rectilinear;
  bool operator==(const AerialCameraPrefs&) const = default;
};

// A yaw in radians as a heading in degrees, brought into 0..360.
double aerialHeadingDeg(double yawRad);
// A view pitch in radians as a gimbal pitch: degrees below the horizon,
// within 0..90.
double aerialGimbalPitchDeg(double pitchRad);

// The shot a page starts from: the stored camera, height 120 m, the view's
// heading and downward pitch, roll 0, one frame.
AerialShotSettings defaultAerialShotSettings(const AerialCameraPrefs& prefs, double yawRad, double pitchRad);
// The page's shot, or the default one when it holds none.
AerialShotSettings aerialShotSettingsOrDefault(const std::optional<AerialShotSettings>& held,
                                               const AerialCameraPrefs& prefs, double yawRad, double pitchRad);

// The view angles of a shot while it is previewed (radians): the heading
// brought into 0..360, minus the gimbal pitch within 0..90, the roll.
struct AerialViewAngles {
  double yawRad = 0;
  double pitchRad = 0;
  double rollRad = 0;
  bool operator==(const AerialViewAngles&) const = default;
};
AerialViewAngles aerialPreviewAngles(const AerialShotSettings& settings);

enum class AerialDroneBrand { dji, autel, skydio, parrot, potensic, hoverAir, antigravity, custom };
enum class AerialDroneCategory { consumer, fpv, threeSixty, enterprise };
// How a drone's camera frames an upright shot.
enum class AerialPortraitSupport { none, croppedVideo, rotatingCamera, infinityGimbal };

std::string_view droneBrandName(AerialDroneBrand brand);
// "DJI", "Autel", ...; empty for custom.
std::string_view droneBrandDisplayName(AerialDroneBrand brand);
std::string_view droneCategoryName(AerialDroneCategory category);
std::string_view portraitSupportName(AerialPortraitSupport support);

// One drone model of the aerial simulation.
struct DronePreset {
  std::string presetId;
  std::string label;
  std::vector<double> focalOptions35mm;  // mm; the first is where a pick starts
  AerialPortraitSupport portraitSupport = AerialPortraitSupport::none;
  AerialDroneBrand brand = AerialDroneBrand::custom;
  AerialDroneCategory category = AerialDroneCategory::consumer;
  std::vector<FlightSpeeds> speeds;  // cine, normal, sport; empty: the default table
  bool enabled = true;
  int sortOrder = 0;
  bool operator==(const DronePreset&) const = default;
};

// The user's own drone, with the default speeds.
DronePreset customDronePreset();

// The JSON form, keys in the order presetId, brand, category, label,
// focalOptions35mm, portraitSupport, [speeds], enabled, sortOrder; "speeds"
// only when the preset has speeds.
nlohmann::ordered_json dronePresetToJson(const DronePreset& preset);

// Reads one preset of the JSON form (a backend row or a cache entry), the key
// order aside. None without a text id (not empty, not "custom"), without a
// label that is not blank (kept trimmed) or without a focal length in
// 0..2000 mm (others are skipped). An unknown brand, category or portrait
// kind gives dji, consumer, none; speeds that are not three gears of speeds
// above 0 give none; only false disables; a real sort order is truncated,
// anything else gives 0.
std::optional<DronePreset> parseDronePreset(const nlohmann::json& json);

// Whether the preset's gimbal rolls freely: an infinity gimbal, or the
// user's own drone.
bool presetSupportsRoll(const DronePreset& preset);
// Whether the preset keeps an upright frame.
bool presetKeepsPortrait(const DronePreset& preset);
// The roll range of a rolling preset: 0..360 for the user's own drone,
// -40..400 for the others.
struct AerialRollRange {
  double minimum = 0;
  double maximum = 360;
  bool operator==(const AerialRollRange&) const = default;
};
AerialRollRange aerialRollRange(std::string_view presetId);

// The preset of that id in `presets`, else the first one; none for an empty list.
std::optional<DronePreset> findDronePreset(const std::vector<DronePreset>& presets, std::string_view presetId);

// The presets of the user's short list: for each id in order, every preset
// of that id in the list's own order; ids without a preset give nothing.
std::vector<DronePreset> myDronePresets(const std::vector<std::string>& ids, const std::vector<DronePreset>& presets);

// The short list after a pick from it: the id moved to the front; a list
// without it stays as it is.
std::vector<std::string> movedToFront(std::vector<std::string> ids, const std::string& id);

// The settings made valid for `preset`: one frame; portrait only where the
// preset keeps it; the roll clamped to its range where the preset rolls,
// else 0. Equal to `settings` when nothing changes.
AerialShotSettings normalizeAerialSettings(const AerialShotSettings& settings, const DronePreset& preset);

enum class AerialPresetErrorKind { noFocalOptions };
class AerialPresetError : public std::runtime_error {
 public:
  AerialPresetError(AerialPresetErrorKind kind, const std::string& presetId);
  AerialPresetErrorKind kind() const { return kind_; }

 private:
  AerialPresetErrorKind kind_;
};

// The settings switched to a newly picked preset: its id and first focal
// length; portrait only where it keeps it; the roll kept where it rolls,
// else 0; the shot mode stays. Throws AerialPresetError for a preset without
// focal lengths.
AerialShotSettings fitAerialSettingsToPreset(const AerialShotSettings& settings, const DronePreset& preset);

}  // namespace orvane::viewfinder
