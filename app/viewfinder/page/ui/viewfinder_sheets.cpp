#include "viewfinder/page/ui/viewfinder_sheets.h"

#include <QPointer>
#include <cmath>
#include <utility>

#include "common/widgets/dialogs/app_navigation.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::viewfinder {
namespace {

common::AppModalSheetOptions sheetStyle(const QWidget* page) {
  return {.shape = platform::ui::CornerRadii::top(20),
          .background = platform::ui::Theme::of(page).colors().background,
          .scrollControlled = true};
}

}  // namespace

QCoro::Task<> openBackgroundSheet(const QWidget* page, BackgroundChooserBuilder chooser,
                                  std::function<void(std::string background)> onChosen) {
  auto building = [chooser = std::move(chooser), onChosen = std::move(onChosen)]() -> QWidget* {
    return chooser ? chooser(onChosen) : nullptr;
  };
  co_await common::showAppModalSheet(std::move(building), page, sheetStyle(page));
}

QCoro::Task<> openOpticsSheet(const QWidget* page, common::SheetBuilder content) {
  co_await common::showAppModalSheet(std::move(content), page, sheetStyle(page));
}

QCoro::Task<> openLensSheet(const QWidget* page, common::SheetBuilder content) {
  common::AppModalSheetOptions options = sheetStyle(page);
  const int height = static_cast<int>(std::lround(page->window()->height() * kLensSheetHeight));
  options.minHeight = height;
  options.maxHeight = height;
  co_await common::showAppModalSheet(std::move(content), page, std::move(options));
}

QCoro::Task<> openToolsSheet(const QWidget* page, common::SheetBuilder content) {
  auto building = [content = std::move(content)]() -> QWidget* {
    auto* sheet = new common::DraggableSheet(content ? content() : nullptr, kToolsSheetExtent, {});
    sheet->setObjectName(QStringLiteral("viewfinderToolsSheet"));
    // Dragged to its minimum, the sheet closes.
    sheet->setOnClosed([self = QPointer<common::DraggableSheet>(sheet)] {
      if (self) common::closeSheetOrPop(self);
    });
    return sheet;
  };
  co_await common::showAppModalSheet(std::move(building), page,
                                     {.enableDrag = false, .background = Qt::transparent, .scrollControlled = true});
}

}  // namespace orvane::viewfinder
