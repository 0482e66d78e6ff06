/*
 * Enciphers a model text by exclusive or with a key stream made block by block from the key, the
 * nonce and a counter. newModelTextCipherRecord draws the nonce first and then hands it to
 * cipherModelText; reading a record back needs the same key and the nonce stored beside the
 * cipher.
 */
#include "user_data/views/core/model_text_cipher_record.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <tuple>

namespace orvane::user_data {

std::vector<std::uint8_t> cipherModelText(const ModelTextKeyHolder& holder, const std::vector<std::uint8_t>& bytes,
                                          const ModelTextNonce& nonce) {
  std::vector<std::uint8_t> out(bytes);
  std::array<std::uint8_t, std::tuple_size_v<ModelTextNonce> + 8> message{};
  std::copy(nonce.begin(), nonce.end(), message.begin());
  std::array<unsigned char, EVP_MAX_MD_SIZE> block{};
  constexpr std::size_t kBlockLength = 32;  // SHA-256
  // For 70 bytes the index runs over 0, 1 and 2, and the last block uses only 70 - 64 = 6 of its
  // 32 bytes. Empty input computes no HMAC and gives an empty result.
  for (std::uint64_t index = 0; index * kBlockLength < out.size(); ++index) {
    for (std::size_t byte = 0; byte < 8; ++byte) {
      // Highest byte first: index 258 ends the message with the bytes 1 and 2.
      message[nonce.size() + byte] = static_cast<std::uint8_t>(index >> (56 - 8 * byte));
    }
    unsigned int length = 0;
    // An empty key is still a key to HMAC; libcrypto wants a non-null pointer.
    static constexpr unsigned char kNoKey = 0;
    const unsigned char* key = holder.key.empty() ? &kNoKey : holder.key.data();
    if (HMAC(EVP_sha256(), key, static_cast<int>(holder.key.size()), message.data(), message.size(), block.data(),
             &length) == nullptr ||
        length != kBlockLength) {
      throw ModelTextCipherError("Model text cipher: HMAC-SHA-256 failed");
    }
    const std::size_t offset = static_cast<std::size_t>(index) * kBlockLength;
    const std::size_t count = std::min(kBlockLength, out.size() - offset);
    for (std::size_t i = 0; i < count; ++i) out[offset + i] ^= block[i];
  }
  return out;
}

ModelTextCipherRecord newModelTextCipherRecord(const ModelTextKeyHolder& holder, std::string_view modelText) {
  ModelTextCipherRecord record;
  // Each record needs its own nonce: the same key and nonce give the same stream, which would
  // cancel out between two ciphers.
  if (RAND_bytes(record.nonce.data(), static_cast<int>(record.nonce.size())) != 1) {
    throw ModelTextCipherError("Model text cipher: the secure random source failed");
  }
  record.cipher = cipherModelText(holder, std::vector<std::uint8_t>(modelText.begin(), modelText.end()), record.nonce);
  return record;
}

}  // namespace orvane::user_data
