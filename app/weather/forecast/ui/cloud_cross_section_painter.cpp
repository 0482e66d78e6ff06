/*
 * Draws a vertical slice through cloud, ground and light onto a canvas of any size. The view owns
 * the section as a shared immutable object, and each paint event builds a short-lived painter from
 * it with the theme's current colours. That painter derives one scale from the canvas size and
 * hands it to its drawing steps, so they agree on positions. Heights passed to scale.y count from
 * the site, not from sea level. The steps paint over one another, so their order decides what
 * stays visible, and the section's mode picks between the ray and the sight angles.
 */
#include "weather/forecast/ui/cloud_cross_section_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>


namespace orvane::weather {

namespace {

constexpr double kAspectRatio = 1.6;
constexpr double kCornerRadius = 12;
// The number of height bands between the site and scale.top; a higher count gives finer cells but
// more polygons for each column.
constexpr int kCellLevels = 44;

const QColor kBurnBackground(36, 26, 34);
const QColor kHorizonBackground(11, 19, 38);
const QColor kSeaFill(26, 19, 14);
const QColor kSeaLine(107, 91, 74);
const QColor kTerrainOutline(138, 114, 89);
const QColor kHorizonAccent(143, 184, 232);
const QColor kRayEndDot(255, 192, 97);

QColor terrainFill() { return platform::ui::withAlpha(QColor(42, 31, 21), 0.95); }
QColor rayStartDot() { return platform::ui::withAlpha(QColor(255, 210, 127), 0.95); }

// Pixel sizes are whole numbers of at least 1 in Qt, hence the rounding and the floor: 9.5 becomes
// 10. Text has to be measured with the same size it is drawn at, or the placement sums no longer
// fit.
QFont pixelFont(double size, int weight = 400) {
  QFont font;
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

QString oneDecimal(double value) { return QString::number(value, 'f', 1) + QStringLiteral("°"); }

QPointF point(const SectionPoint& p) { return {p.first, p.second}; }

}  // namespace

void drawPlainLabel(QPainter& painter, const QString& text, QPointF at, QColor colour, double size) {
  painter.save();
  const QFont font = pixelFont(size);
  painter.setFont(font);
  painter.setPen(colour);
  // drawText takes the baseline, so the ascent is added to make `at` the top of the text.
  painter.drawText(QPointF(at.x(), at.y() + QFontMetricsF(font).ascent()), text);
  painter.restore();
}

void drawChipLabel(QPainter& painter, const QString& text, QPointF at, QColor colour, QColor background,
                   QSizeF canvas) {
  painter.save();
  const QFont font = pixelFont(11, 700);
  const QFontMetricsF metrics(font);
  const double textWidth = metrics.horizontalAdvance(text);
  const double textHeight = metrics.height();
  // The inner max keeps the upper bound from dropping below 2, which std::clamp requires; text too
  // wide for the canvas simply starts at 2. On a 320 px canvas a 30 px text starts at 282 at most,
  // so its plate ends at 316.
  const double x = std::clamp(at.x(), 2.0, std::max(2.0, canvas.width() - textWidth - 8));
  const double y = std::clamp(at.y(), 2.0, std::max(2.0, canvas.height() - textHeight - 6));
  const QRectF plate(x - 4, y - 2, textWidth + 8, textHeight + 4);
  painter.setPen(QPen(platform::ui::withAlpha(colour, 0.55), 0.8));
  painter.setBrush(platform::ui::withAlpha(background, 0.78));
  painter.drawRoundedRect(plate, 5, 5);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(QPointF(x, y + metrics.ascent()), text);
  painter.restore();
}

// The two strokes start at the tip and run 9 px back, each 0.58 radians (about 33 degrees) off the
// line from `from`. If both points coincide, atan2 gives 0 and the head points right.
void drawOpenArrowHead(QPainter& painter, QPointF from, QPointF tip, QColor colour) {
  const double a = std::atan2(tip.y() - from.y(), tip.x() - from.x());
  painter.save();
  QPen pen(colour, 2.4);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  painter.drawLine(tip, tip - 9 * QPointF(std::cos(a - 0.58), std::sin(a - 0.58)));
  painter.drawLine(tip, tip - 9 * QPointF(std::cos(a + 0.58), std::sin(a + 0.58)));
  painter.restore();
}

CloudCrossSectionPainter::CloudCrossSectionPainter(std::shared_ptr<const CloudCrossSection> section,
                                                   platform::ui::ThemeColors colors, QString towardSunText,
                                                   QString towardHorizonText)
    : sectionData_(section ? std::move(section) : std::make_shared<const CloudCrossSection>()),
      section_(*sectionData_),
      colors_(colors),
      towardSun_(std::move(towardSunText)),
      towardHorizon_(std::move(towardHorizonText)) {}

bool CloudCrossSectionPainter::shouldRepaint(const CloudCrossSectionPainter& old) const {
  // Compares the pointers, so two sections with equal contents still count as different.
  return sectionData_ != old.sectionData_;
}

void CloudCrossSectionPainter::paintCloudCrossSection(QPainter& painter, QSizeF size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const bool burn = section_.mode == SectionMode::burn;
  painter.fillRect(QRectF(QPointF(0, 0), size), burn ? kBurnBackground : kHorizonBackground);
  // Built anew on each call, since it depends on the canvas size. The ground goes over the cells
  // to cover those below the surface, and the axes come last so that their labels stay readable.
  const CrossSectionScale scale(section_, size.width(), size.height());
  drawCells(painter, scale);
  drawGround(painter, scale);
  if (burn) {
    drawBurnRay(painter, scale);
  } else {
    drawHorizonAngles(painter, scale);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(colors_.accent);
  // Height 0 is the site itself, so this dot marks the observer at the left edge of the plot.
  painter.drawEllipse(QPointF(30, scale.y(0)), 3.5, 3.5);
  drawAxes(painter, scale);
  painter.restore();
}

// Each column fills the strip between the midpoints to its neighbours: with distances 0, 10 and 20
// the middle one covers 5 to 15. The first strip starts at 0 and the last runs to maxDistance. A
// column without data leaves the background showing.
void CloudCrossSectionPainter::drawCells(QPainter& painter, const CrossSectionScale& scale) const {
  const auto& distances = section_.distances;
  const double u = scale.top;
  painter.setPen(Qt::NoPen);
  for (std::size_t j = 0; j < distances.size() && j < section_.columns.size(); ++j) {
    if (!section_.columns[j]) continue;
    const double left = j == 0 ? 0 : (distances[j - 1] + distances[j]) / 2;
    const double right = j + 1 < distances.size() ? (distances[j] + distances[j + 1]) / 2 : scale.maxDistance;
    for (int l = 0; l <= kCellLevels; ++l) {
      const double h = l * u / kCellLevels;
      // The band takes the value at its lower edge. Columns are looked up by height above sea
      // level, so the site's elevation is added back.
      const auto opacity = cloudCellOpacity(columnValueAt(*section_.columns[j], section_.siteElevation + h));
      if (!opacity) continue;
      // Capped at the top of the plot; at the last level h already equals u, so that band has no
      // height.
      const double cellTop = std::min(h + u / kCellLevels, u);
      QPolygonF cell;
      // The drop is taken separately at the two sides, which slants the cell along the curvature.
      // Neighbouring strips use the same distance for their shared side and therefore meet without
      // a step.
      cell << QPointF(scale.x(left), scale.y(cellTop - curvatureDrop(left)))
           << QPointF(scale.x(right), scale.y(cellTop - curvatureDrop(right)))
           << QPointF(scale.x(right), scale.y(h - curvatureDrop(right)))
           << QPointF(scale.x(left), scale.y(h - curvatureDrop(left)));
      painter.setBrush(platform::ui::withAlpha(Qt::white, *opacity));
      painter.drawPolygon(cell);
    }
  }
}

void CloudCrossSectionPainter::drawGround(QPainter& painter, const CrossSectionScale& scale) const {
  const double site = section_.siteElevation;
  const double t = scale.maxDistance;
  // Sea level lies siteElevation below the site, hence the negative height. The 30 at the left and
  // the 12 at the right are the plot margins that drawAxes uses too.
  QPainterPath sea(QPointF(30, scale.y(-site)));
  for (int i = 0; i <= 60; ++i) {
    const double d = t * i / 60;
    sea.lineTo(scale.x(d), scale.y(-site - curvatureDrop(d)));
  }
  // The fill works on a copy, so the stroke below follows only the sea curve and not the closing
  // edges.
  QPainterPath seaFill = sea;
  seaFill.lineTo(scale.width - 12, scale.height);
  seaFill.lineTo(30, scale.height);
  seaFill.closeSubpath();
  painter.fillPath(seaFill, kSeaFill);
  painter.strokePath(sea, QPen(kSeaLine, 1.2));

  const auto terrain = buildTerrainPath(section_, scale);
  if (!terrain) return;
  QPainterPath ground(point(terrain->front()));
  for (std::size_t i = 1; i < terrain->size(); ++i) ground.lineTo(point((*terrain)[i]));
  // Closes the terrain down to sea level at the far end and back to sea level under the site.
  // Unlike the sea, the stroke here follows the whole closed outline.
  ground.lineTo(scale.x(t), scale.y(-site - curvatureDrop(t)));
  ground.lineTo(30, scale.y(-site));
  ground.closeSubpath();
  painter.fillPath(ground, terrainFill());
  painter.strokePath(ground, QPen(kTerrainOutline, 1.4));
}

// Without a peak height nothing is drawn. Otherwise the start dot always appears, the end dot
// needs at least one ray point, and the line with its arrow needs two.
void CloudCrossSectionPainter::drawBurnRay(QPainter& painter, const CrossSectionScale& scale) const {
  if (!section_.peakHeight) return;
  const QColor ray = section_.pathClear ? colors_.statusGood : colors_.statusBad;
  const QPointF start(36, scale.y(*section_.peakHeight - section_.siteElevation));
  const std::vector<SectionPoint> points = burnRayPoints(section_, scale);
  if (points.size() >= 2) {
    QPolygonF line;
    for (const auto& p : points) line << point(p);
    QPen pen(ray, 2.4);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(line);
    // The head sits at the start and points away from the second ray point, so the light is shown
    // arriving at the site. The dot drawn afterwards covers the tip.
    drawOpenArrowHead(painter, point(points[1]), start, ray);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(rayStartDot());
  painter.drawEllipse(start, 6, 6);
  if (!points.empty()) {
    painter.setBrush(kRayEndDot);
    painter.drawEllipse(point(points.back()), 7, 7);
  }
}

// Draws each angle as a straight line from the site to the reach of that sight line, rising by its
// slope.
void CloudCrossSectionPainter::drawHorizonAngles(QPainter& painter, const CrossSectionScale& scale) const {
  const double a = section_.rayStartAngle;
  const double e = sightLineReach(a, scale);
  const double rise = sightLineSlope(a);
  painter.setPen(QPen(kHorizonAccent, 2));
  painter.drawLine(QPointF(scale.x(0), scale.y(0)), QPointF(scale.x(e), scale.y(e * rise)));
  // Anchors the label at 72% of the reach, so a reach of 50000 puts it at 36000, clear of the dot
  // at the end. A negative reach falls back to the site.
  const double k = std::max(0.72 * e, 0.0);
  drawChipLabel(painter, oneDecimal(a), QPointF(scale.x(k) + 6, scale.y(k * rise) - 18), kHorizonAccent,
                colors_.background, QSizeF(scale.width, scale.height));
  painter.setPen(Qt::NoPen);
  painter.setBrush(kHorizonAccent);
  painter.drawEllipse(QPointF(scale.x(e) - 4, scale.y(e * rise)), 7, 7);

  // The critical elevation, when the disk has to climb to clear the cloud.
  const double b = section_.clearAngle;
  // A clear angle no more than 0.05 above the ray angle gets no line of its own: with 2.0 as the
  // ray angle, 2.04 is skipped and 2.1 is drawn.
  if (b > a + 0.05) {
    const double f = sightLineReach(b, scale);
    const double riseB = sightLineSlope(b);
    painter.setPen(QPen(colors_.statusCaution, 1.6));
    painter.drawLine(QPointF(scale.x(0), scale.y(0)), QPointF(scale.x(f), scale.y(f * riseB)));
    drawPlainLabel(painter, oneDecimal(b), QPointF(scale.x(f) - 30, scale.y(f * riseB) - 14), colors_.statusCaution,
                   11);
  }
}

void CloudCrossSectionPainter::drawAxes(QPainter& painter, const CrossSectionScale& scale) const {
  const bool burn = section_.mode == SectionMode::burn;
  const double step = burn ? 3000 : 1000;
  // The extra 1 in both loops absorbs rounding, so a mark that falls on the end of the axis is
  // still drawn. A distance of 300000 is labelled 0, 100, 200 and 300.
  for (double h = 0; h <= scale.top + 1; h += step) {
    painter.setPen(QPen(platform::ui::withAlpha(colors_.dimText, 0.3), 0.6));
    painter.drawLine(QPointF(30, scale.y(h)), QPointF(scale.width - 12, scale.y(h)));
    drawPlainLabel(painter, QString::number(std::lround(h / 1000)), QPointF(2, scale.y(h) - 6), colors_.dimText, 9);
  }
  const double t = scale.maxDistance;
  for (double d = 0; d <= t + 1; d += t / 3) {
    // The last label is held inside the canvas.
    const QString label = QString::number(std::lround(d / 1000));
    const double labelWidth = QFontMetricsF(pixelFont(9)).horizontalAdvance(label);
    drawPlainLabel(painter, label, QPointF(std::min(scale.x(d) - 6, scale.width - labelWidth - 2), scale.height - 13),
                   colors_.dimText, 9);
  }
  // At 82 from the right edge, moved left as far as a longer translation needs.
  const QString caption = burn ? towardSun_ : towardHorizon_;
  const double captionWidth = QFontMetricsF(pixelFont(9.5)).horizontalAdvance(caption);
  // The shift starts once the caption is wider than 70 px: on a 320 px canvas a 100 px caption
  // starts at 208 instead of 238, which keeps the right margin of 12.
  drawPlainLabel(painter, caption, QPointF(std::min(scale.width - 82, scale.width - 12 - captionWidth), 12),
                 colors_.dimText, 9.5);
}

CloudCrossSectionView::CloudCrossSectionView(CloudCrossSection section, QString towardSunText,
                                             QString towardHorizonText, QWidget* parent)
    : QWidget(parent),
      section_(std::make_shared<const CloudCrossSection>(std::move(section))),
      towardSun_(std::move(towardSunText)),
      towardHorizon_(std::move(towardHorizonText)) {
  setObjectName("cloudCrossSection");
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  platform::ui::Theme::repaintOnChange(this);
}

// Keeps the aspect ratio in whole pixels: a width of 320 gives a height of 200.
int CloudCrossSectionView::heightForWidth(int width) const {
  return static_cast<int>(std::lround(width / kAspectRatio));
}

QSize CloudCrossSectionView::sizeHint() const { return {320, heightForWidth(320)}; }

void CloudCrossSectionView::paintEvent(QPaintEvent*) {
  // Built for each event, so a theme change needs only a repaint to take effect; the section is
  // shared, not copied.
  const CloudCrossSectionPainter painterOf(section_, platform::ui::Theme::of(this).colors(), towardSun_,
                                           towardHorizon_);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
  // Set before the chart is painted, because the background fill covers the whole rectangle and
  // would otherwise square off the corners.
  painter.setClipPath(clip);
  painterOf.paintCloudCrossSection(painter, QSizeF(size()));
}

}  // namespace orvane::weather
