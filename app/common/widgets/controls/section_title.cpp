#include "common/widgets/controls/section_title.h"

namespace orvane::common::inline widgets {

SectionTitle::SectionTitle(QString text, QWidget* parent)
    : ThemedText(std::move(text),
                 {.sizeFactor = 1.0,
                  .weight = 700,
                  .color = [](const platform::ui::ThemeColors& colors) { return colors.accent; }},
                 parent) {}

}  // namespace orvane::common::widgets
