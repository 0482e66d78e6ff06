/*
 * Paints the position section of the date and time panel and turns taps on it into aiming or
 * swapping. One value, eased(), drives the layout: at 0 only the readout row shows, at 1 only the
 * altitude chart, and in between the row shrinks and fades out while the chart grows beneath it.
 * Geometry is not stored; painting, taps and tooltips recompute it, and they agree because they
 * share readoutColumns(), rowRect() and chartRect(). The listeners set up in the constructor ask
 * for a new layout and a repaint when the panel state, the time, the positions or the settings
 * change.
 */
#include "home/date_time/readouts/ui/position_section_view.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/context/planning_context.h"
#include "common/format/view_format_context.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/ephemeris_settings.h"
#include "common/settings/theme_state.h"
#include "common/widgets/cards/sky_state_scope.h"
#include "common/widgets/controls/view_texts.h"
#include "common/widgets/painters/canvas_painting.h"
#include "common/widgets/painters/moon_phase_painter.h"
#include "home/date_time/date_time_panel_settings.h"
#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/day_events/followed_sky_target.h"
#include "home/date_time/pages/ui/rise_set_page.h"
#include "home/date_time/readouts/position_readouts.h"
#include "home/date_time/readouts/ui/day_altitude_chart_painter.h"
#include "home/date_time/strip/panel_strip_data.h"
#include "home/date_time/strip/strip_modes.h"
#include "home/date_time/time_slider_state.h"
#include "platform/core/preferences.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::home {

namespace {

constexpr double kSymbolSize = 16;
constexpr double kSwapWidth = 28;
constexpr double kChartFullHeight = 75;

// Shown in place of a readout until the positions are first computed: their
// numbers are all 0 before, which would read as a Sun and a Full Moon on the
// northern horizon.
const QString kNotComputed = QStringLiteral("\u2014");

// The positions' Moon illumination is NaN until their first computation.
bool computed(const common::SkyBodyPositions& positions) { return !std::isnan(positions.moonIllumination()); }

// The night altitude comes from the ephemeris setting on each call, so NightSky's default of -18
// plays no part here.
NightSky nightSky(const common::SkyBodyPositions& positions) {
  const astro::sky::SkyBodyNumbers& n = positions.numbers();
  return {n.sunAltitude, n.coreAltitude, common::ephemerisSetting("nightSunAltitude")};
}

std::string localeNameOf(const QWidget* view) {
  try {
    return common::formatContextOf(view).localeName;
  } catch (const std::logic_error&) {
    // Outside the application's scopes (a test) the default locale reads.
    return "en";
  }
}

// The English names of the phases, for views outside the application's message scopes.
QString englishPhaseName(common::MoonPhase phase) {
  // The table is indexed by the enum's value, so its order and length must follow
  // common::MoonPhase; a changed enumerator would otherwise show a wrong name or read past the
  // end.
  static const char* const kNames[] = {"New Moon",  "Waxing Crescent", "First Quarter", "Waxing Gibbous",
                                       "Full Moon", "Waning Gibbous",  "Last Quarter",  "Waning Crescent"};
  return QString::fromLatin1(kNames[static_cast<int>(phase)]);
}

QString moonLabel(const QWidget* view, const common::SkyBodyPositions& positions) {
  const common::MoonPhase phase = common::moonPhaseOf(positions.numbers().moonPhaseAngle);
  const QString name = common::cardsText(view, common::moonPhaseMessageKey(phase), englishPhaseName(phase));
  return QString::fromStdString(
      moonReadoutLabel(name.toStdString(), positions.moonIllumination(), localeNameOf(view)));
}

QColor colourOf(ReadoutKind kind) {
  const common::ThemePalette& palette = common::currentPalette();
  switch (kind) {
    case ReadoutKind::sun:
      return common::toQColor(palette.sun);
    case ReadoutKind::core:
      return common::toQColor(palette.milkyWayCore);
    case ReadoutKind::moon:
    case ReadoutKind::moonPhase:
      break;
  }
  return common::toQColor(palette.moon);
}

double symbolGap(ReadoutKind kind) {
  switch (kind) {
    case ReadoutKind::sun:
    case ReadoutKind::moon:
      return 5;
    case ReadoutKind::core:
      // The core's oval is drawn 1.4 times as wide as its 16 px box, 22.4 px, and so reaches 3.2
      // px into this gap.
      return 7;
    case ReadoutKind::moonPhase:
      break;
  }
  return 0;
}

// The Moon: a grey disc shaded by its phase, turned by the bright limb (half
// a turn more while waning); before the positions are computed, the bare disc
// faint, with no phase.
void paintMoonSymbol(QPainter& painter, const QRectF& box, const common::SkyBodyPositions& positions) {
  const astro::sky::SkyBodyNumbers& n = positions.numbers();
  painter.save();
  QPainterPath clip;
  const double radius = 0.475 * box.width();
  clip.addEllipse(box.center(), radius, radius);
  // The clip is set before the painter is moved and turned, so it stays on the disc and cuts off
  // shading that runs past its edge.
  painter.setClipPath(clip);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xC8, 0xC8, 0xC4));
  if (!computed(positions)) {
    // Multiplied into the current opacity, so the row's own fade is kept: with the row half faded
    // the disc is drawn at 0.5 * 0.35 = 0.175.
    painter.setOpacity(painter.opacity() * 0.35);
    painter.drawEllipse(box.center(), radius, radius);
    painter.restore();
    return;
  }
  painter.drawEllipse(box.center(), radius, radius);
  // The two fmod calls bring the angle, also a negative one, into the range from 0 to below 360:
  // -90 becomes 270, which counts as waning and adds the half turn.
  const double waning = std::fmod(std::fmod(n.moonPhaseAngle, 360.0) + 360.0, 360.0) >= 180 ? 180 : 0;
  painter.translate(box.center());
  painter.rotate(n.moonBrightLimbAngle + waning);
  // The phase painter is given only a size and draws from 0,0; after the turn around the centre
  // this shift puts its box back over the symbol.
  painter.translate(-box.width() / 2, -box.height() / 2);
  common::MoonPhasePainter phase;
  phase.radiusFactor = 0.475;
  phase.phaseAngle = n.moonPhaseAngle;
  phase.brightLimbAngle = n.moonBrightLimbAngle;
  phase.shadowColour = QColor(7, 7, 7, 194);
  phase.terminatorSoftness = 0.01;
  phase.adjustShadowAlpha = true;
  phase.paint(painter, box.size());
  painter.restore();
}

// The galactic core: a soft oval of the core's colour, 1.4 times the box.
void paintCoreSymbol(QPainter& painter, const QRectF& box) {
  painter.save();
  // With the origin at the centre the scaling grows the oval evenly around the middle; for a 16 px
  // box it ends up 22.4 by 11.2 px.
  painter.translate(box.center());
  painter.scale(1.4, 1.4);
  QRadialGradient glow(QPointF(0, 0), box.width() / 2);
  const QColor core = colourOf(ReadoutKind::core);
  glow.setColorAt(0, QColor(255, 246, 220));
  glow.setColorAt(0.35, core);
  QColor edge = core;
  edge.setAlpha(0);
  glow.setColorAt(1, edge);
  painter.setPen(Qt::NoPen);
  painter.setBrush(glow);
  painter.drawEllipse(QRectF(-box.width() / 2, -box.height() / 4, box.width(), box.height() / 2));
  painter.restore();
}

}  // namespace

// QWidget(parent) is built first, so skyBodyPositionsIn(this) is given a view that already has its
// parent. The callbacks capture this, so none of them may run after the view is gone; what
// addListener() returns is kept in listening_.
PositionSectionView::PositionSectionView(DateTimePanelState& state, QWidget* parent)
    : QWidget(parent), state_(state), data_(panelStripData(state)), positions_(common::skyBodyPositionsIn(this)) {
  setObjectName(QStringLiteral("home.datetime.position"));
  setMouseTracking(true);
  const auto rebuild = [this] {
    // The height depends on the chart animation and on the font, so the layout has to ask for it
    // again; update() alone would draw the new state into the old height.
    updateGeometry();
    update();
  };
  common::PlanningContext& context = common::PlanningContext::instance();
  listening_.push_back(state_.updates.addListener(rebuild));
  listening_.push_back(state_.chartAnimation.addListener(rebuild));
  listening_.push_back(context.clock().addListener(rebuild));
  listening_.push_back(positions_.addListener(rebuild));
  listening_.push_back(common::EphemerisSettings::instance().addListener(rebuild));
  listening_.push_back(state_.slider().addListener(rebuild));
  platform::ui::Theme::repaintOnChange(this);
}

PositionSectionView::~PositionSectionView() = default;

// The curve keeps its ends, so 0 stays 0 and 1 stays 1, and it starts and stops slowly. The height
// and opacity of the row and the height and fade of the chart all use this value; taking the raw
// animation for one of them would let row and chart drift apart.
double PositionSectionView::eased() const {
  return platform::ui::CubicCurve(0.42, 0, 0.58, 1).transform(state_.chartAnimation.value());
}

QFont PositionSectionView::readoutFont() const {
  QFont font = platform::ui::Theme::of(this).font(0.85, 500);
  return font;
}

double PositionSectionView::readoutRowHeight() const {
  const QFontMetricsF metrics(readoutFont());
  // A fixed sample is measured, so the row height does not change with the digits shown. The 8 px
  // added below are the 4 px above and below the text that paintReadout() takes off again: text 13
  // px high gives a row of 24, 20 px gives 28.
  const double text = metrics.boundingRect(QStringLiteral("\u2220 +0.0\u00B0")).height();
  return std::max(22.0, std::max(16.0, text) + 8);
}

double PositionSectionView::chartHeight() const { return kChartFullHeight * eased(); }

QRectF PositionSectionView::innerRect() const { return QRectF(rect()).adjusted(8, 4, -8, -4); }

QRectF PositionSectionView::rowRect() const {
  const QRectF inner = innerRect();
  // The height is held at 0 or more, and paintEvent() skips the row at 0; halfway through the
  // animation a 24 px row is 12 px high.
  return {inner.left(), inner.top(), inner.width(), std::max(0.0, readoutRowHeight() * (1 - eased()))};
}

QRectF PositionSectionView::chartRect() const {
  const QRectF row = rowRect();
  // The chart hangs from the row's lower edge, so it slides up as the row shrinks and reaches the
  // inner top when the row is gone.
  return {row.left(), row.bottom(), row.width(), chartHeight()};
}

// The 4 px at each end match the margins of innerRect() and must change together with them. With a
// 24 px row this gives 32 for the row alone, 83 for the full chart and 58 halfway (12 + 37.5 + 8,
// rounded up). A chart of 1 px or less counts as none, the same limit that painting and taps use.
int PositionSectionView::heightForWidth(int /*width*/) const {
  const double chart = chartHeight() > 1 ? chartHeight() : 0;
  return static_cast<int>(std::ceil(4 + std::max(0.0, readoutRowHeight() * (1 - eased())) + chart + 4));
}

QSize PositionSectionView::sizeHint() const { return {360, heightForWidth(360)}; }

QString PositionSectionView::readoutTextOf(ReadoutKind kind, bool hasSwapButton) const {
  if (!computed(positions_)) return kNotComputed;
  const astro::sky::SkyBodyNumbers& n = positions_.numbers();
  switch (kind) {
    case ReadoutKind::sun:
      return QString::fromStdString(readoutText(n.sunAltitude, n.sunAzimuth));
    case ReadoutKind::core:
      return QString::fromStdString(readoutText(n.coreAltitude, n.coreAzimuth));
    case ReadoutKind::moon:
      // Without a swap button the row has its own phase column, so the Moon column keeps to the
      // position whatever moonFace says.
      if (hasSwapButton && dateTimePanelSettings().moonFace) return moonLabel(this, positions_);
      return QString::fromStdString(readoutText(n.moonAltitude, n.moonAzimuth));
    case ReadoutKind::moonPhase:
      break;
  }
  return moonLabel(this, positions_);
}

QString PositionSectionView::tooltipOf(ReadoutKind kind) const {
  switch (kind) {
    case ReadoutKind::sun:
      return common::appText(this, "dtp_point_vr_at_sun", QStringLiteral("Point VR at Sun"));
    case ReadoutKind::core:
      return common::appText(this, "dtp_point_vr_at_mwc", QStringLiteral("Point VR at Milky Way Core"));
    case ReadoutKind::moon:
    case ReadoutKind::moonPhase:
      break;
  }
  return common::appText(this, "dtp_point_vr_at_moon", QStringLiteral("Point VR at Moon"));
}

QString PositionSectionView::aimMessageOf(ReadoutKind kind) const {
  switch (kind) {
    case ReadoutKind::sun:
      return common::appText(this, "dtp_vr_aimed_at_sun", QStringLiteral("VR aimed at the Sun"));
    case ReadoutKind::core:
      return common::appText(this, "dtp_vr_aimed_at_mwc", QStringLiteral("VR aimed at the Milky Way Core"));
    case ReadoutKind::moon:
    case ReadoutKind::moonPhase:
      break;
  }
  return common::appText(this, "dtp_vr_aimed_at_moon", QStringLiteral("VR aimed at the Moon"));
}

std::vector<ReadoutColumn> PositionSectionView::readoutColumns(double width) const {
  const QFontMetricsF metrics(readoutFont());
  // A wide sample is measured instead of the current numbers, so the layout does not flip as the
  // digits change; the 37 px leave room for the symbol and the gaps.
  const double g = metrics.horizontalAdvance(QString::fromStdString(readoutText(-88.8, 888.8))) + 37;
  // Measured on the phase label also before it is shown, so that the row keeps its columns when it arrives.
  const double l = metrics.horizontalAdvance(moonLabel(this, positions_)) + 37;
  const NightSky sky = nightSky(positions_);
  const bool hasCore = sky.hasCore();
  std::vector<ReadoutColumn> columns;
  switch (readoutRowLayout(width, g, l, hasCore)) {
    case ReadoutRowLayout::wide:
      columns = {{.kind = ReadoutKind::sun}, {.kind = ReadoutKind::moon}, {.kind = ReadoutKind::moonPhase}};
      if (hasCore) columns.push_back({.kind = ReadoutKind::core});
      break;
    case ReadoutRowLayout::medium:
      columns = {{.kind = ReadoutKind::sun}, {.kind = ReadoutKind::moon}, {.kind = ReadoutKind::core}};
      // The empty rectangle only marks that the column has a button; its real place is filled in
      // at the end, once the column's area is known.
      columns[1].swapButton = QRectF();
      break;
    case ReadoutRowLayout::narrow: {
      const std::string leftSlot = dateTimePanelSettings().leftSlot.value_or("");
      ReadoutColumn first{.kind = showsCoreInLeftSlot(sky, leftSlot) ? ReadoutKind::core : ReadoutKind::sun};
      // Without a core there is nothing to swap to, so the Sun gets no button and its text may use
      // the whole column.
      if (hasCore) {
        first.swapButton = QRectF();
        first.swapsLeftSlot = true;
      }
      ReadoutColumn moon{.kind = ReadoutKind::moon};
      moon.swapButton = QRectF();
      columns = {first, moon};
      break;
    }
  }
  const double columnWidth = width / static_cast<double>(columns.size());
  const QRectF row = rowRect();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    ReadoutColumn& column = columns[i];
    // Columns keep the full row height while the row shrinks, so the text is cut by the clip in
    // paintEvent() rather than squeezed.
    column.area = QRectF(row.left() + columnWidth * static_cast<double>(i), row.top(), columnWidth, readoutRowHeight());
    if (column.swapButton) {
      // The button takes the right end of the column but still lies inside its area, so hit tests
      // must look at the button first. With 344 px and two columns, each column is 172 px wide and
      // the button covers its last 28.
      column.swapButton = QRectF(column.area.right() - kSwapWidth, column.area.top(), kSwapWidth, column.area.height());
    }
  }
  return columns;
}

void PositionSectionView::paintReadout(QPainter& painter, const ReadoutColumn& column) {
  QRectF area = column.area.adjusted(2, 4, -2, -4);
  if (column.swapButton) area.setRight(column.swapButton->left());
  // Only the Moon's own button counts here; the one of the left slot swaps bodies and has no
  // bearing on the Moon's face.
  const QString text = readoutTextOf(column.kind, column.swapButton.has_value() && !column.swapsLeftSlot);
  const QFont font = readoutFont();
  const QFontMetricsF metrics(font);
  const bool symbol = column.kind != ReadoutKind::moonPhase;
  const double contentWidth =
      (symbol ? kSymbolSize + symbolGap(column.kind) : 0) + metrics.horizontalAdvance(text);
  // Symbol and text are centred as one block; a block too wide for the area starts at its left
  // edge instead of running out on that side.
  double x = area.left() + std::max(0.0, (area.width() - contentWidth) / 2);
  const double middle = area.center().y();
  if (symbol) {
    const QRectF box(x, middle - kSymbolSize / 2, kSymbolSize, kSymbolSize);
    switch (column.kind) {
      case ReadoutKind::sun:
        common::paintGlow(painter, box.center(), 0.475 * kSymbolSize, QColor::fromRgb(0xFFE7A8),
                          QColor::fromRgb(0xFFB238));
        break;
      case ReadoutKind::moon:
        paintMoonSymbol(painter, box, positions_);
        break;
      case ReadoutKind::core:
        paintCoreSymbol(painter, box);
        break;
      case ReadoutKind::moonPhase:
        break;
    }
    x += kSymbolSize + symbolGap(column.kind);
  }
  painter.setFont(font);
  painter.setPen(colourOf(column.kind));
  // Digits about 0.705 em tall sit in the middle of the line.
  const double baseline = middle + 0.3525 * font.pixelSize();
  painter.save();
  // An angle pair keeps its order (altitude, then azimuth, each with its sign
  // and degree mark) in a right-to-left language too.
  if (symbol) painter.setLayoutDirection(Qt::LeftToRight);
  painter.drawText(QPointF(x, baseline), text);
  painter.restore();
  if (column.swapButton) {
    platform::ui::paintMaterialIcon(painter, *column.swapButton, "swap_horiz_rounded",
                                    common::toQColor(common::currentPalette().dimText), 20);
  }
}

DayAltitudeChartPainter PositionSectionView::chartPainter() const {
  const common::SkyBodyPositions& p = positions_;
  const SliderMode mode = state_.slider().sliderMode();
  DayAltitudeChartPainter painter;
  // aimChart() derives its centre time in the same way, so a tap aims at the place where the
  // target's marker is drawn.
  painter.centreTime = stripWallClock(common::PlanningContext::instance().currentPlanningTime());
  painter.window = stripWindowForMode(mode);
  painter.days = data_.daySource();
  painter.dataRevision = state_.paintRevision;
  painter.fade = eased();
  painter.bodyFontSize = platform::ui::Theme::of(this).baseFontSize();
  painter.followedTarget = followedSkyTarget(p.latitude(), p.longitude());
  painter.positions = p.numbers();
  return painter;
}

void PositionSectionView::paintEvent(QPaintEvent* /*event*/) {
  const common::SkyBodyPositions& p = positions_;
  state_.updatePlace(p.latitude(), p.longitude());
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const common::ThemePalette& palette = common::currentPalette();
  QColor card = common::toQColor(palette.surfaceAlt);
  card.setAlphaF(card.alphaF() * 0.58f);
  painter.setPen(QPen(common::toQColor(palette.border), 1));
  painter.setBrush(card);
  // Half a pixel inward puts the 1 px border fully inside the widget; on the edge itself half of
  // it would be cut off.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);

  const double e = eased();
  const QRectF row = rowRect();
  if (row.height() > 0) {
    painter.save();
    painter.setClipRect(row);
    // The row fades through the painter's opacity and the chart through its own fade field, so the
    // two cross over: at 0.25 the row has 0.75 and the chart 0.25.
    painter.setOpacity(1 - e);
    for (const ReadoutColumn& column : readoutColumns(row.width())) paintReadout(painter, column);
    painter.restore();
  }
  if (chartHeight() > 1) {
    const QRectF chart = chartRect();
    painter.save();
    painter.translate(chart.topLeft());
    chartPainter().paint(painter, chart.size());
    painter.restore();
  }
}

void PositionSectionView::aimAt(ReadoutKind kind) {
  // No body to aim at before the positions are known.
  if (!computed(positions_)) return;
  const astro::sky::SkyBodyNumbers& n = positions_.numbers();
  // The Moon is the starting value because it serves both the position and the phase column. The
  // altitudes are passed on as stored, without displayAltitude(), so the setting for shown
  // altitudes does not affect the aim.
  double azimuth = n.moonAzimuth;
  double altitude = n.moonAltitude;
  if (kind == ReadoutKind::sun) {
    azimuth = n.sunAzimuth;
    altitude = n.sunAltitude;
  } else if (kind == ReadoutKind::core) {
    azimuth = n.coreAzimuth;
    altitude = n.coreAltitude;
  }
  aimAtBody(this, aimMessageOf(kind), azimuth, altitude);
}

void PositionSectionView::aimChart(bool left) {
  // The right half stands for the Moon, whose label is drawn on that side; the left half chooses
  // among the bodies labelled there.
  if (!left) {
    aimAt(ReadoutKind::moon);
    return;
  }
  const common::SkyBodyPositions& p = positions_;
  const std::optional<FollowedSkyTarget> target = followedSkyTarget(p.latitude(), p.longitude());
  const base::DateTime centre = stripWallClock(common::PlanningContext::instance().currentPlanningTime());
  const std::optional<HorizontalPosition> placed = target ? target->positionAt(centre) : std::nullopt;
  switch (chartAimBody(nightSky(positions_), placed.has_value())) {
    case ChartAimBody::target: {
      // chartAimBody() returns this case only when a target was placed, so both optionals hold a
      // value here.
      const QString message = common::appText(this, "dtp_vr_aimed_at_body", QStringLiteral("VR aimed at ")) +
                              QString::fromStdString(target->label());
      aimAtBody(this, message, placed->azimuth, placed->altitude);
      return;
    }
    case ChartAimBody::core:
      aimAt(ReadoutKind::core);
      return;
    case ChartAimBody::sun:
      aimAt(ReadoutKind::sun);
      return;
  }
}

void PositionSectionView::toggleMoonFace() {
  platform::services::playHaptic(platform::services::HapticKind::light);
  DateTimePanelSettings& settings = dateTimePanelSettings();
  // The setting flips before markChanged(), so a redraw that follows from it reads the new face;
  // the preference is written last.
  settings.moonFace = !settings.moonFace;
  state_.markChanged();
  platform::Preferences::instance().setBool(kMoonPhaseFacePreference, settings.moonFace);
}

void PositionSectionView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPointF point = event->position();
  // The chart is tested with the limit used for painting, so it takes taps only while it is drawn.
  // When row and chart both show, a tap below the row's shrunken edge belongs to the chart.
  if (chartHeight() > 1 && chartRect().contains(point)) {
    aimChart(point.x() < chartRect().center().x());
    return;
  }
  // Columns are taller than a shrinking row, so taps on their clipped part have to be turned away
  // before the column tests.
  if (!rowRect().contains(point)) return;
  for (const ReadoutColumn& column : readoutColumns(rowRect().width())) {
    if (column.swapButton && column.swapButton->contains(point)) {
      if (column.swapsLeftSlot) {
        home::toggleLeftSlot(state_);
      } else {
        toggleMoonFace();
      }
      return;
    }
    if (column.area.contains(point)) {
      aimAt(column.kind);
      return;
    }
  }
}

bool PositionSectionView::event(QEvent* event) {
  // Other events must reach QWidget, or its painting, mouse and layout handling would stop.
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const QPointF point = help->pos();
  QString tip;
  if (rowRect().contains(point)) {
    for (const ReadoutColumn& column : readoutColumns(rowRect().width())) {
      if (column.swapButton && column.swapButton->contains(point)) {
        if (column.swapsLeftSlot) {
          // The tip names what a tap would bring, not what is shown: with the core in the slot it
          // offers the Sun.
          tip = column.kind == ReadoutKind::core
                    ? common::appText(this, "dtp_show_sun_readout", QStringLiteral("Show Sun"))
                    : common::appText(this, "dtp_show_mwc_readout", QStringLiteral("Show Milky Way Core"));
        } else {
          tip = dateTimePanelSettings().moonFace
                    ? common::appText(this, "dtp_show_moon_position", QStringLiteral("Show Moon Position"))
                    : common::appText(this, "dtp_show_moon_phase", QStringLiteral("Show Moon Phase"));
        }
        break;
      }
      if (column.area.contains(point)) {
        tip = tooltipOf(column.kind);
        break;
      }
    }
  }
  // The chart and the margins have no tip; hiding also clears one left over from a column the
  // pointer has just passed.
  if (tip.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(help->globalPos(), tip, this);
  }
  return true;
}

}  // namespace orvane::home
