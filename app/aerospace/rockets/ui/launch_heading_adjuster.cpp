/*
 * Lets the user turn a launch's heading with a slider that gives an offset from the heading at the
 * start of the drag. A drag runs through beginDrag(), updateDrag() and endDrag(): dragBase_ keeps
 * the starting heading and value_ the offset from -1 to 1. In live mode movements reach the store
 * at a throttled rate; the release always stores the final heading and puts the slider back to 0.
 * rebuild() brings the labels, the slider and the reset button in line with this state and the
 * store, and also runs when the store's track revision changes.
 */
#include "aerospace/rockets/ui/launch_heading_adjuster.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QToolButton>
#include <cmath>

#include "aerospace/rockets/core/launch_heading.h"
#include "aerospace/rockets/core/rocket_trajectory_tables.h"
#include "aerospace/rockets/rocket_trajectory_store.h"
#include "aerospace/rockets/server_launch_params.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

// The slider works in thousandths of a unit.
constexpr int kSliderSteps = 1000;

// Maps any angle into 0 up to, but not including, 360. fmod keeps the sign, hence the added turn:
// -30 gives 330, and 725 gives 5, then 365, then 5.
double wrapDegrees(double degrees) { return std::fmod(std::fmod(degrees, 360) + 360, 360); }

}  // namespace

QString headingOffsetText(double sliderValue) {
  const double degrees = sliderValue * LaunchHeadingAdjuster::kDegreesPerUnit;
  // Zero takes the plus sign. The number is printed from its absolute value, so the typographic
  // minus (U+2212) is not followed by a hyphen: -3.2 degrees reads "−3.2°".
  const QString sign = degrees >= 0 ? QStringLiteral("+") : QString(QChar(0x2212));
  return sign + QString::number(std::abs(degrees), 'f', 1) + QChar(0x00B0);
}

LaunchHeadingAdjuster::LaunchHeadingAdjuster(RocketLaunch launch, bool live, std::function<void()> onChanged,
                                             QWidget* parent)
    : QWidget(parent), launch_(std::move(launch)), live_(live), onChanged_(std::move(onChanged)) {
  RocketTrajectoryStore::instance().loadRocketTrackCache(launch_.id);
  // One shot per window: a movement that is applied opens the window, and its end applies whatever
  // came in between.
  throttle_.setSingleShot(true);
  throttle_.setInterval(kThrottleMs);
  connect(&throttle_, &QTimer::timeout, this, [this] {
    // The window closed: the movement made meanwhile is applied now.
    if (pending_) updateDrag(value_);
  });

  const platform::ui::Theme& theme = platform::ui::Theme::of(parent ? parent : this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  const auto messages = common::appLocalizationsOf(parent ? parent : this);
  const l10n::cards::Messages cards(*messages);
  auto* label = new QLabel(QString::fromStdString(cards.rocketTrajAdjustHeading()), this);
  label->setFont(theme.font(0.85));
  label->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors().dimText.name()));
  row->addWidget(label);

  slider_ = new QSlider(Qt::Horizontal, this);
  // Positions run from -1000 to 1000 and are divided by 1000 in the handlers: 250 becomes 0.25.
  slider_->setRange(-kSliderSteps, kSliderSteps);
  slider_->setValue(0);
  slider_->setMinimumWidth(80);
  row->addWidget(slider_, 1);
  offset_ = new QLabel(this);
  offset_->setFont(theme.font(0.85));
  // Room for a long offset is reserved, so the slider does not change width while the text changes
  // or is empty.
  offset_->setMinimumWidth(QFontMetrics(offset_->font()).horizontalAdvance(QStringLiteral("−10.0°")) + 4);
  row->addWidget(offset_);

  heading_ = new QLabel(this);
  QFont bold = theme.font(1.0);
  bold.setBold(true);
  heading_->setFont(bold);
  row->addWidget(heading_);

  auto* reset = new QToolButton(this);
  reset->setFont(platform::ui::materialIconFont(20));
  reset->setText(platform::ui::materialIcon("restart_alt"));
  reset->setAutoRaise(true);
  reset->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; } QToolButton:disabled { color: %2; }")
                           .arg(theme.colors().text.name(), theme.colors().dimText.name()));
  reset->setToolTip(QString::fromStdString(cards.rocketTrajResetHeading()));
  reset->setAccessibleName(reset->toolTip());
  reset_ = reset;
  row->addWidget(reset_);

  connect(slider_, &QSlider::sliderPressed, this, [this] { beginDrag(); });
  // The cast matters: an integer division would turn every position short of the ends into 0.
  connect(slider_, &QSlider::sliderMoved, this, [this](int position) {
    updateDrag(static_cast<double>(position) / kSliderSteps);
  });
  connect(slider_, &QSlider::sliderReleased, this,
          [this] { endDrag(static_cast<double>(slider_->value()) / kSliderSteps); });
  // Keys and the wheel move the slider without a press: each such step is a
  // whole drag of its own.
  connect(slider_, &QSlider::valueChanged, this, [this](int position) {
    // Two sources are left out: rebuild() moving the slider itself, which would otherwise store a
    // heading nobody chose, and a real drag, which the three connections above handle.
    if (settingSlider_ || slider_->isSliderDown()) return;
    beginDrag();
    endDrag(static_cast<double>(position) / kSliderSteps);
  });
  connect(reset_, &QAbstractButton::clicked, this, [this] { platform::runDetached(resetHeading()); });
  revisionListener_ = RocketTrajectoryStore::instance().rocketTrackRevision().addListener([this] { rebuild(); });
  rebuild();
}

// The flag tells a resetHeading() still waiting for the network not to touch this widget. The
// timer and the listener call into the widget too, so both are stopped here.
LaunchHeadingAdjuster::~LaunchHeadingAdjuster() {
  *alive_ = false;
  throttle_.stop();
  revisionListener_.remove();
}

double LaunchHeadingAdjuster::estimatedHeading() const {
  const RocketTrajectoryTables& tables = RocketTrajectoryStore::instance().tables();
  const RocketLaunch launch = applyServerLaunchOverrides(launch_, serverLaunchParamsFor(tables, launch_.id));
  // Without pad coordinates no azimuth is worked out and the heading is taken as 90, due east. The
  // check comes after the server's overrides, which are applied to the launch first.
  if (!launch.padLatitude || !launch.padLongitude) return 90;
  const auto params = effectiveLaunchParams(tables, launch_.id, base::DateTime::now().toUtc());
  return wrapDegrees(
      resolveLaunchAzimuth(launch, params ? &*params : nullptr, manualAzimuthFor(tables, launch_.id)).azimuth);
}

double LaunchHeadingAdjuster::headingAt(double value) const {
  // The sum may pass north: a base of 355 with an offset of 10 degrees gives 5.
  return wrapDegrees(dragBase_.value_or(estimatedHeading()) + kDegreesPerUnit * value);
}

double LaunchHeadingAdjuster::shownHeading() const { return dragging() ? headingAt(value_) : estimatedHeading(); }

bool LaunchHeadingAdjuster::manualHeadingStored() const {
  return manualAzimuthFor(RocketTrajectoryStore::instance().tables(), launch_.id).has_value();
}

// The base is frozen for the whole drag. estimatedHeading() takes in the manual azimuth that live
// updates write, so reading it anew would add the offset to a heading that is already shifted.
void LaunchHeadingAdjuster::beginDrag() { dragBase_ = estimatedHeading(); }

void LaunchHeadingAdjuster::updateDrag(double value) {
  if (!dragBase_) beginDrag();
  value_ = value;
  rebuild();
  if (!live_) return;
  // Within a window only the newest heading is kept. If 0.1 arrives first and 0.2 and 0.3 follow
  // inside the window, 0.1 is stored at once and 0.3 when the window ends.
  pending_ = headingAt(value);
  if (throttle_.isActive()) return;
  applyPendingHeading();
  throttle_.start();
}

void LaunchHeadingAdjuster::applyPendingHeading() {
  if (!pending_) return;
  // Emptied as it is taken, so a window that ends without further movement stores nothing and
  // opens no new one.
  const double heading = *std::exchange(pending_, std::nullopt);
  RocketTrajectoryStore::instance().setRocketAzimuth(launch_.id, heading, false);
  notifyChanged();
}

void LaunchHeadingAdjuster::endDrag(double value) {
  // A movement still waiting must go, or the timer could overwrite the final heading with an older
  // one.
  throttle_.stop();
  pending_.reset();
  // Worked out before dragBase_ is cleared, as headingAt() would otherwise start from the current
  // estimate.
  const double heading = headingAt(value);
  dragBase_.reset();
  value_ = 0;
  rebuild();
  RocketTrajectoryStore::instance().setRocketAzimuth(launch_.id, heading, true);
  notifyChanged();
}

QCoro::Task<> LaunchHeadingAdjuster::resetHeading() {
  // Both copies live in the coroutine, because the widget may be destroyed during the wait and its
  // members must not be read until the flag has been checked.
  const std::weak_ptr<bool> alive = alive_;
  const std::string launchId = launch_.id;
  RocketTrajectoryStore::instance().clearRocketAzimuth(launchId);
  // Shows the cleared heading at once; the second rebuild() below follows the server's answer.
  rebuild();
  notifyChanged();
  co_await refreshServerLaunchParams({launchId}, true);
  if (alive.expired() || !*alive.lock()) co_return;
  rebuild();
  notifyChanged();
}

void LaunchHeadingAdjuster::notifyChanged() {
  if (onChanged_) onChanged_();
}

void LaunchHeadingAdjuster::rebuild() {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  // The slider is left alone while the user holds it. Comparing whole steps (0.25 is 250) avoids
  // needless moves, and settingSlider_ keeps the valueChanged handler from taking this move for a
  // key press.
  if (slider_->value() != std::lround(value_ * kSliderSteps) && !slider_->isSliderDown()) {
    settingSlider_ = true;
    slider_->setValue(static_cast<int>(std::lround(value_ * kSliderSteps)));
    settingSlider_ = false;
  }
  offset_->setText(dragging() ? headingOffsetText(value_) : QString());
  const bool manual = manualHeadingStored();
  // Rounding can reach 360, which the remainder turns back into 0: 359.6 is shown as "0°".
  heading_->setText(QString::number(std::lround(shownHeading()) % 360) + QChar(0x00B0));
  heading_->setStyleSheet(
      QStringLiteral("color: %1;").arg((manual || dragging() ? colors.accent : colors.text).name()));
  // Only a stored manual heading can be reset; a drag that has not been stored does not enable the
  // button.
  reset_->setEnabled(manual);
}

}  // namespace orvane::aerospace
