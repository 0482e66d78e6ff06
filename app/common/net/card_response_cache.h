#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"

namespace orvane::common::inline net {

// The card response cache: the last good body of each URL a card fetched, one
// JSON file per URL ({"t": fetched-at in ms since the epoch, "b": body}) in a
// folder per kind under "orvanepro_cardcache" in the system temporary folder.
// The system may delete the files at any time; nothing else does.

// The largest entry file kept or read, in bytes: fetchCachedText asks for no
// longer body, and a body whose entry would be longer is not kept.
inline constexpr std::size_t kMaxCardCacheEntryBytes = 8u << 20;  // 8 MiB

struct CardCacheEntry {
  base::DateTime fetchedAt{};  // local
  std::string body{};
};

// The kind's folder, created with its parents when missing. None when the kind
// is not a plain folder name (ASCII letters, digits, "_" and "-"), when the
// base folder belongs to another user, or when a folder cannot be made. Safe
// to call from any thread.
std::optional<std::filesystem::path> cardCacheDirectory(std::string_view kind);

// Moves the cache's base folder to `folder` for what follows (none: back to
// the shared one). The tests give each test a folder of its own: the shared
// one outlives a run, and a test's local server may get the port, and so the
// URLs, of an earlier run's server.
void useCardCacheBaseForTesting(const std::optional<std::filesystem::path>& folder);

// The file name of a URL's entry: the 32-bit FNV-1a hash of the URL's UTF-16
// code units in lower-case hex without leading zeros, then ".json"
// ("abc" gives "1a47e90b.json").
std::string cardCacheFileName(std::string_view url);

// The entry in `file`; none when the file is missing, unreadable or longer
// than kMaxCardCacheEntryBytes (checked before it is read), or does not hold a
// map with an integer "t" and a text "b" nested at most base::kMaxJsonNesting
// deep. Never throws.
std::optional<CardCacheEntry> readCardCacheEntry(const std::filesystem::path& file);

// Replaces `file` with the entry in one step (written aside, then renamed), so
// a reader never sees half a file. Answers false, and logs, when it fails or
// when the entry would be longer than kMaxCardCacheEntryBytes; the file is
// then left as it was.
bool writeCardCacheEntry(const std::filesystem::path& file, const CardCacheEntry& entry);

}  // namespace orvane::common::net
