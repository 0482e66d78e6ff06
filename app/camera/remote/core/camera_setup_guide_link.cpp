/*
 * Chooses the maker's manual page for a camera by make, then by link, model or both, depending on
 * the make. Sony and Canon addresses are assembled from a site and a path, while the other makes
 * use whole addresses from the sites structure. Canon and Nikon match on the normalised model
 * code; Sony and Fujifilm receive the model text as given.
 */
#include "camera/remote/core/camera_setup_guide_link.h"

#include <algorithm>
#include <cctype>

#include "camera/remote/core/sony_model_guides.h"

namespace orvane::camera {

namespace {

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

std::string sonyAddress(CameraLink link, std::string_view model, const CameraSetupGuideSites& sites) {
  const SonyModelGuide& guide = sonyModelGuideFor(model);
  // The Wi-Fi page is the starting choice, and the two tests below replace it for Bluetooth and
  // USB.
  const std::string* page = &guide.wifiPage;
  if (link == CameraLink::ble) page = &guide.blePage;
  if (link == CameraLink::usb) page = &guide.usbPage;
  return sites.sonyHelpGuide + "/ilc/" + guide.number + "/v1/en/contents/" + *page;
}

std::string canonAddress(const std::string& code, const CameraSetupGuideSites& sites) {
  // The Mark II test runs before the plain R6, which every R6 name contains.
  struct Manual {
    std::string_view code;
    std::string_view chapter;
  };
  // This manual stands for every model that none of the tests below recognises.
  Manual manual{"C003", "06"};
  if (contains(code, "EOSR8")) {
    manual = {"C013", "07"};
  } else if (contains(code, "EOSR7")) {
    manual = {"C005", "07"};
  } else if (contains(code, "EOSR6MARKII") || contains(code, "EOSR6M2")) {
    manual = {"C012", "07"};
  } else if (contains(code, "EOSR6")) {
    manual = {"C004", "07"};
  }
  return sites.canonCameraManual + "/en/" + std::string(manual.code) + "/manual/html/UG-" +
         std::string(manual.chapter) + "_Network_0050.html";
}

std::string fujifilmAddress(CameraLink link, std::string_view model, const CameraSetupGuideSites& sites) {
  // The wireless page does not depend on the model, so the name is only examined for the other
  // links.
  if (link == CameraLink::wifi) return sites.fujifilmWirelessTethering;
  std::string upper(model);
  // Upper-casing lets a name written "gfx" match the prefix test too.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return upper.starts_with("GFX") ? sites.fujifilmGfx50sIIConnection : sites.fujifilmXT3Connection;
}

std::string nikonAddress(CameraLink link, const std::string& code, const CameraSetupGuideSites& sites) {
  // Any link but Bluetooth gets this one page, whatever the model.
  if (link != CameraLink::ble) return sites.nikonZ8Connection;
  // A Z 7II may name itself "Z 7_2".
  return code.starts_with("Z72") || code.starts_with("Z7II") ? sites.nikonZ7IIFirmwareChanges : sites.nikonMlL7Remote;
}

}  // namespace

CameraSetupGuideLink cameraSetupGuideLink(CameraBrand brand, CameraLink link, std::string_view model,
                                          const CameraSetupGuideSites& sites) {
  // Computed once up front, though only the Canon and Nikon cases read it.
  const std::string code = normalizedModelCode(model);
  switch (brand) {
    case CameraBrand::sony:
      return {sonyAddress(link, model, sites)};
    case CameraBrand::fuji:
      return {fujifilmAddress(link, model, sites)};
    case CameraBrand::canon:
      return {canonAddress(code, sites)};
    case CameraBrand::nikon:
      return {nikonAddress(link, code, sites)};
    case CameraBrand::panasonic:
      return {sites.panasonicS5M2Instructions};
    case CameraBrand::olympus:
      return {sites.omSystemOm1M2Manual};
  }
  return {};
}

}  // namespace orvane::camera
