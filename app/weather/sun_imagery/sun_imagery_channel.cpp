#include "weather/sun_imagery/sun_imagery_channel.h"

namespace orvane::weather {

namespace {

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

}  // namespace

std::string gongHalphaDirectory() { return sunImageryServiceAddress(kGongHostKey, kDefaultGongHost) + "/HA/hav/"; }

std::string channelDisplayLabel(const SunImageryChannel& channel, const common::AppLocalizations& messages) {
  if (channel.labelText) {
    if (std::optional<std::string> text = channel.labelText(messages)) return *text;
  }
  return channel.label;
}

bool hasTimelapseSource(const SunImageryChannel& channel) {
  return channel.sdoCode || channel.helioviewerSourceId || channel.isGongHalpha;
}

const SunImageryChannel& gongHalphaChannel() {
  static const SunImageryChannel channel = gongChannel("H-alpha", "GONGHA", "sun_view_gong_halpha");
  return channel;
}

const SunImageryChannel& gongHalphaColorChannel() {
  static const SunImageryChannel channel =
      gongChannel("H-alpha (Colorized)", "GONGHACOLOR", "sun_view_gong_halpha_colorized");
  return channel;
}

}  // namespace orvane::weather
