/*
 * Asks a yes or no question in a dialog and hands the answer to an awaiting coroutine.
 * confirmKeyReuse starts the dialog, whose page keyReuseDialog builds; a click on either button
 * removes the page's route with a bool, which comes back as the JSON answer. An answer that is not
 * a bool counts as no.
 */
#include "map/engines/providers/ui/key_reuse_prompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "map/engines/providers/core/provider_catalogue.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

QString text(const QWidget* view, std::string_view key, const common::MessageArguments& arguments = {}) {
  return common::viewMessage(view, key, arguments);
}

// Closes the dialog that `view` stands in with `answer`.
void answerDialog(QWidget* view, bool yes) {
  // A route that is no longer active is left alone, so a further click after the dialog was
  // answered does nothing.
  platform::ui::Route* route = platform::ui::Route::of(view);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, yes);
}

QPushButton* dialogButton(const char* name, const QString& label, QWidget* parent) {
  auto* button = new QPushButton(label, parent);
  button->setObjectName(name);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

QWidget* keyReuseDialog(const QWidget* context, const std::string& family, const std::vector<std::string>& names) {
  const std::string label = keyGroupName(family);
  QString list;
  // Each name brings its own leading line break and the body adds one more before the list, so
  // names A and B appear as a blank line, then "• A" and "• B" on lines of their own.
  for (const std::string& name : names) list += "\n• " + QString::fromStdString(name);
  auto* page = new QWidget();
  page->setObjectName("credentialGroupDialog");
  page->setMinimumWidth(380);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 22, 24, 16);
  auto* title = new QLabel(text(context, "cred_reuse_dialog_title", {{"group", label}}), page);
  title->setObjectName("groupDialogTitle");
  title->setFont(Theme::of(context).font(1.2, 700));
  title->setWordWrap(true);
  auto* body = new QLabel(text(context, "cred_reuse_dialog_body", {{"group", label}}) + "\n" + list, page);
  body->setWordWrap(true);
  body->setObjectName("groupDialogBody");
  column->addWidget(title);
  column->addWidget(body);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  QPushButton* notNow = dialogButton("notNow", text(context, "text_not_now"), page);
  QPushButton* apply = dialogButton("applyToAll", text(context, "cred_apply_to_all"), page);
  apply->setDefault(true);
  QObject::connect(notNow, &QPushButton::clicked, page, [page] { answerDialog(page, false); });
  QObject::connect(apply, &QPushButton::clicked, page, [page] { answerDialog(page, true); });
  buttons->addWidget(notNow);
  buttons->addWidget(apply);
  column->addLayout(buttons);
  return page;
}

// Not a coroutine: GCC 12 destroys a lambda temporary of a co_await twice.
QCoro::Task<nlohmann::json> showKeyReuseDialog(const QWidget* context, std::string family,
                                               std::vector<std::string> names) {
  // The strings are moved into the builder, which keeps them for as long as it exists. The context
  // is captured as a bare pointer and must still be alive when the builder runs.
  return common::showAdaptiveDialog(
      [context, family = std::move(family), names = std::move(names)] { return keyReuseDialog(context, family, names); },
      context);
}

}  // namespace

QCoro::Task<bool> confirmKeyReuse(const QWidget* context, std::string family, std::vector<std::string> providerNames) {
  QCoro::Task<nlohmann::json> shown = showKeyReuseDialog(context, std::move(family), std::move(providerNames));
  const nlohmann::json answer = co_await std::move(shown);
  // The type is tested first because get<bool>() throws on a JSON value that is not a boolean,
  // such as null.
  co_return answer.is_boolean() && answer.get<bool>();
}

}  // namespace orvane::map
