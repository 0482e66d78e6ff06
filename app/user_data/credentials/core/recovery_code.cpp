#include "user_data/credentials/core/recovery_code.h"

#include <openssl/rand.h>

#include <array>
#include <cstdint>

#include "user_data/credentials/core/credentials_cipher_error.h"

namespace orvane::user_data {

std::string newRecoveryCode() {
  std::array<unsigned char, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    throw CredentialsCipherError("recovery code: the secure random source failed");
  }
  std::string code;
  code.reserve(19);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0 && i % 4 == 0) code.push_back('-');
    // 32 characters: the low 5 bits pick one without bias.
    code.push_back(kRecoveryCodeAlphabet[bytes[i] & 0x1F]);
  }
  return code;
}

}  // namespace orvane::user_data
