/*
 * Draws the small parts that describe one predicted transit: colour choices, the body's icon, the
 * separation badge, a labelled value and the button that leads to shooting. All but the button are
 * settled by the arguments they are given and follow no later change. The button consults the
 * capture port and the synced clock again at each click and each change of the armed transit, and
 * animates between a dimmed and an accented look. The port's functions are optional, so each is
 * tested before it is called.
 */
#include "aerospace/station_transits/ui/transit_detail_parts.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "aerospace/station_transits/ports.h"
#include "astronomy/engine/moon_sky_state.h"
#include "common/l10n/message_lookup.h"
#include "common/net/network_time.h"
#include "common/settings/theme_state.h"
#include "common/widgets/painters/moon_phase_painter.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"

namespace orvane::aerospace {

namespace {

constexpr int kIconSize = 34;

QColor faint(QColor colour, double alpha) {
  colour.setAlphaF(alpha);
  return colour;
}

// Starts from the label's own palette so that its other colour roles are kept.
void setTextColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

}  // namespace

QColor detailLevelColour(TransitDetailLevel level, const platform::ui::ThemeColors& colours) {
  switch (level) {
    case TransitDetailLevel::detailed:
      return colours.statusGood;
    case TransitDetailLevel::silhouette:
      return colours.statusCaution;
    case TransitDetailLevel::dot:
      return colours.dimText;
  }
  // Reached only by a value outside the listed levels, which then looks like a dot.
  return colours.dimText;
}

QColor planetDotColour(TransitTarget target) {
  switch (target) {
    case TransitTarget::mercury:
      return QColor(0x45, 0xC0, 0xD6);
    case TransitTarget::venus:
      return QColor(0xF2, 0xC9, 0x4C);
    case TransitTarget::mars:
      return QColor(0xE0, 0x49, 0x2E);
    case TransitTarget::jupiter:
      return QColor(0x9E, 0x6B, 0x3F);
    case TransitTarget::saturn:
      return QColor(0xC7, 0x9A, 0x5B);
    case TransitTarget::uranus:
      return QColor(0x9F, 0xE0, 0xDA);
    case TransitTarget::neptune:
      return QColor(0x6E, 0x86, 0xFF);
    // The sun and moon have no dot colour, since transitBodyIcon draws them in branches of their
    // own; asked for here, they give white.
    case TransitTarget::sun:
    case TransitTarget::moon:
      break;
  }
  return QColor(Qt::white);
}

// Renders the icon at the screen's density: 34 logical pixels at a ratio of 2 make a 68 by 68
// image. A ratio of zero or less counts as 1. The place on Earth matters only for the moon, whose
// appearance is computed for the observer at the time of the transit.
QImage transitBodyIcon(const StationTransitPrediction& prediction, double latitude, double longitude,
                       double pixelRatio) {
  const double ratio = pixelRatio > 0 ? pixelRatio : 1;
  QImage image(static_cast<int>(std::lround(kIconSize * ratio)), static_cast<int>(std::lround(kIconSize * ratio)),
               QImage::Format_ARGB32_Premultiplied);
  // Set before the painter is opened, so that all drawing below can use logical coordinates from 0
  // to 34 whatever the ratio.
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF box(0, 0, kIconSize, kIconSize);
  const QPointF centre = box.center();
  if (prediction.target == TransitTarget::sun) {
    QRadialGradient glow(centre, kIconSize * 0.5);
    glow.setColorAt(0, QColor(0xFF, 0xE7, 0xA8));
    glow.setColorAt(1, QColor(0xFF, 0xB2, 0x38));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, kIconSize * 0.5, kIconSize * 0.5);
  } else if (prediction.target == TransitTarget::moon) {
    // The moon's state is computed from UTC fields, with the milliseconds folded into the seconds:
    // 30 s and 500 ms pass as 30.5.
    const base::DateTime t = prediction.time.toUtc();
    const astro::MoonSkyState moon =
        astro::computeMoonSkyState(latitude, longitude, static_cast<int>(t.year()), t.month(), t.day(), t.hour(),
                                   t.minute(), t.second() + t.millisecond() / 1000.0, 0, 0);
    QPainterPath square;
    square.addRect(box);
    painter.setClipPath(square);
    const QImage picture(QStringLiteral(":/images/moon_s.png"));
    painter.save();
    // Moving the origin to the centre and back makes the picture turn about its middle instead of
    // its top left corner.
    painter.translate(centre);
    painter.rotate(moon.brightLimbAngle);
    painter.translate(-centre);
    painter.drawImage(box, picture);
    // The rotation must be undone before the shade is painted, because the shade receives the
    // bright limb angle itself and would otherwise be turned twice.
    painter.restore();
    common::MoonPhasePainter shade{.radiusFactor = 0.5,
                                   .phaseAngle = moon.phaseAngle,
                                   .brightLimbAngle = moon.brightLimbAngle,
                                   .shadowColour = QColor::fromRgba(0xCC111111u)};
    shade.paint(painter, box.size());
  } else {
    painter.setPen(Qt::NoPen);
    painter.setBrush(planetDotColour(prediction.target));
    painter.drawEllipse(centre, kIconSize * 0.5, kIconSize * 0.5);
  }
  return image;
}

TransitBadge::TransitBadge(const StationTransitPrediction& prediction, bool direct, QWidget* parent) : QLabel(parent) {
  const auto& theme = platform::ui::Theme::of(this);
  const auto catalogue = common::appLocalizationsOf(this);
  const l10n::cards::Messages messages(*catalogue);
  // Kept in a member because paintEvent tints the background with the same colour as the text.
  colour_ = direct ? theme.colors().statusGood : theme.colors().statusCaution;
  setText(QString::fromStdString(direct ? messages.stationTransitsDirectBadge()
                                        : messages.stationTransitsDegrees(fixedDecimals(prediction.separationDeg, 2))));
  setFont(theme.font(0.72, 800));
  setTextColour(this, colour_);
  setContentsMargins(6, 1, 6, 1);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TransitBadge::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(faint(colour_, 0.16));
  painter.drawRoundedRect(QRectF(rect()), 6, 6);
  // The label's own painting opens another painter on this widget, and only one may be active at a
  // time. Painting the plate first also leaves the text on top of it.
  painter.end();
  QLabel::paintEvent(event);
}

TransitValueCell::TransitValueCell(const QString& label, const QString& value, std::optional<QColor> valueColour,
                                   std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colours = theme.colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(1);
  label_ = new QLabel(label, this);
  label_->setFont(theme.font(0.72));
  setTextColour(label_, colours.dimText);
  // An explicit minimum of 1 lets a narrow layout squeeze the cell below the width of its text;
  // otherwise the label's full text width would be the limit.
  label_->setMinimumWidth(1);
  value_ = new QLabel(value, this);
  QFont font = theme.font(0.85, 700);
  // A given colour wins; without one, a tappable value takes the accent and a plain one the text
  // colour. The test reads the member, since the parameter has already been moved from.
  const QColor colour = valueColour.value_or(onTap_ ? colours.accent : colours.text);
  setTextColour(value_, colour);
  if (onTap_) {
    font.setUnderline(true);
    setCursor(Qt::PointingHandCursor);
    value_->setStyleSheet(QStringLiteral("text-decoration: underline; text-decoration-color: %1;").arg(colour.name()));
  }
  value_->setFont(font);
  value_->setMinimumWidth(1);
  column->addWidget(label_);
  column->addWidget(value_);
  setAccessibleName(label + ": " + value);
}

QString TransitValueCell::label() const { return label_->text(); }
QString TransitValueCell::value() const { return value_->text(); }

// A tappable cell keeps its press, so that the card around it does not take
// the tap as its own.
void TransitValueCell::mousePressEvent(QMouseEvent* event) {
  if (onTap_)
    event->accept();
  else
    QWidget::mousePressEvent(event);
}

void TransitValueCell::mouseReleaseEvent(QMouseEvent* event) {
  if (!onTap_) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  event->accept();
  // Releasing outside the cell cancels the tap.
  if (rect().contains(event->position().toPoint())) onTap_();
}

TransitShootButton::TransitShootButton(StationTransitPrediction prediction, TleRecord satelliteRef,
                                       std::optional<StationTransitPrediction> otherSourcePrediction, QString title,
                                       QWidget* parent)
    : QAbstractButton(parent),
      prediction_(std::move(prediction)),
      satelliteRef_(std::move(satelliteRef)),
      otherSourcePrediction_(std::move(otherSourcePrediction)),
      title_(std::move(title)) {
  setText(QString::fromStdString(l10n::cards::Messages(*common::appLocalizationsOf(this)).textAutoShoot()));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  // The look starts at its end value, so a new button appears settled instead of animating in. The
  // listener is added afterwards and repaints on each later change.
  look_.setValue(shootEnabled() ? 1 : 0);
  lookListener_ = look_.addListener([this] { update(); });
  // Both the port function and the signal it returns may be absent; the button then still works
  // but is not told when the armed transit changes.
  if (const auto& changed = transitDetailCapturePort.get().armedTransitChanged) {
    if (platform::Listenable* armed = changed()) armedListener_ = armed->addListener([this] { refreshLook(); });
  }
  // The check is made again at the click because the transit may have passed since the button was
  // last drawn. The widget itself is never disabled, so clicks arrive even when it looks dimmed.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (shootEnabled()) openShootPage();
  });
}

// The time, to the millisecond, and the name must both match, so another satellite at the same
// instant or another pass of the same one does not count. With no port function or nothing armed,
// the answer is no.
bool TransitShootButton::armedHere() const {
  const auto& armed = transitDetailCapturePort.get().armedTransit;
  if (!armed) return false;
  const auto target = armed();
  return target && target->second.millisecondsSinceEpoch() == prediction_.time.millisecondsSinceEpoch() &&
         target->first == prediction_.name;
}

// A transit can be shot up to and including its own instant. One millisecond later it is refused,
// unless it is the armed one, whose page must stay reachable while it is being handled.
bool TransitShootButton::shootEnabled() const {
  return prediction_.time.millisecondsSinceEpoch() >= common::syncedNowUtc().millisecondsSinceEpoch() || armedHere();
}

void TransitShootButton::refreshLook() {
  if (shootEnabled())
    look_.forward();
  else
    look_.reverse();
  // Arming a transit still to come leaves the look at 1, so the animation may report no change;
  // this repaint is what makes the armed plate appear or vanish.
  update();
}

QSize TransitShootButton::sizeHint() const {
  const QFontMetrics metrics(platform::ui::Theme::of(this).font(1.0, 700));
  // The extra 60 holds the 20 pixel icon and the 8 pixel gap, leaving 16 on each side in
  // paintEvent's centring.
  return QSize(metrics.horizontalAdvance(text()) + 60, std::max(40, metrics.height() + 20));
}

void TransitShootButton::paintEvent(QPaintEvent*) {
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colours = theme.colors();
  // Blends each channel from the dimmed colour at 0 to the accented one at 1; the clamp keeps the
  // channels within the range a colour accepts.
  const double t = std::clamp(look_.value(), 0.0, 1.0);
  const auto mix = [t](const QColor& off, const QColor& on) {
    return QColor::fromRgbF(static_cast<float>(off.redF() + (on.redF() - off.redF()) * t),
                            static_cast<float>(off.greenF() + (on.greenF() - off.greenF()) * t),
                            static_cast<float>(off.blueF() + (on.blueF() - off.blueF()) * t),
                            static_cast<float>(off.alphaF() + (on.alphaF() - off.alphaF()) * t));
  };
  const bool armed = armedHere();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(mix(colours.border, colours.accentBorder), 1));
  painter.setBrush(colours.accentSoft);
  // The half pixel inset keeps the one pixel border sharp and wholly inside the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  const QColor ink = mix(colours.dimText, colours.accent);
  const QFont font = theme.font(1.0, 700);
  const QFontMetrics metrics(font);
  const int textWidth = metrics.horizontalAdvance(text());
  const int iconSize = 20;
  // Icon, gap and text are centred as one block: a width of 200 with text 92 wide puts the icon at
  // 40 and the text at 68.
  const int left = (width() - textWidth - iconSize - 8) / 2;
  painter.setPen(ink);
  // The icon font has no outlined form: an armed transit's icon sits on a
  // filled round plate instead.
  const QRect iconBox(left, 0, iconSize, height());
  if (armed) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(faint(ink, 0.22));
    painter.drawEllipse(QRectF(iconBox.center().x() - 13, iconBox.center().y() - 13, 26, 26));
    painter.setPen(ink);
  }
  painter.setFont(platform::ui::materialIconFont(iconSize));
  painter.drawText(iconBox, Qt::AlignCenter, platform::ui::materialIcon("settings_remote"));
  painter.setFont(font);
  painter.drawText(QRect(left + iconSize + 8, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

void TransitShootButton::openShootPage() {
  const auto& open = transitDetailCapturePort.get().openTransitShootPage;
  if (!open) {
    platform::logLine("[station transits] the transit shoot page is not available in this build");
    return;
  }
  open(this, prediction_, otherSourcePrediction_, satelliteRef_, title_);
}

}  // namespace orvane::aerospace
