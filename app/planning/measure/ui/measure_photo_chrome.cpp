/*
 * Paints the badge, hint and loading box that go with a photo, as rounded boxes in theme colours.
 * The badge and the hint work out their size from the font and paddings they later paint with, so
 * measuring and painting have to be changed together. Box colours and text fonts are looked up at
 * paint time, so a repaint is enough to follow a theme change.
 */
#include "planning/measure/ui/measure_photo_chrome.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>

#include "common/widgets/controls/loading_spinner.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {
constexpr int kBadgePadding = 8;
constexpr int kBadgeIcon = 16;
constexpr int kHintPadding = 10;
}  // namespace

MeasurePhotoBadge::MeasurePhotoBadge(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  platform::ui::Theme::repaintOnChange(this);
}

// The three paddings are left of the icon, between icon and text, and right of the text. A text
// 100 px wide gives 100 + 16 + 24 = 140. The height takes the taller of font and icon, so a 14 px
// font gives 16 + 16 = 32. This is the size for one line; a narrower badge wraps its text when
// painting.
QSize MeasurePhotoBadge::sizeHint() const {
  const QFontMetrics metrics(platform::ui::Theme::of(this).font(0.85, 700));
  return {metrics.horizontalAdvance(text_) + kBadgeIcon + 3 * kBadgePadding,
          std::max(metrics.height(), kBadgeIcon) + 2 * kBadgePadding};
}

void MeasurePhotoBadge::paintEvent(QPaintEvent*) {
  const auto& theme = platform::ui::Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(platform::ui::withAlpha(theme.colors().accent, 0.9));
  painter.drawRoundedRect(QRectF(rect()), 12, 12);
  // The icon is centred vertically, at y = 8 in a badge 32 px high, and rendered for the screen's
  // pixel ratio so that it stays sharp.
  painter.drawPixmap(QPoint(kBadgePadding, (height() - kBadgeIcon) / 2),
                     platform::ui::materialIconPixmap("apartment", theme.colors().accentInk, kBadgeIcon,
                                                      devicePixelRatioF()));
  painter.setFont(theme.font(0.85, 700));
  painter.setPen(theme.colors().accentInk);
  // Text starts at 16 + 2 * 8 = 32 px and stops 8 px before the right edge, which uses up the
  // width sizeHint asked for.
  painter.drawText(rect().adjusted(kBadgeIcon + 2 * kBadgePadding, 0, -kBadgePadding, 0),
                   Qt::AlignVCenter | Qt::AlignLeading | Qt::TextWordWrap, text_);
}

MeasureCanvasHint::MeasureCanvasHint(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  platform::ui::Theme::repaintOnChange(this);
}

// Wraps the text in the width left between the paddings; the 10000 is only a height generous
// enough not to matter. At width 200 the text gets 180 px, and three lines of 15 px give 45 + 20 =
// 65.
int MeasureCanvasHint::heightForWidth(int width) const {
  const QFontMetrics metrics(platform::ui::Theme::of(this).font(0.85));
  return metrics.boundingRect(QRect(0, 0, width - 2 * kHintPadding, 10000), Qt::TextWordWrap, text_).height() +
         2 * kHintPadding;
}

void MeasureCanvasHint::paintEvent(QPaintEvent*) {
  const auto& theme = platform::ui::Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(theme.colors().border, 1));
  painter.setBrush(platform::ui::withAlpha(theme.colors().background, 0.82));
  // The half-pixel inset centres the 1 px border on whole pixels, so it is neither blurred nor cut
  // off at the widget's edge.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  painter.setFont(theme.font(0.85));
  painter.setPen(theme.colors().text);
  painter.drawText(rect().adjusted(kHintPadding, kHintPadding, -kHintPadding, -kHintPadding),
                   Qt::AlignCenter | Qt::TextWordWrap, text_);
}

MeasurePhotoPlaceholder::MeasurePhotoPlaceholder(QWidget* parent) : QWidget(parent) {
  setFixedHeight(160);
  auto* layout = new QHBoxLayout(this);
  // The spinner is a child widget, so Qt draws it over the box that paintEvent fills.
  layout->addWidget(new common::LoadingSpinner(22, 2, platform::ui::Theme::of(this).colors().dimText, this), 0,
                    Qt::AlignCenter);
  platform::ui::Theme::repaintOnChange(this);
}

void MeasurePhotoPlaceholder::paintEvent(QPaintEvent*) {
  const auto& colours = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colours.border, 1));
  painter.setBrush(colours.surfaceAlt);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

}  // namespace orvane::planning
