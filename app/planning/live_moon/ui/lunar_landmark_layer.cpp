/*
 * Places landmark names over the Moon disc and draws their markers. Inputs and size changes both
 * lead to place(), which computes the placements for the current size and builds one chip widget
 * for each. The layer itself paints only dots, leaders and rings from that same list; the names
 * are painted by the chips, which are child widgets and so lie above them. A tap goes from the
 * chip through the layer's callback to the owner, who sends any new selection back through
 * setInputs.
 */
#include "planning/live_moon/ui/lunar_landmark_layer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <utility>

#include "planning/live_moon/ui/live_moon_view_texts.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

constexpr double kDotRadius = 3.2;
constexpr int kChipPadX = 4;
constexpr int kChipPadY = 5;

QFont chipFont(const QWidget* view, bool selected) {
  return platform::ui::Theme::of(view).font(0.72, selected ? 800 : 600);
}

}  // namespace

void LandmarkMarkersPainter::paint(QPainter& painter, const QColor& accent) const {
  if (!placements) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  for (const LandmarkLabelPlacement& placement : *placements) {
    // Selection is by address, so the selected pointer must refer to the same landmark object that
    // the placement holds, not to an equal copy.
    const bool selected = placement.placed.landmark == selectedLandmark;
    const QPointF marker(placement.placed.markerX, placement.placed.markerY);
    // The bend already has the label end's height, so the second stretch is horizontal. With the
    // marker at x = 100 and the label end at x = 200, it lies at x = 145.
    const QPointF bend(marker.x() + (placement.leaderEndX - marker.x()) * 0.45, placement.leaderEndY);
    QColor line = selected ? accent : QColor(Qt::white);
    if (!selected) line.setAlphaF(0.86f);
    painter.setPen(QPen(line, selected ? 1.6 : 1.1));
    QPainterPath leader(marker);
    leader.lineTo(bend);
    leader.lineTo(placement.leaderEndX, placement.leaderEndY);
    painter.drawPath(leader);
    const QColor kind = landmarkKindColour(placement.placed.landmark->kind);
    painter.setPen(QPen(QColor::fromRgba(0xFF05070Bu), 1));
    painter.setBrush(kind);
    painter.drawEllipse(marker, kDotRadius, kDotRadius);
    // Without this reset the selection rings and the next landmark's leader path would be filled
    // with the kind colour.
    painter.setBrush(Qt::NoBrush);
    if (!selected) continue;
    QColor inner = kind;
    inner.setAlphaF(0.9f);
    painter.setPen(QPen(inner, 1.4));
    painter.drawEllipse(marker, 10, 10);
    QColor outer = kind;
    outer.setAlphaF(0.5f);
    painter.setPen(QPen(outer, 1));
    painter.drawEllipse(marker, 15, 15);
  }
  painter.restore();
}

LandmarkLabelChip::LandmarkLabelChip(const LandmarkLabelPlacement& placement, bool selected,
                                     std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      text_(QString::fromStdString(placement.placed.displayName)),
      selected_(selected),
      onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("liveMoonLandmarkLabel-") + QString::fromUtf8(placement.placed.landmark->name.data(),
                                                                             placement.placed.landmark->name.size()));
  setCursor(Qt::PointingHandCursor);
  const QFontMetrics metrics(chipFont(parent, selected));
  const int width = static_cast<int>(placement.labelWidth);
  // The name is measured with the weight and inner width it is painted with, so the line breaks
  // agree. The height is capped at two lines: with a 14 pixel line height, a chip is at most 28 +
  // 10 = 38 high.
  const QRect text = metrics.boundingRect(QRect(0, 0, width - 2 * kChipPadX, 2 * metrics.height()),
                                          Qt::TextWordWrap, text_);
  setGeometry(static_cast<int>(placement.labelLeft), static_cast<int>(placement.labelTop), width,
              std::min(text.height(), 2 * metrics.height()) + 2 * kChipPadY);
}

void LandmarkLabelChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(chipFont(this, selected_));
  const QRectF box = QRectF(rect()).adjusted(kChipPadX, kChipPadY, -kChipPadX, -kChipPadY);
  const int flags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
  // Two soft black shadows keep the name readable on the bright disc.
  for (const auto& [spread, alpha] : {std::pair{3.0, 0.55}, std::pair{7.0, 0.35}}) {
    QColor shadow(Qt::black);
    // Each shadow is four faint copies, shifted right, left, down and up by a third of the spread.
    // At 0.55 each copy has an opacity of 0.1375, so even where all four overlap the result stays
    // below 0.55.
    shadow.setAlphaF(static_cast<float>(alpha / 4));
    painter.setPen(shadow);
    for (const QPointF offset : {QPointF(spread / 3, 0), QPointF(-spread / 3, 0), QPointF(0, spread / 3),
                                 QPointF(0, -spread / 3)}) {
      painter.drawText(box.translated(offset), flags, text_);
    }
  }
  painter.setPen(selected_ ? platform::ui::Theme::of(this).colors().accent : QColor(Qt::white));
  painter.drawText(box, flags, text_);
}

// Accepting the press makes this chip receive the matching release, and keeps the press from
// reaching the widgets below.
void LandmarkLabelChip::mousePressEvent(QMouseEvent* event) { event->accept(); }

void LandmarkLabelChip::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // The position is local to the chip, so a finger or pointer that slides off before release
  // cancels the tap.
  if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

LunarLandmarkLayer::LunarLandmarkLayer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("liveMoonLandmarkLayer"));
}

// Replaces all inputs before placing once, so no layout mixes old and new values. The layer keeps
// only the landmark pointer, so the landmark must outlive its use here.
void LunarLandmarkLayer::setInputs(const LiveMoonSnapshot& snapshot, std::set<LunarLandmarkKind> enabledKinds,
                                   const LunarLandmark* selectedLandmark,
                                   std::function<void(const LunarLandmark*)> onLandmarkTap) {
  sky_ = {snapshot.orientation, snapshot.phaseAngle, snapshot.skyState.brightLimbAngle};
  kinds_ = std::move(enabledKinds);
  selected_ = selectedLandmark;
  onTap_ = std::move(onLandmarkTap);
  place();
}

void LunarLandmarkLayer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void LunarLandmarkLayer::place() {
  // A tap handler may call setInputs and so arrive here while the tapped chip is still inside
  // mouseReleaseEvent. deleteLater keeps that chip and its callback alive until control is back in
  // the event loop; a plain delete would not.
  for (LandmarkLabelChip* chip : chips_) chip->deleteLater();
  chips_.clear();
  placements_ = placeLandmarks(sky_, kinds_, selected_, width(), height(), landmarkLocaleOf(this));
  for (const LandmarkLabelPlacement& placement : placements_) {
    // The callback captures this pointer by value, since the placement reference ends with the
    // loop and the list is replaced on the next call.
    const LunarLandmark* landmark = placement.placed.landmark;
    auto* chip = new LandmarkLabelChip(placement, landmark == selected_,
                                       [this, landmark] {
                                         if (onTap_) onTap_(landmark);
                                       },
                                       this);
    // A child added to a parent that is already visible stays hidden until it is shown.
    chip->show();
    chips_.push_back(chip);
  }
  // The chips repaint themselves, but the markers and leaders belong to the layer and need their
  // own repaint.
  update();
}

void LunarLandmarkLayer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  LandmarkMarkersPainter{&placements_, selected_}.paint(painter, platform::ui::Theme::of(this).colors().accent);
}

}  // namespace orvane::planning
