/*
 * Pins down the login helpers of a Sony connection: when credentials call for the tunnel, how the
 * user and password are trimmed, how raw fingerprint bytes become valid UTF-8, and how a host key
 * is judged against a stored one. The tests call free functions on literal values, so they share
 * no state.
 */
#include <gtest/gtest.h>

#include "camera/sony/core/sony_access_auth.h"

namespace orvane::camera {
namespace {

TEST(SonyAccessAuth, TheTunnelNeedsATrimmedUserAndAPassword) {
  EXPECT_FALSE(usesAccessAuthTunnel(std::nullopt));
  EXPECT_FALSE(usesAccessAuthTunnel(SonyAccessAuth{"", "secret"}));
  EXPECT_FALSE(usesAccessAuthTunnel(SonyAccessAuth{"   ", "secret"}));
  EXPECT_FALSE(usesAccessAuthTunnel(SonyAccessAuth{"user", ""}));
  EXPECT_TRUE(usesAccessAuthTunnel(SonyAccessAuth{" user ", "secret"}));
  // The user is judged after trimming but the password as given, so one blank is enough here.
  EXPECT_TRUE(usesAccessAuthTunnel(SonyAccessAuth{"user", " "}));
  EXPECT_EQ(sonySshUser({" user\t", "x"}), "user");
}

TEST(SonyAccessAuth, TheLoginGivesTheTrimmedPasswordForEveryPrompt) {
  const SonyAccessAuth auth{"u", " pw\t"};
  EXPECT_EQ(sonySshPassword(auth), "pw");
  EXPECT_EQ(sonyKeyboardInteractiveAnswers(auth, 3), (std::vector<std::string>{"pw", "pw", "pw"}));
  EXPECT_TRUE(sonyKeyboardInteractiveAnswers(auth, 0).empty());
}

TEST(SonyAccessAuth, FingerprintTextReplacesMalformedSequences) {
  const std::string ascii = "SHA256:abc+/09";
  EXPECT_EQ(sonyFingerprintText(std::vector<std::uint8_t>(ascii.begin(), ascii.end())), ascii);
  EXPECT_EQ(sonyFingerprintText(std::vector<std::uint8_t>{'a', 0xC3, 0xA9}), "a\xC3\xA9");
  // The literal is split because "\xBDb" would read the b as another hex digit of the escape.
  EXPECT_EQ(sonyFingerprintText(std::vector<std::uint8_t>{'a', 0xFF, 'b'}), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(sonyFingerprintText(std::vector<std::uint8_t>{0xC3}), "\xEF\xBF\xBD");          // cut short
  EXPECT_EQ(sonyFingerprintText(std::vector<std::uint8_t>{0xC0, 0x80}), "\xEF\xBF\xBD\xEF\xBF\xBD");  // overlong
  // ED A0 80 would encode U+D800, so each of its three bytes is replaced on its own.
  EXPECT_EQ(sonyFingerprintText(std::vector<std::uint8_t>{0xED, 0xA0, 0x80}),
            "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // a surrogate
}

TEST(SonyAccessAuth, HostKeyPinVerdicts) {
  EXPECT_EQ(sonyHostKeyPinKey("192.168.122.1"), "ridizu_sony_wifi_ssh_host_key:192.168.122.1");
  EXPECT_EQ(judgeSonyHostKey(std::nullopt, "ssh-ed25519 SHA256:a"), SonyHostKeyVerdict::trustFirst);
  // An empty stored pin counts as no pin, not as a mismatch.
  EXPECT_EQ(judgeSonyHostKey(std::string(), "ssh-ed25519 SHA256:a"), SonyHostKeyVerdict::trustFirst);
  EXPECT_EQ(judgeSonyHostKey(std::string("ssh-ed25519 SHA256:a"), "ssh-ed25519 SHA256:a"),
            SonyHostKeyVerdict::matches);
  // The key type is part of the compared text, so an equal digest under another type still fails.
  EXPECT_EQ(judgeSonyHostKey(std::string("ssh-ed25519 SHA256:a"), "ssh-rsa SHA256:a"), SonyHostKeyVerdict::mismatch);
}

}  // namespace
}  // namespace orvane::camera
