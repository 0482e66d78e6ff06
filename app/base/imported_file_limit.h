#pragma once

namespace orvane::base {

// The largest file an import reads, whichever way it comes (picked in a file
// panel, dropped, opened from the command line or by the system), and the
// most a KMZ may unpack to: far above any real track, marker or plan file,
// so that a mistaken pick of a disk image cannot exhaust memory.
inline constexpr long long kMaxImportedFileBytes = 256LL * 1024 * 1024;

}  // namespace orvane::base
