/*
 * Builds the button row of the source dialogs and closes the route that a dialog stands in. Cancel
 * closes with null by itself, whereas Save only runs the caller's function, which decides whether
 * to close.
 */
#include "aerospace/aircraft/ui/source_dialog_actions.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "common/l10n/view_message.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"

namespace orvane::aerospace {

void closeSourceDialog(QWidget* dialog, nlohmann::json result) {
  platform::ui::Route* route = platform::ui::Route::of(dialog);
  // A second click after the route has gone inactive does nothing, so a result is not delivered
  // twice.
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, std::move(result));
}

QHBoxLayout* sourceDialogActions(const QWidget* context, QWidget* dialog, std::function<void()> onSave) {
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* cancel = new QPushButton(common::viewMessage(context, "action_cancel"), dialog);
  cancel->setObjectName(QStringLiteral("cancel"));
  // Otherwise Enter in a text field of a surrounding QDialog could press this button.
  cancel->setAutoDefault(false);
  QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { closeSourceDialog(dialog, nullptr); });
  actions->addWidget(cancel);
  if (onSave) {
    auto* save = new QPushButton(common::viewMessage(context, "action_save"), dialog);
    save->setObjectName(QStringLiteral("save"));
    save->setAutoDefault(false);
    QObject::connect(save, &QPushButton::clicked, dialog, std::move(onSave));
    actions->addWidget(save);
  }
  return actions;
}

}  // namespace orvane::aerospace
