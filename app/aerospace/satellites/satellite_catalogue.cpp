/*
 * Turns downloaded or stored element-set text into satellite listings and station data. The fetch
 * methods here are thin: each hands a copy of the catalogue to a coroutine in the unnamed
 * namespace, which does the work. A downloaded body is parsed twice, first in the check that
 * decides whether it may be stored, then again on the body that cachedCatalogueFetch gives back.
 * That one may be an older stored body or a refused one, so it is the second parse whose exception
 * reaches the caller. The user's own sets come from the preferences instead and need no download.
 */
#include "aerospace/satellites/satellite_catalogue.h"

#include <nlohmann/json.hpp>

#include "aerospace/satellites/catalogue_sources.h"
#include "aerospace/satellites/core/element_set_pick.h"
#include "aerospace/satellites/core/tle_text.h"
#include "base/json_parse.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::aerospace {

namespace {

// An item that cannot be parsed is already skipped by loadCustomTles, but a parsed set whose
// catalogue number does not read throws here and ends the whole listing.
QCoro::Task<std::vector<SatelliteEntry>> customEntries(SatelliteCatalogue catalogue) {
  const std::vector<CustomTle> custom = co_await catalogue.loadCustomTles();
  // Taken once, so that all entries of a listing carry the same time; it fills the place of a
  // download time, which stored sets do not have.
  const base::DateTime now = catalogue.now();
  std::vector<SatelliteEntry> entries;
  for (const CustomTle& item : custom) {
    entries.push_back({.name = item.tle.name,
                       .catalogueId = tleCatalogNumber(item.tle),
                       .source = "custom",
                       .tle = item.tle,
                       .fetchedAt = now});
  }
  co_return entries;
}

// Catalogue and group are taken by value: the coroutine frame then owns them, and they stay valid
// across each co_await even if the caller's objects are gone.
QCoro::Task<std::vector<SatelliteEntry>> groupEntries(SatelliteCatalogue catalogue, CatalogueGroup group) {
  if (group.key == "custom") co_return co_await customEntries(catalogue);
  if (group.key == "starlink-trains") co_return co_await catalogue.fetchStarlinkTrains();
  const CachedCatalogueBody body = co_await catalogue.cachedCatalogueFetch(
      catalogueGroupUrl(group.key), "group_" + group.key, "CelesTrak", bodyReadsWith([](const std::string& text) {
        // The number is dropped; the call is made for its exception. Without it, a list that
        // parses but holds an unreadable number would be stored and then fail in the loop below.
        for (const TleRecord& record : parseTleList(text)) tleCatalogNumber(record);
      }));
  std::vector<SatelliteEntry> entries;
  for (TleRecord& record : parseTleList(body.body)) {
    // Number and name are read before the record is moved into the entry, so neither is taken from
    // an emptied record.
    const std::int64_t number = tleCatalogNumber(record);
    std::string name = record.name;
    entries.push_back({.name = std::move(name),
                       .catalogueId = number,
                       .source = group.key,
                       .tle = std::move(record),
                       .fetchedAt = body.fetchedAt});
  }
  co_return entries;
}

// One stored item: a JSON object whose "name", "line1" and "line2" make one
// three-line set (a missing member reads as the word null).
std::optional<CustomTle> readStoredCustomTle(const std::string& text) {
  // A failure to parse is logged and becomes an empty result, so one bad item costs only itself;
  // valid JSON that is not an object is skipped without a log line.
  try {
    const nlohmann::json item = base::parseJson(text);
    if (!item.is_object()) return std::nullopt;
    // Strings are taken without their quotes, other values as their JSON text: an item with the
    // name 7, a text line1 and no line2 gives "7", that text and "null".
    const auto member = [&](const char* key) -> std::string {
      const auto it = item.find(key);
      if (it == item.end() || it->is_null()) return "null";
      return it->is_string() ? it->get<std::string>() : it->dump();
    };
    return parseSingleThreeLineTle(member("name") + "\n" + member("line1") + "\n" + member("line2"));
  } catch (const std::exception& error) {
    platform::logLine(std::string("Stored custom element set skipped: ") + error.what());
    return std::nullopt;
  }
}

// The stations are awaited in turn, so a failure of one fails the whole call, and a set already
// fetched for the other is lost.
QCoro::Task<std::map<SpaceStation, StationElementSet>> bothStations(SatelliteCatalogue catalogue) {
  std::map<SpaceStation, StationElementSet> sets;
  for (const SpaceStation station : kSpaceStations) sets[station] = co_await catalogue.fetchStationElementSet(station);
  co_return sets;
}

// The two bodies are cached under separate keys and can differ in age, which is why the result
// carries both fetch times. If either source fails, the call throws.
QCoro::Task<StationElementSet> stationElementSet(SatelliteCatalogue catalogue, SpaceStation station) {
  const std::string member(stationMemberName(station));
  const CachedCatalogueBody tle = co_await catalogue.cachedCatalogueFetch(
      stationElementSetUrl(station), "tle_" + member, "CelesTrak",
      bodyReadsWith([](const std::string& text) { parseTle(text); }));
  const CachedCatalogueBody omm = co_await catalogue.cachedCatalogueFetch(
      stationOmmUrl(station), "omm_" + member, "CelesTrak",
      bodyReadsWith([station](const std::string& text) { parseOmmRecords(text, station); }));
  TleRecord record = parseTle(tle.body);
  // Only checked: the station must have OMM records; they are not kept.
  parseOmmRecords(omm.body, station);
  co_return StationElementSet{std::move(record), tle.fetchedAt, omm.fetchedAt};
}

// Not a coroutine: it passes on the task it gets. Both callers use the same address and key, so
// the full list and the single entry are read from one stored body.
QCoro::Task<CachedCatalogueBody> supplementalBody(const SatelliteCatalogue& catalogue, SpaceStation station) {
  return catalogue.cachedCatalogueFetch(stationSupplementalUrl(station),
                                        "sup_tle_" + std::string(stationMemberName(station)), "CelesTrak",
                                        bodyReadsWith([](const std::string& text) { parseTleList(text); }));
}

QCoro::Task<std::vector<TleRecord>> supplementalTles(SatelliteCatalogue catalogue, SpaceStation station) {
  const CachedCatalogueBody body = co_await supplementalBody(catalogue, station);
  co_return parseTleList(body.body);
}

// The set is picked for the catalogue's present time on every call, so a cached file can give a
// different record later. Name and number come from the station, not from the picked record.
QCoro::Task<SatelliteEntry> supplementalEntry(SatelliteCatalogue catalogue, SpaceStation station) {
  const CachedCatalogueBody body = co_await supplementalBody(catalogue, station);
  TleRecord record = pickElementSetForTime(body.body, catalogue.now());
  co_return SatelliteEntry{.name = std::string(stationDisplayName(station)),
                           .catalogueId = stationCatalogNumber(station),
                           .source = "stations",
                           .tle = std::move(record),
                           .fetchedAt = body.fetchedAt};
}

QCoro::Task<OemEphemeris> stationOem(SatelliteCatalogue catalogue, SpaceStation station) {
  const CachedCatalogueBody body =
      co_await catalogue.cachedCatalogueFetch(stationOemUrl(station), "raw_oem_" + std::string(stationMemberName(station)),
                                              station == SpaceStation::iss ? "NASA" : "CMS",
                                              bodyReadsWith([station](const std::string& text) {
                                                // The station is part of the check, so a body is
                                                // stored only if it parses for this station.
                                                parseOemEphemeris(text, station);
                                              }));
  co_return parseOemEphemeris(body.body, station);
}

}  // namespace

SatelliteCatalogue::SatelliteCatalogue()
    : SatelliteCatalogue(platform::HttpClient{}, [] { return base::DateTime::now().toUtc(); },
                         base::Duration::seconds(2)) {}

// The clock must hold a function, since now() calls it without a test.
SatelliteCatalogue::SatelliteCatalogue(platform::HttpClient httpClient, Clock clock, base::Duration requestSpacing,
                                       std::chrono::milliseconds requestTimeout)
    : httpClient_(httpClient),
      clock_(std::move(clock)),
      requestSpacing_(requestSpacing),
      requestTimeout_(requestTimeout) {}

SatelliteCatalogue initSatelliteCatalogue() { return SatelliteCatalogue(); }

// *this is copied into the coroutine's parameter, so the task keeps no reference to this object;
// the other fetch methods below work the same way.
QCoro::Task<std::vector<SatelliteEntry>> SatelliteCatalogue::fetchCatalogueGroup(CatalogueGroup group) const {
  return groupEntries(*this, std::move(group));
}

QCoro::Task<std::vector<CustomTle>> SatelliteCatalogue::loadCustomTles() const {
  std::vector<CustomTle> custom;
  const auto stored = platform::Preferences::instance().getStringList(kCustomSatelliteTlesKey);
  // A preference that was never set reads as an empty list, not as a failure.
  for (const std::string& text : stored.value_or(std::vector<std::string>{})) {
    if (std::optional<CustomTle> item = readStoredCustomTle(text)) custom.push_back(std::move(*item));
  }
  co_return custom;
}

QCoro::Task<std::map<SpaceStation, StationElementSet>> SatelliteCatalogue::fetchStationEphemerides() const {
  return bothStations(*this);
}

QCoro::Task<StationElementSet> SatelliteCatalogue::fetchStationElementSet(SpaceStation station) const {
  return stationElementSet(*this, station);
}

QCoro::Task<std::vector<TleRecord>> SatelliteCatalogue::fetchStationSupplementalTles(SpaceStation station) const {
  return supplementalTles(*this, station);
}

QCoro::Task<SatelliteEntry> SatelliteCatalogue::fetchStationSupplementalEntry(SpaceStation station) const {
  return supplementalEntry(*this, station);
}

QCoro::Task<OemEphemeris> SatelliteCatalogue::fetchStationOem(SpaceStation station) const {
  return stationOem(*this, station);
}

}  // namespace orvane::aerospace
