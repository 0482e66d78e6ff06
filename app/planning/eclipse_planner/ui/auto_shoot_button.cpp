#include "planning/eclipse_planner/ui/auto_shoot_button.h"

#include <QColor>

#include "camera/astro_capture/astro_capture_source.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/device/ports.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

bool autoShootButtonShown() {
  return camera::activeCaptureSource().value() != nullptr ||
         static_cast<bool>(common::widgets::captureSourceActionsPort.get().connectCamera);
}

AutoShootButton::AutoShootButton(Inputs inputs, QWidget* parent) : QPushButton(parent) {
  setObjectName(QStringLiteral("autoShootButton"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  const base::DateTime now = inputs.now ? inputs.now() : base::DateTime::now();
  closed_ = !inputs.lastPlannedTime || *inputs.lastPlannedTime < now;
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  const bool past = inputs.lastPlannedTime && closed_;
  setText(QString::fromStdString(past ? texts.scheduleShootWindowPast() : texts.textAutoShoot()));
  const auto& colors = platform::ui::Theme::of(this).colors();
  const QColor ink = closed_ ? colors.dimText : colors.accent;
  setIcon(platform::ui::materialQIcon("settings_remote", ink, 18));
  setIconSize(QSize(18, 18));
  QColor border = ink;
  border.setAlphaF(closed_ ? 0.3 : 0.6);
  setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %2; "
                               "border-radius: 12px; padding: 8px 12px; }")
                    .arg(ink.name(), border.name(QColor::HexArgb)));
  setEnabled(!closed_);
  connect(this, &QPushButton::clicked, this, [openRunner = std::move(inputs.openRunner)] {
    if (openRunner) openRunner();
  });
}

}  // namespace orvane::planning
