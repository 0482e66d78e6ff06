#pragma once

#include <functional>
#include <map>

namespace orvane::home {

// The long-lived map layers and feeds of the home screen, attached once
// after the first frame, in this order.
enum class PostFirstFrameStep {
  // The live-aircraft feed: follows the lifecycle, the planning context's
  // change sources, the aircraft settings and the switch.
  liveAircraftFeed,
  // Marks the live-aircraft feature as started.
  liveAircraftStarted,
  eclipseOverlay,
  // The weather area's layers of the run: the visible clouds' rings, then the
  // aurora and the light pollution or night lights.
  cameraCloudLayer,
  nightSkyLayers,
  stationTransitLayer,
  rocketTrajectoryLayer,
  liveSatelliteLayer,
  overlaySelectionWatcher,
  liveAircraftLayer,
  // Attaches the user's markers and starts loading them without waiting.
  userMarkerLayer,
  // Attaches the track overlay and starts loading it without waiting.
  trackOverlay,
  trackRecorder,
  // Gives the building areas their (staff-only) editor hook, then attaches them.
  buildingAreas,
};

// Each step's attachment, which does its work only on its first call; a step
// without one is a feature this build does not have.
using PostFirstFrameAttachments = std::map<PostFirstFrameStep, std::function<void()>>;

// The process's attachments. The area that owns a step sets it at start-up;
// setting it again replaces it.
PostFirstFrameAttachments& postFirstFrameAttachments();

// Attaches the home screen's long-lived layers and feeds of `attachments` in
// their order, once, after the root view's first frame. A failing attachment
// is reported to the UI layer's error handling ("home bootstrap", "during
// post-first-frame bootstrap"), the ones after it are skipped, and the error
// is thrown again. The elapsed time is logged in every case:
// "[startup] post-first-frame bootstrap <ms> ms".
void runPostFirstFrameBootstrap(const PostFirstFrameAttachments& attachments);

// Runs runPostFirstFrameBootstrap with the process's attachments after the
// next frame, and asks for that frame.
void schedulePostFirstFrameBootstrap();

}  // namespace orvane::home
