/*
 * Builds a language tag from a locale, adding script before region and leaving out whichever part
 * is absent.
 */
#include "community/feedback/chosen_locale_tag.h"

namespace orvane::community {

std::string chosenLocaleTag(const std::optional<common::LocaleParts>& chosen) {
  if (!chosen) return "en";
  std::string tag = chosen->language;
  if (chosen->script) tag += "-" + *chosen->script;
  if (chosen->region) tag += "-" + *chosen->region;
  return tag;
}

}  // namespace orvane::community
