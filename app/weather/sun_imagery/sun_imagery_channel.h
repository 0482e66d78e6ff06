#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/l10n/app_localizations.h"
#include "weather/sun_imagery/sun_imagery_services.h"

namespace orvane::weather {

// One source of Sun images for the viewfinder and the Sun page.
struct SunImageryChannel {
  std::string latestUrl;  // the newest image, or for GONG H-alpha the archive's frame directory
  std::string label;      // English label
  // Localised label from the cards messages; empty function or nothing: `label`.
  std::function<std::optional<std::string>(const common::AppLocalizations&)> labelText;
  // One-line description from the cards messages.
  std::function<std::string(const common::AppLocalizations&)> description;
  std::optional<std::string> sdoCode;           // code in SDO file names, or the channel's own code
  std::optional<int> helioviewerSourceId;       // Helioviewer layer
  double helioviewerScale = 0;                  // arcseconds per pixel
  bool isGongHalpha = false;  // latestUrl is a directory of dated frames; the newest must be looked up
  bool tinted = false;        // frames shown colourised
};

// The label in the messages' language: labelText's text when it gives one,
// else `label`.
std::string channelDisplayLabel(const SunImageryChannel& channel, const common::AppLocalizations& messages);

// Whether past frames of the channel can be listed: it has an SDO code or a
// Helioviewer source, or reads the GONG H-alpha archive.
bool hasTimelapseSource(const SunImageryChannel& channel);

// The H-alpha frame directory of the GONG image server of the setting
// (kGongHostKey): its address + "/HA/hav/", one folder per UTC day below it.
std::string gongHalphaDirectory();

// The GONG network's H-alpha frames, plain and orange-tinted, for the
// viewfinder's Sun image list, on the server set now.
SunImageryChannel gongHalphaChannel();
SunImageryChannel gongHalphaTintedChannel();

// The Sun page's eleven channels in the order of its picker: Sunspots,
// H-alpha, H-alpha (Colorized), AIA 304, 193, 171 and 211, Intensitygram,
// Magnetogram, LASCO C2 and C3. Made on first use, on the servers set then.
const std::vector<SunImageryChannel>& sunImageryChannels();

}  // namespace orvane::weather
