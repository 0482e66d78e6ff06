/*
 * Makes and checks the texts that identify a guest. An id comes from a hash of the device
 * identifier or, without one, from the random source that also serves secureRandomHex.
 */
#include "community/feedback/core/feedback_guest_keys.h"

#include "community/feedback/core/lower_hex.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace orvane::community {
namespace {

// Part of every derived id: changing it would give every device a new one.
constexpr std::string_view kGuestIdPrefix = "orvane-feedback-guest-id|";

std::string hex(const unsigned char* bytes, std::size_t count) {
  return bytesToHex(std::vector<std::uint8_t>(bytes, bytes + count));
}

}  // namespace

std::string secureRandomHex(std::size_t byteCount) {
  std::vector<unsigned char> bytes(byteCount);
  // RAND_bytes reports success as 1. A count of zero skips the call and yields an empty text.
  if (byteCount > 0 && RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    throw std::runtime_error("the secure random source failed");
  return hex(bytes.data(), bytes.size());
}

std::string deriveFeedbackGuestId(std::string_view deviceIdentifier) {
  // Each call without an identifier gives a different id, so the caller has to keep the first one.
  if (deviceIdentifier.empty()) return "guest_" + secureRandomHex(16);
  std::string input(kGuestIdPrefix);
  input += deviceIdentifier;
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  SHA256(reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest.data());
  // Half of the 32 digest bytes gives 32 digits, which with the 6 characters of "guest_" make the
  // 38 that isFeedbackGuestId expects.
  return "guest_" + hex(digest.data(), 16);
}

bool isFeedbackGuestId(std::string_view text) { return text.size() == 38 && text.starts_with("guest_"); }

bool isFeedbackGuestSecret(std::string_view text) { return isLowerHex64(text); }

}  // namespace orvane::community
