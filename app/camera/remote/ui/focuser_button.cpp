/*
 * Works out whether a focuser is busy from its activity and builds a round button to match. The
 * icon is chosen once, at construction, so a later change of activity needs a new button.
 */
#include "camera/remote/ui/focuser_button.h"

#include "common/widgets/controls/shared_controls.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

bool focuserBusy(const FocuserActivity& activity) {
  using equipment::FocusRunState;
  // An absent sweep counts as not running, and testing for it first guards the dereferences after
  // it.
  const bool sweeping = activity.sweep && *activity.sweep != FocusRunState::idle &&
                        *activity.sweep != FocusRunState::done && *activity.sweep != FocusRunState::failed;
  return sweeping || activity.movesQueued || activity.moving;
}

QWidget* buildFocuserButton(const FocuserActivity& activity, const common::AppLocalizations& cards,
                            std::function<void()> onTap, QWidget* parent) {
  auto* button = new common::RoundIconButton(
      focuserBusy(activity) ? "sync" : "center_focus_weak", std::move(onTap),
      {.tooltip = QString::fromStdString(l10n::cards::Messages(cards).focuserControlTitle())}, parent);
  button->setObjectName(QStringLiteral("focuserButton"));
  // Without a connection the button keeps its default colours.
  if (activity.connected) button->setColors(std::nullopt, platform::ui::Theme::of(button).colors().accent);
  return button;
}

}  // namespace orvane::camera
