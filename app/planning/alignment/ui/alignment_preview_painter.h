#pragma once

#include <QColor>
#include <QWidget>
#include <optional>
#include <utility>

#include "planning/alignment/core/align_options.h"

namespace orvane::planning {

// What the framing preview of the parameters panel shows.
struct AlignmentPreviewInputs {
  std::optional<AlignEvent> event;
  double framingOffset = 0;  // disc radii; negative: the disc above the target's top
  double altitudeLimit = 90;
  bool limitShown = false;
  std::optional<std::pair<double, double>> windows;  // azimuth and altitude windows, degrees
  QColor accent;
  QColor line;
  QColor dim;
  bool operator==(const AlignmentPreviewInputs&) const = default;
};

// The side-view sketch of a line-up: the eye, the sight line, the target's
// outline and the body framed on its top, with the altitude-limit arc (spot
// search) or the tolerance frame (date search). Fills its cell.
class AlignmentPreviewPainter : public QWidget {
 public:
  explicit AlignmentPreviewPainter(AlignmentPreviewInputs inputs, QWidget* parent = nullptr);

  void setInputs(AlignmentPreviewInputs inputs);
  const AlignmentPreviewInputs& inputs() const { return inputs_; }
  QSize sizeHint() const override { return {180, 150}; }
  QSize minimumSizeHint() const override { return {120, 110}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AlignmentPreviewInputs inputs_;
};

}  // namespace orvane::planning
