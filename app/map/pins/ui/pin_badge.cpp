/*
 * Paints a glyph with a small arrow below it, with all measures derived from the glyph size. A
 * glyph of 17 has an arrow of 14 in a box 9 high, 26 in total. The two builders choose the glyph
 * size for a given square, one for a bare badge and one for a badge laid inside a tool button.
 */
#include "map/pins/ui/pin_badge.h"

#include <QHBoxLayout>
#include <QPainter>
#include <cmath>

#include "platform/ui/material_icons.h"

namespace orvane::map {
namespace {

const char* glyphName(common::HomeMapPinKind kind) {
  return kind == common::HomeMapPinKind::camera ? "photo_camera_outlined" : "landscape_outlined";
}

}  // namespace

PinBadge::PinBadge(common::HomeMapPinKind kind, double glyphSize, bool highlight, std::optional<QColor> colour,
                   QWidget* parent)
    : QWidget(parent), kind_(kind), glyphSize_(glyphSize), highlight_(highlight), colour_(std::move(colour)) {
  // Mouse events pass through to the widget beneath, so a click on the badge inside a button still
  // reaches the button.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize PinBadge::sizeHint() const {
  // Rounded up so that fractions are not cut off: a glyph of 23.2 needs about 35.5 in height and
  // asks for 24 x 36.
  return {static_cast<int>(std::ceil(std::max(glyphSize_, arrowSize()))),
          static_cast<int>(std::ceil(glyphSize_ + arrowBoxHeight()))};
}

void PinBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor colour = colour_.value_or(palette().color(foregroundRole()));
  // Spare height is split evenly above and below the glyph and the arrow's box.
  const double top = (height() - glyphSize_ - arrowBoxHeight()) / 2;
  const double centreX = width() / 2.0;
  platform::ui::paintMaterialIcon(painter, QRectF(centreX - glyphSize_ / 2, top, glyphSize_, glyphSize_),
                                  glyphName(kind_), colour, glyphSize_);
  // The arrow is centred on its box and allowed to spill out of it.
  const double a = arrowSize();
  // With a glyph of 17, the arrow of 14 overruns its box of 9 by 2.5 above and below.
  const double boxCentreY = top + glyphSize_ + arrowBoxHeight() / 2;
  platform::ui::paintMaterialIcon(painter, QRectF(centreX - a / 2, boxCentreY - a / 2, a, a),
                                  highlight_ ? "arrow_drop_up" : "arrow_drop_down", colour, a);
}

PinBadge* buildPinBadge(common::HomeMapPinKind kind, std::optional<QColor> colour, double size, bool highlight,
                        QWidget* parent) {
  return new PinBadge(kind, size * 17.0 / 26.0, highlight, std::move(colour), parent);
}

QToolButton* buildPinIconButton(common::HomeMapPinKind kind, const QString& tooltip, std::function<void()> action,
                                int size, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setFixedSize(size, size);
  button->setToolTip(tooltip);
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; padding: 0; }"));
  button->setForegroundRole(QPalette::ButtonText);
  auto* layout = new QHBoxLayout(button);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* badge = new PinBadge(kind, size * 0.58, false, std::nullopt, button);
  // With no colour given, paintEvent takes the palette entry of this role.
  badge->setForegroundRole(QPalette::WindowText);
  layout->addWidget(badge, 0, Qt::AlignCenter);
  // An empty action is left unconnected, since calling an empty std::function throws.
  if (action) QObject::connect(button, &QToolButton::clicked, button, [action = std::move(action)] { action(); });
  return button;
}

}  // namespace orvane::map
