/*
 * Builds the row of chips that switches landmark kinds on and off. The filter reads the enabled
 * set once, gives each chip a fixed state and reports a click through the callback with the
 * opposite state. Neither the chip nor the filter changes itself, so a new state shows only when
 * the owner builds a new filter. Size and painting of a chip share the same font and spacing,
 * which must stay in step.
 */
#include "planning/live_moon/ui/lunar_landmark_filter.h"

#include <QHBoxLayout>
#include <QPainter>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "planning/live_moon/ui/live_moon_view_texts.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

constexpr double kDotRadius = 5;

const char* kindLabelKey(LunarLandmarkKind kind) {
  switch (kind) {
    case LunarLandmarkKind::crater: return "live_moon_landmark_craters";
    case LunarLandmarkKind::mare: return "live_moon_landmark_maria";
    case LunarLandmarkKind::mountain: return "live_moon_landmark_mountains";
  }
  return "live_moon_landmark_craters";
}

// The weight changes the text width, so sizeHint and paintEvent both pass the chip's enabled
// state.
QFont chipFont(const QWidget* view, bool enabled) { return platform::ui::Theme::of(view).font(0.85, enabled ? 700 : 400); }

}  // namespace

const char* landmarkKindName(LunarLandmarkKind kind) {
  switch (kind) {
    case LunarLandmarkKind::crater: return "crater";
    case LunarLandmarkKind::mare: return "mare";
    case LunarLandmarkKind::mountain: return "mountain";
  }
  return "crater";
}

LandmarkKindChip::LandmarkKindChip(LunarLandmarkKind kind, bool enabled, QWidget* parent)
    : QAbstractButton(parent), kind_(kind), enabled_(enabled) {
  // The kind's name in the object name tells the three chips apart in lookups and does not vary
  // with the locale, unlike the label.
  setObjectName(QStringLiteral("liveMoonLandmarkKind-") + landmarkKindName(kind));
  setText(QString::fromStdString(common::appLocalizationsOf(parent)->message(kindLabelKey(kind))));
  setCursor(Qt::PointingHandCursor);
}

QSize LandmarkKindChip::sizeHint() const {
  const QFontMetrics metrics(chipFont(this, enabled_));
  // Left padding, dot, gap, text and right padding: 12 + 10 + 6 + 12 = 40 pixels plus the text, so
  // a 60 pixel label needs a width of 100.
  return {static_cast<int>(12 + 2 * kDotRadius + 6 + metrics.horizontalAdvance(text()) + 12), 32};
}

void LandmarkKindChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  // The half-pixel inset centres the 1 pixel border on whole pixels and keeps it inside the
  // widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(enabled_ ? colors.accentBorder : colors.border, 1));
  painter.setBrush(enabled_ ? colors.accentSoft : colors.surface);
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  const QColor kind = landmarkKindColour(kind_);
  const QPointF dot(12 + kDotRadius, height() / 2.0);
  painter.setPen(QPen(kind, 1.4));
  painter.setBrush(enabled_ ? QBrush(kind) : Qt::NoBrush);
  painter.drawEllipse(dot, kDotRadius, kDotRadius);
  painter.setFont(chipFont(this, enabled_));
  painter.setPen(enabled_ ? colors.text : colors.dimText);
  // The text starts at 17 + 5 + 6 = 28, just as sizeHint counts it. The rectangle reaches past the
  // right edge, but the widget's own bounds limit what is drawn.
  painter.drawText(QRectF(dot.x() + kDotRadius + 6, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

LunarLandmarkFilter::LunarLandmarkFilter(const std::set<LunarLandmarkKind>& enabledKinds,
                                         std::function<void(LunarLandmarkKind, bool)> onKindToggled, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("liveMoonLandmarkFilter"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 8, 0, 8);
  row->setSpacing(8);
  // This stretch and the equal one after the chips share the spare width, which centres the row.
  row->addStretch(1);
  for (const LunarLandmarkKind kind : {LunarLandmarkKind::crater, LunarLandmarkKind::mare, LunarLandmarkKind::mountain}) {
    const bool enabled = enabledKinds.contains(kind);
    auto* chip = new LandmarkKindChip(kind, enabled, this);
    // The captures are copies, because the loop variables are gone by the time of a click.
    // `enabled` is the state at construction, so repeated clicks on one chip report the same
    // value.
    QObject::connect(chip, &QAbstractButton::clicked, [onKindToggled, kind, enabled] {
      if (onKindToggled) onKindToggled(kind, !enabled);
    });
    row->addWidget(chip);
  }
  row->addStretch(1);
}

}  // namespace orvane::planning
