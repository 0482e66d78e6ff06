#pragma once

#include <QString>
#include <functional>

#include "common/alignment/align_camera_candidate.h"
#include "planning/alignment/ui/alignment_pick_row.h"

namespace orvane::planning {

// The Material icon of a spot's source: a camera, a star outline, a
// location pin or an eye.
QString cameraSpotIconName(common::AlignCameraSource source);
// The distance, the visible percentage of a lookout and the ground
// elevation when it is not 0, joined by " · ".
QString cameraSpotSubtitle(const common::AlignCameraCandidate& spot);

// One camera spot of the spot sheets: the source's icon, the title, the
// subtitle, the rounded score in a badge for a landmark's known spot, and a
// chevron. A tap calls the action.
class CameraSpotRow : public AlignmentPickRow {
 public:
  CameraSpotRow(const common::AlignCameraCandidate& spot, std::function<void()> onTap, QWidget* parent = nullptr);
  const common::AlignCameraCandidate& spot() const { return spot_; }
  // The badge's text, or empty when the row has none.
  QString badgeText() const { return badge_; }

 private:
  common::AlignCameraCandidate spot_;
  QString badge_;
};

}  // namespace orvane::planning
