#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace orvane::planning {

// The deep-sky photos that do not ship with the app: downloaded once from the
// photo server and kept as files in the support folder, so later views read
// them from disk.

// Where the photo server answers and how long a download may take. The
// server's address is a setting without a built-in default (empty: no
// server, every download fails). Tests point it at a local server.
struct DeepSkyPhotoServerSettings {
  std::string baseUrl;
  std::chrono::milliseconds timeout{30000};
};

// The process's settings, read anew for every download. UI thread only.
DeepSkyPhotoServerSettings& deepSkyPhotoServerSettings();

// The operations a photo fetch is made of; replaceable, so tests (and the
// photo store) can swap any of them.
using PhotoDownload = std::function<QCoro::Task<std::string>(std::string address)>;
// The cache folder, or none for no disk cache; throws when it cannot be named.
using PhotoCacheFolder = std::function<QCoro::Task<std::optional<std::filesystem::path>>()>;
using PhotoAssetReader = std::function<QCoro::Task<std::string>(std::string assetPath)>;

// The address of a photo: the server's base address, "assets/deep_sky/v1/"
// and the file name (a "/" is put between when the base lacks one).
std::string deepSkyPhotoAddress(const std::string& baseUrl, const std::string& fileName);

// GET with the settings' time limit (30 s). Status 200 with a body that
// begins like a picture (PNG, JPEG, WebP, GIF) gives the body; a 200 answer
// with anything else (a web page) fails with a badData HttpError that says
// so; any other answer fails with platform::HttpError whose message is the
// address and "HTTP " + the status; a time-out or network failure fails with
// its HttpError. Each download is recorded in the network log under
// "deep_sky_photos".
QCoro::Task<std::string> downloadPhoto(std::string address);

// The folder "deep_sky_photos/v1" in the support folder (not created here).
// Fails when the support folder cannot be named.
QCoro::Task<std::optional<std::filesystem::path>> photoCacheFolder();

// The bytes of an application asset ("packages/orvane_cards/..."); fails
// naming the asset when it is missing.
QCoro::Task<std::string> readPhotoAsset(std::string assetPath);

// The photo file `fileName`: the cache file when the folder holds it with at
// least one byte; else downloaded from the photo server, then written to
// fileName + ".part" (flushed) and renamed to the final name. A failed write
// is logged as "Deep-sky photo cache write failed for <file>: <error>" and
// still returns the downloaded bytes. A failure to name the folder or to
// download fails the fetch, as does an empty server address.
QCoro::Task<std::string> fetchDeepSkyPhotoFile(std::string fileName, PhotoDownload download, PhotoCacheFolder folder);

}  // namespace orvane::planning
