#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/state/core/port_registry.h"
#include "platform/core/value_notifier.h"
#include "viewfinder/panorama/core/panorama_centre_rules.h"
#include "viewfinder/panorama/core/panorama_row_class.h"
#include "viewfinder/panorama/panorama_canvas_painter.h"

class QWidget;

namespace orvane::viewfinder {

// One shot of the panorama plan as the viewfinder aims through it.
struct PanoramaPlanShot {
  int number = 1;                       // 1-based across the plan
  PanoramaRowShot view;                 // direction and field of view, degrees
  std::optional<double> fisheyeCircle;  // the lens's image circle, degrees, for a fisheye shot
  // The frame's edge, (azimuth, elevation) degrees, round from the top.
  std::vector<std::array<double, 2>> outline;
};

// One row of the plan, at one pitch.
struct PanoramaPlanRow {
  double pitch = 0;    // degrees
  double yawStep = 0;  // degrees between shots; 0 for a single shot
  std::vector<PanoramaPlanShot> shots;
};

// The panorama plan for the current settings, lens and camera body (the
// shared one of common/settings/camera_preferences.h).
struct PanoramaPlanView {
  std::vector<PanoramaPlanRow> rows;
  double horizontalSpan = 0;   // degrees across
  double centreElevation = 0;  // degrees
  bool fisheyeLens = false;
  // The shots' frames as the canvas overlay tests them; shared by every
  // answer for the same plan.
  std::shared_ptr<const PanoramaShotFootprints> footprints;

  int shotCount() const {
    int count = 0;
    for (const PanoramaPlanRow& row : rows) count += static_cast<int>(row.shots.size());
    return count;
  }
};

// The canvas a plan is shown on in one projection.
struct PanoramaCanvasView {
  PanoramaCanvasSpec shape;
  CanvasDirection direction;  // the sky direction at a canvas point
  double aspect = 2;          // width over height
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
  // The plan of `coverage` (the current settings otherwise) on the canvas of
  // `projection` tilted by `tilt` degrees.
  std::function<PanoramaCanvasView(const PanoramaCoverage& coverage, PanoramaCanvasProjection projection, double tilt)>
      canvas{};
  // The simulation's focal length, mm: the fisheye's when the settings use
  // one, else the shared lens focal length capped where the plan keeps to
  // 300 shots.
  std::function<double()> lensFocalMm{};
  // Whether the settings use a fisheye lens.
  std::function<bool()> fisheyeLens{};
  // The planner's coverage form (the "Adjust View" panel), made under `parent`.
  std::function<QWidget*(QWidget* parent)> coverageForm{};
  // Whether a field of the planner's forms is being typed or dragged (its
  // changes are published as they come): forms are not made again meanwhile.
  std::function<bool()> settingsBeingEdited{};
};
inline common::Port<ViewfinderPanoramaPort> viewfinderPanoramaPort{"viewfinder/panorama/ViewfinderPanoramaPort",
                                                                   common::PortNeed::optional};

// A view builder the panorama simulation publishes for its host.
using PanoramaHostViewBuilder = std::shared_ptr<const std::function<QWidget*(QWidget* parent)>>;

// The page that hosts the panorama tool's toolbar and panel (the ephemeris
// page), where the simulation publishes them.
struct ViewfinderPanoramaHostPort {
  // Puts the toolbar and panel builders into the host's slots and makes
  // `leave` the action the host runs when the user leaves the tool.
  std::function<void(PanoramaHostViewBuilder toolbar, PanoramaHostViewBuilder panel, std::function<void()> leave)>
      publish{};
  // Clears the slots and the action when they still hold these.
  std::function<void(const PanoramaHostViewBuilder& toolbar, const PanoramaHostViewBuilder& panel)> withdraw{};
};
inline common::Port<ViewfinderPanoramaHostPort> viewfinderPanoramaHostPort{
    "viewfinder/panorama/ViewfinderPanoramaHostPort", common::PortNeed::optional};

}  // namespace orvane::viewfinder
