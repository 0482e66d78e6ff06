/*
 * Opens the home search and the home menu by route name on the root navigator, after closing
 * whatever would stay open over or under them. Port callbacks that are empty are skipped silently;
 * a missing navigator or an unknown route ends in showNotAvailable.
 */
#include "home/rail/home_actions.h"

#include <QString>
#include <chrono>

#include "common/l10n/message_lookup.h"
#include "common/widgets/dialogs/popup_dismissers.h"
#include "common/widgets/messages/snack_messages.h"
#include "home/rail/ports.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"

namespace orvane::home {

void showNotAvailable(const QWidget* context, std::string_view what) {
  platform::logLine("[home] " + std::string(what) + " is not available");
  // Without a widget there is no place for the message, so only the log line is left.
  if (context == nullptr) return;
  common::showSnackMessage(context, QString::fromStdString(common::appMessagesOf(context)->message("home_not_available")),
                           std::nullopt, std::chrono::seconds(2));
}

void openHomeRoute(const QWidget* context, const std::string& name, nlohmann::json arguments) {
  platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(context);
  // Checked before pushing, so an unknown name does not reach pushNamed and is reported instead,
  // for example as "the page home.menu".
  if (navigator == nullptr || !navigator->routeRegistry().contains(name)) {
    showNotAvailable(context, "the page " + name);
    return;
  }
  platform::runDetached(navigator->pushNamed(name, std::move(arguments)));
}

void openHomeSearch(const QWidget* context) {
  // The search sheet covers the map's floating panel, which would otherwise
  // stay open under it.
  const HomeRailPort& port = homeRailPort.get();
  if (port.dismissMapPanels) port.dismissMapPanels();
  openHomeRoute(context, kHomeSearchRoute);
}

void openHomeMenu(const QWidget* context) {
  const HomeRailPort& port = homeRailPort.get();
  if (port.dismissHomeTransients) port.dismissHomeTransients();
  // The menu covers the map: sheets left open in the overlay would float over it.
  common::dismissAllPopups();
  if (port.refreshFeedbackReplies) port.refreshFeedbackReplies();
  openHomeRoute(context, kHomeMenuRoute);
}

}  // namespace orvane::home
