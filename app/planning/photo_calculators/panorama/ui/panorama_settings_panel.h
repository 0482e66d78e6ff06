#pragma once

#include <QWidget>
#include <functional>

#include "planning/photo_calculators/panorama/core/panorama_settings.h"

class QVBoxLayout;

namespace orvane::planning {

// Applies `change` to the current panorama settings, publishes and saves them.
void updatePanoramaSettings(const PanoramaSettings::Change& change);
// The same without saving: while a number is typed or dragged (its commit saves).
void previewPanoramaSettings(const PanoramaSettings::Change& change);
// A vertical click step chosen: a chosen horizon row moves onto it.
void chooseVerticalClickStop(double step);
// True while previewPanoramaSettings publishes: the listeners then leave the
// field being edited in place.
bool panoramaPreviewInProgress();

// The panorama settings, section by section: camera, lens type, lens, overlap,
// click stops, coverage and orientation. It shows the current shared
// settings, lens focal length and camera; the owner rebuilds it on a change.
class PanoramaSettingsPanel : public QWidget {
 public:
  explicit PanoramaSettingsPanel(QWidget* parent = nullptr);

  // Lays the sections out again from the current values.
  void rebuild();
  // Lays out the coverage section alone (the full sphere or the spans
  // across and up and down, the horizon row of a full sphere).
  void rebuildCoverage();

 private:
  QWidget* cameraField();
  QWidget* lensTypePicker();
  QWidget* lensFocalSection();
  QWidget* fisheyeLensSection();
  QWidget* overlapField();
  QWidget* clickStopHeader();
  QWidget* clickStopPickers();
  QWidget* coverageSection();
  QWidget* orientationPicker();

  QVBoxLayout* column_ = nullptr;
};

}  // namespace orvane::planning
