#include "root/callbacks/custom_icon_images.h"

#include <QCryptographicHash>
#include <QString>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "viewfinder/models/model_textures_directory.h"

namespace orvane::root {

QCoro::Task<std::optional<std::string>> storeCustomIconImage(CustomIconImage image) {
  try {
    const auto dot = image.fileName.rfind('.');
    const bool png = dot != std::string::npos && image.fileName.substr(dot + 1) == "png";
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromRawData(image.bytes.data(), static_cast<qsizetype>(image.bytes.size())),
                                 QCryptographicHash::Md5)
            .toHex();
    const std::string name = digest.toStdString() + (png ? ".png" : ".jpg");
    const std::filesystem::path target = viewfinder::modelTexturesDirectory() / name;
    if (!std::filesystem::exists(target)) {
      // Written beside the target and renamed, so that a failed write leaves
      // no half picture under the name.
      const std::filesystem::path partial = target.string() + ".part";
      {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.exceptions(std::ios::failbit | std::ios::badbit);
        out.write(image.bytes.data(), static_cast<std::streamsize>(image.bytes.size()));
      }
      std::filesystem::rename(partial, target);
    }
    co_return name;
  } catch (const std::exception& error) {
    platform::logLine(std::string("[markers] storing a custom icon picture failed: ") + error.what());
  }
  co_return std::nullopt;
}

}  // namespace orvane::root
