#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "common/state/core/port_registry.h"
#include "platform/core/value_notifier.h"
#include "viewfinder/panorama/core/panorama_centre_rules.h"
#include "viewfinder/panorama/core/panorama_row_class.h"

class QWidget;

namespace orvane::viewfinder {

// One shot of the panorama plan as the viewfinder aims through it.
struct PanoramaPlanShot {
  int number = 1;                        // 1-based across the plan
  PanoramaRowShot view;                  // direction and field of view, degrees
  std::optional<double> fisheyeCircle;   // the lens's image circle, degrees, for a fisheye shot
  double frameWidthMm = 36;              // the frame the field of view is taken over
};

// The panorama plan for the current settings, lens and camera body (the
// shared one of common/settings/camera_preferences.h).
struct PanoramaPlanView {
  std::vector<std::vector<PanoramaPlanShot>> rows;
  double horizontalSpan = 0;   // degrees across
  double centreElevation = 0;  // degrees
  bool fisheyeLens = false;
};

// The panorama planner, which the viewfinder's panorama simulation shows over
// the scene. Empty: the simulation is not offered.
struct ViewfinderPanoramaPort {
  // The coverage of the current panorama settings.
  std::function<PanoramaCoverage()> coverage{};
  // Replaces the coverage of the settings; `save` also stores them.
  std::function<void(const PanoramaCoverage& coverage, bool save)> setCoverage{};
  // Changes whenever the settings change.
  std::function<platform::ValueNotifier<int>*()> settingsRevision{};
  // The plan of the current settings at the simulation's focal length (the
  // planner keeps the last one and computes again only when its inputs change).
  std::function<PanoramaPlanView()> plan{};
  // The simulation's focal length, mm: the fisheye's when the settings use
  // one, else the shared lens focal length capped where the plan keeps to
  // 300 shots.
  std::function<double()> lensFocalMm{};
  // The planner's settings view for the current plan, made under `parent`.
  std::function<QWidget*(QWidget* parent)> settingsView{};
  // The planner's coverage form (the "Adjust View" panel), made under `parent`.
  std::function<QWidget*(QWidget* parent)> coverageForm{};
};
inline common::Port<ViewfinderPanoramaPort> viewfinderPanoramaPort{"viewfinder/panorama/ViewfinderPanoramaPort",
                                                                   common::PortNeed::optional};

}  // namespace orvane::viewfinder
