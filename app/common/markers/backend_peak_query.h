#pragma once

#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/alignment/alignment_targets.h"
#include "common/geo/geo_box.h"
#include "common/l10n/message_lookup.h"

namespace orvane::common::inline markers {

// The names under which a peak's localised name is looked up for the locale:
// for Chinese "zh_Hant" first when the script is Hant or the region TW, HK or
// MO, then "zh"; for other languages the current language code; then "en";
// each once.
std::vector<std::string> peakNameLocales(const LocaleParts& locale);

// Reads a row of the backend class "Peak": none when "objectId" is not text
// or "location" lacks a numeric latitude or longitude. The display name is the
// first non-empty "localizedNames" entry of the locale's names that differs
// from the name, else "localName" when it does, else the name.
std::optional<BackendPeak> readBackendPeakRow(const nlohmann::json& row, const LocaleParts& locale);

// The backend's named peaks inside the box that may serve as subjects, best
// view score first, then highest, at most `limit` (15 s), named for the
// interface locale. Any failure is logged and gives an empty list.
QCoro::Task<std::vector<BackendPeak>> fetchPeaksInBox(int limit, GeoBox box);

}  // namespace orvane::common::markers
