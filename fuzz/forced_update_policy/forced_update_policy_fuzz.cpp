// Fuzzes the reading of a forced-update policy, as the backend sends it and as
// it is stored between checks. The reader must answer none or a policy, never
// throw; a policy it reads must be stored and read back unchanged, and asking
// it the two questions must not fail.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/finding.h"
#include "user_data/forced_update/core/forced_update_policy.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto policy = decodeForcedUpdatePolicy(text);
  if (!policy) return 0;
  if (decodeForcedUpdatePolicy(encodeForcedUpdatePolicy(*policy)) != policy)
    orvane::fuzz::finding("a stored policy does not read back the same");
  for (std::int64_t build : {std::int64_t{1}, policy->latestBuild - 1, policy->latestBuild}) {
    (void)requiresUpdate(*policy, build);
  }
  (void)forcedUpdateMessageFor(*policy, {"zh", "Hant", "TW"});
  return 0;
}
