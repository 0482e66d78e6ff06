#pragma once

#include <QWidget>
#include <functional>

#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

class QCheckBox;

namespace orvane::common::inline widgets {

// The settings switch row "Automatically use Google 3D Tiles for the camera
// pin's elevation". It follows the process-wide flag wherever the flag is
// changed, and hands each switch by the user to `onSwitch`, which sets the
// flag, stores it and refreshes the camera pin's ground.
class AutoGroundToggle : public QWidget {
 public:
  AutoGroundToggle(platform::ValueNotifier<bool>& flag, std::function<void(bool)> onSwitch, QWidget* parent = nullptr);

  QCheckBox* switchBox() const { return switch_; }

 private:
  QCheckBox* switch_;
  platform::ListenerHandle flagListener_;
};

}  // namespace orvane::common::widgets
