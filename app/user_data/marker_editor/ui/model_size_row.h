#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "user_data/marker_editor/core/length_input.h"

namespace orvane::user_data {

class DecimalField;
class LinkToggleButton;

// The model's height and width fields with the link between them: with the
// link on a new height or width keeps the model's proportion. Values that are
// none or not above 0 are ignored.
class ModelSizeRow : public QWidget {
 public:
  struct Params {
    double currentWidth = 0;   // the model's horizontal extent, metres
    double currentHeight = 0;  // its vertical extent
    bool imperial = false;
    std::function<void(ModelSizeRequest size)> resize;
  };
  ModelSizeRow(Params params, QWidget* parent = nullptr);

  DecimalField* heightField() const { return height_; }
  DecimalField* widthField() const { return width_; }
  LinkToggleButton* linkButton() const { return link_; }
  bool linked() const { return linked_; }

 private:
  Params params_;
  DecimalField* height_ = nullptr;
  DecimalField* width_ = nullptr;
  LinkToggleButton* link_ = nullptr;
  bool linked_ = true;
};

}  // namespace orvane::user_data
