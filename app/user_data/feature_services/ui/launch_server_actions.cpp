#include "user_data/feature_services/ui/launch_server_actions.h"

#include <exception>

#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/question_dialog.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/log.h"

namespace orvane::user_data {

QCoro::Task<> confirmRemoveLaunchFromServer(LaunchServerPanel panel) {
  if (!panel.panel) co_return;
  QWidget* context = panel.panel;
  QCoro::Task<bool> asking =
      common::askQuestion(context, "rocketServerRemoveConfirm",
                          common::viewMessage(context, "rocket_server_remove_confirm_title"),
                          common::viewMessage(context, "rocket_server_remove_confirm_body"),
                          common::viewMessage(context, "rocket_server_remove"));
  const bool confirmed = co_await std::move(asking);
  if (!confirmed || !panel.panel) co_return;
  const auto setBusy = [&](bool busy) {
    if (!panel.panel) return;
    if (panel.setBusy) panel.setBusy(busy);
    if (panel.rebuild) panel.rebuild();
  };
  setBusy(true);
  try {
    if (!panel.removeLaunchFromServer) throw std::runtime_error("not available");
    co_await panel.removeLaunchFromServer();
    if (panel.panel) common::showSnackMessage(panel.panel, common::viewMessage(panel.panel, "rocket_server_removed"));
  } catch (const std::exception& error) {
    platform::logLine(std::string("[rockets] removing the launch from the server failed: ") + error.what());
    if (panel.panel) {
      common::showSnackMessage(panel.panel,
                               common::viewMessage(panel.panel, "rocket_server_failed", {{"error", std::string(error.what())}}));
    }
  }
  setBusy(false);
}

}  // namespace orvane::user_data
