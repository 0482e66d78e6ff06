/*
 * Picks an orbital element set for each wanted satellite at a given instant. A past instant goes
 * to the resolver's loaded catalogue, which is reused, or reloaded and stored back into the shared
 * resolver. Numbers still without a set are then looked up in the result of a single fallback
 * call. A failure of either source is logged and the lookup goes on with what it has.
 */
#include "aerospace/satellites/live_element_set_resolver.h"

#include <exception>

#include "aerospace/satellites/core/tle_index.h"
#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/satellites/core/tle_text.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::aerospace {
namespace {

// The catalogue number of a three-line text; none when it does not read.
std::optional<std::int64_t> catalogNumberOf(const std::string& text) {
  // Unreadable text becomes an empty result here, so one bad fallback entry is skipped and the
  // others are kept.
  try {
    return tleCatalogNumber(parseTle(text));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

QCoro::Task<std::vector<LiveSatelliteInput>> resolveLiveElementSets(
    std::shared_ptr<LiveElementSetResolver> resolver,
    std::function<QCoro::Task<std::vector<LiveSatelliteInput>>()> fallback, WantedLiveSatellites wanted,
    base::DateTime instant, base::DateTime now) {
  const bool past = now.difference(instant) > base::Duration::hours(6);
  // The archive sets for this instant; they stay empty unless the loaded
  // catalogue covers the instant or is loaded for it now, so a failed lookup
  // never hands on the sets of another time.
  const std::map<std::int64_t, std::string>* archive = nullptr;
  if (past) {
    // With a map loaded for 12:00, 12:29 reuses it, while 12:30 and 11:59 both ask for a new one.
    const bool reusable = resolver->loadedFor && !instant.isBefore(*resolver->loadedFor) &&
                          instant.difference(*resolver->loadedFor) < base::Duration::minutes(30);
    const bool failedLately =
        resolver->lastFailureAt && now.difference(*resolver->lastFailureAt) < base::Duration::minutes(2);
    if (reusable) {
      archive = &resolver->archive;
    } else if (!failedLately && resolver->catalogueForTime) {
      try {
        const auto row = co_await resolver->catalogueForTime(instant);
        std::map<std::int64_t, std::string> sets;
        if (row) {
          // The closure owns its copy of the text, and the indexing runs off the UI loop.
          sets = co_await platform::runInBackground([text = row->second] { return indexTleByCatalogNumber(text); });
        }
        // Reached only when both awaits succeeded, so an exception leaves the earlier map and its
        // time together.
        resolver->archive = std::move(sets);
        resolver->loadedFor = instant;
        resolver->lastFailureAt.reset();
        archive = &resolver->archive;
      } catch (const std::exception& error) {
        resolver->lastFailureAt = now;
        platform::logLine(std::string("live satellites: archive element sets not read: ") + error.what());
      }
    }
  }
  static const std::map<std::int64_t, std::string> kNoSets;
  const std::map<std::int64_t, std::string>& pastSets = archive != nullptr ? *archive : kNoSets;

  std::map<std::int64_t, LiveSatelliteInput> fromFallback;
  bool missing = false;
  // One number without an archive set is enough to ask the fallback; when the archive has them
  // all, the call is saved.
  for (const auto& [number, label] : wanted) missing = missing || !pastSets.contains(number);
  if (missing && fallback) {
    try {
      for (LiveSatelliteInput& input : co_await fallback()) {
        // A later set of the same satellite replaces an earlier one.
        if (const auto number = catalogNumberOf(input.elementSetText)) {
          fromFallback.insert_or_assign(*number, std::move(input));
        }
      }
    } catch (const std::exception& error) {
      platform::logLine(std::string("live satellites: current element sets not fetched: ") + error.what());
    }
  }

  std::vector<LiveSatelliteInput> inputs;
  for (const auto& [number, label] : wanted) {
    // The archive wins over the fallback, and a number found in neither is left out, so the result
    // can be shorter than the wanted list.
    if (const auto found = pastSets.find(number); found != pastSets.end()) {
      inputs.push_back({label, found->second});
      continue;
    }
    if (const auto found = fromFallback.find(number); found != fromFallback.end()) inputs.push_back(found->second);
  }
  co_return inputs;
}

}  // namespace orvane::aerospace
