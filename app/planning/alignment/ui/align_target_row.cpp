/*
 * Shows one alignment target as a clickable row with a painted symbol, title and subtitle and a
 * real button at the right edge. Free functions derive the type word, subtitle, popularity and
 * tint from the target; the row keeps the finished texts, so painting does not need the target
 * again. The public constructor and selectionRow both go through the private constructor and then
 * fill in texts and trailing button. That button must be set before the row is resized or painted,
 * since both handlers use it without a check.
 */
#include "planning/alignment/ui/align_target_row.h"

#include <QFontInfo>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

#include "common/format/length_formatters.h"
#include "planning/alignment/ui/alignment_texts.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

constexpr int kRowHeight = 60;
constexpr int kSymbol = 34;
constexpr double kTargetTint = 0.10;
constexpr double kSelectionTint = 0.14;
// A candidate with this id counts as the bare scene pin, for which selectionRow shows a position
// instead of the usual subtitle.
constexpr char kScenePinId[] = "scene-pin";

QString join(const QStringList& parts) { return parts.join(QStringLiteral(" · ")); }

}  // namespace

QString alignTargetTypeLabel(const QWidget* view, common::AlignTargetSource source) {
  switch (source) {
    case common::AlignTargetSource::localMarker: return alignText(view, "align_type_my_markers");
    case common::AlignTargetSource::parseMarker: return alignText(view, "align_type_shared_markers");
    case common::AlignTargetSource::landmark: return alignText(view, "align_type_landmarks");
    case common::AlignTargetSource::peak: return alignText(view, "text_peaks");
  }
  // Reached just for a value outside the enum; leaving out a default case lets the compiler warn
  // when a new source has no label.
  return {};
}

// Unknown values leave no gap: a target with a height but no elevation gives type, height and
// distance with two separators between them.
QString alignTargetSubtitleText(const QWidget* view, const common::AlignTargetCandidate& target) {
  QStringList parts{alignTargetTypeLabel(view, target.source)};
  if (target.height) parts << QStringLiteral("↑ ") + QString::fromStdString(common::formatHeightWhole(*target.height));
  if (target.elevation) {
    parts << QStringLiteral("elev ") + QString::fromStdString(common::formatHeightWhole(*target.elevation));
  }
  parts << QString::fromStdString(common::formatDistanceMeters(target.distance));
  return join(parts);
}

std::optional<int> alignTargetPopularity(const common::AlignTargetCandidate& target) {
  if (target.source != common::AlignTargetSource::landmark) return std::nullopt;
  // Rounds halves away from zero, so a score of 12.5 shows as 13.
  return static_cast<int>(std::lround(target.score));
}

QColor alignTargetSourceColour(common::AlignTargetSource source) {
  switch (source) {
    case common::AlignTargetSource::landmark: return {229, 115, 115};
    case common::AlignTargetSource::peak: return {129, 199, 132};
    // The invalid colour is a signal to paintEvent, which then draws the plain marker glyph
    // instead of a tinted disc.
    default: return {};
  }
}

// Leaves the texts empty and trailing_ null; whoever calls it has to fill them in.
AlignTargetRow::AlignTargetRow(QWidget* parent, common::AlignTargetSource source, int iconId, bool selected,
                               bool selection)
    : QAbstractButton(parent), source_(source), iconId_(iconId), selected_(selected), selection_(selection) {
  setCursor(Qt::PointingHandCursor);
}

AlignTargetRow::AlignTargetRow(const common::AlignTargetCandidate& target, bool selected, std::function<void()> onTap,
                               std::function<void()> onPinScene, QWidget* parent)
    : AlignTargetRow(parent, target.source, target.iconId, selected, false) {
  title_ = QString::fromStdString(target.title);
  // An empty secondary name counts as none, so the title never ends in a bare separator.
  if (target.subtitle && !target.subtitle->empty()) title_ += QStringLiteral(" · ") + QString::fromStdString(*target.subtitle);
  popularity_ = alignTargetPopularity(target);
  subtitle_ = alignTargetSubtitleText(parent, target);
  auto* pin = new QToolButton(this);
  pin->setAutoRaise(true);
  pin->setIcon(platform::ui::materialQIcon("push_pin", platform::ui::Theme::of(parent).colors().accent, 22));
  pin->setToolTip(alignText(parent, "align_pin_scene_here"));
  pin->setCursor(Qt::PointingHandCursor);
  // The pin button handles its own mouse clicks, so a click on it does not also count as a tap on
  // the row.
  connect(pin, &QToolButton::clicked, this, [onPinScene = std::move(onPinScene)] {
    if (onPinScene) onPinScene();
  });
  trailing_ = pin;
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

AlignTargetRow* AlignTargetRow::selectionRow(const common::AlignTargetCandidate& target, std::function<void()> onDone,
                                             QWidget* parent) {
  auto* row = new AlignTargetRow(parent, target.source, target.iconId, true, true);
  const bool barePin = target.id == kScenePinId;
  const QString scene = alignText(parent, "pin_label_scene");
  row->title_ = barePin ? scene : QString::fromStdString(target.title);
  if (barePin) {
    // Five decimals resolve about one metre of latitude; 47.5 is written as 47.50000.
    row->subtitle_ = QString::number(target.point.latitude, 'f', 5) + QStringLiteral(", ") +
                     QString::number(target.point.longitude, 'f', 5);
  } else {
    // The title is taken by the target's name here, so the word for the scene moves to the front
    // of the subtitle.
    row->subtitle_ = scene + QStringLiteral(" · ") + alignTargetSubtitleText(parent, target);
    row->popularity_ = alignTargetPopularity(target);
  }
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(parent).colors();
  auto* done = new QPushButton(platform::ui::materialQIcon("check", colors.accent, 18), alignText(parent, "action_done"), row);
  done->setFlat(true);
  done->setCursor(Qt::PointingHandCursor);
  done->setStyleSheet(QStringLiteral("color:%1;font-weight:600;").arg(colors.accent.name(QColor::HexArgb)));
  // onDone is copied rather than moved, because the connection for the row itself needs it too.
  connect(done, &QPushButton::clicked, row, [onDone] {
    if (onDone) onDone();
  });
  connect(row, &QAbstractButton::clicked, row, [onDone] {
    if (onDone) onDone();
  });
  row->trailing_ = done;
  return row;
}

QSize AlignTargetRow::sizeHint() const { return {320, kRowHeight}; }

// The trailing button is in no layout and is placed by hand, 12 px from the right and centred in
// height. In a row of 320 × 60 a button of 36 × 36 lands at x = 320 - 12 - 36 = 272 and y = 12.
void AlignTargetRow::resizeEvent(QResizeEvent* /*event*/) {
  const QSize size = trailing_->sizeHint();
  trailing_->resize(size);
  trailing_->move(width() - 12 - size.width(), (height() - size.height()) / 2);
}

void AlignTargetRow::paintEvent(QPaintEvent* /*event*/) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (selected_) painter.fillRect(rect(), platform::ui::withAlpha(colors.accent, selection_ ? kSelectionTint : kTargetTint));
  const QRectF symbol(16, (height() - kSymbol) / 2.0, kSymbol, kSymbol);
  // The selection row shows the pin glyph whatever its source is, so this test comes before the
  // tint is looked up.
  if (selection_) {
    platform::ui::paintMaterialIcon(painter, symbol, "push_pin", colors.accent, 24);
  } else if (const QColor tint = alignTargetSourceColour(source_); tint.isValid()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(platform::ui::withAlpha(tint, 0.16));
    painter.drawEllipse(symbol);
    platform::ui::paintMaterialIcon(painter, symbol, source_ == common::AlignTargetSource::landmark ? "tour" : "terrain",
                                    tint, 18);
  } else {
    platform::ui::paintMaterialIcon(painter, symbol, "location_on", colors.accent, 32);
  }
  // The text starts at 16 + 34 + 14 = 64. With a button 36 px wide in a row of 320 it ends at 320
  // - 12 - 36 - 8 = 264, which leaves 200 px before the title is cut with an ellipsis.
  const double left = 16 + kSymbol + 14;
  const double right = width() - 12 - trailing_->width() - 8;
  QFont titleFont = theme.font(1.0, selection_ ? 700 : 500);
  painter.setFont(titleFont);
  painter.setPen(colors.text);
  painter.drawText(QRectF(left, 10, right - left, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(titleFont).elidedText(title_, Qt::ElideRight, static_cast<int>(right - left)));
  QFont subtitleFont = theme.font(0.85);
  painter.setFont(subtitleFont);
  painter.setPen(colors.dimText);
  double x = left;
  // Popularity is drawn piece by piece in front of the subtitle, and x moves on past each piece.
  // With a subtitle font of 12 px the flame is 18 wide, so the count starts at 64 + 18 + 2 = 84.
  if (popularity_) {
    // QFontInfo reports the size really used; QFont::pixelSize() would give -1 for a font set in
    // points.
    const double side = 1.5 * QFontInfo(subtitleFont).pixelSize();
    platform::ui::paintMaterialIcon(painter, QRectF(x, 32, side, 18), "local_fire_department", colors.accent, side);
    x += side + 2;
    const QString count = QString::number(*popularity_) + QStringLiteral(" · ");
    painter.drawText(QRectF(x, 32, right - x, 18), Qt::AlignLeft | Qt::AlignVCenter, count);
    x += QFontMetrics(subtitleFont).horizontalAdvance(count);
  }
  // Just the width left after the flame and the count is available, so the subtitle is shortened
  // to that.
  painter.drawText(QRectF(x, 32, right - x, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(subtitleFont).elidedText(subtitle_, Qt::ElideRight, static_cast<int>(right - x)));
}

}  // namespace orvane::planning
