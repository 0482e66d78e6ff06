/*
 * Opens the viewfinder's modal sheets over the page, each through a coroutine that awaits
 * showAppModalSheet. The choice, optics and lens sheets share one style, while the tools sheet
 * brings its own draggable frame. Builders own their data by value, and callbacks that close a
 * sheet reach it through a QPointer, since the widget may be gone by then.
 */
#include "viewfinder/page/ui/viewfinder_sheets.h"

#include <QPointer>
#include <cmath>
#include <memory>
#include <utility>

#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/mouse_drag_scroll.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/single_choice_sheet.h"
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

QCoro::Task<> showViewfinderChoiceSheet(const QWidget* page, QString title, std::vector<common::ChoiceOption> options,
                                        std::int64_t selectedId, std::function<void(std::int64_t)> onSelect) {
  // The row callback is made before the sheet exists, so it shares a cell that is filled once the
  // constructor returns. The cell holds a QPointer and so does not own the sheet.
  auto building = [title = std::move(title), options = std::move(options), selectedId,
                   onSelect = std::move(onSelect)]() -> QWidget* {
    // The rows call back into the sheet that holds them.
    auto sheet = std::make_shared<QPointer<QWidget>>();
    *sheet = new common::SingleChoiceSheet({.title = title,
                                            .selectedId = selectedId,
                                            .options = options,
                                            .onSelect = [sheet, onSelect](std::int64_t id) {
                                              if (onSelect) onSelect(id);
                                              // Tested after onSelect, which may itself have led
                                              // to the sheet's destruction.
                                              if (*sheet) common::closeSheetOrPop(*sheet);
                                            }});
    return common::wrapMouseDragScroll(*sheet);
  };
  co_await common::showAppModalSheet(std::move(building), page, sheetStyle(page));
}

QCoro::Task<> openOpticsSheet(const QWidget* page, common::SheetBuilder content) {
  co_await common::showAppModalSheet(std::move(content), page, sheetStyle(page));
}

QCoro::Task<> openLensSheet(const QWidget* page, common::SheetBuilder content) {
  common::AppModalSheetOptions options = sheetStyle(page);
  const int height = static_cast<int>(std::lround(page->window()->height() * kLensSheetHeight));
  // Equal limits pin the sheet to one height, computed from the window as it is at opening.
  options.minHeight = height;
  options.maxHeight = height;
  co_await common::showAppModalSheet(std::move(content), page, std::move(options));
}

QCoro::Task<> openViewfinderLensSheet(const QWidget* page, ViewfinderLensSheetParams params) {
  const common::LocalizationScope* texts = common::LocalizationScope::nearest(page);
  // Without a localization scope above the page, the coroutine ends and no sheet is shown.
  if (texts == nullptr) co_return;
  co_await openLensSheet(page, [params = std::move(params), cards = texts->cards(), viviz = texts->viviz()]() -> QWidget* {
    // The sheet reads its texts while it is made, before the route holds it.
    auto* frame = new QWidget;
    // The texts must be on the frame before the lens sheet is made as its child below.
    common::LocalizationScope::provide(frame, cards, viviz);
    auto* fill = new QVBoxLayout(frame);
    fill->setContentsMargins(0, 0, 0, 0);
    ViewfinderLensSheetParams shown = params;
    // Replaces any onDone the caller passed in, on a copy, so the builder's own params stay
    // unchanged.
    shown.onDone = [self = QPointer<QWidget>(frame)] {
      if (self) common::closeSheetOrPop(self);
    };
    fill->addWidget(new ViewfinderLensSheet(std::move(shown), frame));
    return frame;
  });
}

QCoro::Task<> openToolsSheet(const QWidget* page, common::SheetBuilder content) {
  auto building = [content = std::move(content)]() -> QWidget* {
    // An empty content function yields a null child, since calling an empty std::function would
    // throw.
    auto* sheet = new common::DraggableSheet(content ? content() : nullptr, kToolsSheetExtent, {});
    sheet->setObjectName(QStringLiteral("viewfinderToolsSheet"));
    // Dragged to its minimum, the sheet closes.
    sheet->setOnClosed([self = QPointer<common::DraggableSheet>(sheet)] {
      if (self) common::closeSheetOrPop(self);
    });
    return sheet;
  };
  // The route's own dragging is off, which leaves the drag to DraggableSheet.
  co_await common::showAppModalSheet(std::move(building), page,
                                     {.enableDrag = false, .background = Qt::transparent, .scrollControlled = true});
}

}  // namespace orvane::viewfinder
