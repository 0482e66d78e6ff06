#include "viewfinder/page/core/viewfinder_setting_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace orvane::viewfinder {
namespace {

template <typename Member, std::size_t N>
std::string_view nameOf(const std::array<std::pair<Member, std::string_view>, N>& names, Member member) {
  for (const auto& [candidate, name] : names) {
    if (candidate == member) return name;
  }
  return {};
}

template <typename Member, std::size_t N>
std::optional<Member> memberNamed(const std::array<std::pair<Member, std::string_view>, N>& names,
                                  std::string_view name) {
  for (const auto& [member, candidate] : names) {
    if (candidate == name) return member;
  }
  return std::nullopt;
}

constexpr std::array<std::pair<ViewfinderProjection, std::string_view>, 3> kProjections{{
    {ViewfinderProjection::rectilinear, "rectilinear"},
    {ViewfinderProjection::fisheye, "fisheye"},
    {ViewfinderProjection::sphere360, "sphere360"},
}};
constexpr std::array<std::pair<ViewfinderRotationMode, std::string_view>, 3> kRotationModes{{
    {ViewfinderRotationMode::autoRotate, "auto"},
    {ViewfinderRotationMode::portrait, "portrait"},
    {ViewfinderRotationMode::landscape, "landscape"},
}};
constexpr std::array<std::pair<SceneDotMode, std::string_view>, 2> kSceneDotModes{{
    {SceneDotMode::off, "off"},
    {SceneDotMode::small, "small"},
}};
constexpr std::array<std::pair<MeteorSimMode, std::string_view>, 3> kMeteorSimModes{{
    {MeteorSimMode::off, "off"},
    {MeteorSimMode::realTime, "realTime"},
    {MeteorSimMode::accelerated, "accelerated"},
}};
constexpr std::array<std::pair<AerialFlightGear, std::string_view>, 3> kFlightGears{{
    {AerialFlightGear::cine, "cine"},
    {AerialFlightGear::normal, "normal"},
    {AerialFlightGear::sport, "sport"},
}};
constexpr std::array<std::pair<AerialStickMode, std::string_view>, 3> kStickModes{{
    {AerialStickMode::mode2, "mode2"},
    {AerialStickMode::mode1, "mode1"},
    {AerialStickMode::mode3, "mode3"},
}};
constexpr std::array<std::pair<AerialStickAxis, std::string_view>, 3> kStickAxes{{
    {AerialStickAxis::horizontal, "horizontal"},
    {AerialStickAxis::vertical, "vertical"},
    {AerialStickAxis::yaw, "yaw"},
}};

}  // namespace

double defaultViewfinderFovY() { return 2 * std::atan(0.36); }

double clampExposureShutter(double seconds) {
  if (std::isnan(seconds)) return kDefaultExposureShutter;
  return std::clamp(seconds, kMinExposureShutter, kMaxExposureShutter);
}

std::string_view projectionName(ViewfinderProjection projection) { return nameOf(kProjections, projection); }
ViewfinderProjection projectionFromName(std::string_view name) {
  return memberNamed(kProjections, name).value_or(ViewfinderProjection::rectilinear);
}

std::string_view rotationModeName(ViewfinderRotationMode mode) { return nameOf(kRotationModes, mode); }
ViewfinderRotationMode viewfinderRotationMode(std::optional<std::string_view> storedMode,
                                              std::optional<bool> storedLock) {
  if (storedMode) {
    if (const auto mode = memberNamed(kRotationModes, *storedMode)) return *mode;
  }
  return storedLock.value_or(false) ? ViewfinderRotationMode::portrait : ViewfinderRotationMode::autoRotate;
}

std::string_view sceneDotModeName(SceneDotMode mode) { return nameOf(kSceneDotModes, mode); }
SceneDotMode sceneDotModeFromName(std::string_view name) {
  return memberNamed(kSceneDotModes, name).value_or(SceneDotMode::small);
}

MeteorSimMode meteorSimModeFromName(std::string_view name) {
  return name == "off" || name == "realTime" ? MeteorSimMode::off : MeteorSimMode::accelerated;
}
std::string_view meteorSimModeName(MeteorSimMode mode) { return nameOf(kMeteorSimModes, mode); }
MeteorSimMode resolveMeteorSimMode(MeteorSimMode stored, bool meteorLayerActive) {
  // The simulation belongs to the meteor layer: with the layer off nothing
  // falls, however fast the stored mode would run it.
  if (!meteorLayerActive) return MeteorSimMode::off;
  return stored == MeteorSimMode::accelerated ? MeteorSimMode::accelerated : MeteorSimMode::realTime;
}

std::string_view aerialFlightGearName(AerialFlightGear gear) { return nameOf(kFlightGears, gear); }
AerialFlightGear aerialFlightGearFromName(std::string_view name) {
  return memberNamed(kFlightGears, name).value_or(AerialFlightGear::normal);
}
std::string_view aerialStickModeName(AerialStickMode mode) { return nameOf(kStickModes, mode); }
AerialStickMode aerialStickModeFromName(std::string_view name) {
  return memberNamed(kStickModes, name).value_or(AerialStickMode::mode2);
}

std::string_view aerialStickAxisName(AerialStickAxis axis) { return nameOf(kStickAxes, axis); }
std::string aerialExpoKey(AerialStickAxis axis) { return "vf_aerialExpo_" + std::string(aerialStickAxisName(axis)); }

double defaultAerialExpo(AerialStickAxis axis) { return axis == AerialStickAxis::yaw ? 0.75 : 0.4; }

double aerialExpoFromStored(AerialStickAxis axis, std::optional<double> stored) {
  if (!stored || std::isnan(*stored)) return defaultAerialExpo(axis);
  return std::clamp(*stored, 0.0, 1.0);
}

double clampEmbeddedMapZoom(double zoom) { return std::clamp(zoom, 3.0, 21.0); }

std::vector<std::string> defaultPinnedSettings() {
  return {"background",   "rotationMode", "play",         "sharpen",           "search",
          "aimScene",     "skyDrag",      "cameraHeight", "panoramaSimulation", "aerialSimulation"};
}

PictureCalibrations readPictureCalibrations(const nlohmann::json& decoded) {
  PictureCalibrations out;
  if (!decoded.is_object()) return out;
  for (const auto& [name, entry] : decoded.items()) {
    if (!entry.is_object()) continue;
    std::map<std::string, double>& calibration = out[name];
    for (const auto& [key, value] : entry.items()) {
      if (value.is_number()) calibration[key] = value.get<double>();
    }
  }
  return out;
}

}  // namespace orvane::viewfinder
