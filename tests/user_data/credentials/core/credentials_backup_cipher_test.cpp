#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "user_data/credentials/core/credentials_backup_cipher.h"
#include "user_data/credentials/core/recovery_code.h"

namespace orvane::user_data {
namespace {

// Reference values computed apart from this code (Python's hashlib and hmac)
// for the code below and the nonce 00 01 .. 0b: they pin the label, the
// counter's byte order and the layout of the backup text.
constexpr const char* kCode = "ABCD-EFGH-JKLM-NPQR";
constexpr const char* kPlain = R"({"timezonedb":"kéy-0123456789","google_maps":"AIza"})";
constexpr const char* kBackup =
    "AAECAwQFBgcICQoLhQsPAfJ3EB+mtsVrydo4IOSr44TGEXYj2CSLXSIoq05q1TedguQvwjgz5DvLOuXh2ROVd7ta3q+AYpBiEaqBz3H+"
    "KQayaRTYxPQTuWi6uJZim4WUtw==";
constexpr const char* kEmptyBackup = "AAECAwQFBgcICQoL/Z/osPdbR0dYr0giyqVBe/X9e9rfkpcVrV78br7wRaQ=";
// A correctly tagged backup whose plain bytes are C3 28 "ok": not UTF-8.
constexpr const char* kMalformedUtf8Backup = "AAECAwQFBgcICQoL7CqjeeMbGcWKpg1u4pyQTzW856uYmfWJ/IbsiYazfwfS3yyf";

std::string hex(const auto& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t byte : bytes) {
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0xF]);
  }
  return text;
}

CredentialsNonce countingNonce() {
  CredentialsNonce nonce{};
  for (std::size_t i = 0; i < nonce.size(); ++i) nonce[i] = static_cast<std::uint8_t>(i);
  return nonce;
}

TEST(CredentialsBackupCipherTest, MatchesReferenceValues) {
  const CredentialsKey key = deriveCredentialsKey(kCode);
  EXPECT_EQ(hex(key), "ce187ea23a6a9c22acc439564b89b205d2d3dc903594bf9d9d4a99ec79106aba");
  // 70 bytes span three blocks, the last one cut.
  EXPECT_EQ(hex(credentialsKeystream(key, countingNonce(), 70)),
            "11f743f4ef8155ad56568059e900c78a1abaec5a8b6bec9cb457a6552993a3e353994669d5057187a99563ca4a809ad72be1e4b6"
            "cadd027767361ae1107b71653014799c7f32");
  EXPECT_TRUE(credentialsKeystream(key, countingNonce(), 0).empty());
  EXPECT_EQ(decryptCredentialsBackup(kCode, kBackup), std::string(kPlain));
}

TEST(CredentialsBackupCipherTest, EncryptionRoundTripsWithAFreshNonce) {
  const std::string code = newRecoveryCode();
  for (const std::string& plain : {std::string(), std::string(kPlain), std::string(5000, 'x')}) {
    const std::string first = encryptCredentialsBackup(code, plain);
    const std::string second = encryptCredentialsBackup(code, plain);
    EXPECT_NE(first, second) << plain.size();
    EXPECT_EQ(decryptCredentialsBackup(code, first), plain);
    EXPECT_EQ(decryptCredentialsBackup(code, second), plain);
  }
}

TEST(CredentialsBackupCipherTest, ExactlyFortyFourBytesIsTheEmptyText) {
  EXPECT_EQ(decryptCredentialsBackup(kCode, kEmptyBackup), std::string());
  EXPECT_EQ(encryptCredentialsBackup(kCode, "").size(), 60U);  // base64 of 44 bytes
}

// Every single-bit change anywhere in nonce, tag or ciphertext is caught.
TEST(CredentialsBackupCipherTest, AnyFlippedBitIsRejected) {
  const std::string backup = encryptCredentialsBackup(kCode, kPlain);
  // Flip each of the 6 bits that every base64 character carries.
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  int rejected = 0;
  for (std::size_t i = 0; i < backup.size() && backup[i] != '='; ++i) {
    const std::size_t value = alphabet.find(backup[i]);
    for (std::size_t bit = 0; bit < 6; ++bit) {
      std::string altered = backup;
      altered[i] = alphabet[value ^ (std::size_t{1} << bit)];
      const auto plain = decryptCredentialsBackup(kCode, altered);
      // The last character before padding holds unused low bits; changing
      // those does not change the bytes, so the text still reads.
      if (plain) {
        EXPECT_EQ(*plain, kPlain);
        EXPECT_EQ(i, backup.find('=') - 1) << i << " bit " << bit;
      } else {
        ++rejected;
      }
    }
  }
  EXPECT_GE(rejected, static_cast<int>((backup.find('=') - 1) * 6));
}

TEST(CredentialsBackupCipherTest, UnreadableBackupsAnswerNone) {
  const struct {
    const char* name;
    std::string code;
    std::string text;
  } cases[] = {
      {"wrong code", "ABCD-EFGH-JKLM-NPQS", kBackup},
      {"empty text", kCode, ""},
      {"43 bytes", kCode, std::string(kEmptyBackup).substr(0, 56) + "AA=="},
      {"not base64", kCode, std::string("!") + std::string(kBackup).substr(1)},
      {"missing padding", kCode, std::string(kEmptyBackup).substr(0, 59)},
      {"padding inside", kCode, "AA==" + std::string(kEmptyBackup)},
      {"surrounding blanks", kCode, std::string(" ") + kEmptyBackup + "   "},
      {"url-safe alphabet", kCode, "AAECAwQFBgcICQoL_Z_osPdbR0dYr0giyqVBe_X9e9rfkpcVrV78br7wRaQ="},
      {"tag cut short", kCode, std::string(kBackup).substr(0, 40)},
      {"plain text not UTF-8", kCode, kMalformedUtf8Backup},
  };
  for (const auto& c : cases) EXPECT_EQ(decryptCredentialsBackup(c.code, c.text), std::nullopt) << c.name;
}

}  // namespace
}  // namespace orvane::user_data
