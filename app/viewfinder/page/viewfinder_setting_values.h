#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value_notifier.h"
#include "viewfinder/page/core/viewfinder_setting_rules.h"

namespace orvane::platform {
class Preferences;
}

namespace orvane::viewfinder {

// The viewfinder's shared settings that its page, settings sheet and scene
// loader read, with their initial values. UI thread; one for the process.
struct ViewfinderSettingValues {
  platform::ValueNotifier<double> fovY{defaultViewfinderFovY()};
  platform::ValueNotifier<ViewfinderProjection> projection{ViewfinderProjection::rectilinear};
  platform::ValueNotifier<double> exposureShutter{kDefaultExposureShutter};
  platform::ValueNotifier<ViewfinderRotationMode> rotationMode{ViewfinderRotationMode::autoRotate};
  platform::ValueNotifier<SceneDotMode> sceneDotMode{SceneDotMode::small};
  platform::ValueNotifier<MeteorSimMode> meteorSimMode{MeteorSimMode::accelerated};
  platform::ValueNotifier<AerialFlightGear> aerialFlightGear{AerialFlightGear::normal};
  platform::ValueNotifier<AerialStickMode> aerialStickMode{AerialStickMode::mode2};
  // By AerialStickAxis.
  std::array<platform::ValueNotifier<double>, 3> aerialExpo{
      platform::ValueNotifier<double>(defaultAerialExpo(AerialStickAxis::horizontal)),
      platform::ValueNotifier<double>(defaultAerialExpo(AerialStickAxis::vertical)),
      platform::ValueNotifier<double>(defaultAerialExpo(AerialStickAxis::yaw))};
  platform::ValueNotifier<PictureCalibrations> pictureCalibrations{PictureCalibrations{}};
  platform::ValueNotifier<std::vector<std::string>> pinnedSettings{defaultPinnedSettings()};
  platform::ValueNotifier<std::optional<std::string>> sunImageType{std::nullopt};
  // The embedded map's zoom; none: the map opens at its own.
  platform::ValueNotifier<std::optional<double>> embeddedMapZoom{std::nullopt};
  // Whether the AR view's session runs; the AR page switches it off when it
  // opens and closes. Never stored.
  platform::ValueNotifier<bool> arActive{false};
  // Set by the meteor simulation; never stored.
  platform::ValueNotifier<std::optional<std::string>> selectedMeteorShower{std::nullopt};
  // The meteors' accumulate switch and its span in hours (none: the whole
  // night): with the switch on the sky shows the span's meteors at once as
  // finished trails. Never stored.
  platform::ValueNotifier<bool> meteorAccumulate{false};
  platform::ValueNotifier<std::optional<double>> meteorAccumulationHours{2.0};
};
ViewfinderSettingValues& viewfinderSettingValues();

// Applies the stored values of these settings, each through its rule; an
// absent key leaves the value as it is. A rotation mode known only from the
// older lock flag is written back by name. Calibrations that are not JSON
// are logged and left empty.
void applyStoredViewfinderSettings(platform::Preferences& prefs);

// Sets the embedded map's zoom, clamped to 3..21, and stores it under
// "vf_embeddedMapZoom". A NaN zoom changes nothing.
void setEmbeddedMapZoom(double zoom);

// The meteor simulation mode of the sky view: the stored mode and the
// overlay's meteor layer (resolveMeteorSimMode of the setting rules).
MeteorSimMode resolveMeteorSimMode();
// Whether the sky view animates meteors: a mode other than off and a shower
// selected for the sky.
bool isLiveMeteorOverlayActive();
// Whether the meteors show as accumulated trails: the accumulate switch on
// and a simulation mode other than off.
bool accumulationActive();
// The accumulation's span in hours; none: the whole night.
std::optional<double> accumulationHours();

// The sun image type in use.
std::optional<std::string> currentSunImageType();

// Back to the initial values (tests).
void resetViewfinderSettingValuesForTesting();

}  // namespace orvane::viewfinder
