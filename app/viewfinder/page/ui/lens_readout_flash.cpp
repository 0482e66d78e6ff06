/*
 * Shows a lens readout strip over the fullscreen page for a short while, steered by the
 * lensReadoutFlash flag in the page's state. flashLensReadout restarts the timer and sets the
 * flag, and the timer clears it again. The overlay callback runs follow, which reads the flag,
 * brings the strip up to date and starts the fade in the matching direction. Each step of the fade
 * reaches the widget through applyOpacity, which sets both its opacity and its visibility.
 */
#include "viewfinder/page/ui/lens_readout_flash.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>

#include <cmath>

#include "common/l10n/message_lookup.h"
#include "platform/core/async.h"
#include "platform/ui/animation_clock.h"
#include "viewfinder/overlays/ui/viewfinder_readout_strips.h"
#include "viewfinder/page/core/scene_layer_rules.h"
#include "viewfinder/page/core/viewfinder_camera_frame.h"
#include "viewfinder/page/ui/viewfinder_lens_actions.h"
#include "viewfinder/page/ui/viewfinder_page.h"

namespace orvane::viewfinder {

LensReadoutFlash::LensReadoutFlash(ViewfinderPage& page) : page_(page) {
  setObjectName(QStringLiteral("viewfinderLensReadoutFlash"));
  // applyOpacity casts the widget's effect back to this type, so no other kind of effect may be
  // set in its place.
  auto* effect = new QGraphicsOpacityEffect(this);
  effect->setOpacity(0);
  setGraphicsEffect(effect);
  fadeListening_ = fade_.addListener([this] { applyOpacity(); });
  hide();
}

LensReadoutFlash::~LensReadoutFlash() = default;

void LensReadoutFlash::restartTimer() {
  // Drops the pending end of an earlier flash: with zooms at 0 s and 1.5 s the flash ends at 3.5
  // s, not at 2 s.
  timer_.remove();
  // The callback holds a guarded pointer because the page may be destroyed before the timer fires.
  const QPointer<ViewfinderPage> page(&page_);
  timer_ = platform::ui::AnimationClock::current().callAfter(kFlash, [page] {
    if (!page || !page->isVisible()) return;
    page->update([](ViewfinderPageState& state) { state.lensReadoutFlash = false; });
  });
}

void LensReadoutFlash::follow() {
  const ViewfinderPageState& state = page_.state();
  if (!state.fullscreen) {
    // Outside fullscreen the corner readout is the page's own; a running
    // flash still ends on its timer.
    fade_.setValue(0);
    if (readout_ != nullptr) {
      readout_->deleteLater();
      readout_ = nullptr;
    }
    applyOpacity();
    return;
  }
  rebuildReadout();
  const bool shown = state.lensReadoutFlash && !state.playbackRunning;
  // Refreshes can come at any point of the fade, so one that already stands at the wanted end is
  // not started again.
  if (shown && fade_.status() != platform::ui::AnimationStatus::completed) fade_.forward();
  if (!shown && fade_.status() != platform::ui::AnimationStatus::dismissed) fade_.reverse();
  if (readout_ != nullptr) {
    adjustSize();
    move((page_.width() - width()) / 2, static_cast<int>(topBarOffset(std::nullopt, 0)));
  }
  // Needed even when the fade does not move: visibility also depends on whether a strip exists,
  // which may just have changed.
  applyOpacity();
  raise();
}

void LensReadoutFlash::rebuildReadout() {
  // The strip reads its texts as it is made: only once the page has its messages.
  if (common::LocalizationScope::nearest(this) == nullptr) return;
  const ViewfinderPageState& state = page_.state();
  const ViewfinderCameraPose& pose = state.pose;
  const double side = frameWidthMm(page_.frameInputs());
  // The fallback avoids a division by zero while the viewport has no height.
  const double aspect = state.viewportHeight > 0 ? double(state.viewportWidth) / state.viewportHeight : 1.5;
  const std::array<double, 5> values{pose.yaw, pose.pitch, pose.fieldOfView, double(pose.projection), side * aspect};
  // The values outlast a strip dropped on leaving fullscreen, so the null check is what makes a
  // new one on return.
  if (readout_ != nullptr && values == shownValues_) return;
  shownValues_ = values;
  if (readout_ != nullptr) {
    // The strip may be the one whose lens chip is being tapped.
    readout_->hide();
    readout_->deleteLater();
  }
  const QPointer<ViewfinderPage> page(&page_);
  // Only a rectilinear view passes a focal length worked out from its field of view; other
  // projections pass none.
  const bool rectilinear = pose.projection == ViewfinderProjection::rectilinear;
  // The horizontal field of view scales the tangent of the half angle, not the angle itself: 60°
  // at aspect 1.5 gives 2 * atan(0.577 * 1.5), about 81.8°.
  readout_ = new GroundReadoutStrip(
      {.heading = pose.yaw,
       .pitch = pose.pitch,
       .horizontalFieldOfView = 2 * std::atan(std::tan(pose.fieldOfView / 2) * aspect),
       .projection = pose.projection,
       .sensorWidthMm = side,
       .focalOverrideMm =
           rectilinear ? std::optional(viewFocalLengthMm(pose.projection, pose.fieldOfView, side)) : std::nullopt,
       .vertical = false,
       .onLensTap =
           [page] {
             if (page) platform::runDetached(onLensReadoutTap(*page));
           }},
      this);
  readout_->move(0, 0);
  readout_->show();
  // Takes the strip's size, which follow then uses to centre the widget on the page.
  setFixedSize(readout_->size());
}

void LensReadoutFlash::applyOpacity() {
  const double opacity = fade_.value();
  static_cast<QGraphicsOpacityEffect*>(graphicsEffect())->setOpacity(opacity);
  // A hidden readout takes no taps.
  setVisible(readout_ != nullptr && opacity > 0);
}

void installLensReadoutFlash(ViewfinderPage& page) {
  auto* flash = new LensReadoutFlash(page);
  QPointer<LensReadoutFlash> follow(flash);
  page.addOverlay(flash, [follow] {
    if (follow) follow->follow();
  });
}

LensReadoutFlash* lensReadoutFlashOf(const ViewfinderPage& page) {
  // By dynamic_cast: the views declare no meta-object of their own.
  for (QObject* child : page.children()) {
    if (auto* flash = dynamic_cast<LensReadoutFlash*>(child)) return flash;
  }
  return nullptr;
}

void flashLensReadout(ViewfinderPage& page) {
  LensReadoutFlash* flash = lensReadoutFlashOf(page);
  if (flash == nullptr) return;
  // Restarted even while the flag is set, so that every further zoom prolongs the flash; the
  // page's state is updated only for the first.
  flash->restartTimer();
  if (!page.state().lensReadoutFlash) page.update([](ViewfinderPageState& state) { state.lensReadoutFlash = true; });
}

}  // namespace orvane::viewfinder
