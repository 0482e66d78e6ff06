#pragma once

#include <QWidget>
#include <functional>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "common/widgets/sheets/app_modal_sheet.h"

namespace orvane::common::inline widgets {

// Builds the content of a tracked sheet inside `context`, the sheet's own
// view; called on the first build and again after every palette change.
using TrackedSheetBuilder = std::function<QWidget*(QWidget* context)>;

// showAppModalSheet whose sheet also stands on the popup stack
// (registerPopupDismisser): closing the newest popup or all popups closes it.
// Its content is built again whenever the palette changes (paletteRevision).
// The sheet leaves the popup stack exactly once, whether it is dismissed
// through the stack or closed by the user or the caller. Completes with the
// sheet's result.
QCoro::Task<nlohmann::json> showTrackedModalSheet(TrackedSheetBuilder builder, const QWidget* context,
                                                  AppModalSheetOptions options = {});

}  // namespace orvane::common::widgets
