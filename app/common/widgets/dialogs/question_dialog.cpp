#include "common/widgets/dialogs/question_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::common {
namespace {

using platform::ui::Theme;

QString text(const QWidget* view, std::string_view key) { return viewMessage(view, key); }

void answerDialog(QWidget* view, bool yes) {
  platform::ui::Route* route = platform::ui::Route::of(view);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, yes);
}

// Not a coroutine: GCC 12 destroys a lambda temporary of a co_await twice.
QCoro::Task<nlohmann::json> showQuestion(const QWidget* context, const char* name, const QString& title,
                                         const QString& body, const QString& yes, QString cancel) {
  if (cancel.isEmpty()) cancel = text(context, yes.isEmpty() ? "action_close" : "action_cancel");
  return showAdaptiveDialog(
      [=] {
        auto* page = new QWidget();
        page->setObjectName(name);
        page->setMinimumWidth(380);
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(24, 22, 24, 16);
        auto* heading = new QLabel(title, page);
        heading->setWordWrap(true);
        heading->setFont(Theme::of(context).font(1.2, 700));
        auto* paragraph = new QLabel(body, page);
        paragraph->setWordWrap(true);
        paragraph->setObjectName("dialogBody");
        column->addWidget(heading);
        column->addWidget(paragraph);
        auto* row = new QHBoxLayout();
        row->addStretch(1);
        auto* no = new QPushButton(cancel, page);
        no->setObjectName("no");
        QObject::connect(no, &QPushButton::clicked, page, [page] { answerDialog(page, false); });
        row->addWidget(no);
        if (!yes.isEmpty()) {
          auto* ok = new QPushButton(yes, page);
          ok->setObjectName("yes");
          ok->setDefault(true);
          QObject::connect(ok, &QPushButton::clicked, page, [page] { answerDialog(page, true); });
          row->addWidget(ok);
        }
        column->addLayout(row);
        return page;
      },
      context);
}

}  // namespace

QCoro::Task<bool> askQuestion(const QWidget* context, const char* name, QString title, QString body, QString yes) {
  return askQuestion(context, name, std::move(title), std::move(body), std::move(yes), QString());
}

QCoro::Task<bool> askQuestion(const QWidget* context, const char* name, QString title, QString body, QString yes,
                              QString no) {
  QCoro::Task<nlohmann::json> shown = showQuestion(context, name, title, body, yes, std::move(no));
  const nlohmann::json answer = co_await std::move(shown);
  co_return answer.is_boolean() && answer.get<bool>();
}

}  // namespace orvane::common
