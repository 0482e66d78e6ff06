#pragma once

#include <functional>
#include <optional>

#include "platform/core/value_notifier.h"

namespace orvane::aerospace {

// Preference keys of the aircraft shoot settings.
inline constexpr const char* kAircraftShootModeKey = "airplaneShoot.mode";
inline constexpr const char* kAircraftShootLeadSecondsKey = "airplaneShoot.leadTimeSeconds";
inline constexpr const char* kAircraftShootTargetKey = "airplaneShoot.target";
inline constexpr const char* kAircraftShootAutoExposureKey = "airplaneShoot.autoExposure";
inline constexpr const char* kAircraftShootExposureCompensationKey = "airplaneShoot.exposureCompensationEv";
inline constexpr const char* kAircraftShootMaxMotionBlurKey = "airplaneShoot.maxMotionBlurPixels";
inline constexpr const char* kAircraftShootFocalLengthKey = "airplaneShoot.focalLengthMm";

// The aircraft shoot's focal length (mm, 35 mm equivalent); none until the
// shoot settings or a synced document give one.
platform::ValueNotifier<std::optional<double>>& aircraftShootFocalLength();

// Grows by one whenever the shoot settings changed behind the views' back,
// so that they read them again.
platform::ValueNotifier<int>& aircraftShootSettingsRevision();

// Called by the shoot settings after they saved, when set; start-up points
// it at the push of the aircraft user sources to the account.
std::function<void()>& aircraftUserSourcesPushHook();

// Runs the push hook when one is set.
void callAircraftUserSourcesPushHook();

}  // namespace orvane::aerospace
