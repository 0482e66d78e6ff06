#pragma once

#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

namespace orvane::viewfinder {

// The secure-store entry that keeps the model cache's cipher key.
inline constexpr const char* kModelCacheKeyEntry = "azwkkz_ingyg_jsccr_dytse_jxuml_jpa_g9";

// The entry's text as the secure key store holds it, none when there is none.
// Store failures (SecureKeyStoreError) reach the caller.
QCoro::Task<std::optional<std::string>> readModelCacheKeyEntry();

// Stores the key text under the entry; store failures reach the caller.
QCoro::Task<> writeModelCacheKeyEntry(std::string keyText);

}  // namespace orvane::viewfinder
