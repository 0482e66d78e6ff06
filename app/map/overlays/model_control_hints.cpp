/*
 * Shows the stick hints once per set of controls and takes them away when a single-shot timer
 * fires. Showing stores the texts and starts the timer; its timeout clears them and has the
 * controls redrawn through the rebuild callback.
 */
#include "map/overlays/model_control_hints.h"

#include <utility>

#include "common/l10n/view_message.h"

namespace orvane::map {

ModelControlHints::ModelControlHints(QObject* controls, bool offerRotateAndScale, std::function<bool()> stillShown,
                                     std::function<void()> rebuild)
    : QObject(controls),
      controls_(controls),
      offerRotateAndScale_(offerRotateAndScale),
      stillShown_(std::move(stillShown)),
      rebuild_(std::move(rebuild)) {}

void showModelControlHints(ModelControlHints& controls) {
  if (controls.shown_) return;
  controls.shown_ = true;
  controls.moveHint_ = common::viewMessage(controls.controls_, "hmsel_move");
  if (controls.offerRotateAndScale_) {
    controls.rotateAndScaleHint_ = common::viewMessage(controls.controls_, "hmsel_rotate_and_scale");
  } else {
    controls.rotateAndScaleHint_.reset();
  }
  controls.timer_ = std::make_unique<QTimer>();
  controls.timer_->setSingleShot(true);
  controls.timer_->setInterval(ModelControlHints::kHintDuration);
  // With the hints object as the connection's context, Qt drops the connection when that object
  // dies, so the captured reference is not used afterwards.
  QObject::connect(controls.timer_.get(), &QTimer::timeout, &controls, [&controls] { hideModelControlHints(controls); });
  controls.timer_->start();
}

void hideModelControlHints(ModelControlHints& controls) {
  if (controls.timer_) {
    controls.timer_->stop();
    // Deleted later: this may run inside the timer's own timeout.
    controls.timer_.release()->deleteLater();
  }
  // The timer is already gone here even if the texts stay; a missing stillShown callback counts as
  // still shown.
  if (controls.stillShown_ && !controls.stillShown_()) return;
  controls.moveHint_.reset();
  controls.rotateAndScaleHint_.reset();
  if (controls.rebuild_) controls.rebuild_();
}

}  // namespace orvane::map
