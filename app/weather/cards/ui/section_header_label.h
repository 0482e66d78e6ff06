#pragma once

// The section header is shared with the sky event calendar's list.
#include "common/widgets/cards/section_header_label.h"

namespace orvane::weather {
using common::SectionHeaderLabel;
}  // namespace orvane::weather
