#include "planning/exposure/ui/focus_stack_diagram.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

constexpr double kAxisLeft = 26;
constexpr double kAxisRightInset = 12;
constexpr double kAxisY = 58;
constexpr double kHandleRadius = 7;

}  // namespace

FocusStackDiagram::FocusStackDiagram(FocusStackDiagramParams params, QWidget* parent) : QWidget(parent) {
  setObjectName("focusStackDiagram");
  setMinimumHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::SizeHorCursor);
  platform::ui::Theme::repaintOnChange(this);
  setParams(std::move(params));
}

void FocusStackDiagram::setParams(FocusStackDiagramParams params) {
  params_ = std::move(params);
  range_ = stackDiagramRange(params_.nearMetres, params_.farMetres);
  update();
}

QSize FocusStackDiagram::sizeHint() const { return {320, kHeight}; }

double FocusStackDiagram::xOf(double metres) const {
  const double right = width() - kAxisRightInset;
  if (std::isinf(metres)) return right;
  const double lnLo = std::log(range_.lo);
  const double t = std::clamp((std::log(std::max(metres, 1e-9)) - lnLo) / (std::log(range_.hi) - lnLo), 0.0, 1.0);
  return kAxisLeft + t * (right - kAxisLeft);
}

double FocusStackDiagram::distanceAt(double x) const {
  return diagramDistanceAt(x, width(), range_, params_.nearMetres);
}

void FocusStackDiagram::paintEvent(QPaintEvent*) {
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colours = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double right = width() - kAxisRightInset;

  // The frames, alternating in two strengths of the accent so their joins show.
  double from = params_.nearMetres;
  for (std::size_t i = 0; i < params_.frameFarLimits.size(); ++i) {
    const double to = params_.frameFarLimits[i];
    const double x0 = xOf(from);
    const double x1 = xOf(to);
    QColor fill = colours.accent;
    fill.setAlphaF(i % 2 == 0 ? 0.55 : 0.3);
    painter.fillRect(QRectF(x0, kAxisY - 22, std::max(1.0, x1 - x0), 18), fill);
    from = to;
  }

  painter.setPen(QPen(colours.dimText, 1));
  painter.drawLine(QPointF(kAxisLeft, kAxisY), QPointF(right, kAxisY));
  // Decade ticks of the logarithmic axis.
  painter.setFont(theme.font(0.65));
  for (double decade = std::pow(10.0, std::floor(std::log10(range_.lo))); decade <= range_.hi; decade *= 10) {
    if (decade < range_.lo) continue;
    const double x = xOf(decade);
    painter.drawLine(QPointF(x, kAxisY), QPointF(x, kAxisY + 4));
    const QString label = decade >= 1 ? QString::number(decade, 'f', 0) : QString::number(decade);
    painter.drawText(QRectF(x - 20, kAxisY + 5, 40, 14), Qt::AlignHCenter | Qt::AlignTop, label);
  }
  painter.drawText(QRectF(right - 14, kAxisY + 5, 28, 14), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("∞"));

  // The two handles with their texts.
  const double nearX = xOf(params_.nearMetres);
  const double farX = xOf(params_.farMetres);
  painter.setFont(theme.font(0.75, 600));
  for (const auto& [x, text, alignLeft] :
       {std::tuple{nearX, params_.nearText, true}, std::tuple{farX, params_.farText, false}}) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.text);
    painter.drawEllipse(QPointF(x, kAxisY), kHandleRadius, kHandleRadius);
    painter.setPen(colours.text);
    const QRectF box = alignLeft ? QRectF(x - 4, 4, 160, 16) : QRectF(x - 156, 4, 160, 16);
    painter.drawText(box, (alignLeft ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, text);
  }
}

void FocusStackDiagram::mousePressEvent(QMouseEvent* event) {
  const double x = event->position().x();
  const double nearGap = std::abs(x - xOf(params_.nearMetres));
  const double farGap = std::abs(x - xOf(params_.farMetres));
  dragging_ = nearGap <= farGap ? Handle::nearHandle : Handle::farHandle;
  dragTo(x);
}

void FocusStackDiagram::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_ != Handle::none) dragTo(event->position().x());
}

void FocusStackDiagram::mouseReleaseEvent(QMouseEvent*) { dragging_ = Handle::none; }

void FocusStackDiagram::dragTo(double x) {
  const double distance = distanceAt(x);
  if (dragging_ == Handle::nearHandle && params_.onNearChanged) {
    // The near handle never means infinity; the axis's far end is its limit.
    const double finite = std::isinf(distance) ? range_.hi : distance;
    params_.onNearChanged(nearHandleDistance(finite, params_.farMetres));
  } else if (dragging_ == Handle::farHandle && params_.onFarChanged) {
    params_.onFarChanged(farHandleDistance(distance, params_.nearMetres));
  }
}

}  // namespace orvane::planning
