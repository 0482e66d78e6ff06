#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::viewfinder {

// A Sun image channel as the viewfinder offers it: its code (the stored
// choice; none for a channel the viewfinder cannot show) and plain label.
struct SunImageSource {
  std::optional<std::string> code;
  std::string label;
  bool operator==(const SunImageSource&) const = default;
};

// The Sun imagery's channels the viewfinder picks from.
struct SunImageCatalogue {
  std::vector<SunImageSource> channels;  // the general catalogue, in its order
  SunImageSource gongHalpha;             // the coded GONG H-alpha channels
  SunImageSource gongHalphaTinted;
};

// The sources the viewfinder offers: the catalogue's channels with a code,
// with the two GONG H-alpha channels right after "HMIIC" (at the end without
// it). The code-less catalogue rows (the page's H-alpha views, the
// coronagraphs) are never offered.
std::vector<SunImageSource> viewfinderSunImageSources(const SunImageCatalogue& catalogue);

// The choice sheet's selected value: 0 for none or a code no source has,
// else the source's position counted from 1.
std::int64_t sunImageChoiceValue(const std::vector<SunImageSource>& sources, const std::optional<std::string>& stored);

// The code the sheet's value `value` chooses: none for 0 (the plain disk or
// photo) and for a value beyond the sources.
std::optional<std::string> sunImageChoiceCode(const std::vector<SunImageSource>& sources, std::int64_t value);

// A choice as it is kept: an empty code counts as none.
std::optional<std::string> normalizedSunImageChoice(std::optional<std::string> code);

}  // namespace orvane::viewfinder
