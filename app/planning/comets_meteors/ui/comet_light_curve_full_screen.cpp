/*
 * Shows a comet's light curve over the whole window and lets gestures choose which part of its
 * range is visible. The gestures end in showRange, which stores the new range, samples the
 * altitude curves for it and hands everything to the chart view through refresh. A theme change
 * goes straight to refresh, because the curves do not depend on colours. beginPinch has to run
 * before updatePinch, since updates are worked out from the range saved there. Showing the widget
 * can turn the window full screen, and madeFullScreen_ remembers that so that hiding or
 * destruction undoes it.
 */
#include "planning/comets_meteors/ui/comet_light_curve_full_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/sky_point.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/zoned_date_time.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "planning/comets_meteors/comet_texts.h"
#include "planning/comets_meteors/core/minor_body_ephemeris.h"
#include "planning/meteors/core/meteor_rate_model.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;
using platform::ui::ThemeColors;

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// The painter draws the comet's altitude curve in this colour from a constant of its own. Change
// both together, or the legend no longer matches the curve.
const QColor kCometAltitudeViolet(0xBF, 0x5A, 0xF2);

// The chart's margins: the header row takes the top one (or more when its
// close button is taller), the hint the bottom one.
constexpr int kSideMargin = 6;
constexpr int kTopMargin = 34;
constexpr int kRightMargin = 14;
constexpr int kBottomMargin = 26;

// A 14 × 3 colour line and a caption.
QWidget* legendLine(std::function<QColor()> colour, const QString& label) {
  // The swatch asks for its colour at each paint, so a function that reads the theme gives the new
  // colour after a theme change without a rebuild.
  class Swatch : public QWidget {
   public:
    explicit Swatch(std::function<QColor()> c) : colour_(std::move(c)) { setFixedSize(14, 3); }

   protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour_()); }

   private:
    std::function<QColor()> colour_;
  };
  auto* entry = new QWidget;
  auto* row = new QHBoxLayout(entry);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(5);
  row->addWidget(new Swatch(std::move(colour)), 0, Qt::AlignVCenter);
  auto* caption = new QLabel(label);
  caption->setFont(Theme::application().font(0.85));
  caption->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::application().colors().dimText.name()));
  row->addWidget(caption);
  return entry;
}

// Takes right ascension in hours and declination in degrees and returns the altitude in degrees
// for that place. The same instant is passed on, expressed in the selected time zone.
double altitudeAt(double raHours, double decDegrees, const base::DateTime& t, double latitude, double longitude) {
  astro::SkyPoint point(raHours, decDegrees);
  return astro::skyPointAltAzAtDateTime(point, platform::toSelectedTimeZone(t), latitude, longitude).altitude;
}

}  // namespace

CometAltitudeCurves computeAltitudeCurves(const CometEntry& comet, const CometChartRange& visible, double latitude,
                                          double longitude) {
  const std::optional<std::vector<base::DateTime>> times = cometAltitudeSampleTimes(visible);
  // A range too long for altitude curves gives no sample times. Both members then stay unset and
  // the painter draws neither curve.
  if (!times) return {};
  CometAltitudeSeries cometSeries;
  CometAltitudeSeries moonSeries;
  for (const base::DateTime& t : *times) {
    const double jd = astro::julianDay(base::ZonedDateTime(t.toUtc()));
    // The comet's position needs orbital elements, the Moon's does not, so only the comet's series
    // can end up empty here.
    if (comet.elements) {
      const MinorBodyEphemerisPoint point = minorBodyEphemeris(*comet.elements, jd);
      cometSeries.emplace_back(altitudeAt(point.rightAscension, point.declination, t, latitude, longitude), t);
    }
    const MoonEstimate moon = estimateMoon(t);
    moonSeries.emplace_back(altitudeAt(moon.rightAscension, moon.declination, t, latitude, longitude), t);
  }
  // Both members are set even when the comet's series is empty. The painter draws altitudes only
  // when both are set, so this keeps the Moon's curve on the chart of a comet without elements.
  return {std::move(cometSeries), std::move(moonSeries)};
}

// The visible range is read from chart_ and not from the parameter, which has been moved from by
// then. This relies on chart_ being declared before visible_.
CometLightCurveFullScreen::CometLightCurveFullScreen(CometFullScreenChart chart,
                                                     std::shared_ptr<const common::AppLocalizations> messages,
                                                     QWidget* parent)
    : QWidget(parent), chart_(std::move(chart)), messages_(std::move(messages)), visible_(chart_.range) {
  setObjectName("cometLightCurveFullScreen");
  // Without this, a child widget would not paint the palette's window colour that refresh sets.
  setAutoFillBackground(true);
  // The name and legend row on top, the chart under it, the hint at the
  // bottom: stacked so that the header never covers the plot.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kSideMargin, 0, kRightMargin, 0);
  column->setSpacing(0);

  auto* top = new QHBoxLayout;
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(12);
  auto* name = new QLabel(q(cometDisplayName(*messages_, chart_.comet.fullName)));
  name->setFont(Theme::application().font(1.0, 700));
  name->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::application().colors().text.name()));
  top->addWidget(name);
  top->addWidget(legendLine([this] { return Theme::of(this).colors().accent; }, q(messages_->message("text_predicted"))));
  top->addWidget(legendLine([] { return kCometAltitudeViolet; }, q(messages_->message("comet_fs_comet"))));
  top->addWidget(legendLine([] { return QColor::fromRgba(common::currentPalette().moon.value); },
                            q(messages_->message("comet_fs_moon"))));
  top->addStretch(1);
  auto* close = new common::RoundIconButton("close", [this] {
    // The navigator is looked up at the tap, not during construction, when the widget may not be
    // inside one yet. Without a navigator the button does nothing.
    if (platform::ui::Navigator* navigator = platform::ui::Navigator::of(this)) navigator->pop();
  }, {});
  close->setObjectName("cometFullScreenClose");
  top->addWidget(close);
  header_ = new QWidget;
  header_->setObjectName("cometFullScreenHeader");
  header_->setLayout(top);
  header_->setMinimumHeight(kTopMargin);
  column->addWidget(header_);

  chartBox_ = new QWidget;
  chartBox_->setObjectName("cometFullScreenChartBox");
  auto* boxLayout = new QVBoxLayout(chartBox_);
  // With no margins the view fills the box, so an x in chart-box coordinates is also an x in the
  // painter's coordinates. The plot margins used by plotWidth hold only because of this.
  boxLayout->setContentsMargins(0, 0, 0, 0);
  view_ = new CometLightCurveView;
  boxLayout->addWidget(view_);
  column->addWidget(chartBox_, 1);

  auto* hint = new common::ThemedText(q(messages_->message("comet_fs_hint")),
                                      {.sizeFactor = 0.72, .color = [](const ThemeColors& c) { return c.dimText; },
                                       .maxLines = 1});
  hint->setMinimumHeight(kBottomMargin);
  column->addWidget(hint, 0, Qt::AlignLeft | Qt::AlignVCenter);

  auto* gestures = new platform::ui::GestureTracker(chartBox_);
  gestures->onPinchStart([this](const platform::ui::PinchDetails& d) { beginPinch(d.focalPoint.x()); });
  gestures->onPinchUpdate([this](const platform::ui::PinchDetails& d) { updatePinch(d.focalPoint.x(), d.scale); });
  // A mouse drag is a pinch that only pans; the wheel zooms around the pointer.
  gestures->onDragStart([this](const platform::ui::DragDetails& d) { beginPinch(d.position.x() - d.offset.x()); });
  gestures->onDragUpdate([this](const platform::ui::DragDetails& d) { updatePinch(d.position.x(), 1.0); });
  // A wheel turn is a complete pinch of its own: it starts and updates at the same x. A delta of
  // 120 gives a scale of about 1.197 and a delta of -120 about 0.835, so equal turns in opposite
  // directions cancel out.
  gestures->onWheel([this](const platform::ui::WheelDetails& d) {
    beginPinch(d.position.x());
    updatePinch(d.position.x(), std::pow(1.0015, d.delta.y()));
  });
  gestures->onDoubleTap([this](QPointF) { resetRange(); });

  Theme::repaintOnChange(this, [this] { refresh(); });
  // The curves must exist before the first refresh, which copies them into the view.
  curves_ = computeAltitudeCurves(chart_.comet, visible_, chart_.latitude, chart_.longitude);
  refresh();
}

// Covers destruction while still shown: the base destructor can no longer reach this class's
// hideEvent. After a normal hide the flag is already false and the window is left alone.
CometLightCurveFullScreen::~CometLightCurveFullScreen() {
  if (madeFullScreen_ && window()) window()->setWindowState(window()->windowState() & ~Qt::WindowFullScreen);
}

// The width between the painter's side margins. With margins of 34 and 30, a box 864 wide gives
// 800. The floor of 1 keeps the width positive while the box has no layout yet or is very narrow.
double CometLightCurveFullScreen::plotWidth() const {
  return std::max(chartBox_->width() - kCometChartPlotLeft - kCometChartPlotRight, 1.0);
}

// Saves the range and the focal point's place across the plot. Both stay fixed until the next
// gesture begins.
void CometLightCurveFullScreen::beginPinch(double focalX) {
  gestureStart_ = visible_;
  gestureFraction_ = cometChartPlotFraction(focalX, plotWidth());
}

// Works from the range saved at the start, not from the visible one, so the scale has to be the
// total since the gesture began. Using the visible range would apply the same zoom again at each
// update. A scale of 1 leaves only the movement of the focal point, which pans.
void CometLightCurveFullScreen::updatePinch(double focalX, double scale) {
  showRange(cometPinchRange(gestureStart_, chart_.range, scale, gestureFraction_,
                             cometChartPlotFraction(focalX, plotWidth())));
}

void CometLightCurveFullScreen::resetRange() { showRange(chart_.range); }

// The range changes before the curves are computed and both before refresh, so the view does not
// get altitudes sampled for another range.
void CometLightCurveFullScreen::showRange(const CometChartRange& range) {
  visible_ = range;
  curves_ = computeAltitudeCurves(chart_.comet, visible_, chart_.latitude, chart_.longitude);
  refresh();
}

void CometLightCurveFullScreen::refresh() {
  QPalette background = palette();
  background.setColor(QPalette::Window, Theme::of(this).colors().background);
  setPalette(background);
  // The place is passed at any zoom; the painter itself decides from the length of the range
  // whether to use it. The view compares these inputs with its last ones and skips the repaint
  // when nothing drawn has changed.
  view_->setInputs({.baseFontSize = Theme::of(this).baseFontSize(),
                    .comet = chart_.comet,
                    .observations = chart_.observations,
                    .start = visible_.start,
                    .end = visible_.end,
                    .cursor = chart_.cursor,
                    .model = chart_.model,
                    .messages = messages_,
                    .latitude = chart_.latitude,
                    .longitude = chart_.longitude,
                    .cometAltitudes = curves_.comet,
                    .moonAltitudes = curves_.moon});
}

void CometLightCurveFullScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The desktop's immersive mode: the window covers the screen while the chart is shown.
  QWidget* top = window();
  // A window that is already full screen is not touched and the flag stays false, so closing the
  // chart does not end a mode it did not start. A chart that is its own window is left as it is.
  if (top && top != this && !(top->windowState() & Qt::WindowFullScreen)) {
    top->setWindowState(top->windowState() | Qt::WindowFullScreen);
    madeFullScreen_ = true;
  }
}

void CometLightCurveFullScreen::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Clearing the flag makes the undo happen once: a later destruction finds nothing to restore,
  // and a later show can set full screen again.
  if (madeFullScreen_ && window()) {
    window()->setWindowState(window()->windowState() & ~Qt::WindowFullScreen);
    madeFullScreen_ = false;
  }
}

}  // namespace orvane::planning
