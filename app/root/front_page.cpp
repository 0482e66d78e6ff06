#include "root/front_page.h"

#include <stdexcept>
#include <utility>

namespace orvane::root {
namespace {

FrontPageServices& services() {
  static FrontPageServices installed;
  return installed;
}

template <typename Function>
const Function& required(const Function& function, const char* name) {
  if (!function) throw std::logic_error(std::string(name) + " is not available");
  return function;
}

}  // namespace

void setFrontPageServices(FrontPageServices installed) { services() = std::move(installed); }

std::vector<FrontPage> parseFrontPages(const std::string& storedText) {
  return required(services().parseFrontPages, "parseFrontPages")(storedText);
}

std::vector<FrontPage> defaultFrontPages() { return required(services().defaultFrontPages, "defaultFrontPages")(); }

std::vector<FrontPage> frontPagesFromLegacyPreferences() {
  return required(services().frontPagesFromLegacyPreferences, "frontPagesFromLegacyPreferences")();
}

nlohmann::json frontPageToJson(const FrontPage& page) {
  return required(services().frontPageToJson, "frontPageToJson")(page);
}

bool upgradeDefaultFrontPages(std::vector<FrontPage>& pages) {
  return required(services().upgradeDefaultFrontPages, "upgradeDefaultFrontPages")(pages);
}

}  // namespace orvane::root
