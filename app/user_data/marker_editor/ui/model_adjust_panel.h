#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "common/models/core/mesh_model.h"
#include "user_data/marker_editor/core/length_input.h"
#include "user_data/markers/core/marker_record.h"

namespace orvane::platform::ui {
class TextController;
}  // namespace orvane::platform::ui

namespace orvane::user_data {

class ModelAdjustActions;
class ModelRotationRow;
class ModelSizeRow;

// The panel under the model card that fits the model to the real object:
// the caption "Model adjust", the linked height and width fields, the
// rotation row and the repairs that apply. Stateless: the page carries out
// every change through the operations it is given.
class ModelAdjustPanel : public QWidget {
 public:
  struct Params {
    const common::MeshModel* mesh = nullptr;
    const MarkerRecord* marker = nullptr;
    std::shared_ptr<platform::ui::TextController> rotationText;
    bool imperial = false;
    std::function<void(ModelSizeRequest size)> setSize;
    std::function<void(bool centre, bool bottom)> recentre;
    std::function<void()> swapAxes;
    std::function<void(double degrees)> setRotation;
  };
  explicit ModelAdjustPanel(Params params, QWidget* parent = nullptr);

  ModelSizeRow* sizeRow() const { return size_; }
  ModelRotationRow* rotationRow() const { return rotation_; }
  ModelAdjustActions* actions() const { return actions_; }

 private:
  ModelSizeRow* size_ = nullptr;
  ModelRotationRow* rotation_ = nullptr;
  ModelAdjustActions* actions_ = nullptr;
};

}  // namespace orvane::user_data
