#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/geo/geo_box.h"
#include "common/geo/geo_point.h"
#include "common/markers/core/marker_loose_values.h"

namespace orvane::common::inline markers {

// The user's markers as rows of the user-data store, and the readings of
// their values that the marker lookups share.

// A stored marker row: the columns the lookups read.
struct StoredMarkerRow {
  std::string sid;
  std::string data;  // JSON text of the marker's values
  std::string title;
  std::optional<int> iconId;
  std::optional<double> lat;  // degrees in the display datum (GCJ-02 in mainland China)
  std::optional<double> lng;
};

// The user-data store's marker items whose position lies in the box (bounds
// inclusive), newest local change first, at most `limit`; fails with
// std::runtime_error when the store is not available.
QCoro::Task<std::vector<StoredMarkerRow>> queryUserDataItemsInBox(int limit, GeoBox box);
// The marker tags the user hid; none while the map markers are not there.
QCoro::Task<std::set<std::string>> loadHiddenMarkerTags();

// The item's values: its data text as a JSON map, an empty map when it is not one.
nlohmann::json markerDataMap(const StoredMarkerRow& item);

// The item's WGS-84 position, read as the user-data store reads it: the
// data's "latW"/"lngW" when they give a point; else the row's columns, each
// taken from the data's "lat"/"lng" when empty, converted from GCJ-02 (the
// display datum in mainland China). A pair gives a point when both read as
// numbers (or numeric texts) inside the coordinate ranges and are not both 0.
std::optional<GeoPoint> readItemPosition(const StoredMarkerRow& item, const nlohmann::json& data);

// The data's value of `key` read as a number or a typed length; none when absent.
std::optional<double> markerNumber(const nlohmann::json& data, const char* key);
// "fromSeaLevel", or "heightAboveSeaLevel" when absent, as a truth value.
bool markerFromSeaLevel(const nlohmann::json& data);
// "bottomHeight", or "heightAbove" when absent, as a number (metres).
std::optional<double> markerBottomHeight(const nlohmann::json& data);
// "model" as text, trimmed; none when empty.
std::optional<std::string> markerModelText(const nlohmann::json& data);
// The data's "title" trimmed, else the row's title, else "Untitled marker".
std::string markerTitle(const StoredMarkerRow& item, const nlohmann::json& data);
// The row's icon, else the data's "icon" as an integer, else 0.
int markerIconId(const StoredMarkerRow& item, const nlohmann::json& data);

// Whether an icon marks a building (200 to 299).
bool isBuildingIcon(int iconId);

// A stored marker as the map and the lists see it, read without the whole
// marker record.
struct UserMarkerEntry {
  StoredMarkerRow item;
  std::string sid;
  std::string title;  // the data's "title" trimmed, else the title column, else "Untitled marker"
  double latitude = 0;  // WGS-84 degrees
  double longitude = 0;
  int icon = 0;
  bool showNameOnMap = false;
  bool hasModel = false;     // "model" is a text that is not blank
  bool hasPictures = false;  // "pictures" is a list with an entry
  bool readOnly = false;
  bool active = true;  // "active" when the data has it, else true
  std::vector<std::string> tags;
  nlohmann::json data;
  MarkerEntrySummary summary;
  // True only in the marker layer's copy that took the stored model and picture counts.
  bool attachmentCountsMerged = false;

  GeoPoint point() const { return {latitude, longitude}; }
};

// The entry of a stored marker; none without a readable position.
std::optional<UserMarkerEntry> userMarkerEntryFromItem(const StoredMarkerRow& item);

}  // namespace orvane::common::markers
