#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvane::viewfinder {

// The viewfinder's stored choices: their member names are what the
// preference store keeps, and the rules below turn a stored text back into a
// choice (an unknown text gives the default).

enum class ViewfinderProjection { rectilinear, fisheye, sphere360 };
enum class ViewfinderRotationMode { autoRotate, portrait, landscape };
enum class SceneDotMode { off, small };
// The stored meteor simulation mode is off or accelerated; realTime is only
// ever resolved (resolveMeteorSimMode), never read back from the store.
enum class MeteorSimMode { off, realTime, accelerated };
// The simulated flight of the aerial view: its speed gear, the stick layout
// and the curve of each stick axis.
enum class AerialFlightGear { cine, normal, sport };
enum class AerialStickMode { mode2, mode1, mode3 };
enum class AerialStickAxis { horizontal, vertical, yaw };

// Preference keys.
inline constexpr const char* kPrefViewfinderFovY = "vf_fovY";
inline constexpr const char* kPrefViewfinderProjection = "vf_projection";
inline constexpr const char* kPrefViewfinderExposureShutter = "vf_exposureShutter";
inline constexpr const char* kPrefViewfinderRotationMode = "vf_rotationMode";
// Older: a flag that locked the view upright.
inline constexpr const char* kPrefViewfinderLockOrientation = "vf_lockOrientation";
inline constexpr const char* kPrefViewfinderSceneDotMode = "vf_sceneDotMode";
inline constexpr const char* kPrefViewfinderMeteorSimMode = "vf_meteorSimMode";
inline constexpr const char* kPrefViewfinderAerialFlightGear = "vf_aerialFlightGear";
inline constexpr const char* kPrefViewfinderAerialStickMode = "vf_aerialStickMode";
inline constexpr const char* kPrefViewfinderPictureCalibs = "vf_pictureCalibs";
inline constexpr const char* kPrefViewfinderPinnedSettings = "vf_pinnedSettings";
inline constexpr const char* kPrefViewfinderSunImageType = "vf_sunImageType";
inline constexpr const char* kPrefViewfinderEmbeddedMapZoom = "vf_embeddedMapZoom";

// The view of a 50 mm lens on a 36 mm frame side: 2·atan(0.36) rad.
double defaultViewfinderFovY();
// Seconds.
inline constexpr double kDefaultExposureShutter = 0.008;
inline constexpr double kMinExposureShutter = 0.000125;
inline constexpr double kMaxExposureShutter = 30;
// A stored shutter time clamped to what the exposure preview offers.
double clampExposureShutter(double seconds);

std::string_view projectionName(ViewfinderProjection projection);
ViewfinderProjection projectionFromName(std::string_view name);

// "auto", "portrait", "landscape".
std::string_view rotationModeName(ViewfinderRotationMode mode);
// The mode whose name is the stored text (tried in the order auto,
// portrait, landscape); otherwise portrait when the older lock flag is
// true, else auto.
ViewfinderRotationMode viewfinderRotationMode(std::optional<std::string_view> storedMode,
                                              std::optional<bool> storedLock);

std::string_view sceneDotModeName(SceneDotMode mode);
SceneDotMode sceneDotModeFromName(std::string_view name);

// "off" and "realTime" (an older mode) give off, any other text accelerated.
MeteorSimMode meteorSimModeFromName(std::string_view name);
std::string_view meteorSimModeName(MeteorSimMode mode);
// How the sky's meteors run while the overlay's meteor layer is on:
// accelerated when the stored mode is accelerated, else realTime; off while
// the layer is off.
MeteorSimMode resolveMeteorSimMode(MeteorSimMode stored, bool meteorLayerActive);

std::string_view aerialFlightGearName(AerialFlightGear gear);
AerialFlightGear aerialFlightGearFromName(std::string_view name);
std::string_view aerialStickModeName(AerialStickMode mode);
AerialStickMode aerialStickModeFromName(std::string_view name);

std::string_view aerialStickAxisName(AerialStickAxis axis);
// "vf_aerialExpo_" and the axis name.
std::string aerialExpoKey(AerialStickAxis axis);
// Horizontal 0.4, vertical 0.4, yaw 0.75.
double defaultAerialExpo(AerialStickAxis axis);
// A stored exponent clamped to 0..1; none (nothing stored, or not a number)
// and NaN keep the axis's default.
double aerialExpoFromStored(AerialStickAxis axis, std::optional<double> stored);

// The zoom of the map embedded in the viewfinder, clamped to 3..21.
double clampEmbeddedMapZoom(double zoom);

// The settings pinned to the top of the settings sheet, in order.
std::vector<std::string> defaultPinnedSettings();

// Calibration name -> key -> number. Entries whose value is an object become
// calibrations; inside them only numbers are kept; everything else is dropped.
using PictureCalibrations = std::map<std::string, std::map<std::string, double>>;
PictureCalibrations readPictureCalibrations(const nlohmann::json& decoded);

}  // namespace orvane::viewfinder
