/*
 * Builds the catalogue lookup in a local map, so a throw while parsing or numbering a set hands
 * the caller nothing half filled.
 */
#include "aerospace/satellites/core/tle_index.h"

#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/satellites/core/tle_text.h"

namespace orvane::aerospace {

std::map<std::int64_t, std::string> indexTleByCatalogNumber(std::string_view text) {
  std::map<std::int64_t, std::string> index;
  for (const TleRecord& set : parseTleList(text)) {
    index.insert_or_assign(tleCatalogNumber(set), set.name + "\n" + set.line1 + "\n" + set.line2);
  }
  return index;
}

}  // namespace orvane::aerospace
