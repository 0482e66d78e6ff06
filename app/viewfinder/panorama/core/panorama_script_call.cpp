/*
 * Turns values into finished script text (numbers, quoted strings, data URLs) that the call
 * builder then joins into one call.
 */
#include "viewfinder/panorama/core/panorama_script_call.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "base/base64_text.h"
#include "base/number_text.h"

namespace orvane::viewfinder {

std::string panoramaScriptNumber(double value) { return base::shortestDecimalText(value); }

// Arguments are pasted in unchanged, so plain text must go through jsonStringLiteral first or the
// page would read it as script. An empty list gives `name()`.
std::string panoramaScriptCall(std::string_view name, std::initializer_list<std::string> arguments) {
  std::string call(name);
  call += '(';
  bool first = true;
  for (const std::string& argument : arguments) {
    if (!first) call += ", ";
    call += argument;
    first = false;
  }
  call += ')';
  return call;
}

std::string photoSphereDataUrl(std::string_view path, std::string_view bytes) {
  std::string lower(path);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // bytes of a non-ASCII path can be.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const char* type = lower.ends_with(".png") ? "image/png" : "image/jpeg";
  return std::string("data:") + type + ";base64," + base::encodeBase64(bytes);
}

std::string jsonStringLiteral(std::string_view text) {
  // Replacing malformed UTF-8 keeps a stray byte of a file name from
  // stopping the call.
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace orvane::viewfinder
