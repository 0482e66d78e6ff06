/*
 * Places and runs the small panel that offers the search years and four round buttons under the
 * sky frame. A button calls the function it was built with when its circle is clicked, and the
 * panel wraps onTarget so that each target button passes its own target. The panel keeps no search
 * state: the service goes to the year button and the choices go out through the callbacks.
 * Tooltips are filled in separately, since the message catalogue is looked up from the panel's
 * place among the widgets.
 */
#include "home/sky_search/ui/sky_search_target_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "common/l10n/message_lookup.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "home/sky_search/ui/sky_search_filter_chips.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::home {

// Both upper bounds are held at or above the lower ones, as std::clamp requires. In an overlay 400
// × 700 with an inset of 20, a frame centred at x 380 with its bottom at 600 asks for (269, 614)
// and gets (170, 584), so the panel may overlap the frame. An overlay too small for the panel
// gives left 8 or top 0, and the panel then runs over the far edge.
QPointF targetPanelTopLeft(const QRectF& frame, QSizeF overlay, double bottomInset) {
  const double left = std::clamp(frame.center().x() - kTargetPanelWidth / 2, 8.0,
                                 std::max(8.0, overlay.width() - kTargetPanelWidth - 8));
  const double top =
      std::clamp(frame.bottom() + 14, 0.0, std::max(0.0, overlay.height() - bottomInset - kTargetPanelHeight - 10));
  return {left, top};
}

SkySearchRoundButton::SkySearchRoundButton(QString icon, QColor iconColour, QString tooltip,
                                           std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), icon_(std::move(icon)), iconColour_(std::move(iconColour)), onTap_(std::move(onTap)) {
  setFixedSize(48, 48);
  setCursor(Qt::PointingHandCursor);
  setToolTip(tooltip);
}

void SkySearchRoundButton::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colours.border, 1));
  painter.setBrush(platform::ui::withAlpha(colours.surfaceAlt, 0.92));
  // The half-pixel inset keeps the 1 px outline, which is drawn centred on the ellipse's edge,
  // wholly inside the 48 px widget.
  painter.drawEllipse(QRectF(0.5, 0.5, 47, 47));
  platform::ui::paintMaterialIcon(painter, QRectF(0, 0, 48, 48), icon_.toStdString(), iconColour_, 24);
}

void SkySearchRoundButton::mouseReleaseEvent(QMouseEvent* event) {
  // The whole circle takes taps, not its corners.
  const QPointF offset = event->position() - QPointF(24, 24);
  // Distances are compared as squares: a release at (2, 2) gives 22² + 22² = 968, more than 576,
  // and does nothing, while (24, 0) gives exactly 576 and counts.
  if (event->button() != Qt::LeftButton || QPointF::dotProduct(offset, offset) > 24.0 * 24.0) return;
  event->accept();
  if (onTap_) onTap_();
}

SkySearchTargetPanel::SkySearchTargetPanel(SkySearchService& service, std::function<void(SkySearchTarget)> onTarget,
                                           std::function<void()> onClose, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("skySearchTargetPanel"));
  // The contents fill this size exactly: 30 + 8 + 48 = 86 high, and four buttons of 48 with three
  // gaps of 10 = 222 wide. A change to a button, a gap or the years' height has to change the
  // constants too.
  setFixedSize(static_cast<int>(kTargetPanelWidth), static_cast<int>(kTargetPanelHeight));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  years_ = new SkySearchYearRangeButton(service, {}, this);
  years_->setFixedHeight(30);
  column->addWidget(years_, 0, Qt::AlignLeft);
  auto* row = new QHBoxLayout();
  row->setSpacing(10);
  const common::ThemePalette& palette = common::currentPalette();
  // Each closure holds its own copy of onTarget, because the parameter is gone once the
  // constructor returns while the buttons keep calling it.
  const auto target = [onTarget](SkySearchTarget chosen) {
    return [onTarget, chosen] {
      if (onTarget) onTarget(chosen);
    };
  };
  buttons_ = {
      new SkySearchRoundButton(QStringLiteral("wb_sunny"), common::toQColor(palette.sun), {},
                               target(SkySearchTarget::sun), this),
      new SkySearchRoundButton(QStringLiteral("nightlight_round"), common::toQColor(palette.moon), {},
                               target(SkySearchTarget::moon), this),
      new SkySearchRoundButton(QStringLiteral("star"), QColor(0xB3, 0x9D, 0xDB), {}, target(SkySearchTarget::sky),
                               this),
      new SkySearchRoundButton(QStringLiteral("close"), platform::ui::Theme::of(this).colors().dimText, {},
                               std::move(onClose), this),
  };
  // The names pair with buttons_ by index, as do the tooltips in retranslate(), so a new or moved
  // button needs the same change in all three lists.
  const char* names[] = {"skySearchTargetSun", "skySearchTargetMoon", "skySearchTargetSky", "skySearchCloseFinder"};
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setObjectName(QString::fromUtf8(names[i]));
    row->addWidget(buttons_[i]);
  }
  column->addLayout(row);
  // Comes last because it uses years_ and every entry of buttons_.
  retranslate();
}

void SkySearchTargetPanel::place(const QRectF& frame, QSizeF overlay, double bottomInset) {
  // move() counts from the parent's corner, so the frame must be given in the parent's
  // coordinates. The position is rounded to whole pixels.
  move(targetPanelTopLeft(frame, overlay, bottomInset).toPoint());
}

bool SkySearchTargetPanel::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::LanguageChange) retranslate();
  return handled;
}

void SkySearchTargetPanel::retranslate() {
  // The tooltips come from the catalogue above the panel, once it has one.
  std::shared_ptr<const common::AppLocalizations> catalogue;
  try {
    catalogue = common::appMessagesOf(this);
  } catch (const std::logic_error&) {
    return;  // not placed yet: read again on the next parent change
  }
  const l10n::viviz::Messages messages(*catalogue);
  years_->setToolTip(QString::fromStdString(messages.skyYearRange()));
  const std::string tips[] = {messages.skySearchSun(), messages.skySearchMoon(), messages.skySearchSky(),
                              messages.skyCloseFinder()};
  for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setToolTip(QString::fromStdString(tips[i]));
}

}  // namespace orvane::home
