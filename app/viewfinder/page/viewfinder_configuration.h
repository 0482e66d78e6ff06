#pragma once

#include <optional>

#include "common/geo/geo_point.h"
#include "platform/core/listenable.h"

namespace orvane::viewfinder {

// What the viewfinder draws: terrain and sky, or the sky alone.
enum class ViewfinderSceneMode { full, skyOnly };

// The configuration the viewfinder's parent (the home page) gives it on each
// rebuild: the fields the viewfinder compares between two rebuilds.
struct ViewfinderConfiguration {
  // The viewpoint; none before the parent knows one.
  std::optional<common::GeoPoint> location;
  ViewfinderSceneMode sceneMode = ViewfinderSceneMode::full;
  // While on, the viewfinder follows the live aircraft store and refreshes its
  // aircraft overlay (unless its own aircraft setting is off).
  bool liveOverlays = false;
  // The view the viewfinder starts from: degrees, degrees and millimetres;
  // none for the settings' defaults.
  std::optional<double> initialHeading;
  std::optional<double> initialPitch;
  std::optional<double> focalLength;
  // Raised by the parent to ask the viewfinder to leave its busy modes.
  bool endBusyModes = false;
  // Each change makes the viewfinder re-read its scene inputs; compared by
  // identity. Not owned: the parent keeps it alive while it is configured here.
  platform::Listenable* inputsNotifier = nullptr;
};

}  // namespace orvane::viewfinder
