/*
 * Keeps a process-wide list of shown sheets in the order they were added. Entries hold guarded
 * pointers, so a destroyed sheet reads as null and is skipped until the next add or remove sweeps
 * it out.
 */
#include "map/selection/open_marker_sheets.h"

#include <algorithm>

namespace orvane::map {

void OpenMarkerSheets::add(QObject* sheet, std::string markerSid) {
  // Adding a sheet again replaces its marker and makes it the newest.
  remove(sheet);
  entries_.push_back({sheet, std::move(markerSid)});
}

void OpenMarkerSheets::remove(QObject* sheet) {
  // Sheets destroyed without removing themselves go too.
  std::erase_if(entries_, [sheet](const Entry& e) { return e.sheet.isNull() || e.sheet == sheet; });
}

QObject* OpenMarkerSheets::sheetOf(const std::string& markerSid) const {
  // Searched from the back, so the sheet added last wins when two show the same marker.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (!it->sheet.isNull() && it->markerSid == markerSid) return it->sheet;
  }
  return nullptr;
}

std::size_t OpenMarkerSheets::size() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.sheet.isNull(); }));
}

OpenMarkerSheets& openMarkerSheets() {
  static OpenMarkerSheets sheets;
  return sheets;
}

}  // namespace orvane::map
