/*
 * Asks for a session's name in a dialog and hands the answer to a waiting coroutine. Save, Discard
 * and the Return key end the page's route with a JSON result, a string for a name and null for
 * none. The coroutine then turns that result into an optional string. The check that enables Save
 * also decides whether Return is accepted.
 */
#include "planning/measure/ui/measure_name_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// Removes the route this view belongs to, whichever route is on top. A view without a route, or
// with one that is no longer active, is left alone.
void close(QWidget* view, nlohmann::json result) {
  platform::ui::Route* route = platform::ui::Route::of(view);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, std::move(result));
}

}  // namespace

QWidget* buildMeasureNameContent(const QWidget* context, const QString& initial) {
  // The page starts without a parent, so texts and theme are read through `context`, and the
  // caller has to give the page an owner.
  auto* page = new QWidget();
  page->setObjectName("measureNameDialog");
  page->setMinimumWidth(360);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 22, 24, 16);
  const platform::ui::Theme& theme = platform::ui::Theme::of(context);
  auto* title = new QLabel(common::viewMessage(context, "measure_save_title"), page);
  title->setFont(theme.font(1.15, 700));
  auto* help = new QLabel(common::viewMessage(context, "measure_save_help"), page);
  help->setObjectName("measureSaveHelp");
  help->setWordWrap(true);
  help->setFont(theme.font(0.85));
  QPalette muted = help->palette();
  muted.setColor(QPalette::WindowText, theme.colors().dimText);
  help->setPalette(muted);
  auto* caption = new QLabel(common::viewMessage(context, "text_name"), page);
  auto* field = new QLineEdit(initial, page);
  field->setObjectName("measureName");
  caption->setBuddy(field);
  column->addWidget(title);
  column->addWidget(help);
  column->addWidget(caption);
  column->addWidget(field);
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  auto* discard = new QPushButton(common::viewMessage(context, "measure_save_discard"), page);
  discard->setObjectName("discard");
  auto* save = new QPushButton(common::viewMessage(context, "action_save"), page);
  save->setObjectName("save");
  save->setDefault(true);
  // Save only has something to keep while the name is not blank.
  const auto refresh = [save, field] { save->setEnabled(!field->text().trimmed().isEmpty()); };
  // The signal only reports later edits, so this first call sets the button for `initial`; an
  // empty one starts with Save disabled.
  refresh();
  QObject::connect(field, &QLineEdit::textChanged, page, refresh);
  // The null pointer becomes a JSON null, which askMeasureSessionName reads as no name.
  QObject::connect(discard, &QPushButton::clicked, page, [page] { close(page, nullptr); });
  // Return in the field arrives here even while Save is disabled, hence the check. A field holding
  // "  Hall " gives "Hall".
  const auto accept = [page, field, save] {
    if (save->isEnabled()) close(page, field->text().trimmed().toStdString());
  };
  QObject::connect(save, &QPushButton::clicked, page, accept);
  QObject::connect(field, &QLineEdit::returnPressed, page, accept);
  row->addWidget(discard);
  row->addWidget(save);
  column->addLayout(row);
  field->setFocus();
  return page;
}

namespace {

// Not a coroutine: GCC 12 destroys a lambda temporary of a co_await twice.
QCoro::Task<nlohmann::json> showNameDialog(QWidget* context, const QString& initial) {
  // The lambda holds its own copy of `initial`. The caller passes a temporary that ends with its
  // statement, so a reference would dangle if the page were built later.
  return common::showAdaptiveDialog([context, initial] { return buildMeasureNameContent(context, initial); }, context,
                                    /*barrierDismissible=*/false);
}

}  // namespace

QCoro::Task<std::optional<std::string>> askMeasureSessionName(QWidget* context, std::string initial) {
  QCoro::Task<nlohmann::json> shown = showNameDialog(context, QString::fromStdString(initial));
  const nlohmann::json answer = co_await std::move(shown);
  // The type is tested first because get<std::string>() throws on a null result.
  if (!answer.is_string() || answer.get<std::string>().empty()) co_return std::nullopt;
  co_return answer.get<std::string>();
}

}  // namespace orvane::planning
