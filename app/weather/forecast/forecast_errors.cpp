/*
 * Sorts a stored exception by type into a short label for the request log, by rethrowing it
 * through a chain of handlers. The order matters: FetchOutcomeError and the JSON exceptions derive
 * from std::exception, so that general handler would swallow them if it stood earlier.
 */
#include "weather/forecast/forecast_errors.h"

#include <nlohmann/json.hpp>

#include "platform/core/http_error.h"
#include "weather/forecast/core/forecast_service_error.h"

namespace orvane::weather {

std::string forecastErrorLabel(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const ForecastServiceError& serviceError) {
    // These two are message keys, which forecastRequestDetailText later turns into readable text.
    return serviceError.kind() == ForecastServiceError::Kind::quota ? "weather_error_quota"
                                                                      : "weather_error_no_coverage";
  } catch (const FetchOutcomeError& outcomeError) {
    return std::string(common::fetchOutcomeName(outcomeError.outcome()));
  } catch (const platform::HttpError& httpError) {
    if (httpError.kind() == platform::HttpErrorKind::timeout) return "timeout";
    return "HttpError";
  } catch (const ForecastAnswerError&) {
    return "ForecastAnswerError";
  } catch (const nlohmann::json::exception&) {
    return "JsonError";
  } catch (const std::exception&) {
    return "Exception";
  } catch (...) {
    return "UnknownError";
  }
}

}  // namespace orvane::weather
