#pragma once

#include <filesystem>

namespace orvane::testing {

// Points HOME, the XDG folders and the card response cache at a new empty
// temporary folder and reopens the preference store there. Runs before every
// test.
void isolateTestFiles();

// Leaves the next test the planning state of a new process: the home screen
// not yet created, no planning place, no follow of the map pins pending, no
// place-search host blocked. A test's start-up leaves all four behind, and a
// follow still pending would move the next test's place back to this test's
// pin. Runs after every test,
// so that a test alone in its process is not changed by it.
void forgetPlanningState();

// Closes the preference store and removes the last temporary home.
void releaseTestFiles();

// The temporary home of the running test.
std::filesystem::path testHome();

}  // namespace orvane::testing
