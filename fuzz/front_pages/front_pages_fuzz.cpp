// Fuzzes the reading of the stored front page ("front_pages", a JSON text in
// the preference file that an older version, a sync or a hand edit may have
// left in any state). Parsing fails only with FrontPageError; reading never
// fails and gives one to ten sets; every set read writes out as JSON that
// reads back to the same set. The same bytes, split at newlines, also serve
// as the older single-board preferences.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "home/front_page/card_set_json.h"
#include "home/front_page/default_card_sets.h"
#include "support/finding.h"

namespace {

using orvane::fuzz::finding;
using namespace orvane::home;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) parts.push_back(line);
  return parts;
}

void checkRoundTrip(const CardSet& set) {
  const nlohmann::json written = cardSetToJson(set);
  CardSet reread;
  try {
    reread = cardSetFromJson(written);
  } catch (const std::exception& e) {
    finding(std::string("a written card set does not read back: ") + e.what());
  }
  if (!(reread == set)) finding("a card set changes on writing and reading: " + written.dump());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    for (const CardSet& set : parseFrontPages(text)) checkRoundTrip(set);
  } catch (const FrontPageError&) {
    // The stored text is unreadable; the error names why.
  } catch (const std::exception& e) {
    finding(std::string("parsing failed with another error: ") + e.what());
  }
  const std::vector<CardSet> sets = readFrontPages(text);
  if (sets.empty() || sets.size() > 10) finding("reading gave " + std::to_string(sets.size()) + " sets");

  const std::vector<std::string> parts = lines(text);
  const std::optional<std::string> persona = parts.empty() ? std::nullopt : std::optional(parts.front());
  checkRoundTrip(legacyCardSet(parts, std::vector<std::string>(parts.begin() + (parts.size() / 2), parts.end()), persona));
  return 0;
}
