/*
 * Interprets LX200 replies. The letters cut from a status reply feed the slewing and alignment
 * decisions, which take a flag for ZWO AM mounts because the same letters decide differently
 * there. Separately, the learner pairs reply texts with tracking rates: learn changes the pairs,
 * and rateOf consults them before falling back on the codes 0 to 3.
 */
#include "equipment/mount/core/lx200_status.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "base/text_trim.h"

namespace orvane::equipment {

std::string lx200StatusLetters(const std::string& reply) {
  const std::string text(base::trimmedText(reply));
  std::size_t end = 0;
  // The cast keeps isalpha defined for bytes above 127, and the second test drops letters that an
  // 8-bit locale would accept.
  while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])) != 0 &&
         static_cast<unsigned char>(text[end]) < 128) {
    ++end;
  }
  return text.substr(0, end);
}

std::optional<bool> lx200Slewing(const std::string& letters, bool zwoAm, std::optional<bool> fallback) {
  if (letters.empty()) return fallback;
  // "N" is tested first, so "NG" gives false even on a ZWO AM mount, where "G" without "N" stays
  // undecided.
  if (letters.find('N') != std::string::npos) return false;
  if (zwoAm && letters.find('G') != std::string::npos) return std::nullopt;
  return true;
}

MountAlignment lx200Alignment(const std::string& letters, bool zwoAm, const std::optional<std::string>& pierSide) {
  const bool hasG = letters.find('G') != std::string::npos;
  const bool hasZ = letters.find('Z') != std::string::npos;
  // On a ZWO AM mount "Z" outweighs both the pier side and "G"; elsewhere it counts only when both
  // are absent. "GZ" is thus altAz on the former and equatorial on others.
  if (zwoAm && hasZ) return MountAlignment::altAz;
  if (pierSide.has_value() || hasG) return MountAlignment::equatorial;
  if (hasZ) return MountAlignment::altAz;
  return MountAlignment::unknown;
}

bool isZwoAmModel(const MountModelInfo& model) {
  // The model must stand apart from other letters and digits: "ZWO AM5N" matches, "AM50" and
  // "XAM5" do not.
  static const std::regex kZwoAm("(?:^|[^A-Z0-9])AM[357](?:N)?(?:[^A-Z0-9]|$)", std::regex::icase);
  return std::regex_search(std::string(base::trimmedText(model.displayName())), kZwoAm);
}

std::optional<MountTrackingRate> TrackingRateLearner::rateOf(const std::string& reply) const {
  const std::string text(base::trimmedText(reply));
  if (const auto learned = rates_.find(text); learned != rates_.end()) return learned->second;
  if (text.size() != 1 || text[0] < '0' || text[0] > '3') return std::nullopt;
  const auto rate = static_cast<MountTrackingRate>(text[0] - '0');
  const bool heldElsewhere =
      std::any_of(rates_.begin(), rates_.end(), [rate](const auto& entry) { return entry.second == rate; });
  // Once "1" has been learned as solar, an unlearned "2" no longer stands for solar and gives
  // none.
  if (heldElsewhere) return std::nullopt;
  return rate;
}

bool TrackingRateLearner::learn(const std::string& reply, MountTrackingRate rate) {
  const std::string text(base::trimmedText(reply));
  if (text.empty()) return false;
  if (const auto known = rates_.find(text); known != rates_.end() && known->second == rate) return false;
  // Dropping the rate's old text first keeps at most one text per rate; the assignment then
  // replaces whatever this text meant before.
  std::erase_if(rates_, [rate](const auto& entry) { return entry.second == rate; });
  rates_[text] = rate;
  return true;
}

}  // namespace orvane::equipment
