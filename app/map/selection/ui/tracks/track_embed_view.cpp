/*
 * Stacks a placement header above a time panel, both built from the same track id and owned by the
 * view as Qt children; a trailing stretch keeps the pair at the top of a taller view.
 */
#include "map/selection/ui/tracks/track_embed_view.h"

#include <QVBoxLayout>

#include "map/selection/ui/tracks/track_placement_header.h"
#include "map/selection/ui/tracks/track_time_panel_view.h"

namespace orvane::map {

TrackEmbedView::TrackEmbedView(std::string trackId, QWidget* parent)
    : QWidget(parent), header_(new TrackPlacementHeader(trackId, this)), timePanel_(new TrackTimePanelView(trackId, this)) {
  setObjectName(QStringLiteral("trackEmbedView"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 8, 12, 12);
  column->setSpacing(10);
  column->addWidget(header_);
  column->addWidget(timePanel_);
  column->addStretch(1);
}

}  // namespace orvane::map
