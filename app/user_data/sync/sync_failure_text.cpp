#include "user_data/sync/sync_failure_text.h"

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <ios>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <typeinfo>

#include "common/backend/backend_settings.h"
#include "common/backend/signed_in_user.h"
#include "platform/core/http_error.h"
#include "platform/core/preferences.h"
#include "user_data/account/account_request_errors.h"
#include "user_data/account/cloud_request_exception.h"

namespace orvane::user_data {
namespace {

using platform::HttpError;
using platform::HttpErrorKind;

enum class FailureKind { backend, timeout, socket, httpClient, inputOutput, format, other };

struct Classified {
  FailureKind kind = FailureKind::other;
  std::optional<CloudRequestException> backend;
};

Classified classify(const std::exception_ptr& error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const CloudRequestException& e) {
    return {FailureKind::backend, e};
  } catch (const HttpError& e) {
    switch (e.kind()) {
      case HttpErrorKind::timeout: return {FailureKind::timeout, {}};
      case HttpErrorKind::unreachable:
      case HttpErrorKind::offline: return {FailureKind::socket, {}};
      default: return {FailureKind::httpClient, {}};
    }
  } catch (const std::ios_base::failure&) {
    return {FailureKind::inputOutput, {}};
  } catch (const std::filesystem::filesystem_error&) {
    return {FailureKind::inputOutput, {}};
  } catch (const nlohmann::json::exception&) {
    return {FailureKind::format, {}};
  } catch (...) {
    return {};
  }
}

std::string backendText(const CloudRequestException& error) {
  if (auto summary = backendErrorSummary(error)) return std::move(*summary);
  return "Server error (HTTP " + (error.code() ? std::to_string(*error.code()) : std::string("?")) + ")";
}

void replaceAll(std::string& text, const std::string& secret) {
  if (secret.empty()) return;
  for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3)) {
    text.replace(at, secret.size(), "***");
  }
}

}  // namespace

std::string describeNetworkError(const std::exception_ptr& error) {
  const Classified failure = classify(error);
  std::string text;
  switch (failure.kind) {
    case FailureKind::backend: text = backendText(*failure.backend); break;
    case FailureKind::timeout: text = "Request timed out"; break;
    case FailureKind::socket: text = "Network unreachable"; break;
    case FailureKind::httpClient: text = "Network error"; break;
    case FailureKind::format: text = "Unexpected server response"; break;
    case FailureKind::inputOutput:
    case FailureKind::other: text = failureTypeName(error); break;
  }
  return stripSecretsFromMessage(std::move(text));
}

std::string stripSecretsFromMessage(std::string text) {
  const auto& prefs = platform::Preferences::instance();
  replaceAll(text, common::backendBaseUrl());
  replaceAll(text, prefs.getString(common::kBackendApplicationIdKey).value_or(""));
  replaceAll(text, prefs.getString(common::kBackendRestKeyKey).value_or(""));
  if (const auto user = common::signedInUser()) replaceAll(text, user->sessionToken);
  return text;
}

bool isTransientSyncFailure(const std::exception_ptr& error) {
  const Classified failure = classify(error);
  switch (failure.kind) {
    case FailureKind::timeout:
    case FailureKind::socket:
    case FailureKind::httpClient: return true;
    case FailureKind::backend: {
      const auto code = failure.backend->code();
      return code && (*code >= 500 || *code == 100 || *code == 124 || *code == 408 || *code == 429);
    }
    default: return false;
  }
}

bool isExpectedSyncFailure(const std::exception_ptr& error) {
  const Classified failure = classify(error);
  switch (failure.kind) {
    case FailureKind::timeout:
    case FailureKind::socket:
    case FailureKind::httpClient:
    case FailureKind::inputOutput: return true;
    case FailureKind::backend: {
      const auto code = failure.backend->code();
      if (code && *code >= 500 && *code <= 599) return true;
      const auto body = backendReplyInMessage(*failure.backend);
      if (!body) return false;
      const auto found = body->find("code");
      return found != body->end() && found->is_number_integer() && found->get<std::int64_t>() == common::kBackendInvalidSessionCode;
    }
    default: return false;
  }
}

std::string failureTypeName(const std::exception_ptr& error) {
  if (!error) return "unknown";
  const std::type_info* type = nullptr;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    type = &typeid(e);
  } catch (...) {
    type = abi::__cxa_current_exception_type();
  }
  if (type == nullptr) return "unknown";
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type->name();
  // Namespaces and ABI tags ("[abi:cxx11]") say nothing to the reader of a
  // notice; a template's arguments are kept whole.
  if (name.find('<') == std::string::npos) {
    if (const auto tag = name.find("[abi:"); tag != std::string::npos) name.erase(tag);
    if (const auto lastColon = name.rfind("::"); lastColon != std::string::npos) name = name.substr(lastColon + 2);
  }
  return name;
}

}  // namespace orvane::user_data
