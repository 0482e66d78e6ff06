/*
 * Builds the checklist rows and runs one timed capture per accepted press. A press sets the
 * capturing flag and launches a detached coroutine that awaits the start, waits out the duration,
 * awaits the stop and returns the button to idle. The coroutine can outlive the button, so it
 * touches the widget only after checking a weak reference to alive_.
 */
#include "aerospace/station_transits/ui/shoot_checklist.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "common/widgets/controls/themed_controls.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/log.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

ChecklistView::ChecklistView(std::vector<ChecklistItem> items, QWidget* parent) : QWidget(parent) {
  setObjectName("checklistView");
  const auto& colours = platform::ui::Theme::of(this).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  for (ChecklistItem& item : items) {
    auto* row = new QHBoxLayout();
    row->setSpacing(7);
    row->addWidget(common::iconLabel("check_circle_outline", 15, colours.dimText, this), 0, Qt::AlignTop);
    auto* text = common::themedLabel(item.text, this, 0.85, 400, colours.text);
    text->setObjectName("checklistItem");
    row->addWidget(text, 1);
    if (item.trailing != nullptr) {
      // The layout already puts 7 px between items, so 1 px more makes the 8 px gap.
      row->addSpacing(8 - row->spacing());
      item.trailing->setParent(this);
      row->addWidget(item.trailing, 0, Qt::AlignTop);
    }
    column->addLayout(row);
  }
}

TimedCaptureButton::TimedCaptureButton(TimedCaptureParams params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  button_ = new QPushButton(params_.label, this);
  button_->setObjectName("timedCaptureButton");
  layout->addWidget(button_);
  connect(button_, &QPushButton::clicked, this, [this] { press(); });
}

void TimedCaptureButton::showIdle() {
  capturing_ = false;
  button_->setText(params_.label);
}

void TimedCaptureButton::press() {
  // Without a deviceBusy function the device counts as free; without a start function the press
  // does nothing.
  if (capturing_ || !params_.start || (params_.deviceBusy && params_.deviceBusy())) return;
  capturing_ = true;
  button_->setText(params_.capturingLabel);
  // The lambda captures nothing because its closure is gone after this statement, while coroutine
  // parameters live on in the coroutine's frame.
  platform::runDetached([](TimedCaptureButton* self, std::weak_ptr<bool> alive) -> QCoro::Task<> {
    // Copied before the first suspension, while the button still exists.
    const TimedCaptureParams params = self->params_;
    try {
      co_await params.start();
    } catch (const std::exception& error) {
      platform::logLine(std::string("Timed capture: the capture could not start: ") + error.what());
      if (alive.lock()) self->showIdle();
      co_return;
    }
    // The duration counts from the moment the start has completed, not from the press.
    platform::Completer<void> held;
    auto timer = platform::ui::AnimationClock::current().callAfter(
        platform::ui::AnimationClock::Time(params.captureDuration.inMicroseconds()), [held] { held.complete(); });
    co_await held;
    // Runs even when the button has been destroyed meanwhile, since it uses the copied parameters.
    if (params.stop) {
      try {
        co_await params.stop();
      } catch (const std::exception& error) {
        platform::logLine(std::string("Timed capture: the capture could not stop: ") + error.what());
      }
    }
    if (alive.lock()) self->showIdle();
  }(this, alive_));
}

}  // namespace orvane::aerospace
