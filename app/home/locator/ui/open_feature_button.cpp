/*
 * Draws a small pill button that takes the user to the feature whose id it was given. A click
 * hands that id to the feature locator together with the widget to start from. The label comes
 * from the localization scope around the button, so applyText runs again whenever that scope may
 * have changed, and sizeHint follows the label.
 */
#include "home/locator/ui/open_feature_button.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "home/locator/feature_locator.h"
#include "home/shell/home_page_slot.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::home {

namespace {

constexpr double kIcon = 14;
constexpr double kPaddingX = 8;
constexpr double kGap = 4;
constexpr int kHeight = 24;

}  // namespace

OpenFeatureButton::OpenFeatureButton(std::string featureId, QWidget* parent)
    : QAbstractButton(parent), featureId_(std::move(featureId)) {
  setObjectName(QStringLiteral("openFeatureButton"));
  setCursor(Qt::PointingHandCursor);
  platform::ui::Theme::repaintOnChange(this);
  connect(this, &QAbstractButton::clicked, this, [this] {
    // Looked up at each click rather than kept, so the button holds no pointer to a page that may
    // be gone; with no home page the button's own window is used.
    QWidget* home = currentHomePage();
    locateAndOpenFeature(home ? home : window(), featureId_);
  });
  // A button made without a parent may find no scope yet; showEvent and changeEvent then try
  // again.
  applyText();
}

void OpenFeatureButton::showEvent(QShowEvent* event) {
  applyText();
  QAbstractButton::showEvent(event);
}

void OpenFeatureButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange) applyText();
  QAbstractButton::changeEvent(event);
}

void OpenFeatureButton::applyText() {
  // Outside a localization scope the text is left as it was.
  if (!common::LocalizationScope::nearest(this)) return;
  setText(common::viewMessage(this, "action_open"));
  // The width depends on the text, so the layout has to ask for the size again.
  updateGeometry();
}

QSize OpenFeatureButton::sizeHint() const {
  const QFontMetricsF metrics(platform::ui::Theme::of(this).font(0.85, 600));
  // The cast drops the fraction and the added 1 makes up for it: a text 30.6 wide needs 64.6 and
  // gets 65. The font must be the one paintEvent uses.
  return QSize(static_cast<int>(kPaddingX * 2 + kIcon + kGap + metrics.horizontalAdvance(text())) + 1, kHeight);
}

void OpenFeatureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const QColor accent = theme.colors().accent;
  QColor border = accent;
  border.setAlphaF(0.5);
  // Half a pixel inwards, so that the one pixel border falls on whole pixels and is not cut off at
  // the widget's edge.
  const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(border, 1));
  painter.setBrush(isDown() ? theme.colors().accentSoft : QColor(Qt::transparent));
  painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
  const QRectF icon(kPaddingX, (height() - kIcon) / 2, kIcon, kIcon);
  platform::ui::paintMaterialIcon(painter, icon, "near_me", accent, kIcon);
  painter.setFont(theme.font(0.85, 600));
  painter.setPen(accent);
  painter.drawText(QRectF(icon.right() + kGap, 0, width() - icon.right() - kGap, height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace orvane::home
