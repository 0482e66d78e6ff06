/*
 * Shows a loaded time-lapse as a chart and lets the user scrub through it. The page state is the
 * single source: inputsOf() copies what the chart needs into a painter, and refresh() swaps in a
 * new painter after the state has changed. Pointer input goes the other way, as a press or drag
 * sets the state's frame index and the release hands that frame's time to the planning services.
 * The strip holds the state by reference, so the state must outlive it.
 */
#include "weather/sun_imagery/ui/sun_timeline_strip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "platform/ui/theme.h"
#include "weather/sun_imagery/core/sun_timeline_geometry.h"

namespace orvane::weather {
namespace {

constexpr QRgb kFluxCurveColour = 0xFFB6E36B;
constexpr double kFlareDotRadius = 2.6;

struct FlareLevel {
  int exponent;
  const char* label;
};
// Each class starts at a power of ten of the X-ray flux in watts per square metre, so the M line
// lies at 10^-5.
constexpr FlareLevel kFlareLevels[] = {{-7, "B"}, {-6, "C"}, {-5, "M"}, {-4, "X"}};

SunTimelinePainter::Inputs inputsOf(const LiveSunPageState& state, const QWidget* view) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(view);
  SunTimelinePainter::Inputs inputs{.baseFontSize = theme.baseFontSize(),
                                    .flux = state.xrayFlux,
                                    .flares = state.windowFlares,
                                    .cursorColour = theme.colors().accent,
                                    .levelLineColour = theme.colors().border,
                                    .labelColour = theme.colors().dimText};
  if (!state.frames.empty()) {
    inputs.start = state.frames.front().time;
    inputs.end = state.frames.back().time;
    // The index is held to the last frame: with 10 frames an index of 12 reads frame 9. Without
    // frames the three times keep their defaults.
    inputs.cursorTime = state.frames[std::min(state.frameIndex, state.frames.size() - 1)].time;
  }
  return inputs;
}

}  // namespace

double SunTimelinePainter::timelineX(const base::DateTime& time, double chartWidth) const {
  // The namespace must be named here, as the member of the same name hides the free function.
  return weather::timelineX(time, inputs_.start, inputs_.end, chartWidth);
}

// Draws from back to front: level lines, flux curve, flare dots, then the cursor on top. The
// painter's state is saved and restored, so the caller gets its font, pen and brush back.
void SunTimelinePainter::paint(QPainter& painter, QSize size) const {
  const double w = timelineChartWidth(size.width());
  const double h = timelineChartHeight(size.height());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);

  QFont labelFont = painter.font();
  labelFont.setPixelSize(std::max(1, static_cast<int>(std::lround(inputs_.baseFontSize * 0.6))));
  painter.setFont(labelFont);
  for (const FlareLevel& level : kFlareLevels) {
    const double y = timelineFluxY(std::pow(10.0, level.exponent), h);
    painter.setPen(QPen(inputs_.levelLineColour, 0.6));
    painter.drawLine(QPointF(kTimelineLeftMargin, y), QPointF(w + kTimelineLeftMargin, y));
    painter.setPen(inputs_.labelColour);
    // The text box reaches 20 pixels above and below the line, so centring the label in it puts it
    // level with the line.
    painter.drawText(QRectF(w + 10, y - 20, 20, 40), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromLatin1(level.label));
  }

  // A line needs two points; a single sample draws nothing.
  if (inputs_.flux.size() >= 2) {
    QPainterPath curve;
    for (std::size_t i = 0; i < inputs_.flux.size(); ++i) {
      const QPointF point(timelineX(inputs_.flux[i].time, w), timelineFluxY(inputs_.flux[i].flux, h));
      if (i == 0) {
        curve.moveTo(point);
      } else {
        curve.lineTo(point);
      }
    }
    painter.setPen(QPen(QColor::fromRgb(kFluxCurveColour), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(curve);
  }

  painter.setPen(Qt::NoPen);
  for (const SolarFlare& flare : inputs_.flares) {
    painter.setBrush(QColor::fromRgba(flareClassColour(flare.flareClass)));
    painter.drawEllipse(QPointF(timelineX(flare.peakTime, w), timelineFluxY(flare.peakFlux, h)), kFlareDotRadius,
                        kFlareDotRadius);
  }

  const double x = timelineX(inputs_.cursorTime, w);
  painter.setPen(QPen(inputs_.cursorColour, 1.5));
  painter.drawLine(QPointF(x, kTimelineTopMargin), QPointF(x, h + kTimelineTopMargin));
  painter.setPen(Qt::NoPen);
  painter.setBrush(inputs_.cursorColour);
  // A pointer 8 pixels wide with its tip down: for x = 100 it runs from 96 to 104 at y = 6 and
  // ends at (100, 11).
  const QPointF triangle[] = {{x - 4, 6}, {x + 4, 6}, {x, 11}};
  painter.drawPolygon(triangle, 3);
  painter.restore();
}

bool SunTimelinePainter::shouldRepaint(const SunTimelinePainter& old) const {
  // The lists are compared by content: a painter holds its own copies.
  return inputs_.baseFontSize != old.inputs_.baseFontSize || inputs_.cursorTime != old.inputs_.cursorTime ||
         inputs_.flux != old.inputs_.flux || inputs_.flares != old.inputs_.flares;
}

SunTimelineStrip::SunTimelineStrip(LiveSunPageState& state, QWidget* parent)
    : QWidget(parent), state_(state), painter_(inputsOf(state, parent ? parent : this)) {
  setObjectName(QStringLiteral("sunTimelineStrip"));
  setFixedHeight(kSunTimelineHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SunTimelineStrip::refresh() {
  SunTimelinePainter next(inputsOf(state_, this));
  // Compared before the move, which empties `next`. The new painter is kept even when no repaint
  // is asked for, so that a paint for some other reason uses the latest inputs, colours included.
  const bool repaint = next.shouldRepaint(painter_);
  painter_ = std::move(next);
  if (repaint) update();
}

void SunTimelineStrip::seekSunTimeline(double x) {
  std::vector<base::DateTime> times;
  times.reserve(state_.frames.size());
  for (const SunFrame& frame : state_.frames) times.push_back(frame.time);
  // The times are in the order of the frames, so the index found is a frame index as it stands. No
  // index leaves the state as it was, with a running time-lapse still playing.
  const std::optional<std::size_t> index = timelineSeekIndex(times, x, timelineChartWidth(width()));
  if (!index) return;
  // Playback is paused before the index is set, so that it does not move on from the picked frame,
  // and the time is published last, when the state already holds the new index.
  state_.pauseSunTimelapse();
  state_.change([&] { state_.frameIndex = *index; });
  state_.publishShownFrameTime();
}

void SunTimelineStrip::commitSunTimelineTime() {
  // The index is checked against the list here, not clamped as in inputsOf(): an index past the
  // end sets no planning time.
  if (state_.frames.empty() || state_.frameIndex >= state_.frames.size()) return;
  const LiveSunPageServices& services = state_.services();
  // Either service may be an empty function, and calling one would throw, so each is tested before
  // its call.
  if (!services.planningContextExists || !services.planningContextExists() || !services.setPlanningTime) return;
  services.setPlanningTime(state_.frames[state_.frameIndex].time.toLocal());
}

void SunTimelineStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter_.paint(painter, size());
}

void SunTimelineStrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) seekSunTimeline(event->position().x());
}

void SunTimelineStrip::mouseMoveEvent(QMouseEvent* event) {
  // In a move event button() is always Qt::NoButton; the buttons held down are in buttons().
  if (event->buttons() & Qt::LeftButton) seekSunTimeline(event->position().x());
}

void SunTimelineStrip::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) commitSunTimelineTime();
}

}  // namespace orvane::weather
