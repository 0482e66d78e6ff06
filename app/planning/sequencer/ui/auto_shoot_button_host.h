#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "camera/astro_capture/astro_capture_source.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

// Holds the Auto Shoot button of a schedule and builds it again from the
// capture source in use (camera::activeCaptureSource()) on every change of
// that source, so that the button always reflects the current camera. The
// builder may answer null: then the host shows nothing.
class AutoShootButtonHost : public QWidget {
 public:
  using Builder = std::function<QWidget*(const std::shared_ptr<camera::AstroCaptureSource>& source, QWidget* parent)>;

  explicit AutoShootButtonHost(Builder builder, QWidget* parent = nullptr);

  // The button built last, or null.
  QWidget* button() const { return button_; }
  // Builds the button again, for a schedule that changed.
  void rebuild();

 private:

  Builder builder_;
  QWidget* button_ = nullptr;
  platform::ListenerHandle sourceListener_;
};

}  // namespace orvane::planning
