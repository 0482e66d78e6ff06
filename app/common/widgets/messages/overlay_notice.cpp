/*
 * Keeps a single floating notice for the process in one static state: the overlay entry, the key
 * of its text and the timer that hides it. Showing a notice first hides the old one, then fills
 * the state; the timer and the card's callback both end in hideOverlayNotice, which empties it. A
 * caller that wants no duplicates compares overlayNoticeKey before showing, as showOverlayNotice
 * itself does not check.
 */
#include "common/widgets/messages/overlay_notice.h"

#include <memory>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/overlay_host.h"

namespace orvane::common::inline widgets {
namespace {

constexpr int kMargin = 16;

struct NoticeState {
  platform::ui::OverlayEntry entry;
  std::optional<QString> key;
  platform::ListenerHandle hideTimer;
};

NoticeState& notice() {
  static NoticeState state;
  return state;
}

}  // namespace

void showOverlayNotice(const QWidget* context, QWidget* message, std::optional<SnackAction> action,
                       std::chrono::milliseconds duration, std::optional<QString> messageKey) {
  std::unique_ptr<QWidget> owned(message);
  platform::ui::OverlayHost* overlay = context != nullptr ? platform::ui::OverlayHost::rootOf(context) : nullptr;
  if (overlay == nullptr) return;
  // Must run before the state is filled, as it clears the key, entry and timer.
  hideOverlayNotice();
  NoticeState& state = notice();
  state.key = std::move(messageKey);
  auto* card = new ToastCard(owned.release(), std::move(action), [] { hideOverlayNotice(); }, true);
  // The card keeps its rise room below it, inside the bottom margin.
  state.entry = overlay->insert(card, platform::ui::OverlayPlacement::aligned(
                                          Qt::AlignBottom | Qt::AlignHCenter,
                                          QMargins(kMargin, 0, kMargin, kMargin - ToastCard::kRise)));
  state.hideTimer = platform::ui::AnimationClock::current().callAfter(duration, [] { hideOverlayNotice(); });
}

void hideOverlayNotice() {
  NoticeState& state = notice();
  state.hideTimer.remove();
  // The state is emptied before the entry is removed, so code that runs during the removal already
  // finds no notice.
  const platform::ui::OverlayEntry entry = std::exchange(state.entry, {});
  state.key.reset();
  entry.remove();
}

const std::optional<QString>& overlayNoticeKey() {
  // A notice whose window has gone shows nowhere: its text may show again.
  static const std::optional<QString> none;
  return notice().entry.isMounted() ? notice().key : none;
}

ToastCard* currentOverlayNotice() { return dynamic_cast<ToastCard*>(notice().entry.widget()); }

}  // namespace orvane::common::widgets
