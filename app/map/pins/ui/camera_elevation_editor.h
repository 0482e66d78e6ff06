#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "common/terrain/core/elevation_coverage.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace orvane::map {

class LabeledNumberField;
class PinRadiusRow;

// The camera pin's height and ground sheet: the camera height (with the
// presets), the elevation at the pin with where it comes from and the
// readings of the elevation sources, a warning when the entered ground lies
// below the detected one, the 3D-tiles pick, whether the values are saved
// for this spot (with a radius shown on the map), the resulting eye
// elevation, and Save. Nothing but a pick is applied before Save.
class CameraElevationEditor : public QWidget {
 public:
  // Where the readings at the camera pin come from.
  using ReadingsSource = std::function<QCoro::Task<std::vector<common::ElevationReading>>(common::GeoPoint camera)>;

  // The readings come from `readings`, else from elevationCandidatesAt.
  explicit CameraElevationEditor(QWidget* parent = nullptr, ReadingsSource readings = {});
  ~CameraElevationEditor() override;

  LabeledNumberField* heightField() const { return heightField_; }
  LabeledNumberField* elevationField() const { return elevationField_; }
  PinRadiusRow* radiusRow() const { return radiusRow_; }
  QLabel* originLine() const { return origin_; }
  QWidget* belowGroundWarning() const { return warning_; }
  QCheckBox* flattenBox() const { return flatten_; }
  QLabel* note() const { return note_; }
  QPushButton* threeDTilesButton() const { return threeDTiles_; }
  QPushButton* saveButton() const { return save_; }
  bool saveAsOverride() const { return saveAsOverride_; }
  double radiusM() const { return radiusM_; }
  bool loading() const { return loading_; }
  const std::vector<common::ElevationReading>& readings() const { return readings_; }
  std::optional<double> referenceElevation() const { return referenceElevation_; }

  // Loads the readings at the camera pin (joined when one load runs).
  QCoro::Task<> loadReadings();
  // Applies the fields (height, then ground or saved spot), says so and closes.
  QCoro::Task<> save();

 private:
  void refresh();
  void applyAppliedSpot();
  void updateRadiusCircle();
  void chooseSource();
  void applyCameraHeightPreset();
  void pickCameraHeightFromThreeDTiles();
  bool warningApplies() const;
  double enteredGround() const;
  double eyeHeight() const;

  ReadingsSource readingsSource_;
  bool useFeet_;
  double surfaceM_;
  bool saveAsOverride_ = false;
  double radiusM_ = 5;
  bool saveTouched_ = false;
  std::vector<common::ElevationReading> readings_;
  bool loading_ = false;
  std::optional<double> referenceElevation_;
  bool flattenBelowGround_;
  bool justPicked_ = false;
  platform::ValueNotifier<int> readingsRevision_{0};

  LabeledNumberField* heightField_ = nullptr;
  LabeledNumberField* elevationField_ = nullptr;
  QLabel* origin_ = nullptr;
  QWidget* warning_ = nullptr;
  QLabel* warningText_ = nullptr;
  QCheckBox* flatten_ = nullptr;
  QPushButton* threeDTiles_ = nullptr;
  PinRadiusRow* radiusRow_ = nullptr;
  QLabel* note_ = nullptr;
  QPushButton* save_ = nullptr;
  std::vector<platform::ListenerHandle> listeners_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Opens the editor as an overlay popup ("home.selection.camera.height") over `context`.
QCoro::Task<> showCameraElevationEditor(const QWidget* context);

// The sources popup: one row per reading (its label, the height or "--"),
// only rows with a height enabled, a thin bar while `loading()` is true,
// rebuilt when `revision` changes. Completes with the tapped reading or none.
QCoro::Task<std::optional<common::ElevationReading>> showElevationCandidates(
    const QWidget* context, std::function<bool()> loading,
    std::function<std::vector<common::ElevationReading>()> readings, platform::ValueNotifier<int>& revision);

}  // namespace orvane::map
