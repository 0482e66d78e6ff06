/*
 * Keeps a child view current through a timer that renews itself: the constructor builds once and
 * arms the first tick, and each tick rebuilds before arming the next.
 */
#include "aerospace/station_transits/ui/ticking_builder.h"

#include <QVBoxLayout>

#include "aerospace/station_transits/station_pass_shoot_run.h"
#include "platform/ui/animation_clock.h"

namespace orvane::aerospace {

TickingBuilder::TickingBuilder(Builder builder, QWidget* parent) : QWidget(parent), builder_(std::move(builder)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  rebuild();
  scheduleTick();
}

void TickingBuilder::scheduleTick() {
  ticker_ = platform::ui::AnimationClock::current().callAfter(std::chrono::milliseconds(500), [this] {
    rebuild();
    scheduleTick();
  });
}

void TickingBuilder::rebuild() {
  const auto run = currentShootRun();
  QWidget* fresh = builder_(run && run->phase == ShootRunPhase::capturing, this);
  // The old view is hidden at once but deleted only later by the event loop, so its own running
  // handlers can finish first.
  if (content_ != nullptr) {
    content_->hide();
    content_->deleteLater();
  }
  content_ = fresh;
  if (content_ != nullptr) layout()->addWidget(content_);
}

}  // namespace orvane::aerospace
