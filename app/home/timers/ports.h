#pragma once

#include <functional>

#include "common/state/core/port_registry.h"

namespace orvane::home {

// What the one-second tick needs of the home map overlays. While the member
// is empty no overlay follows the current time and a new minute refreshes
// only the sky positions.
struct SecondTickOverlayPort {
  // Refreshes every registered overlay that follows the current time and is
  // due, then notifies their registry.
  std::function<void()> refreshClockFollowers{};
};
inline common::Port<SecondTickOverlayPort> secondTickOverlayPort{"home/timers/SecondTickOverlayPort",
                                                                 common::PortNeed::optional};

// The long-lived map layers and feeds of the home screen, attached once
// after the first frame, in this order. Each member does its work only on
// its first call; an empty member is a feature this build does not have.
struct PostFirstFrameAttachPort {
  // The live-aircraft feed: follows the lifecycle, the planning context's
  // change sources, the aircraft settings and the switch.
  std::function<void()> attachLiveAircraftFeed{};
  // Marks the live-aircraft feature as started.
  std::function<void()> markLiveAircraftStarted{};
  std::function<void()> attachEclipseOverlay{};
  std::function<void()> attachStationTransitLayer{};
  std::function<void()> attachRocketTrajectoryLayer{};
  std::function<void()> attachLiveSatelliteLayer{};
  std::function<void()> attachOverlaySelectionWatcher{};
  std::function<void()> attachLiveAircraftLayer{};
  // Attaches the user's markers and starts loading them without waiting.
  std::function<void()> attachUserMarkerLayer{};
  // Attaches the track overlay and starts loading it without waiting.
  std::function<void()> attachTrackOverlay{};
  std::function<void()> attachTrackRecorder{};
  // Gives the building areas their (staff-only) editor hook, then attaches them.
  std::function<void()> attachBuildingAreas{};
};
inline common::Port<PostFirstFrameAttachPort> postFirstFrameAttachPort{"home/timers/PostFirstFrameAttachPort",
                                                                       common::PortNeed::optional};

}  // namespace orvane::home
