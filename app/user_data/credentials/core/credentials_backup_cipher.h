#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::user_data {

// The credentials backup is encrypted on the device under a key derived from
// the user's recovery code, so the backend never sees the service keys.
// Backup text: base64 (standard, padded) of nonce (12 bytes), tag (32 bytes)
// and ciphertext (as long as the UTF-8 plain text). The keystream and the tag
// are HMAC-SHA-256 from OpenSSL's libcrypto.

using CredentialsKey = std::array<std::uint8_t, 32>;
using CredentialsNonce = std::array<std::uint8_t, 12>;
using CredentialsTag = std::array<std::uint8_t, 32>;

// The derivation label: 21 ASCII characters. Every backup ever written is
// keyed with it, so it must never change.
inline constexpr std::string_view kCredentialsKeyLabel = "orvane-credentials-v1";

// SHA-256 of the label, ":" and the recovery code (UTF-8).
CredentialsKey deriveCredentialsKey(std::string_view recoveryCode);

// `length` bytes: block i is HMAC-SHA-256(key, nonce || i as 8-byte big-endian),
// the blocks concatenated and cut.
std::vector<std::uint8_t> credentialsKeystream(const CredentialsKey& key, const CredentialsNonce& nonce,
                                               std::size_t length);

// HMAC-SHA-256(key, nonce || ciphertext).
CredentialsTag credentialsTag(const CredentialsKey& key, const CredentialsNonce& nonce,
                              const std::vector<std::uint8_t>& ciphertext);

// The backup text of `plainText` under `recoveryCode`, with a new nonce from
// the secure random source. Throws CredentialsCipherError when the crypto
// library fails or the text passes 768 MiB (far beyond any set of keys).
std::string encryptCredentialsBackup(std::string_view recoveryCode, std::string_view plainText);

// The plain text of a backup, or none when the text is not padded standard
// base64, is shorter than 44 bytes, its tag does not match (wrong code or
// altered bytes) or the plain text is not well-formed UTF-8. Never throws.
std::optional<std::string> decryptCredentialsBackup(std::string_view recoveryCode,
                                                    std::string_view backupText) noexcept;

}  // namespace orvane::user_data
