/*
 * Turns a stored exception into a text for the user by rethrowing it and letting the order of the
 * catch clauses sort it by type.
 */
#include "aerospace/satellites/ui/catalogue_failure_text.h"

#include <QWidget>
#include <stdexcept>

#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/satellites/satellite_catalogue.h"
#include "common/l10n/view_message.h"
#include "common/net/fetch_outcome.h"

namespace orvane::aerospace {

QString catalogueFailureText(const QWidget* context, const std::exception_ptr& failure) {
  common::FetchOutcome outcome = common::FetchOutcome::unknown;
  try {
    // Rethrowing is how the type behind the pointer is found; the pointer must not be null.
    std::rethrow_exception(failure);
  } catch (const CatalogueFetchError& error) {
    // Returns at once with the error's own message, bypassing the outcome texts below.
    return QString::fromStdString(error.what());
  } catch (const TleFormatError&) {
    outcome = common::FetchOutcome::badData;
  } catch (const std::out_of_range&) {
    outcome = common::FetchOutcome::badData;
  } catch (const std::invalid_argument&) {
    outcome = common::FetchOutcome::badData;
  } catch (...) {
    // Time-outs, HTTP client and decoding errors map as every fetch does.
    outcome = common::fetchOutcomeOfError(failure);
  }
  // Adapts the view's messages to the std::string lookup that the description is built with.
  const auto lookup = [context](std::string_view key) { return common::viewMessage(context, key).toStdString(); };
  return QString::fromStdString(common::describeFetchOutcome(lookup, outcome));
}

}  // namespace orvane::aerospace
