#include "host/model_import_handler.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QUrl>
#include <exception>

#include "platform/core/channel_registry.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/log.h"
#include "platform/core/platform_error.h"

namespace orvane::host {

namespace {

using nlohmann::json;

// Regular files only: a model may name any path as its texture, and a device
// or a pipe would block the conversion or never end.
std::optional<Bytes> readLocalFile(const std::string& path) {
  const QString name = QString::fromStdString(path);
  if (!QFileInfo(name).isFile()) return std::nullopt;
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray content = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return Bytes(content.begin(), content.end());
}

// Only a local file: a model's texture reference never reaches the network.
std::optional<Bytes> readFileUrl(const std::string& url) {
  const QUrl parsed(QString::fromStdString(url));
  if (!parsed.isValid() || !parsed.isLocalFile()) return std::nullopt;
  return readLocalFile(parsed.toLocalFile().toStdString());
}

std::optional<Bytes> encodePng(const DiffuseImage& image) {
  // The image is whole (pngData checks): the pixels fill width * height.
  const QImage pixels(image.rgba.data(), image.width, image.height, image.width * 4, QImage::Format_RGBA8888);
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !pixels.save(&buffer, "PNG")) return std::nullopt;
  return Bytes(png.begin(), png.end());
}

}  // namespace

ModelImportHandler::ModelImportHandler(QObject* parent) : ModelImportHandler(SceneLoader{}, parent) {}

ModelImportHandler::ModelImportHandler(SceneLoader loader, QObject* parent)
    : QObject(parent), loader_(std::move(loader)) {
  platform::ChannelRegistry::instance().setMethodHandler(
      platform::kModelImportChannel,
      [this](const std::string& method, const json& arguments) { return handleCall(method, arguments); });
}

ModelImportHandler::~ModelImportHandler() {
  platform::ChannelRegistry::instance().setMethodHandler(platform::kModelImportChannel, {});
}

ContentReaders ModelImportHandler::systemReaders() { return {readLocalFile, readFileUrl, encodePng}; }

ConvertedModel ModelImportHandler::convert(const std::string& path) const {
  if (!loader_) {
    const std::string file = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    throw std::runtime_error("Cannot convert " + file + ": this build has no USDZ reader.");
  }
  return convertUsdz(path, loader_, systemReaders());
}

QCoro::Task<json> ModelImportHandler::handleCall(const std::string& method, const json& arguments) {
  if (method != "convertUsdzToObj" && method != "convertUsdzToModel") throw platform::NotImplemented();
  if (!arguments.is_object() || !arguments.contains("path") || !arguments["path"].is_string()) {
    throw platform::PlatformError("bad_args", "Missing USDZ path.");
  }
  const std::string path = arguments["path"].get<std::string>();
  ConvertedModel model;
  try {
    model = convert(path);
  } catch (const std::exception& failure) {
    platform::logLine("[model import] " + path + ": " + failure.what());
    throw platform::PlatformError("convert_failed", failure.what());
  }
  if (method == "convertUsdzToObj") co_return json(model.obj);
  json textures = json::object();
  for (auto& [name, bytes] : model.textures) textures[name] = json::binary(std::move(bytes));
  co_return json{{"obj", std::move(model.obj)}, {"textures", std::move(textures)}};
}

}  // namespace orvane::host
