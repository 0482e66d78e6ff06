/*
 * Draws a small pill with two chevrons that turn with an animation value, and reports presses to
 * its owner. A press does not change the open state here: the owner decides and answers through
 * setOpen(), which starts the turn, and each animation step repaints the button.
 */
#include "home/banners/ui/banner_toggle_button.h"

#include <QEvent>
#include <QPainter>
#include <stdexcept>

#include "common/l10n/message_lookup.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

constexpr std::chrono::milliseconds kTurnTime{180};
constexpr double kOutlineOpacity = 0.75;

}  // namespace

BannerToggleButton::BannerToggleButton(bool open, std::function<void()> onPressed, QWidget* parent)
    : QAbstractButton(parent), open_(open), turn_(platform::ui::Motion{kTurnTime, platform::ui::curves::easeInOut}) {
  setObjectName(QStringLiteral("bannerToggleButton"));
  setFixedSize(kWidth, kHeight + kTopGap);
  setCursor(Qt::PointingHandCursor);
  // Set directly, so a button made in the open state starts with its chevrons already turned.
  turn_.setValue(open ? 1 : 0);
  repaint_ = turn_.addListener([this] { update(); });
  connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
    if (onPressed) onPressed();
  });
  platform::ui::Theme::repaintOnChange(this);
  readTexts();
}

void BannerToggleButton::setOpen(bool open) {
  // The owner may call this on every notification; an unchanged state must not start the turn
  // again.
  if (open_ == open) return;
  open_ = open;
  if (open) {
    turn_.forward();
  } else {
    turn_.reverse();
  }
}

void BannerToggleButton::changeEvent(QEvent* event) {
  QAbstractButton::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange) readTexts();
}

void BannerToggleButton::readTexts() {
  if (common::LocalizationScope::nearest(this) == nullptr) return;  // read again once placed under messages
  setToolTip(QString::fromStdString(common::appMessagesOf(this)->message("net_offline_why")));
  setAccessibleName(toolTip());
}

void BannerToggleButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor caution = platform::ui::Theme::of(this).colors().statusCaution;
  QColor outline = caution;
  outline.setAlphaF(static_cast<float>(kOutlineOpacity));
  // The half-pixel inset puts the 1 px outline on whole pixels: the pill is 45 × 21 from (0.5,
  // 4.5), and its stroke covers 46 × 22 below the top gap.
  const QRectF pill(0.5, kTopGap + 0.5, kWidth - 1, kHeight - 1);
  painter.setPen(QPen(outline, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(pill, kHeight / 2.0, kHeight / 2.0);
  const QPixmap chevron =
      platform::ui::materialIconPixmap("keyboard_arrow_down", caution, kChevronSize, devicePixelRatioF());
  // Two chevrons side by side, each turned about its own centre.
  for (const double cx : {pill.center().x() - 7.0, pill.center().x() + 7.0}) {
    painter.save();
    // With the origin moved to the chevron's centre, a turn of 0.5 rotates it 90° in place. The
    // centres lie at x = 16 and x = 30.
    painter.translate(cx, pill.center().y());
    painter.rotate(180.0 * turn_.value());
    // The source rectangle counts the pixmap's own pixels, so the whole icon fills 18 × 18 logical
    // pixels at any screen density.
    painter.drawPixmap(QRectF(-kChevronSize / 2.0, -kChevronSize / 2.0, kChevronSize, kChevronSize), chevron,
                       QRectF(chevron.rect()));
    painter.restore();
  }
}

}  // namespace orvane::home
