/*
 * Builds and paints the card of one banner, and runs the steps behind its action buttons. The card
 * hands the same dismiss callback to its close button and to each action button; a button may call
 * it first and then runs its step as a detached coroutine, disabled until the step ends. Texts are
 * read from the banner's callbacks once the widget sits under a localization scope, and again when
 * the language or the parent changes. Icons and colours are taken from the theme during
 * construction, while the card's background and outline look it up at each paint.
 */
#include "home/banners/ui/home_banner_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/wrap_layout.h"
#include "platform/core/async.h"
#include "platform/ui/box_shadow.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::home {

using platform::ui::Theme;
using platform::ui::withAlpha;

namespace {

constexpr int kIconSize = 16;
constexpr int kActionIconSize = 16;
constexpr double kBackgroundOpacity = 0.94;
constexpr double kOutlineOpacity = 0.55;
constexpr double kTitleSize = 0.72;
constexpr double kMessageSize = 0.85;
constexpr int kActionSpacing = 4;

// Text lookups need a localization scope above the widget; a widget built before it is placed
// under one has none yet.
bool hasMessages(const QWidget* context) { return common::LocalizationScope::nearest(context) != nullptr; }

// Runs the action's step; a failure goes to the uncaught-error report. The
// button comes back once the step is over, when it still exists.
QCoro::Task<> runAction(std::function<QCoro::Task<>(QWidget*)> run, QPointer<QWidget> context,
                        std::function<void()> finished) {
  try {
    co_await run(context.data());
  } catch (...) {
    platform::reportUncaughtError(std::current_exception());
  }
  // Reached after success and failure alike, so a step that throws does not leave its button
  // disabled.
  finished();
}

}  // namespace

BannerActionButton::BannerActionButton(HomeBannerAction action, std::function<void()> dismiss, QWidget* parent)
    : QToolButton(parent), action_(std::move(action)), dismiss_(std::move(dismiss)) {
  const Theme& theme = Theme::of(this);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  setAutoRaise(true);
  setCursor(Qt::PointingHandCursor);
  setFont(theme.font(0.9, 600));
  setIcon(platform::ui::materialQIcon(action_.icon, theme.colors().accent, kActionIconSize));
  setIconSize({kActionIconSize, kActionIconSize});
  setStyleSheet(QStringLiteral("QToolButton { color: %1; padding: 3px 8px; border-radius: 8px; }"
                               "QToolButton:hover { background: %2; }"
                               "QToolButton:disabled { color: %3; }")
                    .arg(theme.colors().accent.name(), theme.colors().accentSoft.name(QColor::HexArgb),
                         theme.colors().dimText.name()));
  readTexts();
  connect(this, &QToolButton::clicked, this, [this] { start(); });
}

// Without messages the label stays as it is; the card calls this again from its own readTexts()
// once it has been placed.
void BannerActionButton::readTexts() {
  if (action_.label && hasMessages(this)) setText(action_.label(this));
}

void BannerActionButton::start() {
  if (running_) return;
  // Dismissing can make the strip drop this very card. The code below still uses the button, so
  // the owner must delete the card later and not inside this callback.
  if (action_.dismissesBanner && dismiss_) dismiss_();
  if (!action_.run) return;
  // The whole running state is set up before the step starts, because a coroutine that never
  // suspends finishes during the call below and would run finish() first.
  running_ = true;
  setEnabled(false);
  setIcon(QIcon());
  spinner_ = new common::LoadingSpinner(kActionIconSize - 2, 2, Theme::of(this).colors().dimText, this);
  // The spinner's x of 8 matches the button's horizontal padding, so it stands where the icon was;
  // vertically it is centred.
  spinner_->move(8, (height() - spinner_->sizeHint().height()) / 2);
  spinner_->show();
  // The button can be deleted while its step is still running, above all when the action dismisses
  // the banner. The coroutine therefore holds its own copy of the step and reaches the button and
  // its parent only through guarded pointers.
  QPointer<BannerActionButton> self(this);
  platform::runDetached(runAction(action_.run, QPointer<QWidget>(parentWidget()), [self] {
    if (self) self->finish();
  }));
}

void BannerActionButton::finish() {
  running_ = false;
  if (spinner_ != nullptr) {
    // Hidden at once, since deleteLater() waits for the event loop and the icon returns right
    // away.
    spinner_->hide();
    spinner_->deleteLater();
    spinner_ = nullptr;
  }
  setIcon(platform::ui::materialQIcon(action_.icon, Theme::of(this).colors().accent, kActionIconSize));
  setEnabled(true);
}

// Stacks the head row, the message and, if there are any, the action buttons in one column. The
// texts come last, in readTexts(), when all the labels and buttons exist.
HomeBannerCard::HomeBannerCard(HomeBanner banner, std::function<void()> dismiss, QWidget* parent)
    : QWidget(parent), banner_(std::move(banner)) {
  setObjectName(QStringLiteral("homeBannerCard"));
  setAttribute(Qt::WA_TranslucentBackground);
  // The limit applies to the box, so the widget itself may be 360 + 2 × 10 = 380 wide to hold the
  // shadow on both sides.
  setMaximumWidth(kMaxWidth + 2 * kShadowMargin);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  const Theme& theme = Theme::of(this);
  const QColor caution = theme.colors().statusCaution;

  auto* column = new QVBoxLayout(this);
  // The shadow's room, then the card's own padding.
  column->setContentsMargins(kShadowMargin + 14, kShadowMargin + 10, kShadowMargin + 10, kShadowMargin + 8);
  column->setSpacing(4);
  auto* head = new QHBoxLayout();
  head->setSpacing(8);
  icon_ = new QLabel(this);
  icon_->setFixedSize(kIconSize, kIconSize);
  icon_->setPixmap(platform::ui::materialIconPixmap(banner_.icon, caution, kIconSize, devicePixelRatioF()));
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("homeBannerTitle"));
  title_->setFont(theme.font(kTitleSize, 700));
  title_->setStyleSheet(QStringLiteral("color: %1;").arg(caution.name()));
  title_->setWordWrap(true);
  close_ = new QToolButton(this);
  close_->setObjectName(QStringLiteral("homeBannerClose"));
  close_->setAutoRaise(true);
  close_->setCursor(Qt::PointingHandCursor);
  close_->setIcon(platform::ui::materialQIcon("close", theme.colors().dimText, kIconSize));
  close_->setIconSize({kIconSize, kIconSize});
  close_->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
  connect(close_, &QToolButton::clicked, this, [dismiss] {
    if (dismiss) dismiss();
  });
  head->addWidget(icon_, 0, Qt::AlignVCenter);
  head->addWidget(title_, 1, Qt::AlignVCenter);
  head->addWidget(close_, 0, Qt::AlignTop);
  column->addLayout(head);

  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("homeBannerMessage"));
  message_->setWordWrap(true);
  // Rich text is needed for the line height that readTexts() sets; the message itself is escaped
  // there.
  message_->setTextFormat(Qt::RichText);
  message_->setFont(theme.font(kMessageSize));
  column->addWidget(message_);

  if (!banner_.actions.empty()) {
    // The buttons keep their whole labels: those that do not fit beside each
    // other go to a row of their own, each row against the trailing edge.
    auto* actions = new QWidget(this);
    actions->setObjectName(QStringLiteral("homeBannerActions"));
    auto* rows = new common::WrapLayout(actions, kActionSpacing, kActionSpacing);
    rows->setRowsAtTrailingEdge(true);
    for (const HomeBannerAction& action : banner_.actions) {
      auto* button = new BannerActionButton(action, dismiss, actions);
      actionButtons_.push_back(button);
      rows->addWidget(button);
    }
    column->addWidget(actions);
  }
  readTexts();
}

// Can be called at any time after construction. Without messages it returns and leaves the texts
// alone; the ParentChange event gives it another chance.
void HomeBannerCard::readTexts() {
  if (!hasMessages(this)) return;
  const Theme& theme = Theme::of(this);
  if (banner_.title) title_->setText(banner_.title(this));
  // The message at 1.35 line height in the dim text colour.
  const QString message = banner_.message ? banner_.message(this).toHtmlEscaped() : QString();
  // The message is escaped, so a "<" in it shows as a character. Both arguments go in with one
  // arg() call, so a "%1" inside the message is not replaced in turn.
  message_->setText(QStringLiteral("<div style=\"line-height:135%; color:%1;\">%2</div>")
                        .arg(theme.colors().dimText.name(), message));
  close_->setToolTip(QString::fromStdString(common::appLocalizationsOf(this)->message("action_close")));
  close_->setAccessibleName(close_->toolTip());
  for (BannerActionButton* button : actionButtons_) button->readTexts();
  // New texts can wrap to another number of lines, so the parent has to ask for the size again.
  updateGeometry();
}

void HomeBannerCard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange) readTexts();
}

// The labels wrap and the buttons flow into rows, so the height depends on the width. The result
// includes the shadow margins, which are part of the layout's margins.
int HomeBannerCard::heightForWidth(int width) const { return layout()->heightForWidth(width); }

// The width lies between 300 and 380, shadow included. Two buttons of 120 and 150 need 120 + 4 +
// 150 = 274, plus margins of 24 + 20, so 318. Three of 120 would need 412; the width stops at 380
// and the buttons wrap.
QSize HomeBannerCard::sizeHint() const {
  // Wide enough for the buttons side by side, when the card's width allows.
  int actionsRow = 0;
  for (const BannerActionButton* button : actionButtons_) {
    actionsRow += (actionsRow > 0 ? kActionSpacing : 0) + button->sizeHint().width();
  }
  const QMargins margins = layout()->contentsMargins();
  const int preferred = std::max(layout()->sizeHint().width(), actionsRow + margins.left() + margins.right());
  const int width = std::min(kMaxWidth + 2 * kShadowMargin, std::max(preferred, 300));
  return {width, heightForWidth(width)};
}

void HomeBannerCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = Theme::of(this).colors();
  // The box is the widget without its shadow margin; the shadow is painted first, into the whole
  // widget, and the fill and outline go over it.
  const QRectF box = QRectF(rect()).adjusted(kShadowMargin, kShadowMargin, -kShadowMargin, -kShadowMargin);
  const std::array shadows{platform::ui::BoxShadow{withAlpha(Qt::black, 0.18), QPointF(0, 3), 10, 0}};
  const QRect area = rect();
  painter.drawImage(area, platform::ui::renderBoxShadows(box, platform::ui::CornerRadii::all(kRadius), shadows,
                                                         area, devicePixelRatioF()));
  QPainterPath path;
  // Inset by half a pixel so that the 1 px outline falls on whole pixels.
  path.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
  painter.fillPath(path, withAlpha(colors.background, kBackgroundOpacity));
  painter.setPen(QPen(withAlpha(colors.statusCaution, kOutlineOpacity), 1));
  painter.drawPath(path);
}

}  // namespace orvane::home
