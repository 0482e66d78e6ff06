#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <qcoro/qcorotask.h>

#include "platform/core/listenable.h"

class QWidget;

namespace orvane::common::inline widgets {

// The chips of a filter sheet, built afresh each time the page changes.
using FilterChipBuilder = std::function<std::vector<QWidget*>()>;

// Opens a list page's filter sheet: its title over a wrap of the chips that
// `chips` builds, rebuilt whenever `revision` notifies, so that the chips
// follow the page while the sheet stays open. Completes when it closes.
QCoro::Task<> openFilterSheet(const QWidget* context, FilterChipBuilder chips, platform::Listenable& revision,
                              QString title);

}  // namespace orvane::common::widgets
