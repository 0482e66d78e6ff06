#pragma once

#include <QWidget>

#include "platform/core/listener_handle.h"

namespace orvane::map {

class AimDirectionDial;

// The camera pin's direction sheet: the aim direction dial on the camera
// direction. While the user moves the tape each value is published without
// being stored; when the gesture ends the value is stored.
class DirectionSheet : public QWidget {
 public:
  explicit DirectionSheet(QWidget* parent = nullptr);
  AimDirectionDial* dial() const { return dial_; }

 private:
  AimDirectionDial* dial_ = nullptr;
  platform::ListenerHandle directionListener_;
};

}  // namespace orvane::map
