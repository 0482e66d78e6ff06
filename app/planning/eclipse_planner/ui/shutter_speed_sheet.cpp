/*
 * Lets the user pick one shutter speed from a modal sheet and hands it back to an awaiting caller.
 * The constructor builds a button per ladder speed; a click or the dismiss signal goes through
 * close, which removes the sheet's route with a JSON number or null. showShutterSpeedSheet waits
 * for that result and turns it back into an optional speed. A sheet closed in some other way,
 * without a number, also yields none.
 */
#include "planning/eclipse_planner/ui/shutter_speed_sheet.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "common/format/value_formatters.h"
#include "common/settings/core/exposure_ladders.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

// Share of the window's height the sheet takes at most.
constexpr double kShutterSheetMaxHeight = 0.58;

ShutterSpeedSheet::ShutterSpeedSheet(double current, const QString& title,
                                     platform::ValueNotifier<int>* dismissSignal, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("shutterSpeedSheet"));
  // The parent's theme is used when there is one, otherwise the one found from the sheet itself.
  const auto& theme = platform::ui::Theme::of(parent != nullptr ? parent : this);
  const auto& colors = theme.colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 14, 0, 8);
  auto* heading = new QLabel(title, this);
  heading->setFont(theme.font(1.15, 700));
  heading->setContentsMargins(18, 0, 18, 6);
  heading->setStyleSheet(QStringLiteral("color: %1;").arg(colors.text.name()));
  column->addWidget(heading);
  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::HLine);
  divider->setStyleSheet(QStringLiteral("color: %1;").arg(colors.border.name(QColor::HexArgb)));
  column->addWidget(divider);
  auto* scroll = new QScrollArea(this);
  // Lets the list widget follow the viewport's width, which is needed as the horizontal scroll bar
  // is off.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_ = scroll;
  auto* list = new QWidget(scroll);
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(8, 0, 8, 0);
  rows->setSpacing(0);
  const auto& ladder = common::kShutterSpeedLadder;
  for (std::size_t i = 0; i < ladder.size(); ++i) {
    const double speed = ladder[i];
    // Only an exact match is ticked: a speed between the rungs marks none.
    const bool ticked = speed == current;
    auto* line = new QPushButton(QString::fromStdString(common::formatExposureTime(speed)), list);
    line->setObjectName(QStringLiteral("shutterSpeedLine"));
    line->setFlat(true);
    line->setFont(theme.font(1.15, ticked ? 700 : 600));
    line->setStyleSheet(QStringLiteral("color: %1; text-align: left; padding: 8px 10px;")
                            .arg((ticked ? colors.accent : colors.text).name()));
    if (ticked) {
      // Kept for showEvent, which scrolls to this line; it stays empty when no rung equals the
      // current speed.
      ticked_ = static_cast<int>(i);
      line->setIcon(platform::ui::materialQIcon("check", colors.accent, 20));
      line->setLayoutDirection(Qt::RightToLeft);  // the tick at the end
    }
    // The speed is captured by value, because the loop variable is gone by the time of a click.
    connect(line, &QPushButton::clicked, this, [this, speed] { close(speed); });
    lines_.push_back(line);
    rows->addWidget(line);
  }
  scroll->setWidget(list);
  column->addWidget(scroll, 1);
  if (dismissSignal != nullptr) dismissing_ = dismissSignal->addListener([this] { close(std::nullopt); });
}

void ShutterSpeedSheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The ticked speed in view, once the list is laid out.
  if (ticked_) scroll_->ensureWidgetVisible(lines_[static_cast<std::size_t>(*ticked_)]);
}

// Removes the route from a microtask instead of at once. The QPointer turns null if the sheet is
// deleted before the microtask runs, so the lambda must not rely on this.
void ShutterSpeedSheet::close(std::optional<double> speed) {
  QPointer<ShutterSpeedSheet> self(this);
  // A tap or a dismissal may come from inside this sheet's own event: close after it.
  platform::scheduleMicrotask([self, speed] {
    if (!self) return;
    platform::ui::Route* route = platform::ui::Route::of(self);
    // Two quick taps can queue two closes; one that finds the route no longer active, or without a
    // navigator, does nothing.
    if (route == nullptr || !route->isActive() || route->navigator() == nullptr) return;
    // A null JSON value stands for closing without a choice, and the is_number test in
    // showShutterSpeedSheet reads it as none.
    route->navigator()->removeRoute(*route, speed ? nlohmann::json(*speed) : nlohmann::json());
  });
}

// The title comes by value since the coroutine may outlive the caller's string, and the builder
// lambda holds its own copy as well.
QCoro::Task<std::optional<double>> showShutterSpeedSheet(const QWidget* context, double current,
                                                         platform::ValueNotifier<int>* dismissSignal,
                                                         QString title) {
  common::AppModalSheetOptions options;
  options.scrollControlled = true;
  options.shape = platform::ui::CornerRadii{18, 18, 0, 0};
  options.background = platform::ui::Theme::of(context).colors().surface;
  if (const QWidget* window = context != nullptr ? context->window() : nullptr) {
    // Rounded down to whole pixels: a window 801 px high gives 464.58, so 464.
    options.maxHeight = static_cast<int>(std::floor(window->height() * kShutterSheetMaxHeight));
  }
  const nlohmann::json result = co_await common::showAppModalSheet(
      [current, title, dismissSignal]() -> QWidget* { return new ShutterSpeedSheet(current, title, dismissSignal); },
      context, std::move(options));
  if (result.is_number()) co_return result.get<double>();
  co_return std::nullopt;
}

}  // namespace orvane::planning
