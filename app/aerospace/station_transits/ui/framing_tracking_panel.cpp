/*
 * Shows where the Sun or Moon will stand in the camera's frame and warns when that is outside it.
 * One helper works out the offset from the panel's parameters, the clock, the camera height and
 * the planning place. The constructor chooses once between a hooked preview with focal chips and a
 * plain square with a dot. After that a one-second tick recomputes the offset for the warning and
 * the square, while the hooked preview is not called again. The switch and the chips only report
 * through callbacks; params_ stays as it was given, so a new setting shows up here through a new
 * panel.
 */
#include "aerospace/station_transits/ui/framing_tracking_panel.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "aerospace/station_transits/ui/shoot_status_rows.h"
#include "common/context/planning_place.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/device/device_panels.h"
#include "l10n/generated/cards_messages.h"
#include "map/pins/camera_height_state.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// The leads count back from the transit. For a transit at 12:00:00 with the default leads, ready
// is 11:58:00, warmup is 11:59:30 and press is the transit itself.
base::DateTime markerTime(const FramingTrackingParams& p) {
  switch (p.selectedMarker) {
    case TransitAlertMarker::ready: return p.prediction.time.subtract(p.readyLead);
    case TransitAlertMarker::warmup: return p.prediction.time.subtract(p.warmupLead);
    case TransitAlertMarker::press: break;
  }
  return p.prediction.time;
}

// Runs at construction and on each tick, and reads the clock, the camera height and the planning
// place afresh each time, so changes in them show within about a second.
FramingOffset offsetNow(const FramingTrackingParams& p) {
  // A tracking mount keeps the target centred.
  if (p.trackingMount) return {};
  const base::DateTime now = p.clock();
  const base::DateTime reference =
      framingReferenceTime(now, p.prediction.time, p.readyLead, markerTime(p), p.armedOrRehearsing);
  // An unknown ground elevation counts as 0, which leaves the eye elevation alone as the height.
  const double height = map::cameraGroundElevation().value_or(0) + map::cameraEyeElevation();
  // The first argument is the time left from the reference to the transit, positive while the
  // transit lies ahead: 120 s when the reference is the default ready marker.
  return framingOffsetAt(p.prediction.time.difference(reference), p.prediction, p.focalMm, height,
                         common::currentLatitude(), common::currentLongitude());
}

// One focal-length chip: accent while current (within 1 mm).
class FocalChip final : public QAbstractButton {
 public:
  // The label drops any fraction of the value. The font is set up before the width is measured,
  // because the fixed width is the text's advance plus 20 px, 10 on each side of the centred text.
  FocalChip(double value, bool current, QWidget* parent) : QAbstractButton(parent), current_(current) {
    setText(QString::number(static_cast<int>(value)));
    QFont f = font();
    f.setPixelSize(static_cast<int>(platform::ui::Theme::of(parent).baseFontSize() * 0.85));
    f.setWeight(QFont::Bold);
    setFont(f);
    setFixedSize(QFontMetrics(f).horizontalAdvance(text()) + 20, 28);
    setProperty("current", current);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto& c = platform::ui::Theme::of(this).colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(current_ ? c.accent : c.border, 1));
    p.setBrush(current_ ? c.accent : c.surface);
    // The half-pixel inset puts the 1 px outline on whole pixels, and a radius of 14 covers half
    // the 28 px height, so the ends come out round.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    p.setPen(current_ ? c.accentInk : c.text);
    p.drawText(rect(), Qt::AlignCenter, text());
  }

 private:
  bool current_;
};

}  // namespace

// The static is created on first use, so the hook can be filled at any point of start-up. A panel
// reads it only in its constructor; filling it later leaves existing panels with their square.
TransitFramingPreviewBuilder& framingPreviewHook() {
  static TransitFramingPreviewBuilder hook;
  return hook;
}

FramingOffsetSquare::FramingOffsetSquare(FramingOffset offset, QWidget* parent) : QWidget(parent), offset_(offset) {
  setObjectName("framingOffsetSquare");
  setFixedSize(84, 84);
}

void FramingOffsetSquare::setOffset(FramingOffset offset) {
  offset_ = offset;
  update();
}

QPointF FramingOffsetSquare::dotCentre() const {
  const auto clamp = [](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, -0.5, 0.5); };
  return {42 + 84 * clamp(offset_.x), 42 + 84 * clamp(offset_.y)};
}

void FramingOffsetSquare::paintEvent(QPaintEvent*) {
  const auto& c = platform::ui::Theme::of(this).colors();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(c.border, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(0.5, 0.5, 83, 83), 8, 8);
  p.setPen(QPen(c.dimText, 1));
  p.drawLine(QPointF(36, 42), QPointF(48, 42));
  p.drawLine(QPointF(42, 36), QPointF(42, 48));
  p.setPen(Qt::NoPen);
  // The colour is judged from the unclamped offset, since dotCentre() no longer tells how far out
  // the target is.
  p.setBrush(isOffFrame(offset_) ? c.statusCaution : c.accent);
  p.drawEllipse(dotCentre(), 5, 5);
}

// Texts and theme are looked up from the parent when there is one, else from the panel itself. The
// offset is computed before the children are built, because the square and the warning both start
// from it.
FramingTrackingPanel::FramingTrackingPanel(FramingTrackingParams params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
  setObjectName("framingTrackingPanel");
  const auto catalogue = common::appLocalizationsOf(parent != nullptr ? static_cast<const QObject*>(parent) : this);
  const l10n::cards::Messages messages(*catalogue);
  const auto& theme = platform::ui::Theme::of(parent != nullptr ? parent : this);
  const auto& colours = theme.colors();
  offset_ = offsetNow(params_);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(8);
  column->addWidget(common::themedLabel(q(messages.stationTransitsFramingTitle()), this, 1.0, 700));
  auto* instruction = common::themedLabel(q(params_.trackingMount ? messages.stationTransitsFramingInstructionTracking()
                                                                  : messages.stationTransitsFramingInstruction()),
                                          this, 12.0 / theme.baseFontSize(), 400, colours.dimText);
  column->addWidget(instruction);

  auto* tracking = new QWidget(this);
  auto* trackingRow = new QHBoxLayout(tracking);
  trackingRow->setContentsMargins(0, 0, 0, 0);
  trackingRow->setSpacing(8);
  trackingRow->addWidget(common::iconLabel("track_changes", 18, colours.dimText, tracking));
  trackingRow->addWidget(
      common::themedLabel(q(messages.stationTransitsTrackingMount()), tracking, 0.72, 600, colours.text, false), 1);
  // The callback is copied into the lambda; when it is empty, the switch calls nothing.
  auto* toggle = new common::CompactSwitch(params_.trackingMount, [on = params_.onTrackingMount](bool value) {
    if (on) on(value);
  }, tracking);
  switch_ = toggle;
  trackingRow->addWidget(toggle);
  column->addWidget(tracking);

  if (const TransitFramingPreviewBuilder& preview = framingPreviewHook()) {
    // The reference is worked out as in offsetNow(), so without a tracking mount the preview
    // starts at the moment the warning is judged for.
    const base::DateTime now = params_.clock();
    const base::DateTime reference = framingReferenceTime(now, params_.prediction.time, params_.readyLead,
                                                          markerTime(params_), params_.armedOrRehearsing);
    column->addWidget(preview(params_.prediction, params_.focalMm, reference, now, params_.trackingMount));
    auto* chips = new QWidget(this);
    auto* chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(6);
    for (const double value : kFramingFocalChoices) {
      // The test is strict: for a choice of 600, a focal length of 600.6 marks the chip as current
      // and 601 does not. A length near none of the choices leaves the whole row unmarked.
      auto* chip = new FocalChip(value, std::abs(params_.focalMm - value) < 1, chips);
      connect(chip, &QAbstractButton::clicked, this, [set = params_.setShootFocalLength, value] {
        if (set) set(value);
      });
      chipRow->addWidget(chip);
      chips_.push_back(chip);
    }
    chipRow->addStretch(1);
    column->addWidget(chips);
  } else {
    square_ = new FramingOffsetSquare(offset_, this);
    column->addWidget(square_, 0, Qt::AlignHCenter);
  }
  warning_ = noticeRow(q(messages.stationTransitsFramingOffFrameWarning()), colours.statusCaution, this);
  column->addWidget(warning_);
  // Set here as well as in refresh(), because the first tick is a second away.
  warning_->setVisible(isOffFrame(offset_));
  scheduleTick();
}

FramingTrackingPanel::~FramingTrackingPanel() = default;

// isHidden() reads the warning's own state; isVisible() would also be false while the panel itself
// is not on screen.
bool FramingTrackingPanel::warningShown() const { return !warning_->isHidden(); }

void FramingTrackingPanel::refresh() {
  offset_ = offsetNow(params_);
  // There is no square under a hooked preview, where only the warning follows the time.
  if (square_ != nullptr) square_->setOffset(offset_);
  warning_->setVisible(isOffFrame(offset_));
}

// Each booking covers one second, so the callback has to book the next one after refreshing;
// without that the offset would be renewed only once.
void FramingTrackingPanel::scheduleTick() {
  ticker_ = platform::ui::AnimationClock::current().callAfter(std::chrono::seconds(1), [this] {
    refresh();
    scheduleTick();
  });
}

void FramingTrackingPanel::paintEvent(QPaintEvent*) {
  const auto& c = platform::ui::Theme::of(this).colors();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(c.border, 1));
  p.setBrush(c.surfaceAlt);
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

}  // namespace orvane::aerospace
