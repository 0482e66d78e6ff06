#pragma once

#include <string>
#include <string_view>

#include "camera/core/camera_brand.h"
#include "camera/core/camera_link.h"

namespace orvane::camera {

// The makers' manual pages the connection help opens. The two sites are
// joined with the paths of each model; the other pages are taken whole.
struct CameraSetupGuideSites {
  std::string sonyHelpGuide = "https://helpguide.sony.net";
  std::string canonCameraManual = "https://cam.start.canon";
  std::string fujifilmWirelessTethering = "https://fujifilm-x.com/global/support/download/app/wireless-tethering/";
  std::string fujifilmGfx50sIIConnection = "https://fujifilm-dsc.com/en/manual/gfx50s2/connections/index.html";
  std::string fujifilmXT3Connection = "https://fujifilm-dsc.com/en/manual/x-t3/connections/index.html";
  std::string nikonZ7IIFirmwareChanges = "https://onlinemanual.nikonimglib.com/z7II_z6II/en/firmware_changes.html";
  std::string nikonMlL7Remote = "https://imaging.nikon.com/imaging/lineup/accessory/remote/ml-l7/";
  std::string nikonZ8Connection = "https://onlinemanual.nikonimglib.com/z8/en/making_the_connection.html";
  std::string panasonicS5M2Instructions =
      "https://av.jpn.support.panasonic.com/support/global/cs/dsc/download/pdf/DC-S5M2_DVQX2355ZA_eng.pdf";
  std::string omSystemOm1M2Manual = "https://cs.omsystem.com/manuals/pdf/OM-1MarkII_Instruction_Manual_EN.pdf";
};

// A maker's manual page that explains remote mode for one camera and link.
struct CameraSetupGuideLink {
  std::string address;
  bool operator==(const CameraSetupGuideLink&) const = default;
};

// The manual page for putting the named model into remote mode over `link`.
CameraSetupGuideLink cameraSetupGuideLink(CameraBrand brand, CameraLink link, std::string_view model,
                                          const CameraSetupGuideSites& sites = {});

}  // namespace orvane::camera
