/*
 * Shows an icon button to staff and pushes a named route when it is clicked. The account listener
 * keeps the visibility in step, while the icon and tooltip are filled in at each show, when the
 * scopes they are read from exist.
 */
#include "planning/ephemeris/sky_objects/ui/transit_windows_button.h"

#include "common/backend/signed_in_user.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "user_data/account/account_service.h"

namespace orvane::planning::ephemeris {

TransitWindowsButton::TransitWindowsButton(QWidget* parent) : QToolButton(parent) {
  setObjectName("transitWindowsButton");
  setAutoRaise(true);
  setCursor(Qt::PointingHandCursor);
  setIconSize(QSize(22, 22));
  connect(this, &QToolButton::clicked, this, [this] { open(); });
  accountListener_ = user_data::accountService().listeners().addListener([this] { followAccount(); });
  // The listener reports later changes, so the present account is applied here.
  followAccount();
}

void TransitWindowsButton::showEvent(QShowEvent* event) {
  // The theme and the texts come from the scopes above, which a sheet's
  // content has only once it is placed.
  const auto& theme = platform::ui::Theme::of(this);
  // Set again at each show, so a theme changed while the button was hidden is picked up.
  setIcon(QIcon(platform::ui::materialIconPixmap("event_available", theme.colors().accent, 22, devicePixelRatioF())));
  setToolTip(QString::fromStdString(l10n::viviz::Messages(*common::appMessagesOf(this)).aircraftCorridorsOpportunities()));
  QToolButton::showEvent(event);
}

void TransitWindowsButton::followAccount() { setVisible(common::isStaffUser()); }

void TransitWindowsButton::open() {
  // Asked again here because the visibility is only as fresh as the last account notice.
  if (!common::isStaffUser()) return;
  auto* navigator = platform::ui::Navigator::of(this);
  if (!navigator) {
    platform::logLine("transit windows button: no navigator to open the page from");
    return;
  }
  platform::runDetached(navigator->pushNamed(kRoute));
}

}  // namespace orvane::planning::ephemeris
