/*
 * Stacks the splash layers in one square widget and drives them from a single animation. The
 * constructor creates the layers before it subscribes and sizes, since both steps walk the layer
 * array. From then on each change of value is handed down, and a layer decides for itself whether
 * to repaint.
 */
#include "root/splash/splash_logo_wipe.h"

#include <cmath>

namespace orvane::root {

SplashLogoWipe::SplashLogoWipe(platform::ui::Animation& animation, double logoSize, QWidget* parent)
    : QWidget(parent), logoSize_(logoSize) {
  setObjectName(QStringLiteral("splash-logo"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  layers_ = {new SplashWipeLayer(kSplashWipeConfigs[0], this),
             new SplashWipeLayer(kSplashWipeConfigs[1], this),
             new SplashStemLayer(kSplashWipeConfigs[2], this),
             new SplashBurstLayer(this),
             new SplashFlareLayer(this),
             new SplashGlobeLayer(this),
             new SplashRingLayer(this)};
  for (int i = 0; i < kLayerCount; ++i) {
    SplashLayer* layer = layers_[static_cast<std::size_t>(i)];
    layer->setObjectName(QStringLiteral("splash-layer-%1").arg(i + 1));
    // The listener below reports later changes only, so the value of the moment is handed over
    // here.
    layer->setProgress(animation.value());
    // Created in order, each stands above the one before.
    layer->raise();
  }
  progress_ = animation.addListener([this, &animation] {
    for (SplashLayer* layer : layers_) layer->setProgress(animation.value());
  });
  setLogoSize(logoSize);
}

void SplashLogoWipe::setLogoSize(double logoSize) {
  logoSize_ = logoSize;
  // Rounds half away from zero: 100.5 gives a side of 101, while logoSize() still returns 100.5.
  const int side = static_cast<int>(std::lround(logoSize));
  resize(side, side);
  // Here rather than on the resize event, which a hidden widget gets only
  // once shown.
  for (SplashLayer* layer : layers_) layer->setGeometry(0, 0, side, side);
}

}  // namespace orvane::root
