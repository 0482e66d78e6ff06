#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/markers/online_marker.h"

namespace orvane::map {

// One entry of the chooser the map offers when a tap could mean several
// things.
struct SelectionCandidate {
  enum class Source { local, backend };
  int rank = 0;
  std::string title;
  // A plan priority (1..3) shown as its badge; 0: no badge.
  int badge = 0;
  std::optional<std::string> subtitle{};
  // The icon's colour (ARGB); none: the secondary text colour.
  std::optional<std::uint32_t> colour{};
  Source source = Source::local;
  bool enabled = true;
  // A Material icon name; none without an icon.
  std::optional<std::string> icon{};
  std::string id;
  double latitude = 0;
  double longitude = 0;
  std::vector<std::string> payload{};
  std::function<void()> action{};
};

// The tapped point as a candidate: rank 0, the title, no subtitle, local,
// enabled, the icon, id "tap_point", the point and the action.
SelectionCandidate tapPointCandidate(const common::GeoPoint& point, std::string icon, std::string title,
                                     std::function<void()> action);

// True when a map view reports a camera target and zoom and the point lies
// within `radius` world pixels of the target at that zoom.
bool isWithinRadiusOfMapCentre(double latitude, double longitude, double radius);

// `candidates` with the map-centre candidate (rank 0, "map_center",
// `mapCenterTitle`, the framing icon, selecting the map centre) appended when
// the last press was aimed at the map-centre cross, or the point or any of
// the candidates lies within `radius` world pixels of the map centre.
std::vector<SelectionCandidate> addMapCenterCandidate(std::vector<SelectionCandidate> candidates,
                                                      const common::GeoPoint& point, double radius,
                                                      const std::string& mapCenterTitle);

// Offers candidates in the chooser: titled `title` when given, else "Choose a
// point" when any candidate has an explicit icon, else "Choose a marker".
// Without a chooser the first candidate is taken, with a log line.
void showCandidateChooser(std::vector<SelectionCandidate> candidates, std::optional<std::string> title = std::nullopt);

// What a tap at `position` means: the markers near it plus the map centre
// when it is close; none: nothing, one: its action at once, several: the
// chooser. Pin dots and engine pin taps come here.
void chooseAtPoint(const common::GeoPoint& position);

// The home map's tap handler for a tap that hit no pin: the shared and own
// markers under it (markersAtTap) with the map centre when it is close; no
// marker: false, the tap goes on; one: its action at once; several: the
// chooser. True when a marker took the tap.
bool handleHomeMapTap(const common::GeoPoint& point);

// Offers a tapped point as a selection: with the map centre close by, both
// go to the candidate chooser (titled "Choose a point", as the tap candidate
// has an icon); otherwise the action runs at once.
void pickTapPoint(const common::GeoPoint& point, std::string icon, std::string title, std::function<void()> action,
                  double radius = 22);

// Selects an online marker: the local correction of it merged in, its point
// selected with its title, the camera moved there when `fly`, the own-marker
// and multi-selections cleared, the record focused and its id selected, and,
// without waiting, its pin and correction origin drawn on the map.
void focusOnlineMarkerOnMap(const common::OnlineMarker& marker, bool fly = false);

}  // namespace orvane::map
