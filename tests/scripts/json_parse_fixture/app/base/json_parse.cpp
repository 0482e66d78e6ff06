#include "base/json_parse.h"

namespace orvane::base {

// The entry itself reads with nlohmann's parser.
template <class Json>
Json parse(std::string_view text, bool throwing) {
  Json root;
  Builder<Json> builder(root, throwing);
  if (!Json::sax_parse(text.begin(), text.end(), &builder)) return Json(Json::value_t::discarded);
  return root;
}

}  // namespace orvane::base
