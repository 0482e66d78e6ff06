#pragma once

#include "common/format/format_context.h"

class QWidget;

namespace orvane::common::inline widgets {

// What the formatters read for texts shown in `view`: the locale of the
// messages provided above it (empty when none are, which means the
// platform's) and the platform's 24-hour clock setting.
FormatContext viewFormatContext(const QWidget* view);

}  // namespace orvane::common::widgets
