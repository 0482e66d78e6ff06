#include "camera/connections/saved_camera_codec.h"

#include <cmath>
#include <limits>

#include "base/json_parse.h"

namespace orvane::camera {
namespace {

const nlohmann::json* presentField(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

std::optional<std::string> textField(const nlohmann::json& object, const char* key) {
  const nlohmann::json* value = presentField(object, key);
  if (!value) return std::nullopt;
  if (!value->is_string()) throw SavedCameraFieldError(key);
  return value->get<std::string>();
}

std::optional<int> wholeNumberField(const nlohmann::json& object, const char* key) {
  const nlohmann::json* value = presentField(object, key);
  if (!value) return std::nullopt;
  if (!value->is_number()) throw SavedCameraFieldError(key);
  const double truncated = std::trunc(value->get<double>());
  if (!(truncated >= std::numeric_limits<int>::min() && truncated <= std::numeric_limits<int>::max())) {
    return std::nullopt;
  }
  return static_cast<int>(truncated);
}

// The member whose stored name is the field's text; none for a value that
// is no text or names no member.
template <typename Enum, std::size_t N>
std::optional<Enum> memberField(const nlohmann::json& object, const char* key, const Enum (&members)[N],
                                std::string (*nameOf)(Enum)) {
  const nlohmann::json* value = presentField(object, key);
  if (!value || !value->is_string()) return std::nullopt;
  const std::string& text = value->get_ref<const std::string&>();
  for (Enum member : members) {
    if (nameOf(member) == text) return member;
  }
  return std::nullopt;
}

constexpr CameraBrand kBrands[] = {CameraBrand::sony, CameraBrand::nikon,     CameraBrand::canon,
                                   CameraBrand::fuji, CameraBrand::panasonic, CameraBrand::olympus};
constexpr CameraLink kLinks[] = {CameraLink::wifi, CameraLink::usb, CameraLink::ble};

}  // namespace

std::optional<SavedCamera> parseSavedCamera(const nlohmann::json& object) {
  std::optional<std::string> id = textField(object, "id");
  std::optional<std::string> model = textField(object, "model");
  if (!id || !model) return std::nullopt;
  const std::optional<CameraBrand> brand = memberField(object, "brand", kBrands, cameraBrandMemberName);
  const std::optional<CameraLink> link = memberField(object, "link", kLinks, cameraLinkMemberName);
  if (!brand || !link) return std::nullopt;

  SavedCamera camera;
  camera.id = std::move(*id);
  camera.model = std::move(*model);
  camera.brand = *brand;
  camera.link = *link;
  const std::optional<std::string> lastConnected = textField(object, "lastConnected");
  camera.host = textField(object, "host");
  camera.iosDeviceId = textField(object, "iosDeviceId");
  camera.bleRemoteId = textField(object, "bleRemoteId");
  camera.accessAuthUsername = textField(object, "accessAuthUsername");
  camera.accessAuthPassword = textField(object, "accessAuthPassword");
  camera.vendorId = wholeNumberField(object, "vendorId");
  camera.productId = wholeNumberField(object, "productId");
  if (lastConnected) camera.lastConnected = base::DateTime::tryParse(*lastConnected);
  return camera;
}

std::vector<SavedCamera> readSavedCameraList(const std::optional<std::string>& text) {
  if (!text || text->empty()) return {};
  const nlohmann::json stored = base::parseJsonOrDiscarded(*text);
  if (stored.is_discarded() || !stored.is_array()) return {};
  std::vector<SavedCamera> cameras;
  for (const nlohmann::json& element : stored) {
    if (!element.is_object()) continue;
    try {
      if (std::optional<SavedCamera> camera = parseSavedCamera(element)) cameras.push_back(std::move(*camera));
    } catch (const SavedCameraFieldError&) {
      // Only this camera is dropped: reading the whole list as empty would
      // let the next save write over the user's other cameras.
    }
  }
  return cameras;
}

bool hasPlainPasswords(const std::optional<std::string>& text) {
  return text && text->find("\"accessAuthPassword\"") != std::string::npos;
}

std::string savedCameraListText(const std::vector<SavedCamera>& cameras) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const SavedCamera& camera : cameras) {
    nlohmann::ordered_json object;
    object["id"] = camera.id;
    object["model"] = camera.model;
    object["brand"] = cameraBrandMemberName(camera.brand);
    object["link"] = cameraLinkMemberName(camera.link);
    if (camera.host) object["host"] = *camera.host;
    if (camera.vendorId) object["vendorId"] = *camera.vendorId;
    if (camera.productId) object["productId"] = *camera.productId;
    if (camera.iosDeviceId) object["iosDeviceId"] = *camera.iosDeviceId;
    if (camera.bleRemoteId) object["bleRemoteId"] = *camera.bleRemoteId;
    if (camera.accessAuthUsername) object["accessAuthUsername"] = *camera.accessAuthUsername;
    if (camera.lastConnected) object["lastConnected"] = camera.lastConnected->toLocal().toIso8601String();
    list.push_back(std::move(object));
  }
  // Names reported by cameras are not always UTF-8; a bad byte must not cost the list.
  return list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace orvane::camera
