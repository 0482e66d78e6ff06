#pragma once

#include "common/format/format_context.h"

class QObject;

namespace orvane::common::inline format {

// The format context of a view: the locale of the cards messages provided
// above it, and the platform's 24-hour setting. Throws std::logic_error when
// nothing above the view provides messages.
FormatContext formatContextOf(const QObject* view);

}  // namespace orvane::common::format
