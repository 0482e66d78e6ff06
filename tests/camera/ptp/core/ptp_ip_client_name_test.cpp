/*
 * Checks how a computer's name becomes the client name announced over PTP/IP: blanks are tidied,
 * the result is cut to 37 characters and the application's name is added.
 */
#include "camera/ptp/core/ptp_ip_client_name.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::camera {
namespace {

TEST(PtpIpClientName, TheComputersNameTidiedAndCutThenTheApplication) {
  // The input and the full name expected from it.
  struct Case {
    const char* device;
    const char* name;
  };
  const std::vector<Case> cases{
      {"studio-pc", "studio-pc via Orvane"},
      {"  Maria's \t  MacBook\nPro  ", "Maria's MacBook Pro via Orvane"},
      {"", "Orvane"},
      {" \t\n ", "Orvane"},
      {"1234567890123456789012345678901234567", "1234567890123456789012345678901234567 via Orvane"},
      {"12345678901234567890123456789012345678", "1234567890123456789012345678901234567 via Orvane"},
      // 36 letters, then a blank as the 37th character.
      {"abcdefghijklmnopqrstuvwxyzabcdefghij klm", "abcdefghijklmnopqrstuvwxyzabcdefghij  via Orvane"},
      // Characters, not bytes: 37 two-byte letters are kept whole.
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9xyz",
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 via Orvane"},
  };
  // The rows fix the order of the steps. Runs of blanks shrink to one and the ends are trimmed
  // before the cut, but nothing is trimmed after it, so a blank in 37th place stays and two blanks
  // stand before "via". A name with nothing left gives the application's name alone, without
  // "via".
  for (const Case& c : cases) EXPECT_EQ(ptpIpClientNameFor(c.device), c.name) << c.device;
}

}  // namespace
}  // namespace orvane::camera
