#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "map/overlays/core/map_shapes.h"
#include "map/selection/tracks/core/region_geometry.h"
#include "map/selection/tracks/core/track_corridor.h"
#include "platform/core/listener_handle.h"
#include "user_data/tracks/core/track.h"
#include "user_data/tracks/core/track_timeline.h"

namespace orvane::map {

// The user's visible tracks on the home map: the line of each path track
// (overlay owner "tracks", ids "tracks_<id>_<piece>"), emphasised for the
// selected or active track, and the outlines of region tracks as the map's
// view shows them ("tracks_<id>_kml_polygon_<ring>"); for every timed track whose span holds the
// planning time, a marker of its object ("track_pos_<id>") where it stands
// then; and one selection marker ("track_selection_marker") on the selected
// track. A tap near a line selects its track, which opens the track sheet.
// One instance for the process; UI loop only. Asynchronous steps carry the
// generation they started in and drop their result when it moved on.
// The text under a position marker's title: the altitude (or "on ground"
// without an absolute one), the speed when known and the heading, joined by
// " · ", in the user's units.
std::string positionMarkerSnippet(const user_data::TrackPosition& position);

class TrackOverlay {
 public:
  static constexpr const char* kOwner = "tracks";
  static constexpr const char* kPositionPrefix = "track_pos_";
  static constexpr const char* kSelectionMarkerId = "track_selection_marker";

  static TrackOverlay& instance();

  // Follows the index, the track selection, the active track and the camera
  // pin (once), and loads the selection marker's picture.
  void attachListeners();
  // Marks the overlay started, follows the planning clock and draws.
  QCoro::Task<> start();
  bool started() const { return started_; }

  // Reloads the visible tracks and publishes their shapes and markers; only
  // the newest of several rebuilds publishes.
  QCoro::Task<> rebuild();

  // Shows one track: makes a timed path the active track at its start time
  // and fits the map to it; nothing for an unknown id.
  QCoro::Task<> selectTrack(std::string id);

  // A tap on the map (WGS-84): selects the track whose line passes within 18
  // logical pixels (the nearest; a tie keeps the earlier) and answers true.
  // False while not started, without a map zoom or without a line near.
  bool handleMapTap(const common::GeoPoint& point);

  // With the camera pin placed on or near the active track (3 km), moves the
  // planning time to when the track passes there and the planning place to
  // the pin; answers whether it did.
  bool timeFromCameraPin();

  // Places a marker on each timed track at the planning time, and removes
  // the markers of tracks that have none then.
  void refreshPositionMarkers();
  // Puts the selection marker on the selected track (at its position at the
  // planning time, else its first sample) or removes it.
  void refreshSelectionMarker();

  // The Sun and Moon corridor of the active track (owner "track_corridor"),
  // when it is a visible, timed flight or rocket path with real altitudes;
  // cleared otherwise. Runs the centre lines in a background worker and drops
  // the result when `generation` moved on meanwhile.
  QCoro::Task<> rebuildCorridor(std::int64_t generation);
  void clearCorridor();
  // Recomputes the corridor when the camera pin's ground moved 5 m or more.
  void refreshCorridorForElevation();
  const SunMoonCorridor& corridor() const { return corridor_; }

  // The region tracks' polygons for the current map view, by track id.
  const std::map<std::string, std::vector<MapPolygon>>& regionOverlays() const { return regionOverlays_; }
  // After a move of the map: the region outlines for the new view, published
  // when any of them changed.
  void refreshRegionsForView();

  // The samples and timelines of the last rebuild, by track id.
  const std::map<std::string, std::vector<user_data::KmlPoint>>& samplesById() const { return samplesById_; }
  const std::map<std::string, user_data::TrackTimeline>& timelinesById() const { return timelinesById_; }

  // Stops, forgets everything and takes its items off the map (tests).
  void resetForTesting();

 private:
  TrackOverlay() = default;

  void publishTrackShapes(const std::vector<user_data::Track>& tracks);
  // The cached region of `id` cut and thinned for the map's centre and zoom.
  std::vector<MapPolygon> regionOverlayForView(const std::string& id);
  // Parses a region track's model into the cache unless it holds that text.
  void cacheRegion(const std::string& id, const std::string& model);
  void placePositionMarker(const user_data::Track& track, const user_data::TrackPosition& position);
  void putPositionMarker(const std::string& title, const user_data::TrackPosition& position, const std::string& id,
                         const std::optional<std::string>& icon, double size);
  void putSelectionMarker(const user_data::Track& track, const common::GeoPoint& point);
  void loadSelectionIcon();
  void keepOnScreen(const common::GeoPoint& point);

  bool listening_ = false;
  bool started_ = false;
  std::int64_t generation_ = 0;
  std::vector<user_data::Track> lastTracks_;
  std::map<std::string, std::vector<user_data::KmlPoint>> samplesById_;
  std::map<std::string, user_data::TrackTimeline> timelinesById_;
  // Parsed region models with the text they came from: parsed again only
  // when the text changes.
  std::map<std::string, std::pair<RegionGeometry, std::string>> regionCache_;
  std::map<std::string, std::vector<MapPolygon>> regionOverlays_;
  std::set<std::string> placedPositionIds_;
  std::map<std::string, std::string> positionIcons_;
  std::int64_t positionGeneration_ = 0;
  std::optional<std::string> selectionIcon_;
  double pixelRatio_ = 1.0;
  std::optional<std::string> selectedId_;
  SunMoonCorridor corridor_;
  std::optional<double> corridorElevation_;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::map
