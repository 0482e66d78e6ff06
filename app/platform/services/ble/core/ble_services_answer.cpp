/*
 * Walks the discovery answer from services to characteristics and copies what has the expected
 * shape. Each lookup checks the JSON type before reading, which is what keeps a malformed answer
 * from throwing.
 */
#include "platform/services/ble/core/ble_services_answer.h"

#include <string>

namespace orvane::platform {

namespace {

BleUuid uuidOf(const nlohmann::json& map) {
  const auto found = map.find("uuid");
  return bleUuid(found != map.end() && found->is_string() ? found->get<std::string>() : std::string());
}

// Only a JSON boolean counts: 1 or "true" reads as false.
bool flag(const nlohmann::json& map, const char* key) {
  const auto found = map.find(key);
  return found != map.end() && found->is_boolean() && found->get<bool>();
}

}  // namespace

std::vector<BleServiceDescription> parseBleServicesAnswer(const nlohmann::json& answer) {
  std::vector<BleServiceDescription> services;
  if (!answer.is_array()) return services;
  for (const nlohmann::json& service : answer) {
    if (!service.is_object()) continue;
    // A service map without a usable UUID is still listed, with empty text, so its characteristics
    // are not lost.
    BleServiceDescription described{uuidOf(service), {}};
    const auto characteristics = service.find("characteristics");
    if (characteristics != service.end() && characteristics->is_array()) {
      for (const nlohmann::json& characteristic : *characteristics) {
        if (!characteristic.is_object()) continue;
        // The flags fill BleCharacteristicProperties by position, so their order must follow the
        // order of its fields.
        described.characteristics.push_back({uuidOf(characteristic),
                                             {flag(characteristic, "write"), flag(characteristic, "writeNoResp"),
                                              flag(characteristic, "notify"), flag(characteristic, "indicate")}});
      }
    }
    services.push_back(std::move(described));
  }
  return services;
}

}  // namespace orvane::platform
