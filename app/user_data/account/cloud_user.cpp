#include "user_data/account/cloud_user.h"

namespace orvane::user_data {

std::string sessionTokenPrefix(const std::string& token) {
  // "r:" and four characters: enough to tell sessions apart in a log, far
  // too little to use one.
  constexpr std::size_t kShown = 6;
  if (token.size() <= kShown) return std::string(token.size(), '*');
  return token.substr(0, kShown) + "...";
}

}  // namespace orvane::user_data
