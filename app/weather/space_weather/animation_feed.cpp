#include "weather/space_weather/animation_feed.h"

#include "common/format/view_format_context.h"
#include "common/l10n/sky_names_locale.h"

namespace orvane::weather {

std::string feedLabelForLocale(const QObject* context, const AnimationFeed& feed) {
  // skyNamesLocale gives the canonical language, "zh_Hant" for the traditional variants.
  const bool chinese = common::skyNamesLocale(common::formatContextOf(context).localeName).starts_with("zh");
  return chinese ? feed.labelChinese : feed.labelEnglish;
}

}  // namespace orvane::weather
