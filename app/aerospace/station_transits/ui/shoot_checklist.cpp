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
      row->addSpacing(8 - row->spacing());
      item.trailing->setParent(this);
      row->addWidget(item.trailing, 0, Qt::AlignTop);
    }
    column->addLayout(row);
  }
}

TestShotButton::TestShotButton(std::shared_ptr<camera::AstroCaptureSource> source, base::Duration exposure,
                               QString label, QString firingLabel, bool enabled, QWidget* parent)
    : QWidget(parent),
      source_(std::move(source)),
      exposure_(exposure),
      label_(std::move(label)),
      firingLabel_(std::move(firingLabel)),
      enabled_(enabled) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  button_ = new QPushButton(label_, this);
  button_->setObjectName("testShotButton");
  button_->setEnabled(enabled_);
  layout->addWidget(button_);
  connect(button_, &QPushButton::clicked, this, [this] { fire(); });
}

void TestShotButton::fire() {
  if (!enabled_ || firing_ || !source_ || !source_->connected()) return;
  firing_ = true;
  button_->setText(firingLabel_);
  platform::runDetached([](TestShotButton* self, std::weak_ptr<bool> alive) -> QCoro::Task<> {
    const auto source = self->source_;
    const base::Duration exposure = self->exposure_;
    try {
      co_await source->startBurst();
    } catch (const std::exception& error) {
      platform::logLine(std::string("Test shot: the shutter could not be pressed: ") + error.what());
      if (alive.lock()) {
        self->firing_ = false;
        self->button_->setText(self->label_);
      }
      co_return;
    }
    platform::Completer<void> held;
    auto timer = platform::ui::AnimationClock::current().callAfter(
        platform::ui::AnimationClock::Time(exposure.inMicroseconds()), [held] { held.complete(); });
    co_await held;
    try {
      co_await source->stopBurst();
    } catch (const std::exception& error) {
      platform::logLine(std::string("Test shot: the shutter could not be released: ") + error.what());
    }
    if (alive.lock()) {
      self->firing_ = false;
      self->button_->setText(self->label_);
    }
  }(this, alive_));
}

}  // namespace orvane::aerospace
