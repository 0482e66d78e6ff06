#include "user_data/account/federated_provider.h"

namespace orvane::user_data {

std::string_view providerMemberName(FederatedProvider provider) {
  switch (provider) {
    case FederatedProvider::apple: return "apple";
    case FederatedProvider::google: return "google";
    case FederatedProvider::wechat: return "wechat";
  }
  return "apple";
}

std::optional<FederatedProvider> providerFromMemberName(std::string_view name) {
  for (const FederatedProvider provider : kFederatedProviders) {
    if (providerMemberName(provider) == name) return provider;
  }
  return std::nullopt;
}

std::string_view providerDisplayName(FederatedProvider provider) {
  switch (provider) {
    case FederatedProvider::apple: return "Apple";
    case FederatedProvider::google: return "Google";
    case FederatedProvider::wechat: return "WeChat";
  }
  return "Apple";
}

std::string_view authorizationHost(FederatedProvider provider) {
  switch (provider) {
    case FederatedProvider::apple: return "appleid.apple.com";
    case FederatedProvider::google: return "accounts.google.com";
    case FederatedProvider::wechat: return "open.weixin.qq.com";
  }
  return "";
}

}  // namespace orvane::user_data
