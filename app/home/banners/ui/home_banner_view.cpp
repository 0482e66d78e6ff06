/*
 * Mirrors the top entry of a banner center as a card widget. The constructor builds the lasting
 * parts once and registers refresh() with both the theme and the center; refresh() then copies the
 * current state into those parts and makes the action buttons anew. Clicks on the handle go to the
 * center, and the change comes back to the screen through the center's notification and refresh().
 * A handler may therefore cause a rebuild while its own button is still handling the click, which
 * shapes how buttons are removed and connected here.
 */
#include "home/banners/ui/home_banner_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "home/banners/home_banner_center.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::home {

using platform::ui::Theme;

namespace {

constexpr int kCornerRadius = 14;
constexpr int kIconSize = 22;

// The theme's colors are baked into the icon and style sheet, so a button does not follow a later
// theme change; refresh() replaces it instead. The click is left for the caller to connect.
QToolButton* actionButton(const HomeBannerAction& action, QWidget* view) {
  const Theme& theme = Theme::of(view);
  auto* button = new QToolButton(view);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setFont(theme.font(0.95, 600));
  button->setIcon(platform::ui::materialQIcon(action.icon, theme.colors().accent, 18));
  button->setText(action.label ? action.label(view) : QString());
  // The hover color is written with its alpha channel, which name() without a format would drop.
  button->setStyleSheet(QStringLiteral("QToolButton { color: %1; padding: 4px 8px; border-radius: 8px; }"
                                       "QToolButton:hover { background: %2; }")
                            .arg(theme.colors().accent.name(), theme.colors().accentSoft.name(QColor::HexArgb)));
  return button;
}

}  // namespace

HomeBannerView::HomeBannerView(HomeBannerCenter& center, QWidget* parent) : QWidget(parent), center_(center) {
  setObjectName(QStringLiteral("homeBannerView"));
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(14, 12, 8, 8);
  outer->setSpacing(12);
  icon_ = new QLabel(this);
  icon_->setFixedSize(kIconSize, kIconSize);
  outer->addWidget(icon_, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout();
  column->setSpacing(4);
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("homeBannerTitle"));
  title_->setWordWrap(true);
  message_ = new QLabel(this);
  message_->setWordWrap(true);
  actions_ = new QHBoxLayout();
  actions_->setSpacing(4);
  // This stretch stays at index 0 and pushes the buttons to the right. refresh() relies on that
  // position when it clears the row.
  actions_->addStretch(1);
  column->addWidget(title_);
  column->addWidget(message_);
  column->addLayout(actions_);
  outer->addLayout(column, 1);
  auto* handle = new QToolButton(this);
  handle->setAutoRaise(true);
  handle->setCursor(Qt::PointingHandCursor);
  handle->setObjectName(QStringLiteral("homeBannerHandle"));
  // The center is asked at click time, so the choice follows its present state rather than the one
  // last drawn.
  connect(handle, &QToolButton::clicked, this, [this] {
    if (center_.attention()) {
      center_.dismissTop();
    } else {
      center_.raiseAttention();
    }
  });
  handle_ = handle;
  outer->addWidget(handle_, 0, Qt::AlignTop);
  Theme::repaintOnChange(this, [this] { refresh(); });
  centerListener_ = center_.addListener([this] { refresh(); });
  // The child pointers have no initial values in the class, so the first fill has to wait until
  // all of them are set.
  refresh();
}

// The leading stretch is a layout item without a widget, so the null test leaves it out.
QList<QWidget*> HomeBannerView::actionButtons() const {
  QList<QWidget*> buttons;
  for (int i = 0; i < actions_->count(); ++i) {
    if (QWidget* widget = actions_->itemAt(i)->widget()) buttons.append(widget);
  }
  return buttons;
}

// The width is a fixed wish of 420; the height comes from the layout and so follows the message
// and buttons shown.
QSize HomeBannerView::sizeHint() const { return QSize(420, QWidget::sizeHint().height()); }

void HomeBannerView::refresh() {
  const HomeBanner* banner = center_.top();
  // Removing index 1 until one item is left keeps the stretch: with three buttons the count goes
  // 4, 3, 2, 1.
  while (actions_->count() > 1) {
    QLayoutItem* item = actions_->takeAt(1);
    // The button may be the one whose click runs now: hide it at once, delete it later.
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    // takeAt() hands over the layout item, and deleting that item does not delete the button it
    // refers to.
    delete item;
  }
  if (!banner) {
    shownId_.clear();
    hide();
    return;
  }
  shownId_ = banner->id;
  open_ = center_.attention();
  const Theme& theme = Theme::of(this);
  const auto& colors = theme.colors();
  icon_->setPixmap(platform::ui::materialIconPixmap(banner->icon, colors.statusCaution, kIconSize, devicePixelRatioF()));
  title_->setFont(theme.font(1.05, 700));
  title_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.text.name()));
  title_->setText(banner->title ? banner->title(this) : QString());
  message_->setFont(theme.font(0.92));
  message_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.dimText.name()));
  message_->setText(banner->message ? banner->message(this) : QString());
  message_->setVisible(open_);
  // Open: a dismissal takes the banner away only when it may go; otherwise
  // it just folds the banner back.
  const char* handleIcon = !open_ ? "expand_more" : (banner->dismissible || banner->transient) ? "close" : "expand_less";
  static_cast<QToolButton*>(handle_)->setIcon(platform::ui::materialQIcon(handleIcon, colors.dimText, 18));
  // A folded banner shows no actions.
  const std::vector<HomeBannerAction> noActions;
  // Both choices are named vectors of one type, so the loop walks the banner's own list without
  // copying it.
  for (const HomeBannerAction& action : open_ ? banner->actions : noActions) {
    QToolButton* button = actionButton(action, this);
    // The action is captured by value because the banner it came from may be gone by the time the
    // click runs.
    connect(button, &QToolButton::clicked, this, [this, action] {
      QPointer<HomeBannerView> self(this);
      // The dismissal and the handler may post or remove banners, rebuilding
      // this view.
      if (action.dismissesBanner) center_.dismissTop();
      // Runs after the dismissal, since dismissTop() acts on whatever is on top: a banner posted
      // by the handler must not be the one dismissed. If the view was destroyed meanwhile, the
      // handler gets a null pointer.
      if (action.handler) action.handler(self);
    });
    actions_->addWidget(button);
    // At once rather than by the layout's queued show, so that the size
    // asked for next counts it.
    button->show();
  }
  show();
  // Folding or a new text changes the height, so the parent layout has to ask for sizeHint()
  // again.
  updateGeometry();
  update();
}

void HomeBannerView::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // A one-pixel pen is centered on its path and reaches half a pixel outside it. With the inset, a
  // 420 by 100 view has its outline between 0.5 and 419.5 across, so the edge is not clipped.
  const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1);
  QPainterPath path;
  path.addRoundedRect(card, kCornerRadius, kCornerRadius);
  p.fillPath(path, colors.surface);
  p.setPen(QPen(colors.statusCaution.darker(140), 1));
  p.drawPath(path);
}

}  // namespace orvane::home
