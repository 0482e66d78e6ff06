/*
 * Builds the pieces of a backend query, namely the address of a class with its parameters and a
 * condition that compares a date field with a time. Nothing is sent from here.
 */
#include "home/sky_records/sky_record_requests.h"

#include <QString>
#include <QUrl>

#include "common/backend/backend_settings.h"

namespace orvane::home {
namespace {

std::string encoded(std::string_view text) {
  return QUrl::toPercentEncoding(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))).toStdString();
}

}  // namespace

std::string backendClassQueryUrl(std::string_view className,
                                 const std::vector<std::pair<std::string, std::string>>& parameters) {
  std::string url = common::backendBaseUrl() + "/classes/" + encoded(className);
  char separator = '?';
  for (const auto& [name, value] : parameters) {
    // Only values are percent-encoded, so names must already be fit for a URL. For example, limit
    // 1 followed by order -createdAt gives "?limit=1&order=-createdAt".
    url.append(1, separator).append(name).append("=").append(encoded(value));
    separator = '&';
  }
  return url;
}

common::BackendJson backendDateCondition(std::string_view field, std::string_view comparison,
                                         const base::DateTime& time) {
  // The time is nested two levels deep, as field, then comparison, then this date object, and is
  // turned to UTC before it is written.
  common::BackendJson date = {{"__type", "Date"}, {"iso", time.toUtc().toIso8601String()}};
  common::BackendJson test = common::BackendJson::object();
  test[std::string(comparison)] = std::move(date);
  common::BackendJson condition = common::BackendJson::object();
  condition[std::string(field)] = std::move(test);
  return condition;
}

}  // namespace orvane::home
