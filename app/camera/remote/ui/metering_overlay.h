#pragma once

#include <QWidget>
#include <optional>

#include "camera/remote/core/metering_spots.h"

namespace orvane::camera {

// Draws the detected spot (a white ring) and the metered spot (an accent ring
// with a cross) over the live view, where they are in
// the frame. Takes no touches; repaints only when a centre or a brightness
// changes.
class MeteringOverlay : public QWidget {
 public:
  explicit MeteringOverlay(QWidget* parent = nullptr);

  void setSpots(std::optional<DetectedSpot> spot, std::optional<SpotReading> reading);
  // Paints since construction, for the repaint rule's tests.
  int repaintsAsked() const { return repaintsAsked_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<DetectedSpot> spot_;
  std::optional<SpotReading> reading_;
  int repaintsAsked_ = 0;
};

}  // namespace orvane::camera
