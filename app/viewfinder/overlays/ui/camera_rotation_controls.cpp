#include "viewfinder/overlays/ui/camera_rotation_controls.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/material_icons.h"

namespace orvane::viewfinder {
namespace {

constexpr int kTextSize = 12;
constexpr QMargins kHintPadding{12, 8, 12, 8};
constexpr double kHintRadius = 12;
const QColor kHintInk(255, 255, 255, 179);

QFont hintFont() {
  QFont font;
  font.setPixelSize(kTextSize);
  return font;
}

}  // namespace

RotatePhoneHint::RotatePhoneHint(QWidget* parent) : QWidget(parent) {
  setObjectName("rotatePhoneHint");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  text_ = QString::fromStdString(l10n::viviz::Messages(*common::appMessagesOf(parent ? parent : this)).vrCameraRotatePhone());
}

QSize RotatePhoneHint::sizeHint() const {
  const QFontMetricsF metrics(hintFont());
  const double width = kIconSize + kGap + metrics.horizontalAdvance(text_);
  const double height = std::max<double>(kIconSize, metrics.height());
  return QSize(static_cast<int>(std::ceil(width)) + kHintPadding.left() + kHintPadding.right(),
               static_cast<int>(std::ceil(height)) + kHintPadding.top() + kHintPadding.bottom());
}

void RotatePhoneHint::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 138));
  painter.drawRoundedRect(QRectF(rect()), kHintRadius, kHintRadius);
  const QRectF inner = QRectF(rect()).marginsRemoved(kHintPadding);
  const QRectF icon(inner.left(), inner.center().y() - kIconSize / 2.0, kIconSize, kIconSize);
  platform::ui::paintMaterialIcon(painter, icon, "screen_rotation", kHintInk, kIconSize);
  painter.setPen(kHintInk);
  painter.setFont(hintFont());
  painter.drawText(inner.adjusted(kIconSize + kGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text_);
}

RotateFeedButton::RotateFeedButton(int quarterTurns, std::function<void()> onTap, QWidget* parent)
    : InkButton(std::move(onTap), {}, parent), quarterTurns_(quarterTurns) {
  setObjectName("rotateFeedButton");
  setFixedSize(kSize, kSize);
}

void RotateFeedButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath circle;
  circle.addEllipse(QRectF(rect()));
  painter.fillPath(circle, QColor(0, 0, 0, 115));
  paintInk(painter, circle);
  painter.translate(QRectF(rect()).center());
  painter.rotate(90.0 * quarterTurns_);
  platform::ui::paintMaterialIcon(painter, QRectF(-kIconSize / 2.0, -kIconSize / 2.0, kIconSize, kIconSize),
                                  "screen_rotation", Qt::white, kIconSize);
}

}  // namespace orvane::viewfinder
