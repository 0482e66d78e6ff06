#pragma once

#include <filesystem>

namespace orvane::testing {

// Points HOME, the XDG folders and the card response cache at a new empty
// temporary folder and reopens the preference store there. Runs before every
// test.
void isolateTestFiles();

// Closes the preference store and removes the last temporary home.
void releaseTestFiles();

// The temporary home of the running test.
std::filesystem::path testHome();

}  // namespace orvane::testing
