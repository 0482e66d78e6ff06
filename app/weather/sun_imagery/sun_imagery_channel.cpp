/*
 * Builds the channel descriptions that the rest of the Sun imagery code branches on. Small
 * factories fill the fields of each kind of channel, and the fields left unset matter as much as
 * those set, since they decide which archive is used and which label is shown. Texts are kept as
 * functions of the messages, so they follow the language at the time of the call.
 */
#include "weather/sun_imagery/sun_imagery_channel.h"

namespace orvane::weather {

namespace {

// The description lambda keeps only the pointer to the key, so the key must outlive the channel;
// the callers pass string literals.
SunImageryChannel gongChannel(std::string label, std::string code, const char* descriptionKey) {
  SunImageryChannel channel;
  channel.latestUrl = gongHalphaDirectory();
  channel.label = std::move(label);
  channel.description = [descriptionKey](const common::AppLocalizations& messages) {
    return messages.message(descriptionKey);
  };
  channel.sdoCode = std::move(code);
  channel.helioviewerScale = 0;
  channel.isGongHalpha = true;
  channel.tinted = false;
  return channel;
}

std::function<std::string(const common::AppLocalizations&)> messageOf(const char* key) {
  return [key](const common::AppLocalizations& messages) { return messages.message(key); };
}

// An SDO channel from the file name of its "latest" image.
SunImageryChannel sdoChannel(std::string label, const std::string& fileName, const char* descriptionKey,
                             const char* labelKey = nullptr) {
  SunImageryChannel channel;
  channel.latestUrl = sunImageryServiceAddress(kSdoHostKey, kDefaultSdoHost) + "/assets/img/latest/" + fileName;
  channel.label = std::move(label);
  // Without a key labelText stays an empty function, and channelDisplayLabel falls back to the
  // English label.
  if (labelKey) {
    channel.labelText = [labelKey](const common::AppLocalizations& messages) -> std::optional<std::string> {
      return messages.message(labelKey);
    };
  }
  channel.description = messageOf(descriptionKey);
  std::string code = fileName;
  const std::string prefix = "latest_1024_";
  // "latest_1024_0193.jpg" gives "0193" and "latest_1024_HMIIC.jpg" gives "HMIIC"; a name without
  // the prefix or the ending keeps that part.
  if (code.starts_with(prefix)) code.erase(0, prefix.size());
  if (code.ends_with(".jpg")) code.erase(code.size() - 4);
  channel.sdoCode = code;
  return channel;
}

// The page's GONG H-alpha channel: read from the archive, no code of its own.
SunImageryChannel pageGongChannel(std::string label, const char* descriptionKey, bool tinted) {
  // With sdoCode left unset, the isGongHalpha flag alone leads sunFrameSourceFor to the GONG
  // archive.
  SunImageryChannel channel;
  channel.latestUrl = gongHalphaDirectory();
  channel.label = std::move(label);
  channel.description = messageOf(descriptionKey);
  channel.isGongHalpha = true;
  channel.tinted = tinted;
  return channel;
}

SunImageryChannel lascoChannel(std::string label, const std::string& code, int sourceId, double scale,
                               const char* descriptionKey) {
  SunImageryChannel channel;
  channel.latestUrl =
      sunImageryServiceAddress(kSohoHostKey, kDefaultSohoHost) + "/data/realtime/" + code + "/1024/latest.jpg";
  channel.label = std::move(label);
  channel.description = messageOf(descriptionKey);
  // The source id makes sunFrameSourceFor choose Helioviewer; the address above serves only the
  // latest picture.
  channel.helioviewerSourceId = sourceId;
  channel.helioviewerScale = scale;
  return channel;
}

}  // namespace

const std::vector<SunImageryChannel>& sunImageryChannels() {
  // The addresses come from the service settings: the list is made again
  // when one of them has changed since it was made.
  static std::vector<SunImageryChannel> channels;
  static std::string madeFor;
  const std::string addresses = sunImageryServiceAddress(kSdoHostKey, kDefaultSdoHost) + " " + gongHalphaDirectory() +
                                " " + sunImageryServiceAddress(kSohoHostKey, kDefaultSohoHost);
  // The list is filled on the first call and replaced when an address differs from the joined text
  // in madeFor. Replacing it changes the vector behind references already handed out, so copy a
  // channel that must last across a wait, as loadSunTimelapse does.
  if (channels.empty() || addresses != madeFor) {
    madeFor = addresses;
    channels = {
        sdoChannel("Sunspots", "latest_1024_HMIIC.jpg", "sun_view_continuum", "sun_view_label_sunspots"),
        pageGongChannel("H-alpha", "sun_view_halpha", false),
        pageGongChannel("H-alpha (Colorized)", "sun_view_halpha_colorized", true),
        sdoChannel("AIA 304", "latest_1024_0304.jpg", "sun_view_304"),
        sdoChannel("AIA 193", "latest_1024_0193.jpg", "sun_view_193"),
        sdoChannel("AIA 171", "latest_1024_0171.jpg", "sun_view_171"),
        sdoChannel("AIA 211", "latest_1024_0211.jpg", "sun_view_211"),
        sdoChannel("Intensitygram", "latest_1024_HMIIF.jpg", "sun_view_intensitygram", "sun_view_label_intensitygram"),
        sdoChannel("Magnetogram", "latest_1024_HMIBC.jpg", "sun_view_magnetogram", "sun_view_label_magnetogram"),
        lascoChannel("LASCO C2", "c2", 4, 24, "sun_view_c2"),
        lascoChannel("LASCO C3", "c3", 5, 112, "sun_view_c3"),
    };
  }
  return channels;
}

std::string gongHalphaDirectory() { return sunImageryServiceAddress(kGongHostKey, kDefaultGongHost) + "/HA/hav/"; }

std::string channelDisplayLabel(const SunImageryChannel& channel, const common::AppLocalizations& messages) {
  if (channel.labelText) {
    // A labelText that is set may still give nothing, which also ends at the English label.
    if (std::optional<std::string> text = channel.labelText(messages)) return *text;
  }
  return channel.label;
}

// Tests the same three fields as sunFrameSourceFor, so true here means a source is made there; a
// new kind of archive has to be added to both.
bool hasTimelapseSource(const SunImageryChannel& channel) {
  return channel.sdoCode || channel.helioviewerSourceId || channel.isGongHalpha;
}

SunImageryChannel gongHalphaChannel() { return gongChannel("H-alpha", "GONGHA", "sun_view_gong_halpha"); }

SunImageryChannel gongHalphaTintedChannel() {
  return gongChannel("H-alpha (Colorized)", "GONGHACOLOR", "sun_view_gong_halpha_colorized");
}

}  // namespace orvane::weather
