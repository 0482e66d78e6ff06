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

void close(QWidget* view, nlohmann::json result) {
  platform::ui::Route* route = platform::ui::Route::of(view);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, std::move(result));
}

// Not a coroutine: GCC 12 destroys a lambda temporary of a co_await twice.
QCoro::Task<nlohmann::json> showNameDialog(QWidget* context, const QString& initial) {
  return common::showAdaptiveDialog(
      [context, initial] {
        auto* page = new QWidget();
        page->setObjectName("measureNameDialog");
        page->setMinimumWidth(360);
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(24, 22, 24, 16);
        auto* title = new QLabel(common::viewMessage(context, "measure_save_title"), page);
        title->setFont(platform::ui::Theme::of(context).font(1.2, 700));
        auto* help = new QLabel(common::viewMessage(context, "measure_save_help"), page);
        help->setWordWrap(true);
        auto* field = new QLineEdit(initial, page);
        field->setObjectName("measureName");
        column->addWidget(title);
        column->addWidget(help);
        column->addWidget(field);
        auto* row = new QHBoxLayout();
        row->addStretch(1);
        auto* cancel = new QPushButton(common::viewMessage(context, "action_cancel"), page);
        cancel->setObjectName("cancel");
        auto* save = new QPushButton(common::viewMessage(context, "action_save"), page);
        save->setObjectName("save");
        save->setDefault(true);
        QObject::connect(cancel, &QPushButton::clicked, page, [page] { close(page, nullptr); });
        const auto accept = [page, field] { close(page, field->text().trimmed().toStdString()); };
        QObject::connect(save, &QPushButton::clicked, page, accept);
        QObject::connect(field, &QLineEdit::returnPressed, page, accept);
        row->addWidget(cancel);
        row->addWidget(save);
        column->addLayout(row);
        field->setFocus();
        return page;
      },
      context);
}

}  // namespace

QCoro::Task<std::optional<std::string>> askMeasureSessionName(QWidget* context, std::string initial) {
  QCoro::Task<nlohmann::json> shown = showNameDialog(context, QString::fromStdString(initial));
  const nlohmann::json answer = co_await std::move(shown);
  if (!answer.is_string() || answer.get<std::string>().empty()) co_return std::nullopt;
  co_return answer.get<std::string>();
}

}  // namespace orvane::planning
