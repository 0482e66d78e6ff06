/*
 * Cuts a corridor down to the two-section pieces that pass the highlight flags and the filters.
 * Neighbouring pairs are tested one by one, so a path breaks wherever a section fails. The filters
 * read the original sections, because the displayed copies have lost the observations that the
 * rotorcraft test needs.
 */
#include "aerospace/corridors/core/corridor_display_segments.h"

#include <algorithm>

namespace orvane::aerospace {
namespace {

bool highlighted(const std::vector<std::vector<bool>>* flags, std::size_t path, std::size_t index) {
  if (!flags) return true;
  // Once flags are held, a path or section they do not cover counts as not highlighted.
  return path < flags->size() && index < (*flags)[path].size() && (*flags)[path][index];
}

CorridorSection withoutObservations(const CorridorSection& section) {
  CorridorSection copy = section;
  copy.observations.clear();
  return copy;
}

}  // namespace

bool sectionShownUnderFilters(const std::vector<CorridorAltitudeBand>& selectedBands, const CorridorSection& section) {
  int flagged = 0;
  int rotorcraft = 0;
  for (const CorridorObservation& observation : section.observations) {
    if (!observation.rotorcraft) continue;
    ++flagged;
    if (*observation.rotorcraft) ++rotorcraft;
  }
  // Doubling avoids a fraction: 2 rotorcraft of 4 flagged still pass, 3 of 4 do not. Unflagged
  // observations are in neither count.
  if (flagged > 0 && rotorcraft * 2 > flagged) return false;
  // With no band selected this is false, so nothing is shown.
  return std::any_of(selectedBands.begin(), selectedBands.end(), [&](CorridorAltitudeBand band) {
    return corridorBandAcceptsMedian(band, section.median);
  });
}

CorridorResult displayedCorridorSegments(const CorridorResult& corridor,
                                         const std::vector<std::vector<bool>>* highlightFlags,
                                         const std::vector<CorridorAltitudeBand>& selectedBands) {
  CorridorResult shown;
  shown.passes = corridor.passes;
  std::vector<CorridorPathSections> paths;
  const auto effective = corridorEffectivePaths(corridor);
  for (std::size_t j = 0; j < effective.size(); ++j) {
    const auto path = effective[j];
    for (std::size_t l = 1; l < path.size(); ++l) {
      if (!highlighted(highlightFlags, j, l - 1) || !highlighted(highlightFlags, j, l)) continue;
      if (!sectionShownUnderFilters(selectedBands, path[l - 1]) || !sectionShownUnderFilters(selectedBands, path[l])) {
        continue;
      }
      paths.push_back({withoutObservations(path[l - 1]), withoutObservations(path[l])});
      // Inner sections repeat here: a fully shown path A, B, C gives A, B, B, C.
      shown.sections.push_back(paths.back()[0]);
      shown.sections.push_back(paths.back()[1]);
    }
  }
  shown.paths = std::move(paths);
  return shown;
}

}  // namespace orvane::aerospace
