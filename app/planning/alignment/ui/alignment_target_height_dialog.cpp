/*
 * Builds a small modal that reads one height in metres from a spin box and turns its outcome into
 * an optional number. Both buttons close the enclosing route through the same helper: OK passes
 * the spin box value as JSON, Cancel passes JSON null. The public coroutine awaits that JSON and
 * treats everything that is not a number as no answer.
 */
#include "planning/alignment/ui/alignment_target_height_dialog.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/dialogs/app_dialogs.h"
#include "planning/alignment/ui/alignment_texts.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

void answer(QWidget* view, nlohmann::json result) {
  platform::ui::Route* route = platform::ui::Route::of(view);
  // Only an active route is removed, so a click that arrives once the route is no longer active
  // gives no second answer.
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, std::move(result));
}

// Not a coroutine: GCC 12 destroys a lambda temporary of a co_await twice.
QCoro::Task<nlohmann::json> showHeightDialog(const QWidget* context) {
  return common::widgets::showAdaptiveDialog(
      [context] {
        auto* page = new QWidget();
        page->setObjectName("alignmentTargetHeightDialog");
        page->setMinimumWidth(320);
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(24, 22, 24, 16);
        auto* heading = new QLabel(alignText(context, "hmsel_scene_height"), page);
        heading->setFont(platform::ui::Theme::of(context).font(1.2, 700));
        column->addWidget(heading);
        auto* height = new QDoubleSpinBox(page);
        height->setObjectName("height");
        // The box starts at the lower bound, so OK without any typing answers 0.
        height->setRange(0, 9000);
        height->setDecimals(1);
        height->setSuffix(" m");
        column->addWidget(height);
        auto* row = new QHBoxLayout();
        row->addStretch(1);
        auto* cancel = new QPushButton(alignText(context, "action_cancel"), page);
        cancel->setObjectName("no");
        QObject::connect(cancel, &QPushButton::clicked, page, [page] { answer(page, nullptr); });
        auto* ok = new QPushButton(alignText(context, "action_ok"), page);
        ok->setObjectName("yes");
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, page, [page, height] { answer(page, height->value()); });
        row->addWidget(cancel);
        row->addWidget(ok);
        column->addLayout(row);
        return page;
      },
      context);
}

}  // namespace

QCoro::Task<std::optional<double>> askAlignmentTargetHeight(const QWidget* context) {
  QCoro::Task<nlohmann::json> shown = showHeightDialog(context);
  // The task is held in a named local before it is awaited, for the reason given above
  // showHeightDialog.
  const nlohmann::json result = co_await std::move(shown);
  // A height of 0 is a number and is returned as such, which keeps it apart from a cancelled
  // dialog.
  if (!result.is_number()) co_return std::nullopt;
  co_return result.get<double>();
}

}  // namespace orvane::planning
