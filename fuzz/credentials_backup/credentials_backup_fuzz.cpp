// Fuzzes the reader of the credentials backup text. The text comes from the
// cloud account (another device, or anyone who can write the account's
// items), so any bytes may arrive: the reader must answer none or a UTF-8
// text, never crash or throw. The first line is taken as the recovery code so
// the fuzzer also varies the key.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/unicode_text.h"
#include "support/finding.h"
#include "user_data/credentials/core/credentials_backup_cipher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  const std::string_view code = newline == std::string_view::npos ? "ABCD-EFGH-JKLM-NPQR" : input.substr(0, newline);
  const std::string_view backup = newline == std::string_view::npos ? input : input.substr(newline + 1);
  const auto plain = orvane::user_data::decryptCredentialsBackup(code, backup);
  if (plain && !orvane::base::isValidUtf8(*plain)) orvane::fuzz::finding("credentials backup: plain text not UTF-8");
  return 0;
}
