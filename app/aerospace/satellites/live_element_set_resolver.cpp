#include "aerospace/satellites/live_element_set_resolver.h"

#include <exception>

#include "aerospace/satellites/core/archived_element_sets.h"
#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/satellites/core/tle_text.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::aerospace {
namespace {

// The catalogue number of a three-line text; none when it does not read.
std::optional<std::int64_t> catalogNumberOf(const std::string& text) {
  try {
    return tleCatalogNumber(parseTle(text));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The sets of an archive catalogue by catalogue number, as three-line texts.
// Stray lines are passed over rather than failing the whole archive.
std::map<std::int64_t, std::string> indexCatalogue(const std::string& text) {
  std::map<std::int64_t, std::string> sets;
  for (const ElementSet& set : parseElementSets(text)) {
    const int number = elementSetCatalogNumber(set);
    if (number >= 0) sets.emplace(number, set.name + "\n" + set.line1 + "\n" + set.line2);
  }
  return sets;
}

}  // namespace

QCoro::Task<std::vector<LiveSatelliteInput>> resolveLiveElementSets(
    std::shared_ptr<LiveElementSetResolver> resolver,
    std::function<QCoro::Task<std::vector<LiveSatelliteInput>>()> fallback, WantedLiveSatellites wanted,
    base::DateTime instant, base::DateTime now) {
  const bool past = now.difference(instant) > base::Duration::hours(6);
  if (past) {
    const bool reusable = resolver->loadedFor && !instant.isBefore(*resolver->loadedFor) &&
                          instant.difference(*resolver->loadedFor) < base::Duration::minutes(30);
    const bool failedLately =
        resolver->lastFailureAt && now.difference(*resolver->lastFailureAt) < base::Duration::minutes(2);
    if (!reusable && !failedLately && resolver->catalogueForTime) {
      try {
        const auto row = co_await resolver->catalogueForTime(instant);
        std::map<std::int64_t, std::string> sets;
        if (row) sets = co_await platform::runInBackground([text = row->second] { return indexCatalogue(text); });
        resolver->archive = std::move(sets);
        resolver->loadedFor = instant;
      } catch (const std::exception& error) {
        resolver->lastFailureAt = now;
        platform::logLine(std::string("live satellites: archive element sets not read: ") + error.what());
      }
    }
  }

  std::map<std::int64_t, LiveSatelliteInput> fromFallback;
  bool missing = !past;
  for (const auto& [number, label] : wanted) missing = missing || !resolver->archive.contains(number);
  if (missing && fallback) {
    try {
      for (LiveSatelliteInput& input : co_await fallback()) {
        if (const auto number = catalogNumberOf(input.elementSetText)) fromFallback.emplace(*number, std::move(input));
      }
    } catch (const std::exception& error) {
      platform::logLine(std::string("live satellites: current element sets not fetched: ") + error.what());
    }
  }

  std::vector<LiveSatelliteInput> inputs;
  for (const auto& [number, label] : wanted) {
    if (past) {
      if (const auto found = resolver->archive.find(number); found != resolver->archive.end()) {
        inputs.push_back({label, found->second});
        continue;
      }
    }
    if (const auto found = fromFallback.find(number); found != fromFallback.end()) inputs.push_back(found->second);
  }
  co_return inputs;
}

}  // namespace orvane::aerospace
