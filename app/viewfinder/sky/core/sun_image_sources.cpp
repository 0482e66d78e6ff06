/*
 * Builds the ordered list of Sun images on offer and translates between a stored code and a
 * position in that list. Both translations must be given the same list, because a position has no
 * meaning under another order.
 */
#include "viewfinder/sky/core/sun_image_sources.h"

#include <algorithm>

namespace orvane::viewfinder {

std::vector<SunImageSource> viewfinderSunImageSources(const SunImageCatalogue& catalogue) {
  std::vector<SunImageSource> sources;
  for (const SunImageSource& channel : catalogue.channels) {
    if (channel.code) sources.push_back(channel);
  }
  auto at = std::find_if(sources.begin(), sources.end(), [](const SunImageSource& s) { return s.code == "HMIIC"; });
  // The insertion goes before the iterator, so it steps past the match; end() must not be
  // advanced.
  at = at == sources.end() ? at : at + 1;
  sources.insert(at, {catalogue.gongHalpha, catalogue.gongHalphaTinted});
  return sources;
}

std::int64_t sunImageChoiceValue(const std::vector<SunImageSource>& sources, const std::optional<std::string>& stored) {
  if (!stored) return 0;
  const auto found = std::find_if(sources.begin(), sources.end(), [&](const SunImageSource& s) { return s.code == stored; });
  // The added 1 keeps 0 free for no choice: the third source gives 3, and sunImageChoiceCode reads
  // index 2 for it.
  return found == sources.end() ? 0 : static_cast<std::int64_t>(found - sources.begin()) + 1;
}

std::optional<std::string> sunImageChoiceCode(const std::vector<SunImageSource>& sources, std::int64_t value) {
  if (value < 1 || value > static_cast<std::int64_t>(sources.size())) return std::nullopt;
  return sources[static_cast<std::size_t>(value - 1)].code;
}

std::optional<std::string> normalizedSunImageChoice(std::optional<std::string> code) {
  if (code && code->empty()) return std::nullopt;
  return code;
}

}  // namespace orvane::viewfinder
