#include "common/widgets/controls/view_text.h"

#include <QWidget>

#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

TextStyle captionTextStyle(const QWidget* view) {
  const auto& theme = platform::ui::Theme::of(view);
  return {theme.font(0.85), theme.colors().dimText};
}

}  // namespace orvane::common::widgets
