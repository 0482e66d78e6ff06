/*
 * Draws the menu button over the map and keeps its face and its unread badge current. Two
 * listeners set up by the constructor drive it: a sync change can replace the whole button, while
 * a count change replaces the badge alone. Both paths end in placeBadge(), which reads the count
 * afresh, so no copy of it is kept here.
 */
#include "home/rail/home_menu_button.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <QPainter>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/discard_later.h"
#include "common/widgets/controls/loading_spinner.h"
#include "home/rail/glass_rail_button.h"
#include "home/rail/home_actions.h"
#include "home/rail/ports.h"
#include "home/rail/rail_labels.h"
#include "platform/ui/theme.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::home {
namespace {

using platform::ui::Theme;

// The unread count over the button's corner: white bold text at 0.72 × the
// base size on the alert colour, a 1.5 border of the glass background,
// radius 9, 18 high and at least 18 wide, with a soft shadow.
class ReplyBadge : public QWidget {
 public:
  // The width is the text rounded up plus 10, at least 18, and then 2 more for the 1 pixel that
  // paintEvent() leaves free on each side. A text 20.3 wide gives 21 + 10 + 2 = 33. The 3 extra
  // pixels of height hold the shadow, which is drawn 2 lower than the box.
  ReplyBadge(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QFontMetricsF metrics(font());
    setFixedSize(std::max(18, static_cast<int>(std::ceil(metrics.horizontalAdvance(text_))) + 10) + 2, 18 + 3);
  }
  const QString& text() const { return text_; }

 protected:
  QFont font() const {
    QFont font = Theme::of(this).font(0.72, 700);
    return font;
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& colors = Theme::of(this).colors();
    const QRectF box(1, 0, width() - 2, 18);
    // The shadow: black at 22 % two pixels down.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 56));
    painter.drawRoundedRect(box.translated(0, 2), 9, 9);
    painter.setBrush(colors.statusBad);
    painter.setPen(QPen(colors.surface, 1.5));
    // A pen is centred on its outline, so the box shrinks by half the 1.5 border to keep the
    // stroke inside it.
    painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 9, 9);
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(box, Qt::AlignCenter, text_);
  }

 private:
  QString text_;
};

bool syncMovesData(user_data::OrvaneUserDataSyncStage stage) {
  using Stage = user_data::OrvaneUserDataSyncStage;
  return stage == Stage::uploading || stage == Stage::downloadingMarkers || stage == Stage::downloadingPlans ||
         stage == Stage::downloadingUserData;
}

}  // namespace

// The view is larger than the button by the badge's overhang, because a child widget is clipped to
// its parent.
HomeMenuButton::HomeMenuButton(QWidget* parent) : QWidget(parent) {
  setFixedSize(GlassRailButton::kWidth + kBadgeRight, GlassRailButton::kWidth + kBadgeTop);
  user_data::UserDataSyncService& sync = user_data::userDataSyncService();
  syncListener_ = sync.addListener([this] {
    // Only a change between moving and not moving data rebuilds the button. A step from uploading
    // to downloadingMarkers keeps the running spinner.
    if (syncMovesData(user_data::userDataSyncService().snapshot().stage) != syncing_) rebuild();
  });
  // Both an empty port member and a null notifier mean that there is no count to follow.
  if (platform::ValueNotifier<int>* unread = homeRailPort.get().feedbackUnreadCount ? homeRailPort.get().feedbackUnreadCount()
                                                                                    : nullptr) {
    badgeListener_ = unread->addListener([this] { placeBadge(); });
  }
  rebuild();
}

QString HomeMenuButton::badgeText() const {
  const auto* badge = dynamic_cast<const ReplyBadge*>(badge_);
  return badge != nullptr ? badge->text() : QString();
}

void HomeMenuButton::rebuild() {
  if (button_ != nullptr) {
    common::discardLater(button_);
  }
  syncing_ = syncMovesData(user_data::userDataSyncService().snapshot().stage);
  const auto messages = common::appMessagesOf(this);
  QWidget* face = nullptr;
  QString label;
  if (syncing_) {
    auto* holder = new QWidget;
    auto* spinner = new common::LoadingSpinner(20, 2, Theme::of(this).colors().text, holder);
    spinner->setGeometry((GlassRailButton::kWidth - 20) / 2, (GlassRailButton::kWidth - 20) / 2, 20, 20);
    face = holder;
    label = QString::fromStdString(messages->message("cred_syncing"));
  } else {
    face = new RailFaceView(RailFace{.icon = "menu_rounded"});
    label = QString::fromStdString(messages->message("open_navigation_menu"));
  }
  button_ = new GlassRailButton(face, label, [this] { openHomeMenu(this); }, GlassRailButton::kWidth, this);
  button_->setObjectName(kAnchor);
  button_->move(0, kBadgeTop);
  button_->show();
  // A new child is stacked above its older siblings, so the badge is made again to lie over the
  // new button.
  placeBadge();
}

void HomeMenuButton::placeBadge() {
  delete badge_;
  // Cleared at once, since the return below for a count of 0 leaves no badge and badgeText() reads
  // this pointer.
  badge_ = nullptr;
  platform::ValueNotifier<int>* unread =
      homeRailPort.get().feedbackUnreadCount ? homeRailPort.get().feedbackUnreadCount() : nullptr;
  const std::optional<std::string> text = feedbackBadgeText(unread != nullptr ? unread->value() : 0);
  if (!text) return;
  badge_ = new ReplyBadge(QString::fromStdString(*text), this);
  // Flush with the view's top right corner, which puts the badge 4 above and 6 right of the
  // button.
  badge_->move(width() - badge_->width(), 0);
  badge_->raise();
  badge_->show();
}

}  // namespace orvane::home
