/*
 * Draws one square glyph in a theme colour, from a named icon or a picture. The constructor fixes
 * the widget's size, and the setters change only what the next paint shows. paintEvent resolves
 * the colour role anew each time, and reads, scales and recolours a picture on each paint.
 */
#include "home/menu/ui/menu_glyph.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/ui/material_icons.h"

namespace orvane::home {

MenuGlyph::MenuGlyph(std::string icon, QString assetPath, double size, QWidget* parent, common::ThemeRole colour)
    : QWidget(parent), icon_(std::move(icon)), assetPath_(std::move(assetPath)), size_(size), colour_(colour) {
  // At least one source is required; with both given, paintEvent draws the picture and not the
  // icon.
  if (icon_.empty() && assetPath_.isEmpty()) throw std::invalid_argument("MenuGlyph needs an icon or a picture");
  setFixedSize(sizeHint());
  setAttribute(Qt::WA_TransparentForMouseEvents);
  platform::ui::Theme::repaintOnChange(this);
}

void MenuGlyph::setIcon(std::string icon) {
  icon_ = std::move(icon);
  update();
}

void MenuGlyph::setColour(common::ThemeRole colour) {
  colour_ = colour;
  update();
}

QSize MenuGlyph::sizeHint() const {
  // Rounded up so that a fractional size is not cut off: 22.5 gives a widget of 23.
  const int edge = static_cast<int>(std::ceil(size_));
  return {edge, edge};
}

void MenuGlyph::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor colour = platform::ui::Theme::of(this).colors().*colour_;
  const QRectF box(0, 0, size_, size_);
  if (assetPath_.isEmpty()) {
    platform::ui::paintMaterialIcon(painter, box, icon_, colour, size_);
    return;
  }
  const QImage picture(assetPath_);
  if (picture.isNull()) {
    platform::logLine("[home menu] the picture " + assetPath_.toStdString() + " could not be read");
    return;
  }
  const double dpr = devicePixelRatioF();
  // Scaled in device pixels to stay sharp: at size 24 and ratio 2, a 200 by 100 picture becomes 48
  // by 24, which is 12 logical pixels high and drawn 6 down.
  QImage tinted = picture.scaled(QSize(static_cast<int>(size_ * dpr), static_cast<int>(size_ * dpr)),
                                 Qt::KeepAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter tint(&tinted);
  // SourceIn takes the fill's colour and keeps the picture's alpha, so the image needs the alpha
  // format it was converted to above.
  tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
  tint.fillRect(tinted.rect(), colour);
  tint.end();
  tinted.setDevicePixelRatio(dpr);
  const QSizeF drawn = tinted.deviceIndependentSize();
  painter.drawImage(QPointF((size_ - drawn.width()) / 2, (size_ - drawn.height()) / 2), tinted);
}

}  // namespace orvane::home
