#include "user_data/sync/user_data_sync_client.h"

#include <QString>
#include <QUrl>
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "common/backend/backend_settings.h"
#include "platform/core/async.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"
#include "user_data/account/account_request_errors.h"
#include "user_data/account/account_service.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/sync/kind_sync_state.h"
#include "user_data/sync/sync_cancelled.h"

namespace orvane::user_data {
namespace {

using Json = nlohmann::json;

constexpr std::chrono::milliseconds kRequestTimeout{20000};
constexpr std::size_t kBackgroundDecodeChars = 65535;
constexpr int kGetAttempts = 3;
constexpr std::int64_t kListingPage = 1000;

std::string encoded(const std::string& text) {
  return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

std::string queryText(const std::vector<std::pair<std::string, std::string>>& query) {
  std::string text;
  for (const auto& [name, value] : query) {
    text += text.empty() ? '?' : '&';
    text += encoded(name) + "=" + encoded(value);
  }
  return text;
}

Json userPointerOf(const std::string& objectId) {
  return Json{{"__type", "Pointer"}, {"className", "_User"}, {"objectId", objectId}};
}

// The path part of the base address ("/parse"), without a trailing "/".
std::string basePath() {
  const QUrl base(QString::fromStdString(common::backendBaseUrl()));
  std::string path = base.path(QUrl::FullyEncoded).toStdString();
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::int64_t syncNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

UserDataSyncClient::FailureListener dropRefusedSession(AccountService& account) {
  return [&account](int code, std::string sessionToken) -> QCoro::Task<> {
    CloudRequestException refusal("refused", code);
    co_await account.handleSessionError(std::move(refusal), std::move(sessionToken));
  };
}

UserDataSyncClient::UserDataSyncClient(platform::HttpClient http, CloudUser user, UserDataSyncRun run,
                                       FailureListener onFailure)
    : http_(http), user_(std::move(user)), run_(std::move(run)), onFailure_(std::move(onFailure)) {}

common::BackendRestClient UserDataSyncClient::backend() const { return {http_, user_.sessionToken}; }

std::string UserDataSyncClient::whereOf(OrvaneUserDataKind kind, Json conditions) const {
  Json where = {{"user", userPointerOf(user_.objectId)}, {"type", kindCode(kind)}};
  for (auto& [key, value] : conditions.items()) where[key] = value;
  return where.dump();
}

QCoro::Task<Json> UserDataSyncClient::decodeReply(std::string body, std::string source) {
  Json reply = co_await decodeText(std::move(body), std::move(source));
  run_.checkGeneration();
  co_return reply;
}

QCoro::Task<Json> UserDataSyncClient::decodeText(std::string body, std::string source) {
  if (body.size() <= kBackgroundDecodeChars) co_return decodeSyncReply(body, source);
  auto decode = [text = std::move(body), name = std::move(source)] { return decodeSyncReply(text, name); };
  Json reply = co_await platform::runInBackground(std::move(decode));
  co_return reply;
}

QCoro::Task<platform::HttpResponse> UserDataSyncClient::sendUserDataQuery(
    std::string path, std::vector<std::pair<std::string, std::string>> query, std::chrono::milliseconds timeout) {
  const std::string url = common::backendBaseUrl() + path + queryText(query);
  for (int attempt = 1;; ++attempt) {
    run_.checkGeneration();
    const std::chrono::milliseconds wait(500 * attempt);
    try {
      platform::HttpResponse response = co_await backend().sendBackendRequest("GET", url, {}, timeout);
      run_.checkGeneration();
      if (response.status < 500 || attempt == kGetAttempts) co_return response;
    } catch (const platform::HttpError&) {
      if (attempt == kGetAttempts) throw;
    }
    co_await platform::delay(wait);
  }
}

QCoro::Task<Json> UserDataSyncClient::getJson(std::string path, std::vector<std::pair<std::string, std::string>> query,
                                              std::chrono::milliseconds timeout, std::string source) {
  platform::HttpResponse response = co_await sendUserDataQuery(std::move(path), std::move(query), timeout);
  run_.checkGeneration();
  if (!response.ok()) throw CloudRequestException(response.body, response.status);
  Json reply = co_await decodeReply(std::move(response.body), std::move(source));
  co_return reply;
}

QCoro::Task<Json> UserDataSyncClient::sendUserDataWrite(std::string method, std::string path, std::optional<Json> body) {
  Json reply = co_await sendWrite(std::move(method), std::move(path), std::move(body), true);
  run_.checkGeneration();
  co_return reply;
}

QCoro::Task<Json> UserDataSyncClient::sendWrite(std::string method, std::string path, std::optional<Json> body,
                                                bool checkAfterAnswer) {
  if (method != "POST" && method != "PUT" && method != "DELETE") {
    throw std::invalid_argument("Unsupported method " + method);
  }
  run_.checkGeneration();
  platform::HttpResponse response = co_await backend().sendBackendRequest(
      method, common::backendBaseUrl() + path, body ? body->dump() : std::string(), kRequestTimeout);
  if (checkAfterAnswer) run_.checkGeneration();
  if (!response.ok()) {
    const int code = replyErrorCode(response.body).value_or(response.status);
    co_await reportRefusal(code);
    throw CloudRequestException(response.body, code);
  }
  std::string source = method + " " + path;
  Json reply = co_await decodeText(std::move(response.body), std::move(source));
  co_return reply;
}

QCoro::Task<Json> UserDataSyncClient::postBackendJson(std::string method, std::string path, Json body) {
  const std::string source = method + " " + path;
  std::optional<Json> payload = std::move(body);
  Json reply = co_await sendUserDataWrite(std::move(method), std::move(path), std::move(payload));
  if (!reply.is_object()) throw SyncReplyError("The backend's reply to " + source + " is no object.");
  co_return reply;
}

QCoro::Task<std::optional<RemoteSyncState>> UserDataSyncClient::fetchRemoteSyncState() {
  Json types = Json::array();
  for (const OrvaneUserDataKind kind : kAllUserDataKinds) types.push_back(kindCode(kind));
  try {
    Json body = {{"types", std::move(types)}};
    std::string method = "POST";
    std::string path = "/functions/orvaneUserDataSyncState";
    const Json answer = co_await postBackendJson(std::move(method), std::move(path), std::move(body));
    co_return readRemoteSyncState(answer);
  } catch (const SyncCancelled&) {
    throw;
  } catch (const std::exception& error) {
    platform::logLine(std::string("Orvane user data sync-state flag unavailable: ") + error.what());
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<std::int64_t>> UserDataSyncClient::countRemoteUserData(OrvaneUserDataKind kind,
                                                                              std::optional<std::int64_t> since) {
  Json conditions = Json::object();
  if (since) conditions["syncedAt"] = {{"$gte", *since}};
  try {
    std::vector<std::pair<std::string, std::string>> query = {
        {"where", whereOf(kind, std::move(conditions))}, {"limit", "0"}, {"count", "1"}};
    std::string path = "/classes/UserData";
    platform::HttpResponse response = co_await sendUserDataQuery(std::move(path), std::move(query), kRequestTimeout);
    run_.checkGeneration();
    if (!response.ok()) co_return std::nullopt;
    std::string source = "UserData count";
    const Json reply = co_await decodeReply(std::move(response.body), std::move(source));
    if (!reply.is_object() || !reply.contains("count")) co_return std::nullopt;
    co_return remoteNumber(reply, "count");
  } catch (const SyncCancelled&) {
    throw;
  } catch (const std::exception& error) {
    platform::logLine(std::string("Orvane user data count unavailable: ") + error.what());
  }
  co_return std::nullopt;
}

QCoro::Task<std::pair<std::map<std::string, RemoteUserDataEntry>, std::int64_t>> UserDataSyncClient::listRemoteUserData(
    OrvaneUserDataKind kind) {
  std::map<std::string, RemoteUserDataEntry> index;
  std::int64_t largestSyncedAt = 0;
  std::optional<std::string> after;
  while (true) {
    Json conditions = Json::object();
    if (after) conditions["objectId"] = {{"$gt", *after}};
    std::vector<std::pair<std::string, std::string>> query = {{"where", whereOf(kind, std::move(conditions))},
                                                              {"keys", "sid,timestamp,syncedAt"},
                                                              {"order", "objectId"},
                                                              {"limit", std::to_string(kListingPage)}};
    std::string path = "/classes/UserData";
    std::string source = "UserData listing";
    const Json reply = co_await getJson(std::move(path), std::move(query), kRequestTimeout, std::move(source));
    const Json& objects = replyResults(reply, "UserData listing");
    largestSyncedAt = std::max(largestSyncedAt, addToRemoteIndex(index, objects, syncNowMs()));
    run_.publishDone(static_cast<std::int64_t>(index.size()));
    std::string last;
    for (const Json& object : objects) {
      if (const std::string id = remoteText(object, "objectId"); !id.empty()) last = id;
    }
    if (static_cast<std::int64_t>(objects.size()) < kListingPage || last.empty()) break;
    after = last;
  }
  co_return std::pair{std::move(index), largestSyncedAt};
}

QCoro::Task<Json> UserDataSyncClient::fetchRemoteUserDataBySids(OrvaneUserDataKind kind, std::vector<std::string> ids,
                                                      bool keysOnly) {
  std::vector<std::pair<std::string, std::string>> query = {
      {"where", whereOf(kind, Json{{"sid", {{"$in", ids}}}})}, {"order", "timestamp,updatedAt,objectId"}};
  if (keysOnly) query.emplace_back("keys", "sid,timestamp");
  query.emplace_back("limit", "1000");
  const auto timeout = keysOnly ? kRequestTimeout : itemDownloadTimeout(kind);
  std::string path = "/classes/UserData";
  std::string source = "UserData by ids";
  const Json reply = co_await getJson(std::move(path), std::move(query), timeout, std::move(source));
  co_return replyResults(reply, "UserData by ids");
}

QCoro::Task<std::map<std::string, std::int64_t>> UserDataSyncClient::fetchDeletionTimes(OrvaneUserDataKind kind,
                                                                                        std::vector<std::string> ids) {
  const Json where = {{"userObjectId", user_.objectId}, {"type", kindCode(kind)}, {"sid", {{"$in", ids}}}};
  std::vector<std::pair<std::string, std::string>> query = {
      {"where", where.dump()}, {"keys", "sid,syncedAt"}, {"order", "-syncedAt"}, {"limit", "1000"}};
  std::string path = "/classes/UserDataTombstone";
  std::string source = "UserDataTombstone by ids";
  const Json reply = co_await getJson(std::move(path), std::move(query), kRequestTimeout, std::move(source));
  std::map<std::string, std::int64_t> deletedAt;
  const std::int64_t now = syncNowMs();
  for (const Json& tombstone : replyResults(reply, "UserDataTombstone by ids")) {
    const std::string sid = remoteText(tombstone, "sid");
    const std::int64_t at = trustedSyncedAt(remoteNumber(tombstone, "syncedAt"), now);
    if (sid.empty() || at <= 0) continue;
    auto& latest = deletedAt[sid];
    latest = std::max(latest, at);
  }
  co_return deletedAt;
}

QCoro::Task<std::optional<std::string>> UserDataSyncClient::findLatestRemoteObjectId(OrvaneUserDataKind kind,
                                                                                std::string sid) {
  std::vector<std::pair<std::string, std::string>> query = {{"where", whereOf(kind, Json{{"sid", sid}})},
                                                            {"order", "-timestamp,-updatedAt,-objectId"},
                                                            {"keys", "objectId"},
                                                            {"limit", "1"}};
  std::string path = "/classes/UserData";
  std::string source = "UserData lookup";
  const Json reply = co_await getJson(std::move(path), std::move(query), kRequestTimeout, std::move(source));
  const Json& objects = replyResults(reply, "UserData lookup");
  if (objects.empty()) co_return std::nullopt;
  std::string id = remoteText(objects.front(), "objectId");
  if (id.empty()) co_return std::nullopt;
  co_return id;
}

QCoro::Task<Json> UserDataSyncClient::putUserDataItem(std::string objectId, Json body, OrvaneUserDataKind kind,
                                                      std::string sid) {
  std::optional<Json> answer;
  try {
    std::string method = "PUT";
    std::string path = "/classes/UserData/" + encoded(objectId);
    Json copy = body;
    answer = co_await postBackendJson(std::move(method), std::move(path), std::move(copy));
  } catch (const CloudRequestException& error) {
    if (!isObjectNotFound(error)) throw;
  }
  if (answer) co_return std::as_const(*answer);
  Json replaced = co_await replaceVanishedUserDataItem(std::move(objectId), std::move(body), kind, std::move(sid));
  co_return replaced;
}

QCoro::Task<Json> UserDataSyncClient::replaceVanishedUserDataItem(std::string objectId, Json body,
                                                                  OrvaneUserDataKind kind, std::string sid) {
  const auto other = co_await findLatestRemoteObjectId(kind, sid);
  if (other && *other != objectId) {
    std::string method = "PUT";
    std::string path = "/classes/UserData/" + encoded(*other);
    Json reply = co_await postBackendJson(std::move(method), std::move(path), std::move(body));
    if (!reply.contains("objectId")) reply["objectId"] = *other;
    co_return reply;
  }
  std::string method = "POST";
  std::string path = "/classes/UserData";
  Json created = co_await postBackendJson(std::move(method), std::move(path), std::move(body));
  co_return created;
}

QCoro::Task<std::vector<BatchSaveResult>> UserDataSyncClient::saveUserDataItems(std::vector<UserDataSave> saves) {
  const std::string prefix = basePath() + "/classes/UserData";
  Json requests = Json::array();
  for (UserDataSave& save : saves) {
    if (save.objectId) {
      requests.push_back(
          {{"method", "PUT"}, {"path", prefix + "/" + encoded(*save.objectId)}, {"body", std::move(save.body)}});
    } else {
      requests.push_back({{"method", "POST"}, {"path", prefix}, {"body", std::move(save.body)}});
    }
  }
  const std::size_t count = requests.size();
  std::optional<Json> batch = Json{{"requests", std::move(requests)}};
  std::string method = "POST";
  std::string path = "/batch";
  // Stored is stored: the results are answered even when the run ended
  // while they were decoded, so that the caller records them first.
  const Json answer = co_await sendWrite(std::move(method), std::move(path), std::move(batch), false);
  co_return readBatchSaveAnswer(answer, count);
}

QCoro::Task<> UserDataSyncClient::reportRefusal(int code) {
  if (!onFailure_) co_return;
  auto listener = onFailure_;
  std::string token = user_.sessionToken;
  co_await listener(code, std::move(token));
}

QCoro::Task<> UserDataSyncClient::deleteRemoteUserData(std::vector<UserDataItem> items) {
  if (items.empty()) co_return;
  if (items.size() == 1) {
    try {
      std::string method = "DELETE";
      std::string path = "/classes/UserData/" + encoded(items.front().serverObjectId.value_or(""));
      co_await sendUserDataWrite(std::move(method), std::move(path));
    } catch (const CloudRequestException& error) {
      if (!isObjectNotFound(error)) throw;
    }
    co_return;
  }
  const std::string prefix = basePath() + "/classes/UserData/";
  Json requests = Json::array();
  for (const UserDataItem& item : items) {
    requests.push_back({{"method", "DELETE"}, {"path", prefix + encoded(item.serverObjectId.value_or(""))}});
  }
  const std::size_t count = requests.size();
  Json body = {{"requests", std::move(requests)}};
  std::string method = "POST";
  std::string path = "/batch";
  std::optional<Json> batch = std::move(body);
  const Json answer = co_await sendUserDataWrite(std::move(method), std::move(path), std::move(batch));
  checkBatchDeleteAnswer(answer, count);
}

}  // namespace orvane::user_data
