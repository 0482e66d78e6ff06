#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "common/alignment/align_camera_candidate.h"

namespace orvane::planning {

class AlignmentPickRow;

// Where the search by camera takes its camera positions from, one row per
// source in a fixed order: the current camera pin (only while one is placed
// on the map), the landmark's known spots, the saved markers and the
// lookouts nearby. Tapping a row calls back with its source.
class AlignmentCameraSourceList : public QWidget {
 public:
  AlignmentCameraSourceList(std::function<void(common::AlignCameraSource)> onPick, QWidget* parent = nullptr);

  // The sources shown, top to bottom, and their rows.
  const std::vector<common::AlignCameraSource>& sources() const { return sources_; }
  AlignmentPickRow* rowOf(common::AlignCameraSource source) const;

  // The sources a list shows with or without a camera pin on the map.
  static std::vector<common::AlignCameraSource> sourcesShown(bool cameraPinPlaced);

 private:
  std::vector<common::AlignCameraSource> sources_;
  std::vector<AlignmentPickRow*> rows_;
};

}  // namespace orvane::planning
