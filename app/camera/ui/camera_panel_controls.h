#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/animation.h"

namespace orvane::camera {

// The surface of the camera page's panels over the live view: the child on
// black at 94 % opacity.
class CameraPanelSurface final : public QWidget {
 public:
  explicit CameraPanelSurface(QWidget* child, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A 44 × 44 outlined icon button of the shutter bar's sides.
class CameraSideButton final : public QAbstractButton {
 public:
  struct Fields {
    std::string tooltip;
    std::string icon;  // Material icon name
    std::function<void()> action;  // none: disabled
    std::optional<QColor> iconColor;  // none: the default
  };
  explicit CameraSideButton(Fields fields, QWidget* parent = nullptr);
  const Fields& fields() const { return fields_; }
  QSize sizeHint() const override { return {44, 44}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Fields fields_;
};

// Holds one side button in a width that follows the screen (see
// cameraSideButtonSlotWidth), scaling the button down to fit.
class CameraSideButtonSlot final : public QWidget {
 public:
  CameraSideButtonSlot(CameraSideButton::Fields button, double screenWidth, QWidget* parent = nullptr);
  CameraSideButton* button() const { return button_; }
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  CameraSideButton* button_;
  double slotWidth_;
};

// The shutter bar's circular toggle: 36 px filled with the selected colour
// when selected, else 32 px of white at 14 % (5 % when disabled); size and
// colour change over 140 ms; a tap anywhere on 36 × 36 runs the action.
class CameraRoundToggle final : public QAbstractButton {
 public:
  static constexpr std::chrono::milliseconds kChangeDuration{140};

  struct Fields {
    std::string tooltip;
    bool selected = false;
    QColor selectedColor;
    bool enabled = true;
    std::function<void()> action;
    std::string icon;  // Material icon name of the child
  };
  explicit CameraRoundToggle(Fields fields, QWidget* parent = nullptr);
  // Moves to a new state; a change of selection animates.
  void setFields(Fields fields);
  const Fields& fields() const { return fields_; }
  // The circle's current diameter and fill.
  double circleDiameter() const;
  QColor circleColor() const;
  QSize sizeHint() const override { return {36, 36}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Fields fields_;
  platform::ui::Animation selection_{platform::ui::Motion{kChangeDuration}};
  platform::ListenerHandle repaint_;
};

}  // namespace orvane::camera
