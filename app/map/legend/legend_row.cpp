/*
 * Drops repeated legend rows by giving firstOfEachKey one key per row and moving out the rows it
 * picks.
 */
#include "map/legend/legend_row.h"

#include <utility>

#include "map/legend/core/legend_rules.h"


namespace orvane::map {

std::vector<LegendRow> dedupeLegendRows(std::vector<LegendRow> rows) {
  std::vector<std::string> keys;
  keys.reserve(rows.size());
  // Ids and labels share one set of keys, so a row without id clashes with an id equal to its
  // label.
  for (const LegendRow& row : rows) keys.push_back(row.id ? *row.id : row.label.toStdString());
  std::vector<LegendRow> kept;
  for (std::size_t index : firstOfEachKey(keys)) kept.push_back(std::move(rows[index]));
  return kept;
}

}  // namespace orvane::map
