/*
 * Prepares Sony access credentials for an SSH login and handles the camera's host key. User and
 * password are trimmed before use. A fingerprint arrives as bytes, is decoded to text, and is
 * judged against a pin that the caller looks up under the host's key; nothing is stored here.
 */
#include "camera/sony/core/sony_access_auth.h"

#include "base/text_trim.h"

namespace orvane::camera {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at `i`, or 0.
std::size_t sequenceLength(std::span<const std::uint8_t> b, std::size_t i) {
  const std::uint8_t lead = b[i];
  std::size_t length = 0;
  std::uint32_t minimum = 0;
  std::uint32_t c = 0;
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, minimum = 0x80, c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, minimum = 0x800, c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, minimum = 0x10000, c = lead & 0x07;
  } else {
    return 0;
  }
  // Checked before the loop, which would otherwise read past the end on a sequence cut short.
  if (i + length > b.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((b[i + k] & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b[i + k] & 0x3F);
  }
  // Refuses overlong forms, surrogates and values past the Unicode range. E0 80 80 decodes to 0,
  // below 0x800, and ED A0 80 decodes to the surrogate D800.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

bool usesAccessAuthTunnel(const std::optional<SonyAccessAuth>& auth) {
  return auth && !base::trimmedText(auth->user).empty() && !auth->password.empty();
}

std::string sonySshUser(const SonyAccessAuth& auth) { return std::string(base::trimmedText(auth.user)); }

std::string sonySshPassword(const SonyAccessAuth& auth) { return std::string(base::trimmedText(auth.password)); }

std::vector<std::string> sonyKeyboardInteractiveAnswers(const SonyAccessAuth& auth, std::size_t prompts) {
  // Every prompt gets the same answer, whatever it asks; zero prompts give an empty list.
  return std::vector<std::string>(prompts, sonySshPassword(auth));
}

std::string sonyFingerprintText(std::span<const std::uint8_t> bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = sequenceLength(bytes, i);
    if (length == 0) {
      text += kReplacement;
      // Only one byte is skipped, so decoding resumes at the next one: FF 41 gives a replacement
      // character and "A", and a cut-off E2 82 gives two replacements.
      ++i;
      continue;
    }
    text.append(reinterpret_cast<const char*>(bytes.data() + i), length);
    i += length;
  }
  return text;
}

std::string sonyHostKeyPinKey(const std::string& host) { return "ridizu_sony_wifi_ssh_host_key:" + host; }

SonyHostKeyVerdict judgeSonyHostKey(const std::optional<std::string>& pin, const std::string& actual) {
  // An empty pin counts as no pin. Any other is compared exactly, so a difference in case or
  // spacing is a mismatch.
  if (!pin || pin->empty()) return SonyHostKeyVerdict::trustFirst;
  return *pin == actual ? SonyHostKeyVerdict::matches : SonyHostKeyVerdict::mismatch;
}

}  // namespace orvane::camera
