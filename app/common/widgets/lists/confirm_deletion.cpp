#include "common/widgets/lists/confirm_deletion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/sheets/result_sheet.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

void answer(QWidget* view, bool confirmed) {
  platform::ui::Route* route = platform::ui::Route::of(view);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, confirmed);
}

QWidget* buildConfirmation(const QWidget* context, const QString& message) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(context).colors();
  auto* view = new QWidget();
  view->setObjectName("confirmDeletion");
  view->setMinimumWidth(340);
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(24, 22, 24, 16);
  column->setSpacing(18);
  auto* text = new QLabel(message, view);
  text->setObjectName("confirmDeletionMessage");
  text->setWordWrap(true);
  column->addWidget(text);
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  auto* cancel = new QPushButton(viewMessage(context, "action_cancel"), view);
  cancel->setObjectName("confirmDeletionCancel");
  cancel->setFlat(true);
  QObject::connect(cancel, &QPushButton::clicked, view, [view] { answer(view, false); });
  row->addWidget(cancel);
  auto* remove = new QPushButton(viewMessage(context, "action_delete"), view);
  remove->setObjectName("confirmDeletionDelete");
  remove->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:18px;"
                                       "padding:8px 18px;font-weight:600;}")
                            .arg(colors.statusBad.name(QColor::HexArgb), colors.text.name(QColor::HexArgb)));
  QObject::connect(remove, &QPushButton::clicked, view, [view] { answer(view, true); });
  row->addWidget(remove);
  column->addLayout(row);
  return view;
}

}  // namespace

QCoro::Task<bool> confirmDeletion(const QWidget* context, QString message) {
  const nlohmann::json result =
      co_await showAdaptiveSheet(context, [context, message] { return buildConfirmation(context, message); }, true,
                                 std::nullopt, true);
  co_return result.is_boolean() && result.get<bool>();
}

}  // namespace orvane::common::widgets
