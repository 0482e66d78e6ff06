#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvane::camera {

// The access-authentication credentials saved for a Sony camera: the user's
// own input, nothing built in.
struct SonyAccessAuth {
  std::string user;
  std::string password;
  bool operator==(const SonyAccessAuth&) const = default;
};

// Whether a connection runs through the SSH tunnel: both the trimmed user
// name and the password are non-empty.
bool usesAccessAuthTunnel(const std::optional<SonyAccessAuth>& auth);

// The user name the SSH login presents: the trimmed user name.
std::string sonySshUser(const SonyAccessAuth& auth);

// The password the SSH login gives: the trimmed password.
std::string sonySshPassword(const SonyAccessAuth& auth);

// The answers to a keyboard-interactive request: the trimmed password once
// per prompt.
std::vector<std::string> sonyKeyboardInteractiveAnswers(const SonyAccessAuth& auth, std::size_t prompts);

// The fingerprint bytes the SSH client reports as text, decoded as UTF-8
// with each malformed sequence replaced by U+FFFD.
std::string sonyFingerprintText(std::span<const std::uint8_t> bytes);

// The preference key of a camera address's host-key pin.
std::string sonyHostKeyPinKey(const std::string& host);

// Whether the pin (key type, a blank, fingerprint text) accepts a host key:
// no pin accepts (and is to be stored), a pin accepts only its own text.
enum class SonyHostKeyVerdict { trustFirst, matches, mismatch };
SonyHostKeyVerdict judgeSonyHostKey(const std::optional<std::string>& pin, const std::string& actual);

}  // namespace orvane::camera
