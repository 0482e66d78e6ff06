#pragma once

#include "common/widgets/controls/themed_text.h"

namespace orvane::common::inline widgets {

// The title over a section of a card or sheet: the text in the theme's small
// title size, bold (700), in the accent colour.
class SectionTitle : public ThemedText {
 public:
  explicit SectionTitle(QString text, QWidget* parent = nullptr);
};

}  // namespace orvane::common::widgets
