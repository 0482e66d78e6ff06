#include "common/net/source_result.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "platform/core/async.h"
#include "platform/core/http_error.h"
#include "platform/core/uncaught_error.h"

namespace orvane::common::inline net {

std::string_view sourceErrorKindName(SourceErrorKind kind) {
  switch (kind) {
    case SourceErrorKind::offline: return "offline";
    case SourceErrorKind::unreachable: return "unreachable";
    case SourceErrorKind::timeout: return "timeout";
    case SourceErrorKind::httpStatus: return "httpStatus";
    case SourceErrorKind::badReply: return "badReply";
    case SourceErrorKind::notConfigured: return "notConfigured";
    case SourceErrorKind::unknown: return "unknown";
  }
  return "unknown";
}

std::ostream& operator<<(std::ostream& out, SourceErrorKind kind) { return out << sourceErrorKindName(kind); }

std::string SourceError::text() const { return source + ": " + detail; }

FetchOutcome SourceError::outcome() const {
  switch (kind) {
    case SourceErrorKind::offline: return FetchOutcome::offline;
    case SourceErrorKind::unreachable: return FetchOutcome::unreachable;
    case SourceErrorKind::timeout: return FetchOutcome::timeout;
    case SourceErrorKind::httpStatus: return status == 404 ? FetchOutcome::notFound : FetchOutcome::server;
    case SourceErrorKind::badReply: return FetchOutcome::badData;
    case SourceErrorKind::notConfigured:
    case SourceErrorKind::unknown: return FetchOutcome::unknown;
  }
  return FetchOutcome::unknown;
}

SourceError sourceErrorOf(std::string source, const std::exception_ptr& error) {
  using platform::HttpErrorKind;
  SourceError result{.source = std::move(source), .detail = "failed"};
  if (!error) return result;
  result.detail = platform::describeError(error);
  try {
    std::rethrow_exception(error);
  } catch (const platform::HttpError& httpError) {
    result.detail = httpError.what();
    result.status = httpError.status();
    switch (httpError.kind()) {
      case HttpErrorKind::offline: result.kind = SourceErrorKind::offline; break;
      case HttpErrorKind::unreachable: result.kind = SourceErrorKind::unreachable; break;
      case HttpErrorKind::timeout: result.kind = SourceErrorKind::timeout; break;
      case HttpErrorKind::notFound:
      case HttpErrorKind::server: result.kind = SourceErrorKind::httpStatus; break;
      case HttpErrorKind::badData: result.kind = SourceErrorKind::badReply; break;
      case HttpErrorKind::unknown: result.kind = SourceErrorKind::unknown; break;
    }
  } catch (const platform::TimeoutError& timeout) {
    result.kind = SourceErrorKind::timeout;
    result.detail = timeout.what();
  } catch (const nlohmann::json::exception& json) {
    result.kind = SourceErrorKind::badReply;
    result.detail = json.what();
  } catch (...) {
    result.kind = SourceErrorKind::unknown;
  }
  return result;
}

SourceError sourceErrorOfStatus(std::string source, int status) {
  return {.kind = SourceErrorKind::httpStatus,
          .source = std::move(source),
          .detail = "answered " + std::to_string(status),
          .status = status};
}

SourceError sourceErrorOfOutcome(std::string source, FetchOutcome outcome, std::string detail) {
  SourceError result{.source = std::move(source), .detail = std::move(detail)};
  switch (outcome) {
    case FetchOutcome::badData: result.kind = SourceErrorKind::badReply; break;
    case FetchOutcome::notFound:
      result.kind = SourceErrorKind::httpStatus;
      result.status = 404;
      break;
    case FetchOutcome::offline: result.kind = SourceErrorKind::offline; break;
    case FetchOutcome::server:
      result.kind = SourceErrorKind::httpStatus;
      result.status = 500;
      break;
    case FetchOutcome::timeout: result.kind = SourceErrorKind::timeout; break;
    case FetchOutcome::unknown: result.kind = SourceErrorKind::unknown; break;
    case FetchOutcome::unreachable: result.kind = SourceErrorKind::unreachable; break;
  }
  if (result.detail.empty()) result.detail = std::string(fetchOutcomeName(outcome));
  return result;
}

}  // namespace orvane::common::net
