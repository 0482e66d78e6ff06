/*
 * Turns the user object of a backend reply into a CloudUser and shortens session tokens for log
 * lines. readCloudUser picks the object with userObjectOf, reads its members through textOf and
 * flagOf, and fills a missing id or token from the caller's fallbacks before it checks that
 * nothing required is absent.
 */
#include "user_data/account/cloud_user.h"

#include <QString>

#include "user_data/account/account_request_errors.h"
#include "user_data/account/cloud_request_exception.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;

// The result refers into `reply`, so it must not outlive it. A "result" that is no object, such as
// a text, is passed over and "user" is tried next.
const json& userObjectOf(const json& reply) {
  for (const char* key : {"result", "user"}) {
    if (const auto found = reply.find(key); found != reply.end() && found->is_object()) return *found;
  }
  return reply;
}

// The first of the members present (and not null) as text: a text as it is,
// any other value as JSON.
std::optional<std::string> textOf(const json& object, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) continue;
    // dump() would put quotes around a text, so texts are taken with get(); an id sent as the
    // number 42 becomes "42".
    return found->is_string() ? found->get<std::string>() : found->dump();
  }
  return std::nullopt;
}

bool flagOf(const json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) return false;
  if (found->is_boolean()) return found->get<bool>();
  if (found->is_number()) return found->get<double>() != 0;
  if (found->is_string()) {
    const QString text = QString::fromStdString(found->get<std::string>()).trimmed().toLower();
    return text == QLatin1String("true") || text == QLatin1String("1") || text == QLatin1String("yes");
  }
  // Null, arrays and objects count as false.
  return false;
}

}  // namespace

CloudUser readCloudUser(const json& reply, const std::optional<std::string>& fallbackObjectId,
                        const std::optional<std::string>& fallbackSessionToken) {
  const json& user = reply.is_object() ? userObjectOf(reply) : reply;
  if (!user.is_object()) throw CloudRequestException("Parse did not return a valid user.");
  const auto objectId = textOf(user, {"objectId", "id"});
  const auto username = textOf(user, {"username", "name"});
  const auto token = textOf(user, {"sessionToken", "session_token", "token"});
  // An empty text counts as present and keeps the fallback out; an absent or null member lets it
  // in.
  const auto id = objectId ? objectId : fallbackObjectId;
  const auto session = token ? token : fallbackSessionToken;
  if (!id || !username || !session) throw CloudRequestException("Parse did not return a valid user.");

  const auto level = user.find("level");
  return CloudUser{.objectId = *id,
                   .username = *username,
                   .email = textOf(user, {"email"}),
                   .sessionToken = *session,
                   .level = level != user.end() ? lenientJsonInt(*level).value_or(0) : 0,
                   .receiveAppNews = flagOf(user, "receiveAppNews"),
                   .preferredLanguage = textOf(user, {"preferredLanguage"})};
}

std::string sessionTokenPrefix(const std::string& token) {
  // "r:" and four characters: enough to tell sessions apart in a log, far
  // too little to use one.
  constexpr std::size_t kShown = 6;
  // A token of six characters or fewer would be shown whole, so stars of its length stand in;
  // "r:12345" becomes "r:1234...".
  if (token.size() <= kShown) return std::string(token.size(), '*');
  return token.substr(0, kShown) + "...";
}

}  // namespace orvane::user_data
