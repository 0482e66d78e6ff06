#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace orvane::user_data {

// The lenient readings of values in item documents and server records, which
// older versions and other editions wrote with varying types. None of them
// fails; a value that does not read gives none.

// Any value but null written out as text: a text as it is, anything else as
// its JSON form (5 gives "5", true gives "true").
std::optional<std::string> documentText(const nlohmann::json& value);

// An integer as it is, another number truncated toward zero, or a text that
// is a whole decimal number once trimmed ("12", "-3", "+7").
std::optional<std::int64_t> documentInteger(const nlohmann::json& value);

// A number, or a text that is a decimal number once trimmed ("12.5", "-3e2").
std::optional<double> documentReal(const nlohmann::json& value);

}  // namespace orvane::user_data
