/*
 * Builds the button from a snapshot of the wheel's activity. A later move or connection change
 * does not reach it, so the caller builds a new one.
 */
#include "camera/remote/ui/filter_wheel_button.h"

#include "common/widgets/controls/shared_controls.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

QWidget* buildFilterWheelButton(const FilterWheelActivity& activity, const std::function<bool()>& staffToolsEnabled,
                                const common::AppLocalizations& viviz, std::function<void()> onTap, QWidget* parent) {
  // A missing callback counts as no, and the caller must be ready for a null result.
  if (!staffToolsEnabled || !staffToolsEnabled()) return nullptr;
  // The check is copied into the tap, since the reference may not outlive this call.
  auto tap = [staffToolsEnabled, onTap = std::move(onTap)] {
    // Staff tools may have been turned off since the button was built.
    if (staffToolsEnabled() && onTap) onTap();
  };
  auto* button = new common::RoundIconButton(
      activity.movingToSlot ? "sync" : "filter_tilt_shift", std::move(tap),
      {.tooltip = QString::fromStdString(l10n::viviz::Messages(viviz).filterWheelTitle())}, parent);
  button->setObjectName(QStringLiteral("filterWheelButton"));
  if (activity.connected) button->setColors(std::nullopt, platform::ui::Theme::of(button).colors().accent);
  return button;
}

}  // namespace orvane::camera
