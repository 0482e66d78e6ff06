#include "common/widgets/dialogs/request_detail_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::common {
namespace {

using platform::ui::Theme;

constexpr int kMaxWidth = 520;

void closeDialog(QWidget* view) {
  platform::ui::Route* route = platform::ui::Route::of(view);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, nullptr);
}

// Not a coroutine: GCC 12 destroys a lambda temporary of a co_await twice.
QCoro::Task<nlohmann::json> showDetail(const QWidget* context, const QString& title, const QString& rowText) {
  const QString done = viewMessage(context, "action_done");
  return showAdaptiveDialog(
      [=] {
        const auto& theme = Theme::of(context);
        auto* page = new QWidget();
        page->setObjectName("requestDetailDialog");
        page->setMaximumWidth(kMaxWidth);
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(24, 22, 24, 16);
        auto* heading = new QLabel(title, page);
        heading->setObjectName("requestDetailTitle");
        heading->setWordWrap(true);
        heading->setFont(theme.font(1.2, 700));
        column->addWidget(heading);
        auto* scroll = new QScrollArea(page);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        auto* body = new QLabel(rowText);
        body->setObjectName("requestDetailText");
        body->setWordWrap(true);
        body->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QPalette palette = body->palette();
        palette.setColor(QPalette::WindowText, theme.colors().text);
        body->setPalette(palette);
        scroll->setWidget(body);
        column->addWidget(scroll, 1);
        auto* row = new QHBoxLayout();
        row->addStretch(1);
        auto* close = new QPushButton(done, page);
        close->setObjectName("requestDetailDone");
        close->setFlat(true);
        QObject::connect(close, &QPushButton::clicked, page, [page] { closeDialog(page); });
        row->addWidget(close);
        column->addLayout(row);
        return page;
      },
      context);
}

}  // namespace

QCoro::Task<> showRequestDetail(const QWidget* context, QString title, QString rowText) {
  QCoro::Task<nlohmann::json> shown = showDetail(context, title, rowText);
  co_await std::move(shown);
}

}  // namespace orvane::common
