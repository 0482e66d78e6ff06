/*
 * Lays out the replay-span selector and the play/pause button, and swaps the button for a new one
 * when the playing state changes. A click only calls the owner's callback; the picture changes
 * when the owner answers with setPlaying.
 */
#include "planning/live_moon/ui/live_moon_animation_bar.h"

#include <QHBoxLayout>
#include <utility>

#include "common/widgets/cards/card_controls.h"
#include "common/widgets/controls/animation_span_selector.h"

namespace orvane::planning {

LiveMoonAnimationBar::LiveMoonAnimationBar(bool playing, std::function<void()> onToggle, QWidget* parent)
    : QWidget(parent), onToggle_(std::move(onToggle)), row_(new QHBoxLayout(this)),
      span_(new common::AnimationSpanSelector(this)) {
  setObjectName(QStringLiteral("liveMoonAnimationBar"));
  row_->setContentsMargins(0, 4, 0, 4);
  row_->addWidget(span_);
  row_->addStretch(1);
  setPlaying(playing);
}

void LiveMoonAnimationBar::setPlaying(bool playing) {
  // The null test lets the constructor's first call through to create the button.
  if (button_ && button_->isPlaying() == playing) return;
  // The button draws its state from construction: a new one replaces it.
  if (button_) {
    button_->hide();
    row_->removeWidget(button_);
    // The click that led here may still be running inside the old button, so its deletion waits
    // for the event loop.
    button_->deleteLater();
  }
  button_ = new common::PlayPauseButton([this] {
    if (onToggle_) onToggle_();
  }, playing, false, std::nullopt, this);
  button_->setObjectName(QStringLiteral("liveMoonPlayPause"));
  row_->addWidget(button_);
  button_->show();
}

}  // namespace orvane::planning
