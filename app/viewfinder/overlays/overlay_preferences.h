#pragma once

#include <QSize>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/photo/core/composition_grid_mode.h"
#include "common/state/coalesced_notifier.h"
#include "map/painters/core/sky_overlay_comets.h"
#include "viewfinder/overlays/core/celestial_body_mode.h"
#include "viewfinder/overlays/core/meteor_radiant_labels.h"

namespace orvane::common::inline context {
class SkyBodyPositions;
}

namespace orvane::viewfinder {

// The guide drawn over the camera view, in picker order.
using common::CompositionGridMode;

// The forecast model whose clouds the camera view draws, or off.
enum class CloudOverlayModel { off, gfs, ecmwf, icon };

// Which aircraft the views show: none, all, or those that cross the Sun or Moon.
enum class AirplaneOverlayMode { off, all, transits };

// How the Milky Way is drawn over the views.
enum class MilkyWayMode { off, dots, standard, halpha };

// Which of a kind of sky body (planets) the views mark.
enum class SkyBodyListMode { off, all, selected };

// The overlay preferences of the camera and compass views. One instance for
// the process; changes go through the setters below, which save and notify.
// Used on the UI thread.
class OverlayPreferences : public common::CoalescedNotifier {
 public:
  static OverlayPreferences& instance();
  OverlayPreferences() = default;

  CompositionGridMode compositionGrid = CompositionGridMode::none;
  CloudOverlayModel cloudModel = CloudOverlayModel::off;
  CelestialBodyMode celestialBodyMode = CelestialBodyMode::circle;
  AirplaneOverlayMode aircraftMode = AirplaneOverlayMode::off;
  bool showRockets = false;
  // The crewed stations and transit spacecraft over the views (the "stations" item).
  bool showStations = false;
  // The meteor layer: which showers' radiants it marks; off hides it.
  MeteorOverlayMode meteorMode = MeteorOverlayMode::selected;
  // The comet markers: the comet selected for the sky views, the bright
  // comets of the list, or none.
  map::CometOverlayMode cometMode = map::CometOverlayMode::selected;
  MilkyWayMode milkyWayMode = MilkyWayMode::standard;
  SkyBodyListMode planetMode = SkyBodyListMode::all;
  // The sky layers' on/off items that are on: "grid", "directionLabels",
  // "rainbow" (with "doubleRainbow" and "circularRainbow"), "moonbow",
  // "lightPollution", "terrain", "aurora", "zodiacalLight", "stars",
  // "constellations", "constellationArt" and "poleGuide".
  std::set<std::string, std::less<>> skyItems{"directionLabels", "stars"};
  bool isSkyItemOn(std::string_view item) const { return skyItems.contains(item); }

  // A lens of the device: its kind ("wide", "ultraWide", "telephoto", ...)
  // and its 35 mm-equivalent focal length in millimetres.
  struct DeviceLens {
    std::string kind;
    double focalLength = 0;
  };
  std::vector<DeviceLens> lenses;
  // The running camera preview's size (landscape pixels); the viewfinder's
  // field of view follows its aspect ratio. Set by the preview when it starts.
  std::optional<QSize> cameraPreviewSize;

  // Whether the viewfinder shows its AR mode (the sky over the live camera
  // picture) rather than the compass view. The AR view page holds it on
  // while it is open.
  bool arMode = false;
  // The AR safety notice is on screen / was closed in this run.
  bool arSafetyNoticeShowing = false;
  bool arSafetyNoticeAcknowledged = false;
};

// Persists the preferences (when the store port is filled) and notifies.
void saveOverlayPrefs(OverlayPreferences& preferences);

// Flips one on/off item ("stations", "rockets", or a sky item) and saves; false for a name
// that is no such item (nothing changes then).
bool toggleOverlayFlag(OverlayPreferences& preferences, std::string_view item);

// Sets the composition grid and saves.
void setCompositionGrid(OverlayPreferences& preferences, CompositionGridMode mode);

// Sets how the Sun and Moon are drawn and saves.
void setCelestialBodyMode(OverlayPreferences& preferences, CelestialBodyMode mode);

// Sets the aircraft overlay mode and saves.
void setAircraftOverlayMode(OverlayPreferences& preferences, AirplaneOverlayMode mode);

// For a preview of a planned shot: turns the aircraft and rocket overlays off
// and draws the Sun and Moon as real images, saving after each change; the
// answer puts the three settings back as they were, saving the same way.
std::function<void()> holdShotPreviewOverlays(OverlayPreferences& preferences);

// Sets the cloud model and saves; the sky-body positions notify too, so the
// views drawing clouds over the sky redraw.
void setCloudOverlayModel(OverlayPreferences& preferences, CloudOverlayModel model,
                          common::SkyBodyPositions& positions);

}  // namespace orvane::viewfinder
