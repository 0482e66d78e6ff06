#pragma once

#include <QWidget>

class QComboBox;

namespace orvane::planning {

// The editor of the ramping limits under the "Exposure ramp" header: the
// shortest and longest shutter, the widest and narrowest aperture, and the ISO
// floor, highest usable ISO and ceiling, each chosen on its ladder and saved
// through the shared exposure settings.
class RampingRangeEditor : public QWidget {
 public:
  explicit RampingRangeEditor(QWidget* parent = nullptr);

  QComboBox* shortestShutter() const { return shortestShutter_; }
  QComboBox* longestShutter() const { return longestShutter_; }
  QComboBox* widestAperture() const { return widestAperture_; }
  QComboBox* narrowestAperture() const { return narrowestAperture_; }
  QComboBox* isoFloor() const { return isoFloor_; }
  QComboBox* isoMaxUsable() const { return isoMaxUsable_; }
  QComboBox* isoCeiling() const { return isoCeiling_; }

 private:
  QComboBox* shortestShutter_;
  QComboBox* longestShutter_;
  QComboBox* widestAperture_;
  QComboBox* narrowestAperture_;
  QComboBox* isoFloor_;
  QComboBox* isoMaxUsable_;
  QComboBox* isoCeiling_;
};

}  // namespace orvane::planning
