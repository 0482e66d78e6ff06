#include "root/splash/splash_host.h"

#include "platform/ui/animation_clock.h"
#include "root/splash/splash_overlay.h"

namespace orvane::root {

SplashHost::SplashHost(std::function<QWidget*()> buildChild, QWidget* parent)
    : QWidget(parent), buildChild_(std::move(buildChild)) {
  setObjectName(QStringLiteral("splashHost"));
  rebuild();
}

SplashHost::~SplashHost() {
  if (overlay_) splashShowing().setValue(false);
}

platform::ValueNotifier<bool>& splashShowing() {
  static platform::ValueNotifier<bool> showing(false);
  return showing;
}

void SplashHost::setReady(bool ready) {
  if (ready_ == ready) return;
  ready_ = ready;
  rebuild();
}

void SplashHost::overlayFinished() {
  if (!isVisible() || finished_ || finishTimer_.active()) return;
  finishTimer_ = platform::ui::AnimationClock::current().callAfter(
      std::chrono::duration_cast<platform::ui::AnimationClock::Time>(kFinishDelay), [this] { markSplashDone(); });
}

void SplashHost::markSplashDone() {
  if (!isVisible()) return;
  finished_ = true;
  rebuild();
}

void SplashHost::rebuild() {
  if (ready_ && !child_ && buildChild_) {
    child_ = buildChild_();
    child_->setParent(this);
    child_->setObjectName(QStringLiteral("splash-child"));
    child_->show();
  }
  if (finished_ && ready_) {
    // Hidden at once: the deletion waits for the event loop, and until then
    // the overlay would still cover the content it has just handed over to.
    if (overlay_) {
      overlay_->hide();
      overlay_->deleteLater();
    }
    overlay_ = nullptr;
  } else if (!overlay_) {
    overlay_ = new SplashOverlay([this] { overlayFinished(); }, this);
    overlay_->setObjectName(QStringLiteral("splash-overlay"));
    overlay_->show();
  }
  if (overlay_) overlay_->raise();
  splashShowing().setValue(overlay_ != nullptr);
  if (child_) child_->setGeometry(rect());
  if (overlay_) overlay_->setGeometry(rect());
}

void SplashHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (child_) child_->setGeometry(rect());
  if (overlay_) overlay_->setGeometry(rect());
}

}  // namespace orvane::root
