#pragma once

#include <istream>

namespace orvane::user_data {

// What a SQLite write-ahead log ("-wal" file) holds, judged by its own
// checksums. SQLite replays a log's frames up to the first one that fails its
// checksum and silently drops the rest; that is right for the frames of a
// transaction cut short by a crash, but not when committed transactions stand
// beyond the failing frame: then the log was damaged, and opening the store
// would lose them without a word.
enum class WriteAheadLogState {
  empty,    // no frames (no file, a cut header, or only frames of earlier resets)
  intact,   // every frame of the current log is readable, or only an uncommitted tail is not
  damaged,  // the header is unreadable while frames follow, or committed frames stand after a bad one
};

// Reads the log from `log` (from its start to its end) in frame-sized steps.
WriteAheadLogState checkWriteAheadLog(std::istream& log);

}  // namespace orvane::user_data
