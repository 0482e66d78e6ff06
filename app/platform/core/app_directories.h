#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace orvane::platform {

// Sets the organisation and application names that the directories and the
// preference store derive from. The host and the test main call it once, right
// after creating the Qt application.
void initApplicationIdentity();

// The application's folders, created on first use. Support: data the app keeps
// (databases, override files), in folders it makes readable by this user only
// (0700, whatever the umask); documents: what the user exports; caches: data
// that can be fetched again, in private folders too; temporary: scratch
// files, in a folder of this process that only this user can open, removed
// when the process ends and made again if it has gone while the process runs.
std::filesystem::path supportDirectory();
std::filesystem::path documentsDirectory();
std::filesystem::path cachesDirectory();
std::filesystem::path temporaryDirectory();

// The folder at `path`, made when missing with each missing folder readable
// by this user only (0700, whatever the umask); folders that already exist
// keep their mode. Throws std::runtime_error when a folder cannot be made.
std::filesystem::path ensurePrivateDirectory(const std::filesystem::path& path);

// The folder "user_data" and then `parts`, one folder each, inside the
// support directory, created (private) when missing.
std::filesystem::path userDataSubdirectory(std::initializer_list<std::string_view> parts);

// The folder "cache" and then `parts`, one folder each, inside the support
// directory, created (private) when missing; throws std::runtime_error when a
// folder cannot be made.
std::filesystem::path appCacheSubdirectory(std::initializer_list<std::string_view> parts);

}  // namespace orvane::platform
