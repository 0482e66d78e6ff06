#include "common/widgets/sheets/result_sheet.h"

#include <QPointer>
#include <QVBoxLayout>
#include <memory>

#include "platform/ui/navigator.h"
#include "platform/ui/route.h"

namespace orvane::common::inline widgets {

QColor adaptiveSheetBarrierColor() { return QColor(0, 0, 0, 138); }

QCoro::Task<nlohmann::json> showAdaptiveSheet(const QWidget* context, SheetBuilder builder, bool scrollControlled,
                                              std::optional<int> maxWidth, bool dismissible) {
  AppModalSheetOptions options;
  options.scrollControlled = scrollControlled;
  options.maxWidth = maxWidth;
  options.dismissible = dismissible;
  options.enableDrag = dismissible;
  // Inside a workspace pane the navigator found is the pane's own, which
  // shows the sheet in that pane.
  options.barrierColor = adaptiveSheetBarrierColor();
  return showAppModalSheet(std::move(builder), context, std::move(options));
}

QCoro::Task<nlohmann::json> showResultSheetJson(const QWidget* context, SheetBuilder builder) {
  // The frame around the content records the sheet's own route: it is the
  // route its frame stands in.
  auto frame = std::make_shared<QPointer<QWidget>>();
  SheetBuilder wrapped = [builder = std::move(builder), frame]() -> QWidget* {
    auto* holder = new QWidget;
    holder->setObjectName("resultSheetContent");
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(builder());
    *frame = holder;
    return holder;
  };
  const nlohmann::json result = co_await showAdaptiveSheet(context, std::move(wrapped), /*scrollControlled=*/true);
  if (QWidget* holder = frame->data()) {
    platform::ui::Route* route = platform::ui::Route::of(holder);
    if (route != nullptr && route->isActive() && route->navigator() != nullptr) {
      route->navigator()->removeRoute(*route);
    }
  }
  co_return result;
}

}  // namespace orvane::common::widgets
