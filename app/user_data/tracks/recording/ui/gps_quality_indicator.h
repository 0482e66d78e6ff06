#pragma once

#include <QWidget>

#include <optional>

#include "base/date_time.h"
#include "user_data/tracks/recording/recording_snapshot.h"

class QLabel;

namespace orvane::user_data {

// The grade of the position fixes in the recording display's header: the
// location target in the grade's colour, then the short label.
class GpsQualityIndicator : public QWidget {
 public:
  explicit GpsQualityIndicator(QWidget* parent = nullptr);

  // Shows the grade of `snapshot` at `now`.
  void setSnapshot(const RecordingSnapshot& snapshot, const base::DateTime& now);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void render();

  QLabel* symbol_;
  QLabel* label_;
  std::optional<RecordingSnapshot> snapshot_;
  base::DateTime now_;
};

}  // namespace orvane::user_data
