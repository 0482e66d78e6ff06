/*
 * Indexes the rows of a parsed JSON answer by id, copying each one; the first bad row ends the
 * call with an exception, so no partly filled map gets out.
 */
#include "viewfinder/scene/core/model_rows.h"

namespace orvane::viewfinder {

std::map<std::string, nlohmann::json> checkModelRows(const nlohmann::json& rows,
                                                     const std::optional<std::set<std::string>>& requestedIds,
                                                     bool modelRequired) {
  if (!rows.is_array()) throw ModelRowsFormatError("Missing models list.");
  std::map<std::string, nlohmann::json> byId;
  for (const nlohmann::json& row : rows) {
    if (!row.is_object()) throw ModelRowsFormatError("Invalid model row.");
    const auto id = row.find("objectId");
    const bool idValid = id != row.end() && id->is_string() && !id->get_ref<const std::string&>().empty();
    // get_ref throws the JSON library's own type error on a non-string, so it must run only after
    // idValid has held; the short circuit ensures that.
    const bool asked = idValid && (!requestedIds || requestedIds->contains(id->get_ref<const std::string&>()));
    const auto model = row.find("model");
    const bool modelValid = !modelRequired || (model != row.end() && model->is_string());
    if (!asked || !modelValid) throw ModelRowsFormatError("Invalid model row fields.");
    byId.insert_or_assign(id->get<std::string>(), row);
  }
  return byId;
}

}  // namespace orvane::viewfinder
