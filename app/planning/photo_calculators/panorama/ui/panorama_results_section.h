#pragma once

#include <QWidget>
#include <memory>

#include "common/settings/camera_sensor.h"
#include "planning/photo_calculators/panorama/core/panorama_shot_plan.h"

class QVBoxLayout;

namespace orvane::planning {

// What the photographer needs at the panorama head: the turn between frames,
// focal length, frame angles, 35 mm equivalent, frame and row counts, the
// tilt between rows and the rows from the zenith down to the nadir.
class PanoramaResultsSection : public QWidget {
 public:
  explicit PanoramaResultsSection(QWidget* parent = nullptr);

  // Shows `plan` made at `focalLengthMm` on `camera`.
  void setPlan(std::shared_ptr<const PanoramaShotPlan> plan, double focalLengthMm, const common::CameraSensor& camera);

  // The texts shown, top to bottom (tile title and value, then each row's
  // label and value, then each table line's label and value), for tests.
  const std::vector<std::pair<QString, QString>>& shownLines() const { return shown_; }

 private:
  void addLine(const QString& label, const QString& value, bool emphasised = false);
  void addTableLine(const QString& label, const QString& value);
  void addTableHeading(const QString& text);

  QVBoxLayout* column_ = nullptr;
  std::vector<std::pair<QString, QString>> shown_;
};

}  // namespace orvane::planning
