/*
 * Shows the questions and notices of the override flows as tasks that end with the user's answer.
 * The public functions look up the translated texts, showDialog() lays them out on a page, and a
 * button press removes that page's route with true or false as its result. askYes() waits for the
 * result and reduces it to a bool, which the information dialog ignores.
 */
#include "map/selection/ui/override/override_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "common/format/length_formatters.h"
#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

void answerDialog(QWidget* view, bool yes) {
  platform::ui::Route* route = platform::ui::Route::of(view);
  // The check keeps a click that arrives after the route has ended from removing it a second time.
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, yes);
}

// Not a coroutine: GCC 12 destroys a lambda temporary of a co_await twice.
QCoro::Task<nlohmann::json> showDialog(const QWidget* context, const char* name, const QString& title,
                                       const QString& body, const QString& no, const QString& yes) {
  // The builder copies the texts but only the pointers context and name, so both must still be
  // valid when it runs. The callers in this file pass string literals as name.
  return common::showAdaptiveDialog(
      [=] {
        auto* page = new QWidget();
        page->setObjectName(name);
        page->setMinimumWidth(360);
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(24, 22, 24, 16);
        column->setSpacing(12);
        auto* heading = new QLabel(title, page);
        heading->setObjectName("dialogTitle");
        heading->setWordWrap(true);
        // The page has no parent at this point, so the theme is taken from the context.
        heading->setFont(Theme::of(context).font(1.2, 700));
        auto* paragraph = new QLabel(body, page);
        paragraph->setObjectName("dialogBody");
        paragraph->setWordWrap(true);
        column->addWidget(heading);
        column->addWidget(paragraph);
        auto* row = new QHBoxLayout();
        row->addStretch(1);
        // An empty text leaves this button out, which is how the information dialog gets its
        // single OK.
        if (!no.isEmpty()) {
          auto* cancel = new QPushButton(no, page);
          cancel->setObjectName("no");
          QObject::connect(cancel, &QPushButton::clicked, page, [page] { answerDialog(page, false); });
          row->addWidget(cancel);
        }
        auto* ok = new QPushButton(yes, page);
        ok->setObjectName("yes");
        ok->setDefault(true);
        const auto& colors = Theme::of(context).colors();
        ok->setStyleSheet(QString("QPushButton { background: %1; color: %2; border-radius: 8px; padding: 6px 16px; }")
                              .arg(colors.accent.name(), colors.accentInk.name()));
        QObject::connect(ok, &QPushButton::clicked, page, [page] { answerDialog(page, true); });
        row->addWidget(ok);
        column->addLayout(row);
        return page;
      },
      context);
}

// Takes the task by value so that it lives in this coroutine's frame for the whole wait.
QCoro::Task<bool> askYes(QCoro::Task<nlohmann::json> shown) {
  // A dismissed dialog answers null: no.
  const nlohmann::json answer = co_await std::move(shown);
  co_return answer.is_boolean() && answer.get<bool>();
}

}  // namespace

QCoro::Task<bool> confirmFarOverride(const QWidget* context, double metres) {
  // The formatter expects kilometres: 2500 m goes in as 2.5.
  const QString distance = QString::fromStdString(common::formatDistanceKm(metres / 1000.0));
  return askYes(showDialog(context, "overrideFarDialog", common::viewMessage(context, "hmsel_override_far_title"),
                           common::viewMessage(context, "hmsel_override_far_body",
                                               {{"distance", distance.toStdString()}}),
                           common::viewMessage(context, "action_cancel"), common::viewMessage(context, "action_save")));
}

QCoro::Task<bool> confirmOpenAttachedPlan(const QWidget* context, QString fileName) {
  return askYes(showDialog(context, "openAttachedPlanDialog", common::viewMessage(context, "hmsel_open_attached_plan_q"),
                           common::viewMessage(context, "hmsel_open_attached_plan_body",
                                               {{"name", fileName.toStdString()}}),
                           common::viewMessage(context, "action_cancel"), common::viewMessage(context, "action_open")));
}

QCoro::Task<> showOverrideInfoDialog(const QWidget* context, QString body, QString title) {
  const QString ok = common::viewMessage(context, "action_ok");
  // showDialog() takes the title first, unlike this function. The answer is dropped, as pressing
  // OK and dismissing the dialog both merely end the wait.
  QCoro::Task<bool> shown = askYes(showDialog(context, "overrideInfoDialog", title, body, QString(), ok));
  co_await std::move(shown);
}

}  // namespace orvane::map
