/*
 * Shows distances as label and value rows, with a value that counts from the old number to the new
 * one. setValue stores from_ and target_ and starts count_; valueText blends the two by the
 * progress of count_, and each step of the animation repaints the row. DofDetailRows stacks three
 * such rows, fills in their labels when first shown and makes a tap zoom the map to the row's
 * distance.
 */
#include "map/pins/ui/distance_readout_row.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "map/pins/ui/zoom_map_to_distance.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

constexpr platform::ui::CubicCurve kEaseOutCubic{0.215, 0.61, 0.355, 1.0};
constexpr int kZoomIconSize = 15;

// NaN fails isfinite, so it is handled like infinity; 0 counts as a number here, though isTappable
// refuses it.
bool showsNumber(double metres) { return std::isfinite(metres) && metres >= 0; }

QFont valueFont(const QWidget* view) {
  QFont font = platform::ui::Theme::of(view).font(1.0, 700);
  return font;
}

}  // namespace

DistanceReadoutRow::DistanceReadoutRow(QString label, double metres, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      label_(std::move(label)),
      onTap_(std::move(onTap)),
      count_(platform::ui::Motion{kCountDuration, kEaseOutCubic}) {
  countListener_ = count_.addListener([this] { update(); });
  setValue(metres);
  platform::ui::Theme::repaintOnChange(this);
}

void DistanceReadoutRow::setValue(double metres) {
  // NaN never equals itself, so a repeated NaN needs its own test. hasShown_ lets a first value of
  // 0 through, although target_ starts at 0.
  if (hasShown_ && (metres == target_ || (std::isnan(metres) && std::isnan(target_)))) return;
  // The count starts from what is shown now, so a change mid-count does not jump.
  const bool animate = hasShown_ && showsNumber(target_) && showsNumber(metres);
  // Must run before target_ is overwritten: a count from 10 to 20 that shows 15 when 40 arrives
  // goes on from 15 to 40. Without animation both ends are the new value, so no earlier infinity
  // enters the blend.
  from_ = animate ? platform::ui::Animation::lerp(from_, target_, count_.value()) : metres;
  target_ = metres;
  hasShown_ = true;
  if (animate) {
    count_.setValue(0);
    count_.forward();
  } else {
    count_.setValue(1);
  }
  setCursor(isTappable() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  updateGeometry();
  update();
}

void DistanceReadoutRow::setLabel(QString label) {
  label_ = std::move(label);
  updateGeometry();
  update();
}

bool DistanceReadoutRow::isTappable() const { return std::isfinite(target_) && target_ > 0; }

QString DistanceReadoutRow::valueText() const {
  if (!showsNumber(target_)) return QStringLiteral("\u221E");
  const double shown = platform::ui::Animation::lerp(from_, target_, count_.value());
  return QString::fromStdString(common::formatDistanceMeters(shown));
}

QSize DistanceReadoutRow::sizeHint() const {
  const QFontMetricsF metrics(valueFont(this));
  const int width = static_cast<int>(QFontMetricsF(font()).horizontalAdvance(label_) +
                                     metrics.horizontalAdvance(valueText()) + 12 + 6 + kZoomIconSize);
  return {width, static_cast<int>(std::ceil(metrics.height())) + 8};
}

void DistanceReadoutRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  // Space is handed out from the right edge: in a row 200 wide the icon takes 185 to 200, a value
  // of 60 ends at 179, and the label is elided to end by 107.
  QRectF area = QRectF(rect()).adjusted(0, 4, 0, -4);
  if (isTappable()) {
    const QRectF icon(area.right() - kZoomIconSize, area.center().y() - kZoomIconSize / 2.0, kZoomIconSize,
                      kZoomIconSize);
    painter.drawPixmap(icon.topLeft(), platform::ui::materialIconPixmap("zoom_out_map", colors.dimText,
                                                                        kZoomIconSize, devicePixelRatioF()));
    area.setRight(icon.left() - 6);
  }
  painter.setFont(valueFont(this));
  painter.setPen(colors.text);
  const QString value = valueText();
  const double valueWidth = QFontMetricsF(painter.font()).horizontalAdvance(value);
  painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter, value);
  area.setRight(area.right() - valueWidth - 12);
  painter.setFont(font());
  painter.setPen(colors.dimText);
  painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(font()).elidedText(label_, Qt::ElideRight, area.width()));
}

void DistanceReadoutRow::mouseReleaseEvent(QMouseEvent* event) {
  // A release that is not a valid tap goes to the base class, which ignores it and so lets the
  // parent have it.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && isTappable() && onTap_) {
    onTap_();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

DofDetailRows::DofDetailRows(double nearM, double farM, double hyperfocalM, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  // Takes the address of the member because the row does not exist yet while its callback is
  // built; the pointer is read at the tap, as is the row's latest target.
  auto zoomTo = [this](DistanceReadoutRow* const* row) {
    return [this, row] { zoomMapToDistance(this, (*row)->value()); };
  };
  near_ = new DistanceReadoutRow({}, nearM, zoomTo(&near_), this);
  far_ = new DistanceReadoutRow({}, farM, zoomTo(&far_), this);
  hyperfocal_ = new DistanceReadoutRow({}, hyperfocalM, zoomTo(&hyperfocal_), this);
  for (auto* row : {near_, far_, hyperfocal_}) column->addWidget(row);
}

void DofDetailRows::showEvent(QShowEvent* event) {
  // An empty near label stands for all three being unset, so once they are filled later shows skip
  // the lookup.
  if (near_->label().isEmpty()) {
    const auto messages = common::appMessagesOf(this);
    auto text = [&](const char* key) { return QString::fromStdString(messages->message(key)); };
    near_->setLabel(text("dof_near_limit"));
    far_->setLabel(text("dof_far_limit"));
    hyperfocal_->setLabel(text("dof_hyperfocal"));
  }
  QWidget::showEvent(event);
}

void DofDetailRows::setValues(double nearM, double farM, double hyperfocalM) {
  near_->setValue(nearM);
  far_->setValue(farM);
  hyperfocal_->setValue(hyperfocalM);
}

}  // namespace orvane::map
