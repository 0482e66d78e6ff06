#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/listener_handle.h"
#include "user_data/tracks/core/track_timeline.h"

class QVBoxLayout;

namespace orvane::map {

class TrackSightChip;

// The head of a track's time tool: the track's marker, its title and, while
// the planning time lies within the track's span, where its object is then
// as seen from the camera pin. Follows the index (the timeline is reloaded)
// and the planning time; empty for an unknown track.
class TrackPlacementHeader : public QWidget {
 public:
  explicit TrackPlacementHeader(std::string trackId, QWidget* parent = nullptr);

  // The chip of the object's position, null while there is none.
  TrackSightChip* sightChip() const { return chip_; }
  bool timelineLoaded() const { return timelineGeneration_ == loadedGeneration_; }

 private:
  void loadTimeline();
  void rebuild();

  std::string trackId_;
  std::optional<user_data::TrackTimeline> timeline_;
  std::int64_t timelineGeneration_ = 0;
  std::int64_t loadedGeneration_ = -1;
  QVBoxLayout* column_;
  QWidget* content_ = nullptr;
  TrackSightChip* chip_ = nullptr;
  platform::ListenerHandle indexListener_;
  platform::ListenerHandle clockListener_;
};

}  // namespace orvane::map
