/*
 * Builds and draws a small message chip for a scene status. makePanoramaStatusChip turns the
 * status into a text and creates a chip only when there is one, handing on the retry action only
 * for a failed render. The chip keeps its message and action from construction on; whether an
 * action is set decides the cursor, the room for the icon and the reaction to a click. Size hints
 * and painting both go through textRect, so the measured and the drawn text share one width and
 * one limit of two lines.
 */
#include "viewfinder/panorama/ui/panorama_status_chip.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::viewfinder {
namespace {

// The outer margin is part of the widget, so a chip's rect is 10 larger on each side than its
// visible box.
constexpr double kOuter = 10;
constexpr double kPadX = 12;
constexpr double kPadY = 6;
constexpr double kIconGap = 8;
constexpr double kIcon = 16;
constexpr double kRadius = 14;

}  // namespace

PanoramaStatusChip::PanoramaStatusChip(QString message, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), message_(std::move(message)), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("panoramaStatusChip"));
  setAttribute(Qt::WA_TranslucentBackground);
  // The action cannot change later, so the cursor is set once here.
  if (onTap_) setCursor(Qt::PointingHandCursor);
  platform::ui::Theme::repaintOnChange(this);
}

QFont PanoramaStatusChip::messageFont() const { return platform::ui::Theme::of(this).font(0.85); }

// Takes margins, padding and, on a tappable chip, 24 for the icon and its gap off the width: 300
// leaves 256 for the text, or 232 with the icon. The floor of 1 keeps the wrapping width positive
// in a very narrow widget.
QRectF PanoramaStatusChip::textRect(double width) const {
  const double iconRoom = onTap_ ? kIconGap + kIcon : 0;
  const double textWidth = std::max(1.0, width - 2 * kOuter - 2 * kPadX - iconRoom);
  const QFontMetricsF metrics(messageFont());
  const QRectF needed = metrics.boundingRect(QRectF(0, 0, textWidth, 1e6), Qt::TextWordWrap, message_);
  // An empty message still takes one line, and a longer one never more than two; paintEvent cuts
  // what does not fit.
  const double lines = std::min(2.0, std::max(1.0, std::ceil(needed.height() / metrics.lineSpacing())));
  return {kOuter + kPadX, kOuter + kPadY, textWidth, lines * metrics.lineSpacing()};
}

QSize PanoramaStatusChip::sizeHint() const {
  const QFontMetricsF metrics(messageFont());
  const double iconRoom = onTap_ ? kIconGap + kIcon : 0;
  // The extra 1 keeps a short message from wrapping at its own measured width. An advance of 200
  // without an icon gives 201 + 24 + 20 = 245, from which textRect gets 201 back. A message wider
  // than 360 wraps.
  const double width = std::min(360.0, metrics.horizontalAdvance(message_) + 1) + 2 * kPadX + iconRoom + 2 * kOuter;
  return {static_cast<int>(std::ceil(width)), heightForWidth(static_cast<int>(std::ceil(width)))};
}

int PanoramaStatusChip::heightForWidth(int width) const {
  const QRectF text = textRect(width);
  // The icon's 16 is the least content height, even on a chip that shows no icon.
  return static_cast<int>(std::ceil(std::max(text.height(), kIcon) + 2 * kPadY + 2 * kOuter));
}

void PanoramaStatusChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  // The extra half pixel puts the 1 wide border on whole pixels.
  const QRectF box = QRectF(rect()).adjusted(kOuter + 0.5, kOuter + 0.5, -kOuter - 0.5, -kOuter - 0.5);
  painter.setBrush(platform::ui::withAlpha(colors.surface, 0.88));
  painter.setPen(QPen(colors.border, 1));
  painter.drawRoundedRect(box, kRadius, kRadius);
  // The message on at most two lines, the second cut with an ellipsis.
  const QRectF text = textRect(width()).translated(0, (box.height() - 2 * kPadY - textRect(width()).height()) / 2);
  const QFont font = messageFont();
  const QFontMetricsF metrics(font);
  painter.setFont(font);
  painter.setPen(colors.text);
  QTextLayout layout(message_, font);
  layout.beginLayout();
  double y = text.top();
  for (int line = 0; line < 2; ++line) {
    QTextLine textLine = layout.createLine();
    if (!textLine.isValid()) break;
    textLine.setLineWidth(text.width());
    QString shown = message_.mid(textLine.textStart(), textLine.textLength());
    // Text left over after the second line: the whole rest from that line's start is elided, so
    // the cut falls at the line's width and not at the last word break.
    if (line == 1 && textLine.textStart() + textLine.textLength() < message_.size()) {
      shown = metrics.elidedText(message_.mid(textLine.textStart()), Qt::ElideRight, text.width());
    }
    // The layout only finds the line breaks; the text is drawn by hand, one font line spacing
    // apart, to match the height from textRect.
    painter.drawText(QRectF(text.left(), y, text.width(), metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
                     shown.trimmed());
    y += metrics.lineSpacing();
  }
  layout.endLayout();
  if (onTap_) {
    const QRectF icon(box.right() - kPadX - kIcon, box.center().y() - kIcon / 2, kIcon, kIcon);
    painter.drawPixmap(icon.topLeft(), platform::ui::materialQIcon("refresh", colors.accent, kIcon).pixmap(kIcon, kIcon));
  }
}

void PanoramaStatusChip::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && onTap_ && rect().contains(event->position().toPoint())) {
    event->accept();
    // A copy: the tap may replace this chip.
    const auto tap = onTap_;
    // Nothing of this chip may be touched after the call, which is why the event is accepted
    // before it.
    tap();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

std::optional<QString> panoramaSceneStatusMessage(const QWidget* view, PanoramaSceneStatus status) {
  const std::optional<std::string_view> key = panoramaSceneStatusKey(status);
  if (!key) return std::nullopt;
  // With no localization scope around the view there is nothing to look the key up in, so the key
  // itself is the text.
  if (common::LocalizationScope::nearest(view) == nullptr) return QString::fromUtf8(key->data(), key->size());
  return common::viewMessage(view, *key);
}

PanoramaStatusChip* makePanoramaStatusChip(PanoramaSceneStatus status, std::function<void()> onRetry,
                                           QWidget* parent) {
  // The text is looked up through the parent, because the chip does not exist yet. The parent then
  // owns the chip.
  const std::optional<QString> message = panoramaSceneStatusMessage(parent, status);
  if (!message) return nullptr;
  return new PanoramaStatusChip(*message, status == PanoramaSceneStatus::failed ? std::move(onRetry) : nullptr,
                                parent);
}

}  // namespace orvane::viewfinder
