#pragma once

#include <QWidget>
#include <memory>

class QPushButton;

namespace orvane::map {

class LabeledNumberField;

// One camera-height field (display units fixed when the editor is made) with
// a presets button and, while the camera pin is set and 3D tiles are
// available, a button that takes the heights from the 3D tiles under the
// pin. Typing commits at once (surface 0); text that does not parse commits
// nothing.
class CompactCameraHeightEditor : public QWidget {
 public:
  explicit CompactCameraHeightEditor(QWidget* parent = nullptr);
  ~CompactCameraHeightEditor() override;

  LabeledNumberField* heightField() const { return field_; }
  QPushButton* threeDTilesButton() const { return threeDTiles_; }
  double surfaceHeightM() const { return surfaceM_; }
  // Sets the camera height from the field with the editor's surface height.
  void commit();

 private:
  void applyCameraHeightPreset();
  void pickCameraHeightFromThreeDTiles();

  bool useFeet_;
  double surfaceM_;
  LabeledNumberField* field_ = nullptr;
  QPushButton* threeDTiles_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::map
