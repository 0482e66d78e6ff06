#pragma once

#include <QWidget>
#include <array>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"
#include "root/splash/splash_layers.h"

namespace orvane::root {

// The animated logo of the start-up splash: a square box of the logo size
// holding seven layers that all follow one splash animation, bottom to top:
// two swoosh wipes (kSplashWipeConfigs[0], [1]), the stem layer (the third
// wipe), the burst, the flare, the globe and the ring. The layers stand at
// the box's top-left corner, fill it and are clipped at its edge. Every
// change of the animation's value reaches each layer.
class SplashLogoWipe : public QWidget {
 public:
  static constexpr int kLayerCount = 7;

  // `animation` must outlive the logo's use of it; the logo stops listening
  // when it goes.
  SplashLogoWipe(platform::ui::Animation& animation, double logoSize, QWidget* parent = nullptr);

  double logoSize() const { return logoSize_; }
  // The side of the logo square, logical pixels (rounded to whole pixels).
  void setLogoSize(double logoSize);

  // The layers, bottom first.
  const std::array<SplashLayer*, kLayerCount>& layers() const { return layers_; }

 private:
  double logoSize_;
  std::array<SplashLayer*, kLayerCount> layers_{};
  platform::ListenerHandle progress_;
};

}  // namespace orvane::root
