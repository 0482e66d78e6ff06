/*
 * Shows toasts for one region of the window by inserting them into the root overlay, at a position
 * worked out from the region's rectangle. A toast is taken down through removeToast whether its
 * time is up, its card asks for it, another toast comes or the host is destroyed, so the entry,
 * its timer and its key are cleared together.
 */
#include "common/widgets/messages/message_host.h"

#include <algorithm>

#include "platform/ui/animation_clock.h"
#include "platform/ui/scope.h"

namespace orvane::common::inline widgets {

using platform::ui::OverlayHost;
using platform::ui::OverlayPlacement;

MessageHost::MessageHost(QWidget* region) : region_(region) { platform::ui::provideScope(region, this); }

MessageHost::~MessageHost() {
  // The timer and the card's callback hold this pointer, so both must go before the host does.
  removeToast();
  if (region_) platform::ui::withdrawScope<MessageHost>(region_);
}

MessageHost* MessageHost::of(const QWidget* context) {
  return context == nullptr ? nullptr : platform::ui::findScope<MessageHost>(context);
}

int MessageHost::bottomInset() const {
  return region_ ? std::clamp(bottomInset_, 0, region_->height()) : 0;
}

ToastCard* MessageHost::currentToast() const { return dynamic_cast<ToastCard*>(current_.widget()); }

void MessageHost::removeToast() {
  timer_.remove();
  current_.remove();
  current_ = {};
  currentKey_.reset();
}

void MessageHost::showToast(QWidget* content, std::optional<SnackAction> action, std::optional<QString> key,
                            std::chrono::milliseconds duration) {
  std::unique_ptr<QWidget> owned(content);
  if (!active_ || !region_ || region_->width() <= 0 || region_->height() <= 0) return;
  if (key && currentKey_ == key && current_.isMounted()) return;
  OverlayHost* overlay = OverlayHost::rootOf(region_);
  if (overlay == nullptr) return;

  // Clears the old key as well, so the new key must be stored after this call.
  removeToast();
  currentKey_ = key;
  const QRect area(region_->mapTo(overlay, QPoint(0, 0)), region_->size());
  const int inset = bottomInset();
  const int roomWidth = std::max(0, area.width() - 2 * kMargin);
  const int roomHeight = std::max(0, area.height() - inset - 2 * kMargin);
  auto* toast = new ToastCard(owned.release(), std::move(action), [this] { removeToast(); }, true);
  toast->setRoomTooSmall(roomWidth < ToastCard::kMinRoom || roomHeight < ToastCard::kMinRoom);
  toast->setMaximumHeight(roomHeight + ToastCard::kRise);
  // right() is left + width - 1, hence the extra - 1: a region at x 100, 400 wide, in a 1000 wide
  // overlay has right() 499 and gets a right margin of 1000 - 499 - 1 + 16 = 516. The bottom
  // margin is smaller by kRise because the card keeps that room below itself.
  const QMargins margins(area.left() + kMargin, 0, overlay->width() - area.right() - 1 + kMargin,
                         std::max(0, overlay->height() - area.bottom() - 1 + inset + kMargin - ToastCard::kRise));
  current_ = overlay->insert(toast, OverlayPlacement::aligned(Qt::AlignLeft | Qt::AlignBottom, margins));
  timer_ = platform::ui::AnimationClock::current().callAfter(duration, [this] { removeToast(); });
}

}  // namespace orvane::common::widgets
