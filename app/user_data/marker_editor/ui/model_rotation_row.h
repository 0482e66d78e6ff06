#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "platform/core/listener_handle.h"

class QLabel;
class QSlider;

namespace orvane::platform::ui {
class TextController;
}  // namespace orvane::platform::ui

namespace orvane::common::inline widgets {
class NumberField;
}  // namespace orvane::common::inline widgets

namespace orvane::user_data {

// The model's turn about the vertical axis: the caption "Rotate" over a
// slider of whole degrees 0..360 (its value label while dragging is the
// rounded value modulo 360 and "°") and a degree field bound to the page's
// rotation text (at most three digits and a minus sign, a step of 1, a drag
// of the whole field moving it by 100°). Every change of either, typed,
// stepped or dragged, gives the set-rotation operation a whole number of
// degrees; an empty text or a lone minus sign gives nothing.
class ModelRotationRow : public QWidget {
 public:
  ModelRotationRow(double degrees, std::shared_ptr<platform::ui::TextController> rotationText,
                   std::function<void(double degrees)> setRotation, QWidget* parent = nullptr);

  QSlider* slider() const { return slider_; }
  common::NumberField* degreeField() const { return field_; }
  // The slider's value label, shown while it is dragged.
  QLabel* dragLabel() const { return dragLabel_; }

 private:
  void textChanged(const QString& text);

  std::function<void(double)> setRotation_;
  QSlider* slider_ = nullptr;
  QLabel* dragLabel_ = nullptr;
  common::NumberField* field_ = nullptr;
  std::shared_ptr<platform::ui::TextController> text_;
  platform::ListenerHandle textListener_;
};

}  // namespace orvane::user_data
