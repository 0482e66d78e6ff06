#pragma once

#include <map>
#include <string>

namespace orvane::map {

// A short summary of the stored keys that changes with any of them: their
// number, ":" and the lower-case hexadecimal 32-bit FNV-1a hash of one line
// per key ("<id>=<key>\n") in ascending id order. Empty keys are not keys.
std::string credentialsFingerprint(const std::map<std::string, std::string>& keysById);

// "YYYY-MM-DD hh:mm" of local wall-clock fields: the year unpadded, the other
// parts two digits.
std::string formatSyncTime(int year, int month, int day, int hour, int minute);

}  // namespace orvane::map
