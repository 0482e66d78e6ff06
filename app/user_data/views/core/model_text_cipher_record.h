#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace orvane::user_data {

// Model texts are kept in the cache enciphered under a key of the
// installation. The key stream is HMAC-SHA-256 (libcrypto), the hash the
// cache uses everywhere.

// The installation's key bytes.
struct ModelTextKeyHolder {
  std::vector<std::uint8_t> key{};
};

using ModelTextNonce = std::array<std::uint8_t, 8>;

// One cache record of a model text: a fresh nonce and the enciphered UTF-8
// bytes (as many as the text's).
struct ModelTextCipherRecord {
  ModelTextNonce nonce{};
  std::vector<std::uint8_t> cipher{};
};

// libcrypto failed (random source or HMAC); the cache skips the record.
class ModelTextCipherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `bytes` combined by exclusive or with the key stream whose block i is
// HMAC-SHA-256(key, nonce || i as 8-byte big-endian), i from 0. The same call
// with the same nonce deciphers. Throws ModelTextCipherError.
std::vector<std::uint8_t> cipherModelText(const ModelTextKeyHolder& holder, const std::vector<std::uint8_t>& bytes,
                                          const ModelTextNonce& nonce);

// The record of `modelText` (UTF-8) under a nonce of 8 bytes from the
// cryptographically secure random source. Throws ModelTextCipherError.
ModelTextCipherRecord newModelTextCipherRecord(const ModelTextKeyHolder& holder, std::string_view modelText);

}  // namespace orvane::user_data
