#pragma once

#include <QString>
#include <exception>

class QWidget;

namespace orvane::aerospace {

// The text a satellite view shows for a failed catalogue load: a
// CatalogueFetchError's message; the application's fetch error as its
// outcome's text; a time-out, a connection or HTTP client error, or a reading
// error (format, type, range, state) as the timeout, unreachable and bad-data
// texts; anything else as the unknown outcome's text.
QString catalogueFailureText(const QWidget* context, const std::exception_ptr& failure);

}  // namespace orvane::aerospace
