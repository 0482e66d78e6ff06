#include "user_data/credentials/core/credentials_backup_cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <tuple>

#include "base/unicode_text.h"
#include "user_data/credentials/core/credentials_cipher_error.h"

namespace orvane::user_data {
namespace {

constexpr std::size_t kHeaderLength = std::tuple_size_v<CredentialsNonce> + std::tuple_size_v<CredentialsTag>;
// libcrypto's base64 counts in int; a backup of service keys is a few
// kilobytes, so anything near that bound is not a backup.
constexpr std::size_t kMaxBackupTextLength = std::size_t{1} << 30;
constexpr std::size_t kMaxPlainTextLength = kMaxBackupTextLength / 4 * 3 - kHeaderLength;

// HMAC-SHA-256 of `data` into `out`; false when libcrypto fails.
bool hmacSha256(const CredentialsKey& key, const std::vector<std::uint8_t>& data, CredentialsTag& out) noexcept {
  unsigned int length = 0;
  const unsigned char* result = HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), data.data(),
                                     data.size(), out.data(), &length);
  return result != nullptr && length == out.size();
}

bool keystreamInto(const CredentialsKey& key, const CredentialsNonce& nonce, std::size_t length,
                   std::vector<std::uint8_t>& out) noexcept {
  out.assign(length, 0);
  std::vector<std::uint8_t> message(nonce.begin(), nonce.end());
  message.resize(nonce.size() + 8);
  CredentialsTag block{};
  for (std::uint64_t index = 0; index * block.size() < length; ++index) {
    for (std::size_t byte = 0; byte < 8; ++byte) {
      message[nonce.size() + byte] = static_cast<std::uint8_t>(index >> (56 - 8 * byte));
    }
    if (!hmacSha256(key, message, block)) return false;
    const std::size_t offset = static_cast<std::size_t>(index) * block.size();
    const std::size_t count = std::min(block.size(), length - offset);
    std::copy_n(block.begin(), count, out.begin() + static_cast<std::ptrdiff_t>(offset));
  }
  return true;
}

bool tagInto(const CredentialsKey& key, const CredentialsNonce& nonce, const std::vector<std::uint8_t>& ciphertext,
             CredentialsTag& out) noexcept {
  std::vector<std::uint8_t> message(nonce.begin(), nonce.end());
  message.insert(message.end(), ciphertext.begin(), ciphertext.end());
  return hmacSha256(key, message, out);
}

bool deriveKeyInto(std::string_view recoveryCode, CredentialsKey& out) noexcept {
  std::string material(kCredentialsKeyLabel);
  material.push_back(':');
  material.append(recoveryCode);
  unsigned int length = 0;
  const int ok = EVP_Digest(material.data(), material.size(), out.data(), &length, EVP_sha256(), nullptr);
  OPENSSL_cleanse(material.data(), material.size());
  return ok == 1 && length == out.size();
}

// Strict standard base64 with padding: the length a multiple of 4, only the
// 64 characters, and "=" only as the last one or two. libcrypto's block
// decoder alone would accept surrounding blanks and count the padding as data.
std::optional<std::vector<std::uint8_t>> decodeStrictBase64(std::string_view text) {
  if (text.size() % 4 != 0 || text.size() > kMaxBackupTextLength) return std::nullopt;
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  for (std::size_t i = 0; i < text.size() - padding; ++i) {
    const char c = text[i];
    const bool valid = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                       c == '/';
    if (!valid) return std::nullopt;
  }
  if (text.empty()) return std::vector<std::uint8_t>{};
  std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
  const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  if (decoded < 0 || static_cast<std::size_t>(decoded) != bytes.size()) return std::nullopt;
  bytes.resize(bytes.size() - padding);
  return bytes;
}

std::string encodeBase64(const std::vector<std::uint8_t>& bytes) {
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                      static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(written));
  return text;
}

}  // namespace

CredentialsKey deriveCredentialsKey(std::string_view recoveryCode) {
  CredentialsKey key{};
  if (!deriveKeyInto(recoveryCode, key)) throw CredentialsCipherError("credentials key: SHA-256 failed");
  return key;
}

std::vector<std::uint8_t> credentialsKeystream(const CredentialsKey& key, const CredentialsNonce& nonce,
                                               std::size_t length) {
  std::vector<std::uint8_t> stream;
  if (!keystreamInto(key, nonce, length, stream)) {
    throw CredentialsCipherError("credentials keystream: HMAC-SHA-256 failed");
  }
  return stream;
}

CredentialsTag credentialsTag(const CredentialsKey& key, const CredentialsNonce& nonce,
                              const std::vector<std::uint8_t>& ciphertext) {
  CredentialsTag tag{};
  if (!tagInto(key, nonce, ciphertext, tag)) throw CredentialsCipherError("credentials tag: HMAC-SHA-256 failed");
  return tag;
}

std::string encryptCredentialsBackup(std::string_view recoveryCode, std::string_view plainText) {
  if (plainText.size() > kMaxPlainTextLength) throw CredentialsCipherError("credentials backup: text too large");
  CredentialsKey key = deriveCredentialsKey(recoveryCode);
  CredentialsNonce nonce{};
  if (RAND_bytes(nonce.data(), static_cast<int>(nonce.size())) != 1) {
    OPENSSL_cleanse(key.data(), key.size());
    throw CredentialsCipherError("credentials backup: the secure random source failed");
  }
  std::vector<std::uint8_t> ciphertext(plainText.begin(), plainText.end());
  std::vector<std::uint8_t> stream;
  CredentialsTag tag{};
  const bool ok = keystreamInto(key, nonce, ciphertext.size(), stream);
  if (ok) {
    for (std::size_t i = 0; i < ciphertext.size(); ++i) ciphertext[i] ^= stream[i];
  }
  const bool tagged = ok && tagInto(key, nonce, ciphertext, tag);
  OPENSSL_cleanse(key.data(), key.size());
  if (!stream.empty()) OPENSSL_cleanse(stream.data(), stream.size());
  if (!tagged) throw CredentialsCipherError("credentials backup: HMAC-SHA-256 failed");

  std::vector<std::uint8_t> packed(nonce.begin(), nonce.end());
  packed.insert(packed.end(), tag.begin(), tag.end());
  packed.insert(packed.end(), ciphertext.begin(), ciphertext.end());
  return encodeBase64(packed);
}

std::optional<std::string> decryptCredentialsBackup(std::string_view recoveryCode,
                                                    std::string_view backupText) noexcept {
  try {
    const std::optional<std::vector<std::uint8_t>> bytes = decodeStrictBase64(backupText);
    if (!bytes || bytes->size() < kHeaderLength) return std::nullopt;

    CredentialsNonce nonce{};
    CredentialsTag storedTag{};
    std::copy_n(bytes->begin(), nonce.size(), nonce.begin());
    std::copy_n(bytes->begin() + static_cast<std::ptrdiff_t>(nonce.size()), storedTag.size(), storedTag.begin());
    const std::vector<std::uint8_t> ciphertext(bytes->begin() + static_cast<std::ptrdiff_t>(kHeaderLength),
                                               bytes->end());

    CredentialsKey key{};
    CredentialsTag tag{};
    std::vector<std::uint8_t> stream;
    const bool ok = deriveKeyInto(recoveryCode, key) && tagInto(key, nonce, ciphertext, tag) &&
                    // Same time for every input: compares all 32 bytes.
                    CRYPTO_memcmp(tag.data(), storedTag.data(), tag.size()) == 0 &&
                    keystreamInto(key, nonce, ciphertext.size(), stream);
    OPENSSL_cleanse(key.data(), key.size());
    if (!ok) return std::nullopt;

    std::string plain(ciphertext.size(), '\0');
    for (std::size_t i = 0; i < ciphertext.size(); ++i) plain[i] = static_cast<char>(ciphertext[i] ^ stream[i]);
    OPENSSL_cleanse(stream.data(), stream.size());
    if (!base::isValidUtf8(plain)) return std::nullopt;
    return plain;
  } catch (const std::bad_alloc&) {
    // Only a backup too large to hold gets here; it cannot be read either.
    return std::nullopt;
  }
}

}  // namespace orvane::user_data
