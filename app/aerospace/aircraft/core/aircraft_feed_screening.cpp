/*
 * Sorts failure and page texts into kinds by searching for known phrases, and tidies texts and
 * addresses for display or comparison. The phrase checks lower the text once and then look for
 * substrings, so their order decides the outcome when several phrases occur. The clipping helpers
 * share one character counter that respects UTF-8. Apart from the address reader, which throws on
 * unusable input, the functions return a result for any text, including an empty one.
 */
#include "aerospace/aircraft/core/aircraft_feed_screening.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace orvane::aerospace {
namespace {

// Works byte by byte; the unsigned char parameter matters because std::tolower is undefined for
// negative values other than EOF.
std::string lowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Expects text already in lower case, so every needle must be written in lower case too or it can
// never match.
template <std::size_t N>
bool containsAny(const std::string& lower, const std::array<std::string_view, N>& needles) {
  return std::any_of(needles.begin(), needles.end(),
                     [&](std::string_view needle) { return lower.find(needle) != std::string::npos; });
}

bool isSpace(unsigned char c) { return std::isspace(c) != 0; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && isSpace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// The first `limit` characters (UTF-8 code points) followed by "…" when the
// text holds more, so a cut never splits a character.
std::string clipCharacters(std::string_view text, std::size_t limit) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character and are not counted, so a cut can fall only
    // where a new character begins.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // Reached only when another character follows the limit: with limit 2, "ab" is returned whole
    // and "abc" becomes "ab…". The result can therefore be one character longer than the limit.
    if (characters == limit) return std::string(text.substr(0, i)) + "…";
    ++characters;
  }
  return std::string(text);
}

constexpr std::array<std::string_view, 6> kBlockedWords{"block", "provider rejected request", "http 403",
                                                        "rate",  "cloudflare",                "429"};
constexpr std::array<std::string_view, 4> kBlockPageMarks{"you have been blocked", "unable to access", "error 1015",
                                                          "rate limited"};
constexpr std::array<std::string_view, 7> kChallengeMarks{
    "just a moment",           "verify you are human", "verifying you are human",     "checking your browser",
    "needs to review the security", "cf-turnstile",    "enable javascript and cookies"};
constexpr std::array<std::string_view, 9> kErrorPageMarks{
    "you have been blocked", "unable to access", "webpage not available", "web server is down",     "this site can",
    "err_",                  "error 1015",       "rate limited",          "temporarily unavailable"};

}  // namespace

bool isBlockedFailureText(std::string_view text) {
  const std::string lower = lowerCase(text);
  return containsAny(lower, kBlockedWords) || lower.find("non-json") != std::string::npos;
}

// Block phrases are tested first, then challenge phrases, and the status only when the text
// decides nothing. A 403 page saying "just a moment" is thus a challenge, not a block. An absent
// status equals neither code and falls through to unavailable.
CloudflarePageKind classifyWebViewPage(std::string_view pageText, std::optional<int> httpStatus) {
  const std::string lower = lowerCase(pageText);
  if (containsAny(lower, kBlockPageMarks)) return CloudflarePageKind::blocked;
  if (containsAny(lower, kChallengeMarks)) return CloudflarePageKind::challenge;
  if (httpStatus == 403 || httpStatus == 429) return CloudflarePageKind::blocked;
  return CloudflarePageKind::unavailable;
}

bool looksLikeErrorPage(std::string_view text) { return containsAny(lowerCase(text), kErrorPageMarks); }

// Puts the newest line on top. A blank value, or one equal to the whole current text, changes
// nothing, so repeating a lone error does not stack it.
std::string prependErrorLine(std::string_view current, std::string_view value) {
  const std::string_view line = trimmed(value);
  if (line.empty() || line == current) return std::string(current);
  if (current.empty()) return std::string(line);
  return std::string(line) + "\n" + std::string(current);
}

std::string shortErrorSnippet(std::string_view text) {
  std::string collapsed;
  bool inSpace = false;
  for (char c : trimmed(text)) {
    if (isSpace(static_cast<unsigned char>(c))) {
      inSpace = true;
      continue;
    }
    // The space is held back until the next visible character, so a run of blanks or line breaks
    // shrinks to one space: "a \n b" becomes "a b".
    if (inSpace) collapsed += ' ';
    inSpace = false;
    collapsed += c;
  }
  return clipCharacters(collapsed, 120);
}

std::string clipResponseText(std::string_view text) { return clipCharacters(trimmed(text), 2000); }

std::string urlOrigin(std::string_view url) {
  const std::string_view text = trimmed(url);
  const std::size_t schemeEnd = text.find("://");
  // Rejecting an empty scheme here also keeps scheme.front() below from reading an empty view.
  if (schemeEnd == std::string_view::npos || schemeEnd == 0) {
    throw UrlOriginError("not a URL with a scheme and a host: " + std::string(text));
  }
  const std::string_view scheme = text.substr(0, schemeEnd);
  const bool schemeOk = std::isalpha(static_cast<unsigned char>(scheme.front())) &&
                        std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
                          return std::isalnum(c) || c == '+' || c == '-' || c == '.';
                        });
  std::string_view rest = text.substr(schemeEnd + 3);
  // The path, query and fragment go first, so an '@' or ':' inside them is not taken for user
  // information or a port.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  // Drops user information up to the last '@', keeping it out of the result.
  if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
  std::string_view host = rest;
  // A bracketed IPv6 host contains colons itself, so it ends at ']' rather than at the first ':'.
  // A missing ']' leaves the host empty, which throws below.
  if (!host.empty() && host.front() == '[') {
    const std::size_t close = host.find(']');
    host = close == std::string_view::npos ? std::string_view{} : host.substr(0, close + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  if (!schemeOk || host.empty()) throw UrlOriginError("not a URL with a scheme and a host: " + std::string(text));
  // The port is not part of the result: a host part "u@Host:81" gives "host", so addresses
  // differing only in port compare equal.
  return lowerCase(scheme) + "://" + lowerCase(host);
}

}  // namespace orvane::aerospace
