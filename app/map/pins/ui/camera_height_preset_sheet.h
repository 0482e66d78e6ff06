#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "map/pins/core/camera_height_presets.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace orvane::map {

class LabeledNumberField;

// What opens the presets sheet: the unit, the camera height in metres and
// the surface height in display units (feet when useFeet).
struct HeightPresetRequest {
  bool useFeet = false;
  double cameraHeightM = 1.5;
  double surfaceHeight = 0;
};

// The height presets sheet: a raised-surface block with the surface field,
// one radio row per option (a "Current" row first when no preset matches),
// and a confirm button with the total, which hands the result to `onConfirm`.
class CameraHeightPresetSheet : public QWidget {
 public:
  CameraHeightPresetSheet(HeightPresetRequest request, std::function<void(HeightPresetResult)> onConfirm,
                          QWidget* parent = nullptr);

  LabeledNumberField* surfaceField() const { return surfaceField_; }
  QPushButton* confirmButton() const { return confirm_; }
  // The option rows, in order, and the selected one.
  const std::vector<QWidget*>& optionRows() const { return rows_; }
  std::size_t selected() const { return selected_; }
  void select(std::size_t index);
  // What the confirm button gives now.
  HeightPresetResult result() const;

 private:
  void rebuild();
  QString unit() const;

  HeightPresetRequest request_;
  std::function<void(HeightPresetResult)> onConfirm_;
  HeightPresetChoices choices_;
  std::size_t selected_ = 0;
  LabeledNumberField* surfaceField_ = nullptr;
  QVBoxLayout* rowsLayout_ = nullptr;
  std::vector<QWidget*> rows_;
  QPushButton* confirm_ = nullptr;
};

// Opens the presets sheet over `context` (the surface converted to display
// units) and completes with its result, or none when it is dismissed.
QCoro::Task<std::optional<HeightPresetResult>> showCameraHeightPresets(const QWidget* context, bool useFeet,
                                                                      double cameraHeightM, double surfaceHeightM);

}  // namespace orvane::map
