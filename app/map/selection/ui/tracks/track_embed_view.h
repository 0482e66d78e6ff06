#pragma once

#include <QWidget>
#include <string>

namespace orvane::map {

class TrackPlacementHeader;
class TrackTimePanelView;

// The track tool that the ephemeris page embeds for a track id: the
// placement header over the track's time panel (its time row, pinning and
// scrubber). Empty for an unknown track or the empty id.
class TrackEmbedView : public QWidget {
 public:
  explicit TrackEmbedView(std::string trackId, QWidget* parent = nullptr);

  TrackPlacementHeader* header() const { return header_; }
  TrackTimePanelView* timePanel() const { return timePanel_; }

 private:
  TrackPlacementHeader* header_;
  TrackTimePanelView* timePanel_;
};

}  // namespace orvane::map
