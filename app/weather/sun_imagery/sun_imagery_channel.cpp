#include "weather/sun_imagery/sun_imagery_channel.h"

#include <QString>

#include "platform/core/preferences.h"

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

std::string gongHalphaDirectory() {
  const std::string configured = platform::Preferences::instance().getString(kGongHostKey).value_or("");
  const std::string host = QString::fromStdString(configured).trimmed().toStdString();
  return "https://" + (host.empty() ? std::string(kDefaultGongHost) : host) + "/HA/hav/";
}

std::string SunImageryChannel::shownLabel(const common::AppLocalizations& messages) const {
  if (labelText) {
    if (std::optional<std::string> text = labelText(messages)) return *text;
  }
  return label;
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
