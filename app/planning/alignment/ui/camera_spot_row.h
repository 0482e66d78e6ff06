#pragma once

#include <QString>
#include <functional>

#include "common/alignment/align_camera_candidate.h"
#include "l10n/generated/viviz_messages.h"
#include "planning/alignment/ui/alignment_pick_row.h"

namespace orvane::planning {

// The Material icon of a spot's source: a camera, a star outline, a
// location pin or an eye.
QString cameraSpotIconName(common::AlignCameraSource source);
// "… away", the visible share of the subject when known and the height when
// it is not 0, joined by " · "; a landmark's known spot starts with its
// rounded priority and " · " (after the hot-spot mark the row paints).
QString cameraSpotSubtitle(const l10n::viviz::Messages& texts, const common::AlignCameraCandidate& spot);

// One camera spot of the spot sheets: the source's icon, the title on at
// most two lines, the subtitle, and the camera-placement mark (a camera over
// a small downward arrow, accent). A tap calls the action. Reads its texts
// from `parent`, which needs messages above it.
class CameraSpotRow : public AlignmentPickRow {
 public:
  CameraSpotRow(const common::AlignCameraCandidate& spot, std::function<void()> onTap, QWidget* parent);
  const common::AlignCameraCandidate& spot() const { return spot_; }
  // Whether the subtitle starts with the hot-spot mark (a landmark's known spot).
  bool hasHotSpotMark() const { return static_cast<bool>(content().subtitleLead); }

 private:
  common::AlignCameraCandidate spot_;
};

}  // namespace orvane::planning
