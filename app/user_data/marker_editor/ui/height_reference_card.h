#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace orvane::user_data {

class DecimalField;
class MarkerDimensionsState;

// The "Base position" card of the dimensions section: the switch between
// above the ground and above sea level, the base field and, above sea level,
// the ground under the marker (a tap picks among the sources) and where the
// base stands above sea level.
class HeightReferenceCard : public QWidget {
 public:
  HeightReferenceCard(MarkerDimensionsState& state, bool cameraSpot, QWidget* parent = nullptr);

  QPushButton* groundButton() const { return ground_; }
  QPushButton* seaButton() const { return sea_; }
  DecimalField* baseField() const { return base_; }
  QPushButton* groundDisplay() const { return groundDisplay_; }
  QLabel* seaLevelLine() const { return seaLine_; }

 private:
  QPushButton* ground_ = nullptr;
  QPushButton* sea_ = nullptr;
  DecimalField* base_ = nullptr;
  QPushButton* groundDisplay_ = nullptr;
  QLabel* seaLine_ = nullptr;
};

}  // namespace orvane::user_data
