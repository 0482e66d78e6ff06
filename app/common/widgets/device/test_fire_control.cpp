#include "common/widgets/device/test_fire_control.h"

#include <QPainter>
#include <exception>
#include <string>
#include <utility>

#include "common/widgets/controls/view_text.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

namespace {

constexpr int kHeight = 40;
constexpr double kRadius = 10.0;
constexpr int kPadding = 16;

}  // namespace

TestFireControl::TestFireControl(std::shared_ptr<CameraTrigger> trigger, std::chrono::milliseconds holdTime,
                                 QString label, QString busyLabel, QWidget* parent)
    : QAbstractButton(parent),
      trigger_(std::move(trigger)),
      holdTime_(holdTime),
      label_(std::move(label)),
      busyLabel_(std::move(busyLabel)) {
  setCursor(Qt::PointingHandCursor);
  connect(this, &QAbstractButton::clicked, this, [this] { fire(); });
  triggerListener_ = trigger_->addListener([this] { refresh(); });
  Theme::repaintOnChange(this);
  refresh();
}

QString TestFireControl::currentText() const {
  if (firing_) {
    return busyLabel_.isEmpty() ? viewMessage(this, "station_passes_shoot_test_fire_firing") : busyLabel_;
  }
  return label_.isEmpty() ? viewMessage(this, "station_passes_shoot_test_fire_label") : label_;
}

void TestFireControl::fire() {
  if (firing_ || !trigger_->isReady()) return;
  setFiring(true);
  platform::runDetached(runTest(trigger_, holdTime_, QPointer<TestFireControl>(this)));
}

QCoro::Task<> TestFireControl::runTest(std::shared_ptr<CameraTrigger> trigger, std::chrono::milliseconds hold,
                                       QPointer<TestFireControl> view) {
  try {
    co_await trigger->fire();
  } catch (const std::exception& error) {
    platform::logLine(std::string("test fire: the camera did not fire: ") + error.what());
    if (view) view->setFiring(false);
    co_return;
  }
  // The hold runs on even when the view goes, so the shutter is always let go.
  co_await platform::delay(hold);
  try {
    co_await trigger->release();
  } catch (const std::exception& error) {
    platform::logLine(std::string("test fire: release failed: ") + error.what());
  }
  if (view) view->setFiring(false);
}

void TestFireControl::setFiring(bool firing) {
  firing_ = firing;
  refresh();
}

void TestFireControl::refresh() {
  setEnabled(trigger_->isReady() && !firing_);
  updateGeometry();
  update();
}

QSize TestFireControl::sizeHint() const {
  const QFontMetrics metrics(Theme::of(this).font(1.0, 600));
  return {metrics.horizontalAdvance(currentText()) + 2 * kPadding, kHeight};
}

void TestFireControl::paintEvent(QPaintEvent*) {
  const Theme& theme = Theme::of(this);
  const auto& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor fill = colors.accent;
  QColor ink = colors.accentInk;
  if (firing_) {
    fill = colors.statusBad;
    fill.setAlphaF(0.16);
    ink = colors.statusBad;
  } else if (!isEnabled()) {
    fill = colors.off;
    ink = colors.dimText;
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(box, kRadius, kRadius);
  painter.setPen(ink);
  painter.setFont(theme.font(1.0, 600));
  painter.drawText(rect(), Qt::AlignCenter, currentText());
}

}  // namespace orvane::common::widgets
