#include "common/widgets/controls/text_scale.h"

#include "platform/ui/scope.h"

namespace orvane::common::inline widgets {

double textScaleOf(const QWidget* view) {
  const auto* scale = platform::ui::findScope<TextScale>(view);
  return scale != nullptr ? scale->factor : 1.0;
}

}  // namespace orvane::common::widgets
