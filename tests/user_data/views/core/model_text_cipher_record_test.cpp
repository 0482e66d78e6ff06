/*
 * Checks a cipher that combines text with a key stream made from HMAC-SHA256 digests of a nonce
 * and a block counter. The stream is rebuilt here straight from OpenSSL, so the expected bytes do
 * not come from the code under test. The same function turns text into cipher and back, provided
 * key and nonce are the same, which is why a record keeps its nonce beside the cipher.
 */
#include "user_data/views/core/model_text_cipher_record.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <string>

namespace orvane::user_data {
namespace {

const ModelTextKeyHolder kHolder{{0x0b, 0x0b, 0x0b, 0x0b, 0x0b, 0x0b, 0x0b, 0x0b, 0x0b, 0x0b, 0x0b, 0x0b, 0x0b, 0x0b,
                                  0x0b, 0x0b, 0x0b, 0x0b, 0x0b, 0x0b}};

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

std::string textOf(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Block `index` of the key stream, computed here from its definition.
std::vector<std::uint8_t> streamBlock(const ModelTextNonce& nonce, std::uint64_t index) {
  // The message is the 8 nonce bytes followed by the index as 8 bytes, highest first. Index 1 thus
  // appends seven zero bytes and then 01.
  std::vector<std::uint8_t> message(nonce.begin(), nonce.end());
  for (int shift = 56; shift >= 0; shift -= 8) message.push_back(static_cast<std::uint8_t>(index >> shift));
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), kHolder.key.data(), static_cast<int>(kHolder.key.size()), message.data(), message.size(), digest,
       &length);
  // The buffer has room for the largest digest OpenSSL knows; only the 32 bytes that SHA-256 wrote
  // belong to the block.
  return {digest, digest + length};
}

TEST(ModelTextCipherTest, TheStreamIsKeyedDigestsOfNonceAndBigEndianBlockNumber) {
  // Eight different bytes, so that a reversed or shuffled nonce would change the digests.
  const ModelTextNonce nonce{1, 2, 3, 4, 5, 6, 7, 8};
  // 70 zero bytes show the stream itself: two whole blocks and 6 bytes of the third.
  const std::vector<std::uint8_t> stream = cipherModelText(kHolder, std::vector<std::uint8_t>(70, 0), nonce);
  ASSERT_EQ(stream.size(), 70u);
  std::vector<std::uint8_t> expected;
  for (std::uint64_t block = 0; block < 3; ++block) {
    const auto digest = streamBlock(nonce, block);
    expected.insert(expected.end(), digest.begin(), digest.end());
  }
  // Three blocks make 96 bytes; the stream is cut to the length of the text, not padded to a whole
  // block.
  expected.resize(70);
  EXPECT_EQ(stream, expected);
}

TEST(ModelTextCipherTest, RecordsDrawTheirOwnNoncesAndTurnBackIntoTheText) {
  const std::string text = "{\"model\":\"Zürichsee Turm\",\"v\":[0.5,1.25,-3]}";
  const ModelTextCipherRecord first = newModelTextCipherRecord(kHolder, text);
  const ModelTextCipherRecord second = newModelTextCipherRecord(kHolder, text);
  // Lengths are compared in bytes, since "ü" takes two of them in UTF-8.
  EXPECT_EQ(first.cipher.size(), bytesOf(text).size());
  EXPECT_NE(first.cipher, bytesOf(text));
  // The same text under the same key must not give the same cipher twice, and the fresh nonce is
  // what makes the difference.
  EXPECT_NE(first.nonce, second.nonce);
  EXPECT_NE(first.cipher, second.cipher);
  EXPECT_EQ(textOf(cipherModelText(kHolder, first.cipher, first.nonce)), text);
  EXPECT_EQ(textOf(cipherModelText(kHolder, second.cipher, second.nonce)), text);
  // Another key does not give the text back.
  EXPECT_NE(textOf(cipherModelText({{1, 2, 3}}, first.cipher, first.nonce)), text);
}

TEST(ModelTextCipherTest, AnEmptyTextGivesAnEmptyCipherAndStillANonce) {
  const ModelTextCipherRecord record = newModelTextCipherRecord(kHolder, "");
  EXPECT_TRUE(record.cipher.empty());
  EXPECT_EQ(record.nonce.size(), 8u);
  // An empty key is a key too.
  EXPECT_EQ(textOf(cipherModelText({}, cipherModelText({}, bytesOf("abc"), record.nonce), record.nonce)), "abc");
}

}  // namespace
}  // namespace orvane::user_data
