#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/models/core/mesh_model.h"
#include "user_data/model_builder/core/model_preview_rules.h"
#include "user_data/model_builder/core/preview_triangles.h"

class QLabel;
class QToolButton;

namespace orvane::user_data {

// The 3D view of a model text: its faces painted nearest last as seen with
// the camera's yaw, pitch and zoom, the faces of the selected step
// highlighted. Drag rotates, the wheel and a trackpad pinch zoom, a double
// click resets. Fitted to its model (the marker editor's dimensions card),
// the drawing keeps the model's size as first read for its scale, so a
// resized model draws larger or smaller, with a scale bar.
class ModelOrbitPreview : public QWidget {
 public:
  explicit ModelOrbitPreview(QWidget* parent = nullptr, bool fitToModel = false);

  // A changed text reads the mesh again; a changed text or range the mask.
  void setModel(const std::string& text, std::optional<LineRange> range);
  // The selected step's name shows a chip with a clear button instead of
  // the gesture hint.
  void setSelection(std::optional<std::string> name, std::function<void()> clear);

  const OrbitCamera& camera() const { return camera_; }
  const std::optional<std::vector<std::uint8_t>>& highlightMask() const { return mask_; }
  // The diagonal (mm) of the model's box as first read, when fitted to it.
  std::optional<double> modelSize() const { return modelSize_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void layoutFooter();
  void retranslate();
  void measureModel();

  bool fitToModel_ = false;
  std::optional<double> modelSize_;
  std::string text_;
  std::optional<LineRange> range_;
  common::MeshModel mesh_;
  std::vector<int> faceLines_;
  std::optional<std::vector<std::uint8_t>> mask_;
  std::shared_ptr<const PreviewTriangles> triangles_;
  std::shared_ptr<const std::vector<std::uint8_t>> selection_;
  OrbitCamera camera_;
  QPointF lastPointer_;
  QLabel* hint_ = nullptr;
  QWidget* chip_ = nullptr;
  QLabel* chipName_ = nullptr;
  QToolButton* chipClear_ = nullptr;
  std::function<void()> clear_;
};

}  // namespace orvane::user_data
