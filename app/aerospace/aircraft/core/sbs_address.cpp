/*
 * Reads a typed receiver address as a URI and reduces it to a host and a port. The text is
 * trimmed, given a scheme when it has none and cut down to its authority, which is then split at
 * the port's colon. A part that breaks the rules ends the parse, so a caller gets either a
 * complete address or none.
 */
#include "aerospace/aircraft/core/sbs_address.h"

#include <cctype>

#include "base/text_trim.h"

namespace orvane::aerospace {
namespace {

bool isSchemeText(std::string_view scheme) {
  if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme.front()))) return false;
  for (const char c : scheme) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

// Unreserved, sub-delimiters and percent escapes: what a URI's host may hold.
bool isHostCharacter(char c) {
  static constexpr std::string_view kOthers = "-._~!$&'()*+,;=%";
  return std::isalnum(static_cast<unsigned char>(c)) || kOthers.find(c) != std::string_view::npos;
}

bool isIpv6Character(char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; }

}  // namespace

std::optional<SbsAddress> parseSbsAddress(std::string_view text) {
  const std::string_view trimmed = base::trimmedText(text);
  if (trimmed.empty()) return std::nullopt;
  std::string uri(trimmed);
  if (uri.find("://") == std::string::npos) uri = "tcp://" + uri;

  const std::size_t schemeEnd = uri.find("://");
  if (!isSchemeText(std::string_view(uri).substr(0, schemeEnd))) return std::nullopt;
  std::string_view authority = std::string_view(uri).substr(schemeEnd + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);

  std::string_view host;
  std::string_view rest;
  // Brackets mark an IPv6 host, whose own colons would otherwise be taken for the start of the
  // port.
  if (authority.starts_with('[')) {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = authority.substr(1, close - 1);
    for (const char c : host) {
      if (!isIpv6Character(c)) return std::nullopt;
    }
    rest = authority.substr(close + 1);
    if (!rest.empty() && !rest.starts_with(':')) return std::nullopt;
  } else {
    // Unbracketed "fe80::1" splits into host "fe80" and rest "::1", whose second colon then fails
    // the digit check.
    const std::size_t colon = authority.find(':');
    host = authority.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view{} : authority.substr(colon);
    for (const char c : host) {
      if (!isHostCharacter(c)) return std::nullopt;
    }
  }
  if (host.empty()) return std::nullopt;

  SbsAddress address{.host = std::string(host)};
  // The rest still starts with its colon; a lone ":" has no digits and leaves the default port.
  if (rest.size() > 1) {
    const std::string_view digits = rest.substr(1);
    int port = 0;
    for (const char c : digits) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      port = port * 10 + (c - '0');
      if (port > 65535) return std::nullopt;  // out of range, and before it can overflow
    }
    address.port = port;
  }
  // The digit loop lets 0 through, so the lower bound is checked here.
  if (address.port < 1 || address.port > 65535) return std::nullopt;
  return address;
}

}  // namespace orvane::aerospace
