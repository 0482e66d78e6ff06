#include "common/widgets/controls/text_line_metrics.h"

#include "common/l10n/base_font_size.h"
#include "common/widgets/controls/text_scale.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

double textLineHeight(const QWidget* context, double fontSize) {
  return l10n::textLineHeight(platform::ui::Theme::of(context).font(), fontSize, textScaleOf(context));
}

}  // namespace orvane::common::widgets
