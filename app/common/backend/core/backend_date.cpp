#include "common/backend/core/backend_date.h"

#include <string>

namespace orvane::common::inline backend {
namespace {

template <class Json>
std::optional<base::DateTime> readBackendDate(const Json& value) {
  const Json* text = &value;
  if (value.is_object()) {
    const auto iso = value.find("iso");
    if (iso == value.end()) return std::nullopt;
    text = &*iso;
  }
  if (!text->is_string()) return std::nullopt;
  const std::optional<base::DateTime> parsed = base::DateTime::tryParse(text->template get_ref<const std::string&>());
  if (!parsed) return std::nullopt;
  return parsed->toUtc();
}

}  // namespace

std::optional<base::DateTime> parseBackendDate(const nlohmann::json& value) { return readBackendDate(value); }

std::optional<base::DateTime> parseBackendDate(const nlohmann::ordered_json& value) {
  return readBackendDate(value);
}

}  // namespace orvane::common::backend
