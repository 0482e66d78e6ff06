#include "user_data/account/ui/identity_provider_button.h"

#include <QPainter>
#include <QPainterPath>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cmath>

#include "platform/ui/theme.h"

namespace orvane::user_data {
namespace {

using platform::ui::Brightness;
using platform::ui::Theme;

constexpr int kCompactSide = 46;
constexpr int kMinHeight = 48;
constexpr double kRadius = 12.0;
constexpr double kCompactLogoRadius = 11.0;
constexpr int kLabelPadding = 60;
constexpr int kLabelPaddingVertical = 12;
constexpr int kLogoSlotLeft = 12;
constexpr int kLogoSlotWidth = 48;
constexpr double kLabelPixels = 16.0;
constexpr int kLabelWeight = 500;
constexpr double kGoogleLogoShare = 19.0 / 44.0;

QColor blended(const QColor& over, double opacity, const QColor& under) {
  const auto mix = [&](int a, int b) { return static_cast<int>(std::lround(a * opacity + b * (1.0 - opacity))); };
  return QColor(mix(over.red(), under.red()), mix(over.green(), under.green()), mix(over.blue(), under.blue()));
}

QFont labelFont(const QWidget* widget) {
  const Theme& theme = Theme::of(widget);
  QFont font = theme.font(kLabelPixels / theme.baseFontSize(), kLabelWeight);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  return font;
}

}  // namespace

IdentityButtonColors identityButtonColors(IdentityButtonBrand brand, bool linked, bool compact, bool dark,
                                          const QColor& primary) {
  IdentityButtonColors colors;
  colors.background = !dark ? QColor(Qt::white) : brand == IdentityButtonBrand::apple ? QColor(Qt::black)
                                                                                      : QColor(0x13, 0x13, 0x14);
  const bool highlighted = linked && compact;
  if (highlighted) colors.background = blended(primary, dark ? 0.14 : 0.08, colors.background);
  colors.text = dark ? QColor(Qt::white) : QColor(0x1F, 0x1F, 0x1F);
  colors.border = highlighted ? primary : dark ? QColor(0x8E, 0x91, 0x8F) : QColor(0x74, 0x77, 0x75);
  return colors;
}

QString IdentityProviderLogo::assetPath() const {
  switch (brand_) {
    case IdentityButtonBrand::apple:
      return dark_ ? QStringLiteral(":/images/login_apple_white.svg") : QStringLiteral(":/images/login_apple.svg");
    case IdentityButtonBrand::google: return QStringLiteral(":/images/login_google.png");
    case IdentityButtonBrand::huawei:
      return dark_ ? QStringLiteral(":/images/login_huawei_white.svg") : QStringLiteral(":/images/login_huawei.svg");
  }
  return {};
}

QRectF IdentityProviderLogo::boxIn(const QRectF& slot) const {
  const double share = brand_ == IdentityButtonBrand::apple ? 1.0
                       : brand_ == IdentityButtonBrand::google ? kGoogleLogoShare
                                                                : 0.5;
  QRectF box(0, 0, slot.width() * share, slot.height() * share);
  box.moveCenter(slot.center());
  return box;
}

void IdentityProviderLogo::paint(QPainter& painter, const QRectF& slot) const {
  const QRectF box = boxIn(slot);
  // The pictures are read at the size they are drawn, so the vector ones stay
  // sharp (the image reader renders SVG through Qt's SVG image plugin).
  QImageReader reader(assetPath());
  const QSize natural = reader.size();
  if (natural.isEmpty() || box.isEmpty()) return;
  // Fitted (contain), centred in its box.
  QRectF target(QPointF(0, 0), QSizeF(natural).scaled(box.size(), Qt::KeepAspectRatio));
  target.moveCenter(box.center());
  const double scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  reader.setScaledSize((target.size() * scale).toSize().expandedTo(QSize(1, 1)));
  const QImage image = reader.read();
  if (image.isNull()) return;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, image);
  painter.restore();
}

IdentityProviderButton::IdentityProviderButton(IdentityButtonBrand brand, QString label,
                                               std::function<void()> action, bool linked, bool compact,
                                               QWidget* parent)
    : QAbstractButton(parent), brand_(brand), linked_(linked), compact_(compact) {
  setCursor(Qt::PointingHandCursor);
  setLabel(label);
  setAction(std::move(action));
  if (compact_) {
    setFixedSize(kCompactSide, kCompactSide);
  } else {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    setMinimumHeight(kMinHeight);
  }
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (action_) action_();
  });
  Theme::repaintOnChange(this);
}

void IdentityProviderButton::setLabel(const QString& label) {
  setText(label);
  setAccessibleName(label);
  setToolTip(compact_ ? label : QString());
  updateGeometry();
  update();
}

void IdentityProviderButton::setLinked(bool linked) {
  linked_ = linked;
  update();
}

void IdentityProviderButton::setAction(std::function<void()> action) {
  action_ = std::move(action);
  setEnabled(static_cast<bool>(action_));
}

QSize IdentityProviderButton::sizeHint() const {
  if (compact_) return {kCompactSide, kCompactSide};
  const QFontMetrics metrics(labelFont(this));
  const int height = std::max(kMinHeight, metrics.height() + 2 * kLabelPaddingVertical);
  return {metrics.horizontalAdvance(text()) + 2 * kLabelPadding, height};
}

QSize IdentityProviderButton::minimumSizeHint() const {
  return compact_ ? QSize(kCompactSide, kCompactSide) : QSize(2 * kLabelPadding, kMinHeight);
}

void IdentityProviderButton::paintEvent(QPaintEvent*) {
  const Theme& theme = Theme::of(this);
  const bool dark = theme.brightness() == Brightness::dark;
  const IdentityButtonColors colors = identityButtonColors(brand_, linked_, compact_, dark, theme.colors().accent);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!isEnabled()) painter.setOpacity(0.38);
  const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(colors.border, 1.0));
  painter.setBrush(isDown() ? colors.background.darker(dark ? 80 : 108) : colors.background);
  painter.drawRoundedRect(outline, kRadius, kRadius);

  const IdentityProviderLogo logo(brand_, dark);
  // Inside the 1-pixel padding.
  const QRectF inner = QRectF(rect()).adjusted(1, 1, -1, -1);
  if (compact_) {
    QPainterPath clip;
    clip.addRoundedRect(inner, kCompactLogoRadius, kCompactLogoRadius);
    painter.setClipPath(clip);
    logo.paint(painter, inner);
    return;
  }
  logo.paint(painter, QRectF(inner.left() + kLogoSlotLeft, inner.top(), kLogoSlotWidth, inner.height()));
  painter.setPen(colors.text);
  painter.setFont(labelFont(this));
  const QRectF labelArea = inner.adjusted(kLabelPadding, kLabelPaddingVertical, -kLabelPadding, -kLabelPaddingVertical);
  painter.drawText(labelArea, Qt::AlignCenter | Qt::TextWordWrap, text());
}

}  // namespace orvane::user_data
