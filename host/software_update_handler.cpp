/*
 * Registers a stateless handler that answers each update call at once, by a value or a thrown
 * error.
 */
#include "host/software_update_handler.h"

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "platform/core/channel_registry.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/platform_error.h"

namespace orvane::host {

void registerSoftwareUpdateHandler() {
  platform::ChannelRegistry::instance().setMethodHandler(
      platform::kSoftwareUpdateChannel,
      [](const std::string& method, const nlohmann::json&) -> QCoro::Task<nlohmann::json> {
        if (method == "isAvailable") co_return false;
        if (method == "checkForUpdates") {
          // Thrown inside a coroutine, the error is kept in the task and reaches whoever awaits
          // it.
          throw platform::PlatformError("unavailable", "this desktop host has no software-update service");
        }
        throw platform::NotImplemented();
      });
}

}  // namespace orvane::host
