/*
 * Holds the user's choice of satellites for one run, keeps it in the preferences as key texts, and
 * turns entries into current element sets. Loading and setting both replace the list in memory and
 * notify the listeners. The grouping at the end does not use that state: it works on the entries
 * it is given and asks the catalogue for their groups.
 */
#include "aerospace/satellites/selected_satellites.h"

#include <map>
#include <optional>
#include <string>

#include "aerospace/satellites/satellite_catalogue.h"
#include "platform/core/preferences.h"
#include "platform/core/uncaught_error.h"

namespace orvane::aerospace {

namespace {

// Texts that do not parse are dropped; the rest keep their order and repeats.
std::vector<SatelliteCatalogEntry> parsedEntries(const std::vector<std::string>& texts) {
  std::vector<SatelliteCatalogEntry> entries;
  for (const std::string& text : texts) {
    if (std::optional<SatelliteCatalogEntry> entry = parseCatalogEntryKey(text)) entries.push_back(std::move(*entry));
  }
  return entries;
}

std::vector<std::string> storedTexts(const std::vector<SatelliteCatalogEntry>& entries) {
  std::vector<std::string> texts;
  texts.reserve(entries.size());
  for (const auto& entry : entries) texts.push_back(catalogEntryKey(entry));
  return texts;
}

}  // namespace

SelectedSatellites& SelectedSatellites::instance() {
  static SelectedSatellites selection;
  return selection;
}

void SelectedSatellites::load() {
  platform::Preferences& store = platform::Preferences::instance();
  // A stored list counts even when it is empty, so a choice the user has cleared is not replaced
  // by an older one.
  if (const auto current = store.getStringList(kSelectedSatellitesKey)) {
    satellites_ = parsedEntries(*current);
  } else {
    // Once per installation: the first older key with a valid entry moves over.
    for (const char* older : {kStationNowSelectedSatellitesKey, kStationPassesSelectedSatellitesKey,
                              kStationTransitsSelectedSatellitesKey}) {
      const auto texts = store.getStringList(older);
      if (!texts) continue;
      std::vector<SatelliteCatalogEntry> entries = parsedEntries(*texts);
      if (!entries.empty()) {
        satellites_ = std::move(entries);
        break;
      }
    }
    // Written even when no older key gave an entry: from then on the branch above is taken and the
    // older keys are not read again.
    store.setStringList(kSelectedSatellitesKey, storedTexts(satellites_));
  }
  listeners_.notify();
}

QCoro::Task<> SelectedSatellites::loadSelectedSatellites() {
  // The store answers at once: the first call loads, later ones find it done.
  if (!loaded_) {
    // Set before load(), which notifies the listeners: one that calls this method again must not
    // start a second load.
    loaded_ = true;
    load();
  }
  co_return;
}

QCoro::Task<> SelectedSatellites::setSelectedSatellites(std::vector<SatelliteCatalogEntry> satellites) {
  satellites_ = std::move(satellites);
  listeners_.notify();
  // Made from satellites_ after the listeners ran, so if one of them set another choice, that
  // later choice is what gets stored here too.
  platform::Preferences::instance().setStringList(kSelectedSatellitesKey, storedTexts(satellites_));
  co_return;
}

platform::ListenerHandle SelectedSatellites::addListener(std::function<void()> listener) {
  return listeners_.add([listener = std::move(listener)] { platform::invokeReportingErrors(listener); });
}

// The listeners stay registered and are not told, and the preferences are left as they are.
void SelectedSatellites::resetForTesting() {
  satellites_.clear();
  loaded_ = false;
}

namespace {

QCoro::Task<std::vector<SatelliteEntry>> grouped(SatelliteCatalogue catalogue,
                                                 std::vector<SatelliteCatalogEntry> entries) {
  // Groups in the order of their first entry.
  std::vector<std::pair<std::string, std::vector<SatelliteCatalogEntry>>> groups;
  // Entries A1, B1, A2 become the groups A (1, 2) and B (1), so the result runs A1, A2, B1 and not
  // in the order given.
  for (SatelliteCatalogEntry& entry : entries) {
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == entry.groupKey; });
    if (it == groups.end()) {
      groups.emplace_back(entry.groupKey, std::vector<SatelliteCatalogEntry>{});
      it = std::prev(groups.end());
    }
    it->second.push_back(std::move(entry));
  }
  std::vector<SatelliteEntry> result;
  for (const auto& [key, members] : groups) {
    const std::vector<SatelliteEntry> fetched = co_await catalogue.fetchCatalogueGroup(catalogueGroupByKey(key));
    // The pointers lead into fetched, which lives unchanged to the end of this pass. If a number
    // occurs twice in a group, the last entry is used.
    std::map<std::int64_t, const SatelliteEntry*> byId;
    for (const SatelliteEntry& entry : fetched) byId[entry.catalogueId] = &entry;
    for (const SatelliteCatalogEntry& member : members) {
      if (const auto it = byId.find(member.catalogNumber); it != byId.end()) {
        result.push_back(withStationShortName(*it->second));
      }
    }
  }
  co_return result;
}

}  // namespace

QCoro::Task<std::vector<SatelliteEntry>> groupSatellitesByCatalogGroup(const SatelliteCatalogue& catalogue,
                                                                       std::vector<SatelliteCatalogEntry> entries) {
  return grouped(catalogue, std::move(entries));
}

}  // namespace orvane::aerospace
