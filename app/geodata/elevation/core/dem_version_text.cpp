/*
 * Writes JSON values and numbers as compact, repeatable text from which version keys are made. One
 * recursive writer handles the value types and passes strings and floats on to their own
 * formatters; the public functions wrap it for a bare value or for a descriptor followed by
 * digests. The key of a lowered grid uses the same number formatter. Changing the spacing, escapes
 * or number layout changes the text for unchanged data.
 */
#include "geodata/elevation/core/dem_version_text.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace orvane::geodata {
namespace {

void appendJsonString(std::string& out, const std::string& text) {
  out += '"';
  for (const char c : text) {
    // Where char is signed, bytes of 0x80 and above are negative and would pass the
    // control-character test below; the unsigned copy keeps UTF-8 intact.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (byte < 0x20) {
          static constexpr char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out += kHex[byte >> 4];
          out += kHex[byte & 0xF];
        } else {
          out += c;  // UTF-8 bytes pass through, as a JSON text may hold them
        }
    }
  }
  out += '"';
}

}  // namespace

std::string formatDemVersionNumber(double value) {
  // JSON has no form for NaN or infinity.
  if (!std::isfinite(value)) return "null";
  // The shortest digits come from the scientific form; the layout below
  // writes them plainly for decimal exponents -5 < e < 16 and otherwise with
  // a signed exponent of at least two digits, as Python's float repr does.
  char buffer[64];
  // The shortest form of a double takes at most 24 characters, so the buffer cannot run out.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string scientific(buffer, result.ptr);
  std::string sign;
  if (!scientific.empty() && scientific.front() == '-') {
    sign = "-";
    scientific.erase(0, 1);
  }
  const std::size_t e = scientific.find('e');
  std::string digits = scientific.substr(0, e);
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  // Leaves bare digits with the point implied after the first: 123.4 becomes 1234 with exponent 2.
  if (const std::size_t dot = digits.find('.'); dot != std::string::npos) digits.erase(dot, 1);
  const int count = static_cast<int>(digits.size());
  // 1e16 is written as 1e+16 and 0.00000015 as 1.5e-07.
  if (exponent >= 16 || exponent < -4) {
    std::string out = sign + digits.substr(0, 1);
    if (count > 1) out += "." + digits.substr(1);
    out += exponent < 0 ? "e-" : "e+";
    if (std::abs(exponent) < 10) out += '0';
    out += std::to_string(std::abs(exponent));
    return out;
  }
  // 0.00012 has digits 12 and exponent -4, so three zeros go in front of them.
  if (exponent < 0) return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  // 1200 has digits 12 and exponent 3, so two zeros are added to give 1200.0. Zero becomes 0.0,
  // and negative zero keeps its sign.
  if (count <= exponent + 1) return sign + digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0') + ".0";
  return sign + digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
         digits.substr(static_cast<std::size_t>(exponent + 1));
}

namespace {

void appendJson(std::string& out, const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
    case nlohmann::json::value_t::discarded: out += "null"; break;
    case nlohmann::json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; break;
    // Integers get no decimal part, so an integer 1 and a float 1.0 give different text; the type
    // stored in a descriptor matters.
    case nlohmann::json::value_t::number_integer: out += std::to_string(value.get<std::int64_t>()); break;
    case nlohmann::json::value_t::number_unsigned: out += std::to_string(value.get<std::uint64_t>()); break;
    case nlohmann::json::value_t::number_float: out += formatDemVersionNumber(value.get<double>()); break;
    case nlohmann::json::value_t::string: appendJsonString(out, value.get_ref<const std::string&>()); break;
    case nlohmann::json::value_t::binary: out += "null"; break;
    case nlohmann::json::value_t::array: {
      out += '[';
      bool first = true;
      for (const nlohmann::json& item : value) {
        if (!first) out += ',';
        first = false;
        appendJson(out, item);
      }
      out += ']';
      break;
    }
    case nlohmann::json::value_t::object: {
      out += '{';
      bool first = true;
      // nlohmann::json keeps object keys sorted by default, so the order of insertion does not
      // show in the text.
      for (const auto& [key, item] : value.items()) {
        if (!first) out += ',';
        first = false;
        appendJsonString(out, key);
        out += ':';
        appendJson(out, item);
      }
      out += '}';
      break;
    }
  }
}

}  // namespace

std::string demVersionJson(const nlohmann::json& value) {
  std::string out;
  appendJson(out, value);
  return out;
}

// The descriptor becomes the first element and the digests follow as strings in the order given:
// ["a",1] with digest ff gives [["a",1],"ff"].
std::string demVersionJson(const nlohmann::json& descriptor, const std::vector<std::string>& digests) {
  std::string out = "[";
  appendJson(out, descriptor);
  for (const std::string& digest : digests) {
    out += ',';
    appendJsonString(out, digest);
  }
  out += ']';
  return out;
}

// The inner key goes in unescaped, and each number keeps its decimal part: depth 50 and radius
// 14000 end the key with :50.0:14000.0.
std::string loweredVersionKey(const std::string& innerKey, double centreLatitude, double centreLongitude,
                              double depth, double radius) {
  return "lowered-v1:" + innerKey + ":" + formatDemVersionNumber(centreLatitude) + ":" +
         formatDemVersionNumber(centreLongitude) + ":" + formatDemVersionNumber(depth) + ":" +
         formatDemVersionNumber(radius);
}

}  // namespace orvane::geodata
