#include "map/translation/core/offline_page_message.h"

#include "base/json_parse.h"

namespace orvane::map {

OfflinePageMessage decodeOfflinePageMessage(std::string_view text) {
  OfflinePageMessage message;
  const nlohmann::json document = base::parseJsonOrDiscarded(text);
  if (document.is_discarded() || !document.is_object()) return message;
  if (const auto ready = document.find("ready"); ready != document.end() && *ready == true) {
    message.kind = OfflinePageMessage::Kind::ready;
    return message;
  }
  message.kind = OfflinePageMessage::Kind::reply;
  if (const auto id = document.find("id"); id != document.end() && id->is_number_integer()) {
    if (!(id->is_number_unsigned() && id->get<std::uint64_t>() > INT64_MAX)) message.id = id->get<std::int64_t>();
  }
  message.failed = document.contains("error");
  if (const auto result = document.find("result"); result != document.end()) message.result = *result;
  return message;
}

std::string offlinePageRequestScript(std::int64_t id, const std::string& method, const nlohmann::json& args) {
  nlohmann::json request = nlohmann::json::object();
  request["id"] = id;
  request["method"] = method;
  request["args"] = args;
  // Replaced characters keep a text that is not valid UTF-8 from throwing;
  // U+2028/9 are escaped by the dump's ensure_ascii.
  return "window.OrvaneOffline.dispatch(" + request.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) +
         ");";
}

}  // namespace orvane::map
