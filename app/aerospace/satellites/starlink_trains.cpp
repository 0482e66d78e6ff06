/*
 * Builds the listing of Starlink trains: it collects launches, finds the element sets of each and
 * turns them into entries. The launch list is read page by page; for each launch, trains may first
 * try the group of its designator and otherwise uses the supplemental group named after the
 * Starlink group. A group whose download fails or whose list does not parse counts as empty and
 * costs only that lookup, while a failed launch list or designator table ends the whole listing.
 */
#include "aerospace/satellites/starlink_trains.h"

#include <memory>

#include "aerospace/rockets/launch_library_address.h"
#include "aerospace/satellites/catalogue_sources.h"
#include "aerospace/satellites/core/catalogue_groups.h"
#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/satellites/core/train_spread.h"
#include "aerospace/satellites/satellite_catalogue.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"

namespace orvane::aerospace {

namespace {

// Launches that left this long ago (56 days) may be catalogued by designator.
constexpr std::int64_t kDesignatorAgeSeconds = 4'838'400;

// A text of blanks alone gives an empty one. For two blanks, "A B" and two more blanks, the first
// kept index is 2 and the last 4, so 3 characters are taken.
std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

QCoro::Task<std::vector<StarlinkLaunch>> launches(SatelliteCatalogue catalogue, int daysBack) {
  const auto [start, end] = launchWindowTexts(catalogue.now(), daysBack);
  const std::string base = catalogueBaseUrl(kLaunchLibraryBaseUrlKey, kDefaultLaunchLibraryBaseUrl);
  std::string url = base + "/2.3.0/launches/?limit=100&window_start__gte=" + start + "&window_start__lte=" + end +
                    "&search=Starlink&lsp__name=SpaceX";
  std::vector<StarlinkLaunch> all;
  while (true) {
    // The key contains the whole address, so each page, and each launch window, is cached on its
    // own.
    const CachedCatalogueBody body =
        co_await catalogue.cachedCatalogueFetch(url, "spacedevs_launches_" + percentEncodeComponent(url), "CelesTrak",
                                                bodyReadsWith([](const std::string& text) { parseLaunchListPage(text); }));
    LaunchListPage page;
    try {
      page = parseLaunchListPage(body.body);
    } catch (const nlohmann::json::parse_error& error) {
      // Logged for the address, then thrown on: a page that cannot be read fails the whole list
      // and does not pass for its end.
      platform::logLine("Starlink launch list page is not JSON (" + platform::redactedUrl(url) + "): " + error.what());
      throw;
    }
    for (StarlinkLaunch& launch : page.launches) all.push_back(std::move(launch));
    if (!page.next) break;
    // Only pages of the same service are followed: the address comes from
    // the answer.
    if (!page.next->starts_with(base + "/")) {
      platform::logLine("Starlink launch list: next page outside " + base + " not followed");
      break;
    }
    url = *page.next;
  }
  co_return all;
}

// Gives empty records for a failed download, an empty answer and an unreadable list alike, so
// callers need only test whether there are records.
QCoro::Task<CatalogueGroupRecords> groupRecords(SatelliteCatalogue catalogue, std::string groupKey) {
  CachedCatalogueBody body;
  try {
    body = co_await catalogue.cachedCatalogueFetch(
        catalogueGroupUrl(groupKey), "group_" + percentEncodeComponent(groupKey), "CelesTrak",
        bodyReadsWith([](const std::string& text) {
          // An empty answer passes the check, so it is stored like a list and not asked for again
          // while it is fresh.
          if (!isEmptySupplementalAnswer(trim(text))) parseTleList(trim(text));
        }));
  } catch (const CatalogueFetchError& error) {
    platform::logLine("Starlink train " + groupKey + ": " + error.what());
    co_return CatalogueGroupRecords{};
  }
  const std::string text = trim(body.body);
  if (isEmptySupplementalAnswer(text)) co_return CatalogueGroupRecords{};
  try {
    co_return CatalogueGroupRecords{parseTleList(text), body.fetchedAt};
  } catch (const TleFormatError& error) {
    platform::logLine("Starlink train " + groupKey + " not read: " + error.what());
  }
  co_return CatalogueGroupRecords{};
}

// The launch's own designator goes first; blank text and the word "null" count as none. The table
// is loaded only if the name yields a group: for a group "6-14" the row looked up is "Starlink
// Group 6-14".
QCoro::Task<std::optional<std::string>> designatorOf(StarlinkLaunch launch, DesignatorTableLoader loadTable) {
  if (launch.launchDesignator) {
    const std::string own = trim(*launch.launchDesignator);
    if (!own.empty() && own != "null") co_return normalizeLaunchDesignator(own);
  }
  const std::optional<std::string> group = starlinkGroupOf(launch.name);
  if (!group) co_return std::nullopt;
  const std::map<std::string, std::string> table = co_await loadTable();
  const auto it = table.find("Starlink Group " + *group);
  if (it == table.end()) co_return std::nullopt;
  co_return normalizeLaunchDesignator(it->second);
}

// The number is passed in apart from the record because a representative is listed under a number
// made from its group, not under the record's own.
SatelliteEntry trainEntry(const TleRecord& record, std::int64_t id, const std::string& label,
                          const base::DateTime& fetchedAt, std::optional<TrainDispersion> dispersion,
                          bool representative) {
  return {.name = record.name,
          .catalogueId = id,
          .source = "starlink-trains",
          .tle = record,
          .fetchedAt = fetchedAt,
          .trainLabel = label,
          .trainDispersion = dispersion,
          .isTrainRepresentative = representative};
}

void addMembers(std::vector<SatelliteEntry>& entries, const CatalogueGroupRecords& download, const std::string& label,
                const base::DateTime& now) {
  // Assessed once over the whole download, so every member of a train carries the same dispersion.
  const TrainDispersion dispersion = assessTrainDispersion(download.records, now);
  for (const TleRecord& record : download.records) {
    entries.push_back(trainEntry(record, tleCatalogNumber(record), label, download.fetchedAt, dispersion, false));
  }
}

QCoro::Task<std::vector<SatelliteEntry>> trains(SatelliteCatalogue catalogue) {
  const std::vector<StarlinkLaunch> found = co_await launches(catalogue, -10);
  std::vector<SatelliteEntry> entries;
  if (found.empty()) co_return entries;
  // The statistics page is read at most once per listing, when first needed.
  auto table = std::make_shared<std::optional<std::map<std::string, std::string>>>();
  // designatorOf takes its loader by value; all copies reach the same table through the shared
  // pointer, so a table read for one launch serves the later ones.
  DesignatorTableLoader loadTable = [catalogue, table]() -> QCoro::Task<std::map<std::string, std::string>> {
    if (!*table) {
      const CachedCatalogueBody page = co_await catalogue.cachedCatalogueFetch(
          catalogueBaseUrl(kStarlinkStatisticsBaseUrlKey, kDefaultStarlinkStatisticsBaseUrl) +
              "/space/con/star/stats.html",
          "starlink_launch_designators", "CelesTrak",
          bodyReadsWith([](const std::string& text) { parseStarlinkDesignatorTable(text); }));
      *table = parseStarlinkDesignatorTable(page.body);
    }
    std::map<std::string, std::string> copy = **table;  // co_return would move the kept table out
    co_return copy;
  };
  const base::DateTime now = catalogue.now();
  for (const StarlinkLaunch& launch : found) {
    const std::optional<std::string> group = starlinkGroupOf(launch.name);
    if (!group) continue;
    const std::string label = "G" + *group + " STACK";
    // A launch exactly 56 days old already counts, and so does one without a start time. This only
    // adds the attempt by designator: if that gives no records, the supplemental group below is
    // still tried.
    const bool catalogued =
        !launch.windowStart || now.difference(*launch.windowStart).inMicroseconds() >= kDesignatorAgeSeconds * 1'000'000;
    if (catalogued) {
      if (const std::optional<std::string> designator = co_await designatorOf(launch, loadTable)) {
        const CatalogueGroupRecords download = co_await groupRecords(catalogue, "int-" + *designator);
        if (!download.records.empty()) {
          addMembers(entries, download, label, now);
          continue;
        }
      }
    }
    const CatalogueGroupRecords download = co_await groupRecords(catalogue, "sup-starlink-g" + *group);
    // Three records of whatever name are taken as single satellites, as is any download with a
    // name that has neither ending. One " STACK" and one " SINGLE" record are not, and neither is
    // an empty download.
    const bool individual = download.records.size() > 2 ||
                            std::any_of(download.records.begin(), download.records.end(), [](const TleRecord& r) {
                              return !nameEndsWith(r.name, " STACK") && !nameEndsWith(r.name, " SINGLE");
                            });
    if (individual) {
      addMembers(entries, download, label, now);
      continue;
    }
    // Of a " STACK" and " SINGLE" pair just the second is listed; an empty download adds no entry.
    // The pointers lead into download.records, which must not change before the entries are made.
    std::vector<const TleRecord*> representatives;
    for (const TleRecord& r : download.records) {
      if (nameEndsWith(r.name, " SINGLE")) representatives.push_back(&r);
    }
    if (representatives.empty()) {
      for (const TleRecord& r : download.records) {
        if (!nameEndsWith(r.name, " STACK")) representatives.push_back(&r);
      }
    }
    // Derived from the group text, so all representatives of one train share it.
    const std::optional<std::int64_t> id = starlinkTrainId(*group);
    if (!id) {
      platform::logLine("Starlink train " + label + ": group number out of range, not listed");
      continue;
    }
    for (const TleRecord* r : representatives) {
      // No dispersion is given, since these records stand for the train as a whole and not for its
      // members.
      entries.push_back(trainEntry(*r, *id, label, download.fetchedAt, std::nullopt, true));
    }
  }
  co_return entries;
}

}  // namespace

// The catalogue comes by reference but is copied into the coroutine, so the caller's object may go
// before the task ends.
QCoro::Task<std::vector<StarlinkLaunch>> fetchStarlinkLaunches(const SatelliteCatalogue& catalogue, int daysBack) {
  return launches(catalogue, daysBack);
}

QCoro::Task<CatalogueGroupRecords> fetchCatalogueGroupRecords(const SatelliteCatalogue& catalogue,
                                                              std::string groupKey) {
  return groupRecords(catalogue, std::move(groupKey));
}

QCoro::Task<std::optional<std::string>> resolveLaunchDesignator(StarlinkLaunch launch,
                                                                DesignatorTableLoader loadTable) {
  return designatorOf(std::move(launch), std::move(loadTable));
}

QCoro::Task<std::vector<SatelliteEntry>> SatelliteCatalogue::fetchStarlinkTrains() const { return trains(*this); }

}  // namespace orvane::aerospace
