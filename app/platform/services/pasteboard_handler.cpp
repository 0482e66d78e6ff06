#include "platform/services/pasteboard_handler.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "platform/core/channel_registry.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/platform_error.h"

namespace orvane::platform::services {

void registerPasteboardHandler() {
  ChannelRegistry::instance().setMethodHandler(
      kPasteboardChannel, [](const std::string& method, const nlohmann::json& args) -> QCoro::Task<nlohmann::json> {
        if (method != "writeImage") throw NotImplemented();
        if (!args.is_binary()) throw PlatformError("invalid_image", "writeImage takes the picture's PNG bytes");
        const nlohmann::json::binary_t& bytes = args.get_binary();
        QImage image;
        if (!image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "PNG")) {
          throw PlatformError("invalid_image", "the " + std::to_string(bytes.size()) + " bytes are no PNG picture");
        }
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard == nullptr) throw PlatformError("unavailable", "this session has no clipboard");
        clipboard->setImage(image);
        co_return true;
      });
}

}  // namespace orvane::platform::services
