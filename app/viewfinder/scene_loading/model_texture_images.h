#pragma once

#include <qcoro/qcorotask.h>

#include <QImage>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace orvane::viewfinder {

// The texture pictures of 3D models, decoded once per process. A reference
// is an https address of the backend's file storage or the name of a file in
// the model textures folder; downloaded pictures are kept there as files.

// Every texture decoded so far, by reference; entries stay.
const std::map<std::string, QImage>& decodedTextures();

// The file a downloaded texture is kept in: "remote_", the MD5 of the
// address, then ".png" when the address's path ends in ".png" (any case),
// else ".jpg". A reference that is not an https address is the file's name.
std::string textureFileName(const std::string& reference);

// Whether a texture download of `byteCount` bytes is kept: 1 to 24000000.
bool textureDownloadSizeAccepted(std::size_t byteCount);

// The decoded texture of a reference, or none (an empty reference, a refused
// host, a failed download or an unreadable picture); never fails. Requests
// for a reference whose load runs share that load. UI thread.
QCoro::Task<std::optional<QImage>> loadModelTexture(std::string reference);

// Tests: forgets the decoded textures and puts the folder the textures are
// kept in (empty: the application's model textures folder).
void resetModelTexturesForTesting(std::filesystem::path folder = {});

}  // namespace orvane::viewfinder
