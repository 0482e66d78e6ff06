/*
 * Draws a night as stacked lanes, a label cell beside a painted bar, and converts night targets
 * into the data the lanes show. The chart's constructor turns instants into fractions of the night
 * and clock texts, fills painter structs with them and gives each to a lane box or, in single
 * mode, a target's to a crossing lane that also packs labels below its bar. Painting scales the
 * fractions to the current width, so a resize needs no new data; only the crossing lane has to
 * pack its labels again, and its height follows. Without single mode there is a title and clock
 * marks at the ends of the targets' spans; single mode has a time axis and crossing labels
 * instead.
 */
#include "planning/deep_sky/ui/night_timeline_chart.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/illumination.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/number_text.h"
#include "base/zoned_date_time.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/sky/sky_gradient.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/painters/sky_glyphs.h"
#include "planning/deep_sky/core/deep_sky_type_groups.h"
#include "planning/deep_sky/ui/sky_name_locale_of.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;
using platform::ui::withAlpha;

namespace {

// The width a crossing lane is laid out for before it has one.
constexpr int kInitialWidth = 240;

// fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb ignores.
QColor argb(std::uint32_t value) { return QColor::fromRgba(value); }

// Fractions outside the night are held to the lane's edges: 1.2 on a lane 200 wide gives 200, not
// 240.
double laneX(double fraction, double width) { return std::clamp(fraction, 0.0, 1.0) * width; }

// An empty fraction draws nothing. The pen is left changed, so the lane painters call this last,
// just before they restore the painter.
void drawNowLine(QPainter& painter, std::optional<double> fraction, const QSizeF& size, const QColor& colour) {
  if (!fraction) return;
  const double x = laneX(*fraction, size.width());
  painter.setPen(QPen(colour, 1.5));
  painter.drawLine(QPointF(x, 0), QPointF(x, size.height()));
}

// Qt takes whole pixel sizes above zero, so the size is rounded and held to at least 1: 10.8 gives
// 11 and 0.3 gives 1.
QFont painterFont(double pixelSize) {
  QFont font;
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  return font;
}

// The clock time of an instant in the display zone, in the user's clock format.
QString clockText(const QWidget* view, std::int64_t ms) {
  // Device-local first: with the device's zone selected the display zone
  // reads the value as it is given.
  const base::WallClock shown =
      platform::toSelectedTimeZone(base::DateTime::fromMillisecondsSinceEpoch(ms, false)).wallClock();
  // A UTC value carries the display zone's fields unchanged to the formatter, without another zone
  // shift.
  const base::DateTime fields =
      base::DateTime::utc(shown.year, shown.month, shown.day, shown.hour, shown.minute, shown.second, shown.millisecond);
  return QString::fromStdString(common::formatClockTime(common::formatContextOf(view), fields));
}

// The swatch and the label of a row, the label elided to the cell.
class LaneLabelCell : public QWidget {
 public:
  // The cell keeps the swatch colour and font it is given, but looks up the text colour whenever
  // it paints.
  LaneLabelCell(double width, double rowHeight, QColor colour, QString label, QFont font, LaneSwatch swatch,
                QWidget* parent)
      : QWidget(parent),
        rowHeight_(rowHeight),
        colour_(colour),
        label_(std::move(label)),
        font_(std::move(font)),
        swatch_(swatch) {
    // Rows of one chart get the same fixed width, which makes their lanes start at the same x.
    // Rounding up keeps the cell from being narrower than the measured column.
    setFixedWidth(static_cast<int>(std::ceil(width)));
    setMinimumHeight(static_cast<int>(std::ceil(rowHeight)));
    // A repaint is enough to follow a theme change, since the themed text colour is read in
    // paintEvent.
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Taken from rowHeight_ and not from height(), so the swatch and text keep their place if the
    // cell is ever taller than one row.
    const double middle = rowHeight_ / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    const QRectF swatch(0, middle - 4, 8, 8);
    if (swatch_ == LaneSwatch::circle)
      painter.drawEllipse(swatch);
    else
      painter.drawRoundedRect(swatch, 2, 2);
    painter.setFont(font_);
    painter.setPen(Theme::of(this).colors().text);
    const QFontMetricsF metrics(font_);
    // The swatch takes 8 and the gap after it 6. A cell 92 wide leaves 78 for the text, and a
    // longer label ends in an ellipsis.
    const double room = width() - 14.0;
    const QString shown = metrics.elidedText(label_, Qt::ElideRight, room);
    painter.drawText(QRectF(14, 0, room, rowHeight_), Qt::AlignLeft | Qt::AlignVCenter, shown);
  }

 private:
  double rowHeight_;
  QColor colour_;
  QString label_;
  QFont font_;
  LaneSwatch swatch_;
};

// The three clock texts over the lanes of a single target's chart.
class TimeAxisRow : public QWidget {
 public:
  // The indent is the chart's label width, so that the axis begins where the lanes do.
  TimeAxisRow(double indent, std::array<QString, 3> texts, QWidget* parent)
      : QWidget(parent), indent_(indent), texts_(std::move(texts)) {
    setObjectName("nightTimelineAxis");
    const QFontMetricsF metrics(Theme::of(this).font(0.85));
    setFixedHeight(static_cast<int>(std::ceil(metrics.height())));
    Theme::repaintOnChange(this);
  }

  const std::array<QString, 3>& texts() const { return texts_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const Theme& theme = Theme::of(this);
    painter.setPen(theme.colors().dimText);
    // Held at zero for a widget narrower than the label column.
    const double width = std::max(0.0, this->width() - indent_);
    const double third = width / 3;
    // Left, centre and right in their own thirds put the texts at the lane's start, middle and
    // end.
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int i = 0; i < 3; ++i) {
      // Each text shrinks to fit its third of the axis.
      QFont font = theme.font(0.85);
      const double natural = QFontMetricsF(font).horizontalAdvance(texts_[i]);
      // Scales the size by the missing room: a text 120 wide at size 16 in a third of 90 gets size
      // 12. This relies on the theme's font being sized in pixels, as Qt reports a pixel size of
      // -1 for a font sized in points.
      if (natural > third && natural > 0) font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * third / natural)));
      painter.setFont(font);
      painter.drawText(QRectF(indent_ + i * third, 0, third, height()), alignments[i] | Qt::AlignVCenter, texts_[i]);
    }
  }

 private:
  double indent_;
  std::array<QString, 3> texts_;
};

// The penalty is the span's moon ratio: 0 gives the plain good colour and 1 the spoiled one. The
// spoiled colour lies 45% of the way from caution to bad, so even a fully penalised span stops
// short of the bad colour.
QColor spanColour(const platform::ui::ThemeColors& colours, double penalty) {
  const std::uint32_t spoiled = common::lerpColorLinear(colours.statusCaution.rgba(), colours.statusBad.rgba(), 0.45);
  return argb(common::lerpColorLinear(colours.statusGood.rgba(), spoiled, penalty));
}

}  // namespace

// Works out the gradient anew on each paint from the stored instants and place, then draws from
// back to front: sky, dark window, planning time.
void NightLanePainter::paint(QPainter& painter, const QSizeF& size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF bar(QPointF(0, 0), size);
  const auto gradient = common::daylightGradient(base::DateTime::fromMillisecondsSinceEpoch(nightEndMs, true),
                                                 base::DateTime::fromMillisecondsSinceEpoch(nightStartMs, true),
                                                 latitude, longitude);
  painter.setPen(Qt::NoPen);
  // The stops serve directly as positions across the bar, from 0 at the left to 1 at the right.
  // When there is no gradient, a faint fill in the label colour keeps the lane visible.
  if (gradient) {
    QLinearGradient fill(bar.topLeft(), bar.topRight());
    for (std::size_t i = 0; i < gradient->colors.size(); ++i) fill.setColorAt(gradient->stops[i], argb(gradient->colors[i]));
    painter.setBrush(fill);
  } else {
    painter.setBrush(withAlpha(labelColour, 0.15));
  }
  painter.drawRoundedRect(bar, 5, 5);
  painter.setFont(painterFont(fontSize));
  const QColor mark = withAlpha(labelColour, 0.8);
  if (darkStartFraction) {
    const double x = laneX(*darkStartFraction, size.width());
    painter.setPen(QPen(mark, 1, Qt::DashLine));
    painter.drawLine(QPointF(x, 0), QPointF(x, size.height()));
    painter.setPen(labelColour);
    // The text stands right of its line, on the dark side. With the line at 60 in a lane 300 wide
    // the box starts at 63 and is 237 wide; the width is held at zero when the line is at the
    // right edge.
    painter.drawText(QRectF(x + 3, 0, std::max(0.0, size.width() - x - 3), size.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, darkStartText);
  }
  if (darkEndFraction) {
    const double x = laneX(*darkEndFraction, size.width());
    painter.setPen(QPen(mark, 1, Qt::DashLine));
    painter.drawLine(QPointF(x, 0), QPointF(x, size.height()));
    painter.setPen(labelColour);
    // Mirrors the start: the box runs from the lane's left edge to 3 before the line and the text
    // is aligned right, so this text also falls on the dark side.
    painter.drawText(QRectF(0, 0, std::max(0.0, x - 3), size.height()), Qt::AlignRight | Qt::AlignVCenter,
                     darkEndText);
  }
  drawNowLine(painter, nowFraction, size, labelColour);
  painter.restore();
}

// Paints a faint bar across the night, the spans on it, then the clock marks and the planning
// time, so that texts and line stay readable over the spans.
void SpanLanePainter::paint(QPainter& painter, const QSizeF& size) const {
  // The crossing lane goes on drawing with the same painter, so pen, brush and font are put back
  // at the end.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double w = size.width();
  // The bar is thinner than the lane and centred in it: a lane 26 high has a bar of 16.12 that
  // starts at 4.94.
  const double thickness = size.height() * 0.62;
  const double top = (size.height() - thickness) / 2;
  // Corners are at most half the bar's thickness, so that a thin bar ends in half circles.
  const double radius = std::min(5.0, thickness / 2);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withAlpha(barColour, 0.12));
  painter.drawRoundedRect(QRectF(0, top, w, thickness), radius, radius);
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const double left = laneX(spans[i].startFraction, w);
    // A span is at least 2 wide so that a very short one can still be seen: 0.500 to 0.502 on a
    // lane 300 wide would be only 0.6.
    const double right = std::max(left + 2, laneX(spans[i].endFraction, w));
    // Spans past the end of the colour list take the bar's colour.
    painter.setBrush(i < spanColours.size() ? spanColours[i] : barColour);
    painter.drawRoundedRect(QRectF(left, top, right - left, thickness), radius, radius);
  }
  painter.setFont(painterFont(fontSize));
  const QFontMetricsF metrics(painter.font());
  painter.setPen(labelColour);
  // A mark's clock sits outside its span when there is room, else inside it.
  if (startMark) {
    const double x = laneX(startMark->fraction, w);
    const double textWidth = metrics.horizontalAdvance(startMark->text);
    // For a text 30 wide, a mark at 40 has 37 free on its left and the box starts at 10 - 3 = 7. A
    // mark at 20 has only 17, so the box moves inside and starts at 23.
    const QRectF box = x - 3 >= textWidth ? QRectF(x - 3 - textWidth, 0, textWidth, size.height())
                                          : QRectF(x + 3, 0, textWidth, size.height());
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, startMark->text);
  }
  if (endMark) {
    const double x = laneX(endMark->fraction, w);
    const double textWidth = metrics.horizontalAdvance(endMark->text);
    // The same choice on the right: in a lane 300 wide a mark at 280 has 17 free, too little for a
    // text 30 wide, so the box starts at 247.
    const QRectF box = w - x - 3 >= textWidth ? QRectF(x + 3, 0, textWidth, size.height())
                                              : QRectF(x - 3 - textWidth, 0, textWidth, size.height());
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, endMark->text);
  }
  drawNowLine(painter, nowFraction, size, labelColour);
  painter.restore();
}

// Draws the lines that tie the packed labels to their moments in the lane above. It needs labels
// already packed for this width, because it reads their row numbers.
void CrossingMarksPainter::paint(QPainter& painter, const QSizeF& size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double w = size.width();
  for (const double fraction : moonMarks) {
    const double x = laneX(fraction, w);
    // Set for each mark, so the dotted line does not depend on the pen that drawing the glyph
    // leaves behind.
    painter.setPen(QPen(withAlpha(dimText, 0.7), 1, Qt::DotLine));
    painter.drawLine(QPointF(x, 0), QPointF(x, windowBlockTop));
    common::drawMoonGlyph(painter, QPointF(x, windowBlockTop - 5), dimText, 4);
  }
  painter.setPen(QPen(withAlpha(dimText, 0.9), 1, Qt::DashLine));
  for (const LaneLabel& label : crossingLabels) {
    const double x = laneX(label.startFraction, w);
    // Starts at 20, just inside the lower edge of a bar in a lane 26 high, and reaches down to the
    // label's row: row 0 ends at 24, and row 2 with rows of 22 ends at 68.
    painter.drawLine(QPointF(x, 20), QPointF(x, 24 + label.row * rowHeight));
  }
  painter.setPen(QPen(typeColour, 2, Qt::SolidLine, Qt::RoundCap));
  for (const LaneLabel& label : windowLabels) {
    const double left = laneX(label.startFraction, w);
    const double right = laneX(label.endFraction, w);
    // Each window is a bracket over its label: a line from start to end, with a tick at both ends
    // from 3 above it to 1 below. Windows packed into lower rows have their bracket moved down by
    // whole rows.
    const double y = windowBlockTop + 2 + label.row * rowHeight;
    painter.drawLine(QPointF(left, y), QPointF(right, y));
    painter.drawLine(QPointF(left, y - 3), QPointF(left, y + 1));
    painter.drawLine(QPointF(right, y - 3), QPointF(right, y + 1));
  }
  painter.restore();
}

// The box is as high as the row while its painter gets only the lane height. The painter is held
// by value, so the box needs nothing from the chart when it paints.
TimelineLaneBox::TimelineLaneBox(double rowHeight, double laneHeight, TimelineLanePainter painter, QWidget* parent)
    : QWidget(parent), rowHeight_(rowHeight), laneHeight_(laneHeight), painter_(std::move(painter)) {
  // A fixed height lets the layout stretch the box sideways only.
  setFixedHeight(static_cast<int>(std::ceil(rowHeight_)));
}

QSize TimelineLaneBox::sizeHint() const { return {120, static_cast<int>(std::ceil(rowHeight_))}; }

void TimelineLaneBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Centres the lane, so that y = 0 is the lane's top for the painter: a lane of 30.6 in a box of
  // 36 starts at 2.7.
  painter.translate(0, (height() - laneHeight_) / 2);
  const QSizeF lane(width(), laneHeight_);
  // The call is the same for whichever painter the variant holds, so a type added to it needs a
  // matching const paint(painter, size).
  std::visit([&](const auto& lanePainter) { lanePainter.paint(painter, lane); }, painter_);
}

// The label lists become members because packing changes them in place, and painting later reads
// the positions found there.
CrossingLaneView::CrossingLaneView(SpanLanePainter lane, std::vector<LaneLabel> crossingLabels,
                                   std::vector<LaneLabel> windowLabels, std::vector<double> moonMarks, QFont labelFont,
                                   QColor typeColour, QWidget* parent)
    : QWidget(parent),
      lane_(std::move(lane)),
      crossings_(std::move(crossingLabels)),
      windows_(std::move(windowLabels)),
      moonMarks_(std::move(moonMarks)),
      labelFont_(std::move(labelFont)),
      typeColour_(typeColour) {
  setObjectName("nightTimelineCrossingLane");
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // A narrower lane can need more rows of labels, so the layout has to ask for the height that
  // goes with a width.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  // There is no real width yet. Packing for the initial one gives the labels usable positions and
  // the view a first minimum height; resizeEvent replaces both.
  geometry_ = layoutFor(kInitialWidth, crossings_, windows_);
  setMinimumHeight(static_cast<int>(std::ceil(geometry_.height)));
  Theme::repaintOnChange(this);
}

// Returns the geometry but also changes both lists, which are taken by reference and packed in
// place. Callers that only want a height must pass copies.
CrossingLaneGeometry CrossingLaneView::layoutFor(double width, std::vector<LaneLabel>& crossings,
                                                 std::vector<LaneLabel>& windows) const {
  const QFontMetricsF metrics(labelFont_);
  const auto measure = [&](const std::string& text) { return metrics.horizontalAdvance(QString::fromStdString(text)); };
  // Crossings and windows are packed separately, so each block has its own row count and the
  // geometry can place one below the other.
  const int u = packLaneLabels(crossings, measure, width);
  const int v = packLaneLabels(windows, measure, width);
  // The row height comes from a sample clock text plus 10, so it does not vary with the labels.
  return crossingLaneGeometry(u, v, metrics.boundingRect(QStringLiteral("00:00")).height() + 10);
}

// Packs copies, since Qt may ask about widths other than the current one and the members must keep
// the positions that match what is on screen. The width is held to at least 1.
int CrossingLaneView::heightForWidth(int width) const {
  std::vector<LaneLabel> crossings = crossings_;
  std::vector<LaneLabel> windows = windows_;
  return static_cast<int>(std::ceil(layoutFor(std::max(1, width), crossings, windows).height));
}

// Before the first layout the width may be zero, and the initial width then stands in for it.
QSize CrossingLaneView::sizeHint() const {
  return {kInitialWidth, heightForWidth(width() > 0 ? width() : kInitialWidth)};
}

// The one place where the members are packed for the real width, so painting can rely on them.
void CrossingLaneView::resizeEvent(QResizeEvent*) {
  geometry_ = layoutFor(std::max(1, width()), crossings_, windows_);
  // The rows of labels follow the width; the height asked of the row follows them.
  const int height = static_cast<int>(std::ceil(geometry_.height));
  // Raising the minimum asks the parent layout for another pass, which may resize this view again.
  // The geometry depends on the width alone, so a resize of height only finds the same value and
  // the exchange ends here.
  if (minimumHeight() != height) setMinimumHeight(height);
}

void CrossingLaneView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const Theme& theme = Theme::of(this);
  // The fixed height of 26 goes with the offsets 20 and 24 used for the crossing lines; change
  // them together.
  lane_.paint(painter, QSizeF(width(), 26));
  CrossingMarksPainter{.crossingLabels = crossings_,
                       .windowLabels = windows_,
                       .windowBlockTop = geometry_.windowBlockTop,
                       .rowHeight = geometry_.rowHeight,
                       .moonMarks = moonMarks_,
                       .dimText = theme.colors().dimText,
                       .text = theme.colors().text,
                       .typeColour = typeColour_}
      .paint(painter, QSizeF(size()));
  const QFontMetricsF metrics(labelFont_);
  // Goes through pointers so that the two lists are not copied on each paint. The labels come
  // after the marks and lie on top of them.
  for (const auto* labels : {&crossings_, &windows_}) {
    for (const LaneLabel& label : *labels) {
      QFont font = labelFont_;
      font.setStrikeOut(label.struck);
      painter.setFont(font);
      painter.setPen(argb(label.colour));
      // Two text lines high, which lets a label wider than its packed width wrap once.
      const QRectF box(label.x, geometry_.labelTop(label), label.width, 2 * metrics.height());
      painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QString::fromStdString(label.text));
    }
  }
}

// The lane is reparented to this row when the layout takes it, so the row owns it afterwards and
// callers must not delete it.
TimelineLaneRow::TimelineLaneRow(double labelWidth, double rowHeight, QColor colour, QString label, QFont style,
                                 QWidget* lane, QWidget* parent, LaneSwatch swatch)
    : QWidget(parent), label_(std::move(label)), colour_(colour), lane_(lane) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // Aligned to the top so that the label stays beside the bar when a crossing lane grows downwards
  // with its labels.
  row->addWidget(new LaneLabelCell(labelWidth, rowHeight, colour_, label_, std::move(style), swatch, this), 0,
                 Qt::AlignTop);
  // Only the lane stretches; the label cell has a fixed width.
  row->addWidget(lane_, 1);
}

// Builds the whole chart once and reads its data from input_, since the parameter has been moved
// from. Messages, theme and clock format are looked up through this widget, so its parent has to
// be in place already.
NightTimelineChart::NightTimelineChart(NightTimelineChartInput input, QWidget* parent)
    : QWidget(parent), input_(std::move(input)) {
  setObjectName("nightTimelineChart");
  const Theme& theme = Theme::of(this);
  const platform::ui::ThemeColors& colours = theme.colors();
  const common::ThemePalette& palette = common::currentPalette();
  const DeepSkyNightWindow& frame = input_.frame;
  const std::int64_t start = frame.nightStartMs;
  const std::int64_t end = frame.nightEndMs;

  const QFont labelFont = theme.font(0.85, 600);
  const QFontMetricsF labelMetrics(labelFont);
  const std::int64_t nowMs = common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch();
  const std::optional<double> now = nightFractionOf(start, end, nowMs);

  // The lit share is that of the planning time, whether or not it lies in the night: 0.634 is
  // shown as 63. The shading of the Moon lane uses the illumination of each up interval instead.
  const double moonLit =
      astro::computeIllumination(astro::Body::Moon, astro::astroTimeFromEpochMillis(nowMs)).phaseFraction;
  const QString moonLabel =
      common::viewMessage(this, "body_moon") + " " +
      common::viewMessage(this, "night_deep_sky_moon_lit", {{"pct", base::roundedText(moonLit * 100)}});
  const QString nightLabel = common::viewMessage(this, "text_night");

  // The Moon label is measured with its percentage filled in, so the column fits the text really
  // shown.
  double widest = std::max(labelMetrics.horizontalAdvance(nightLabel), labelMetrics.horizontalAdvance(moonLabel));
  for (const NightTimelineTarget& target : input_.targets) {
    widest = std::max(widest, labelMetrics.horizontalAdvance(QString::fromStdString(target.label)));
  }
  labelWidth_ = nightTimelineLabelWidth(widest);
  const double lineHeight = QFontMetricsF(labelFont).boundingRect(moonLabel).height();
  const double laneHeight = 1.75 * lineHeight;
  const double rowHeight = laneHeight + 5;
  const double fontSize = theme.baseFontSize() * 0.72;
  const double latitude = common::currentLatitude();
  const double longitude = common::currentLongitude();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (!input_.singleTarget) {
    auto* title = new common::ThemedText(common::viewMessage(this, "night_deep_sky_visibility_title"),
                                         {.weight = 700}, this);
    title->setObjectName("nightTimelineTitle");
    column->addWidget(title);
  }
  column->addSpacing(8);
  if (input_.singleTarget) {
    // The middle text is the instant halfway through: a night from 20:00 to 05:00 reads 20:00,
    // 00:30 and 05:00. Adding half the length to the start keeps the sum small.
    column->addWidget(new TimeAxisRow(labelWidth_,
                                      {clockText(this, start), clockText(this, start + (end - start) / 2),
                                       clockText(this, end)},
                                      this));
  }
  // Rows are recorded in the order added: night, Moon, then targets. Single mode leaves 6 more
  // below each row.
  const auto addRow = [&](const QColor& swatch, const QString& label, QWidget* lane) {
    auto* row = new TimelineLaneRow(labelWidth_, rowHeight, swatch, label, labelFont, lane, this);
    rows_.push_back(row);
    column->addWidget(row);
    if (input_.singleTarget) column->addSpacing(6);
  };

  // Night.
  NightLanePainter night{.nightStartMs = start,
                         .nightEndMs = end,
                         .latitude = latitude,
                         .longitude = longitude,
                         .darkStartFraction = nightFractionOf(start, end, frame.darkStartMs),
                         .darkStartText = clockText(this, frame.darkStartMs),
                         .darkEndFraction = nightFractionOf(start, end, frame.darkEndMs),
                         .darkEndText = clockText(this, frame.darkEndMs),
                         .nowFraction = now,
                         .fontSize = fontSize,
                         .labelColour = colours.text};
  // Needed here just for the swatch, as the painter makes its own gradient. The arguments are the
  // same, so the two agree.
  const auto gradient = common::daylightGradient(base::DateTime::fromMillisecondsSinceEpoch(end, true),
                                                 base::DateTime::fromMillisecondsSinceEpoch(start, true), latitude,
                                                 longitude);
  const QColor nightSwatch = gradient ? argb(gradient->colors[gradient->colors.size() / 2]) : colours.dimText;
  addRow(nightSwatch, nightLabel, new TimelineLaneBox(rowHeight, laneHeight, night));

  // Moon.
  const QColor moon = common::toQColor(palette.moon);
  std::vector<NightLaneSpan> moonSpans;
  std::vector<QColor> moonColours;
  // Adds one span and one colour per interval, keeping both lists in step for the painter.
  for (const NightMoonUpInterval& up : frame.moonUpIntervals) {
    moonSpans.push_back({up.startFraction, up.endFraction});
    moonColours.push_back(withAlpha(moon, moonSpanOpacity(up.illumination)));
  }
  const MoonLaneMarks marks = moonLaneMarks(moonSpans);
  // An empty fraction means that there is no edge to mark, and the painter then leaves that clock
  // out.
  const auto markAt = [&](std::optional<double> fraction) -> std::optional<SpanLaneMark> {
    if (!fraction) return std::nullopt;
    return SpanLaneMark{clockText(this, nightInstantAt(start, end, *fraction)), *fraction};
  };
  const QColor laneText = withAlpha(colours.text, 0.85);
  // The spans are copied, not moved: single mode reads moonSpans again below for the rise and set
  // marks of the crossing lane.
  SpanLanePainter moonLane{.barColour = moon,
                           .spans = moonSpans,
                           .spanColours = moonColours,
                           .nowFraction = now,
                           .startMark = markAt(marks.startFraction),
                           .endMark = markAt(marks.endFraction),
                           .labelColour = laneText,
                           .fontSize = fontSize};
  addRow(moon, moonLabel, new TimelineLaneBox(rowHeight, laneHeight, moonLane));

  // Targets.
  const QFont crossingFont = theme.font(0.6);
  for (const NightTimelineTarget& target : input_.targets) {
    std::vector<QColor> spanColours;
    for (std::size_t i = 0; i < target.spans.size(); ++i) {
      // A span without a moon ratio counts as 0 and gets the plain good colour.
      spanColours.push_back(spanColour(colours, i < target.spanMoonRatios.size() ? target.spanMoonRatios[i] : 0));
    }
    // The planning time and the clock marks start out empty and are set only outside single mode,
    // where crossing labels give the times instead.
    SpanLanePainter lane{.barColour = colours.statusGood,
                         .spans = target.spans,
                         .spanColours = spanColours,
                         .labelColour = laneText,
                         .fontSize = fontSize};
    const QColor swatch = argb(target.swatchColour);
    const QString label = QString::fromStdString(target.label);
    if (!input_.singleTarget) {
      lane.nowFraction = now;
      // The check for spans must come first, as front() and back() need at least one. The first
      // start goes with the first span and the last end with the last, so the spans have to be in
      // time order.
      if (!target.spans.empty() && target.firstStartMs) {
        lane.startMark = SpanLaneMark{clockText(this, *target.firstStartMs), target.spans.front().startFraction};
      }
      if (!target.spans.empty() && target.lastEndMs) {
        lane.endMark = SpanLaneMark{clockText(this, *target.lastEndMs), target.spans.back().endFraction};
      }
      addRow(swatch, label, new TimelineLaneBox(rowHeight, laneHeight, lane));
      continue;
    }
    std::vector<LaneLabel> crossings;
    // The same altitude goes into each crossing text, so it is formatted once.
    const std::string altitude = base::wholeOrOneDecimalText(input_.minTargetAltitude);
    for (const NightLaneCrossing& crossing : target.crossings) {
      LaneLabel label;
      label.text = common::viewMessage(this, "night_exposure_altitude_crossing",
                                       {{"alt", altitude},
                                        {"direction", std::string(crossing.above ? "↑" : "↓")},
                                        {"time", clockText(this, crossing.timeMs).toStdString()}})
                       .toStdString();
      // A crossing is a moment, so both fractions are equal. Clamping places one outside the night
      // at the nearer edge, while its text keeps the true time.
      label.startFraction = label.endFraction = clampedNightFraction(start, end, crossing.timeMs);
      label.colour = colours.text.rgba();
      label.isCrossing = true;
      crossings.push_back(std::move(label));
    }
    std::vector<LaneLabel> windows;
    for (const NightLaneWindow& window : target.windows) {
      // The duration is that of the whole window, even if part of it lies outside the night. A
      // window of 2 hours and 5 minutes passes "2" and "05"; one that is not given in minutes
      // shows its seconds.
      const WindowDurationParts parts = windowDurationParts(window.endMs - window.startMs);
      const QString duration =
          parts.inMinutes ? common::viewMessage(this, "calx_hours_minutes",
                                                {{"h", std::to_string(parts.hours)},
                                                 {"m", base::zeroPadded(parts.minutes, 2)}})
                          : QString::number(parts.seconds) + common::viewMessage(this, "unit_second_short");
      LaneLabel label;
      label.text = common::viewMessage(this, window.moonUp ? "night_exposure_span_moonlit" : "night_exposure_span_moonless",
                                       {{"duration", duration.toStdString()}})
                       .toStdString();
      // Only the bracket is cut to the night: with a start at 20:00, a window from 19:00 to 22:00
      // begins at fraction 0 but still reads three hours.
      label.startFraction = clampedNightFraction(start, end, window.startMs);
      label.endFraction = clampedNightFraction(start, end, window.endMs);
      label.colour = colours.text.rgba();
      // Moonlit time is struck out when the settings do not count it, so it stays visible without
      // seeming usable.
      label.struck = window.moonUp && !input_.moonTimeCounts;
      windows.push_back(std::move(label));
    }
    // The swatch colour also serves as the bracket colour, which ties the windows to the target's
    // label.
    addRow(swatch, label,
           new CrossingLaneView(lane, std::move(crossings), std::move(windows), moonRiseSetFractions(moonSpans),
                                crossingFont, swatch));
  }
}

// Sets only the label and the swatch colour. With its spans left empty, such a target shows a bare
// lane.
NightTimelineTarget nightTimelineTargetFor(const QObject* view, const common::DeepSkyObject& object) {
  NightTimelineTarget target;
  target.label = nightTimelineLabel(skyNameLocaleOf(view), object);
  target.swatchColour = deepSkyTypeColour(object, common::currentPalette().accent.value);
  return target;
}

// Starts from the overload above and adds the night's results, so both give an object the same
// label and colour.
NightTimelineTarget nightTimelineTargetFor(const QObject* view, const NightTargetResult& result) {
  NightTimelineTarget target = nightTimelineTargetFor(view, result.object);
  for (const UsableInterval& interval : result.intervals) {
    target.spans.push_back({interval.startFraction, interval.endFraction});
  }
  // Ratios match spans by index, so the intervals above must keep their order.
  target.spanMoonRatios = result.intervalMoonRatios;
  target.firstStartMs = result.firstStartMs;
  target.lastEndMs = result.lastEndMs;
  // The moonlit flag later picks the window's text and whether it is struck out.
  for (const VisibilitySpan& segment : result.segments) {
    target.windows.push_back({segment.startMs, segment.endMs, segment.moonlit});
  }
  for (const AltitudeCrossing& crossing : result.crossings) target.crossings.push_back({crossing.timeMs, crossing.above});
  return target;
}

}  // namespace orvane::planning
