#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/widgets/controls/option_row.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/draggable_sheet.h"
#include "viewfinder/overlays/ui/viewfinder_lens_sheet.h"

namespace orvane::viewfinder {

// The tools sheet opens at 40 % of the screen height and is dragged between
// 22 % (where it closes) and 90 %.
inline constexpr common::DraggableSheetExtent kToolsSheetExtent{.initial = 0.40, .min = 0.22, .max = 0.90};

// The share of the window's height that the lens sheet takes.
inline constexpr double kLensSheetHeight = 0.75;

// The viewfinder's sheets over its page, in its sheet style (top corners of
// 20, the background colour), each completing when the sheet has closed.

// A choice list: the title, the options with the selected one ticked;
// `onSelect` hears the chosen option's id, after which the sheet closes.
QCoro::Task<> showViewfinderChoiceSheet(const QWidget* page, QString title, std::vector<common::ChoiceOption> options,
                                        std::int64_t selectedId, std::function<void(std::int64_t)> onSelect);
// The camera and lens data that the page builds.
QCoro::Task<> openOpticsSheet(const QWidget* page, common::SheetBuilder content);
// The lens sheet that the page builds, 75 % of the window's height (the
// desktop has no on-screen keyboard to keep clear of).
QCoro::Task<> openLensSheet(const QWidget* page, common::SheetBuilder content);
// The lens sheet over `page` with the page's messages; its done action
// closes it.
QCoro::Task<> openViewfinderLensSheet(const QWidget* page, ViewfinderLensSheetParams params);
// The tools that the page builds, on a transparent sheet of draggable height.
QCoro::Task<> openToolsSheet(const QWidget* page, common::SheetBuilder content);

}  // namespace orvane::viewfinder
