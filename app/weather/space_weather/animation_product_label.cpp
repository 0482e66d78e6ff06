#include "weather/space_weather/animation_product_label.h"

#include "common/format/view_format_context.h"
#include "common/l10n/sky_names_locale.h"

namespace orvane::weather {

std::string productLabel(const AnimationProduct& product, const QObject* context) {
  // skyNamesLocale gives the canonical language, "zh_Hant" for the traditional variants.
  const bool chinese = common::skyNamesLocale(common::formatContextOf(context).localeName).starts_with("zh");
  return chinese ? product.chineseLabel : product.label;
}

}  // namespace orvane::weather
