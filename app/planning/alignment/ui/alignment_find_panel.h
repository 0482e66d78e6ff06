#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/alignment/align_camera_candidate.h"
#include "planning/alignment/core/align_options.h"
#include "planning/alignment/core/alignment_date_presets.h"

class QAbstractButton;
class QVBoxLayout;

namespace orvane::planning {

class AlignmentCameraSourceList;
class AlignmentDateList;
class SurfaceHeightRow;

using common::AlignCameraSource;

// One entry of the date list, ready to show.
struct AlignmentDatePreset {
  QString label;
  base::DateTime date;  // midnight of the day in the display zone
  std::optional<double> moonIllumination;  // percent, the first entry only
  bool pick = false;
};

// The display-zone list of date presets (planning day, today, weekend,
// seasons for the Sun, crescents, quarters, full Moon, the picker).
std::vector<AlignmentDatePreset> buildAlignmentDatePresets(const QWidget* context, const base::DateTime& planningTime,
                                                           const base::DateTime& now, bool sunEvent);

// What the find panel starts from and what it calls.
struct AlignmentFindPanelInputs {
  double surfaceHeight = 0;
  // The camera's own height above its surface, metres (quoted by the surface row's help).
  double cameraHeight = 0;
  AlignMode mode = AlignMode::byDate;
  bool sunEvent = false;
  QString dateLabel;
  std::optional<base::DateTime> date;
  base::DateTime now;
  base::DateTime planningTime;
  std::function<void(AlignMode)> onModeChanged;
  // A preset (with its label), or the picker's date (no label).
  std::function<void(const AlignmentDatePreset& preset, std::optional<base::DateTime> picked)> onDateChosen;
  std::function<void(double metres)> onSurfaceHeightChanged;
  std::function<void(AlignCameraSource source)> onCameraSourceChosen;
};

// The switch between "Find spots" and "Find dates"; for spots the surface
// height and the date list, for dates the camera sources.
class AlignmentFindPanel : public QWidget {
 public:
  explicit AlignmentFindPanel(AlignmentFindPanelInputs inputs, QWidget* parent = nullptr);

  AlignMode selectedMode() const { return mode_; }
  double surfaceHeight() const { return surfaceHeight_; }
  const std::vector<AlignmentDatePreset>& presets() const { return presets_; }
  QAbstractButton* modeButton(AlignMode mode) const;
  SurfaceHeightRow* surfaceHeightRow() const { return surfaceField_; }
  // The rows of the list shown (presets or camera sources).
  std::vector<QAbstractButton*> listRows() const;

  void selectMode(AlignMode mode);
  void choosePreset(int index);

 private:
  void rebuildList();

  AlignmentFindPanelInputs inputs_;
  AlignMode mode_;
  double surfaceHeight_;
  std::vector<AlignmentDatePreset> presets_;
  QAbstractButton* spotsButton_ = nullptr;
  QAbstractButton* datesButton_ = nullptr;
  QWidget* surfaceRow_ = nullptr;
  SurfaceHeightRow* surfaceField_ = nullptr;
  QVBoxLayout* list_ = nullptr;
  AlignmentDateList* dateList_ = nullptr;
  AlignmentCameraSourceList* sourceList_ = nullptr;
};

// The panel over the shared state: mode, date and surface height changes go
// to the state; `chooseCameraSource` handles a camera source.
AlignmentFindPanel* buildAlignmentFindPanel(std::function<void(AlignCameraSource)> chooseCameraSource,
                                            std::function<void()> closeSheet, QWidget* parent = nullptr);

}  // namespace orvane::planning
