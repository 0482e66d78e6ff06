#pragma once

#include <QColor>
#include <QWidget>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "common/widgets/sheets/app_modal_sheet.h"

namespace orvane::common::inline widgets {

// The barrier of an adaptive sheet opened outside a workspace pane: black at
// 54% opacity.
QColor adaptiveSheetBarrierColor();

// Shows `builder`'s content as the application's adaptive sheet: in the
// workspace pane `context` lies in (on the pane's own navigator), else as a
// modal sheet over adaptiveSheetBarrierColor(). Completes with the result the
// sheet is popped with (null when dismissed); `maxWidth` caps the sheet's
// width for a card-sized content. A sheet that is not `dismissible` closes
// neither by a tap outside it nor by a drag, only as its caller closes it.
// Throws std::logic_error when `context` has no navigator.
QCoro::Task<nlohmann::json> showAdaptiveSheet(const QWidget* context, SheetBuilder builder,
                                              bool scrollControlled = true, std::optional<int> maxWidth = std::nullopt,
                                              bool dismissible = true);

// showAdaptiveSheet with scroll control; when it completes while the sheet's
// own route is somehow still shown, that route is removed, so no stale sheet
// outlives its answer. Completes with the raw result.
QCoro::Task<nlohmann::json> showResultSheetJson(const QWidget* context, SheetBuilder builder);

// The same, typed by the caller: none when the sheet is dismissed without a
// choice. A result of another type than T is a programming error and throws
// nlohmann::json's type error.
template <typename T>
QCoro::Task<std::optional<T>> showResultSheet(const QWidget* context, SheetBuilder builder) {
  const nlohmann::json result = co_await showResultSheetJson(context, std::move(builder));
  if (result.is_null()) co_return std::nullopt;
  co_return result.get<T>();
}

}  // namespace orvane::common::widgets
