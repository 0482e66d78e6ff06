#pragma once

#include <QWidget>
#include <exception>
#include <optional>

#include "common/net/fetch_outcome.h"

class QLabel;

namespace orvane::weather {

// What the Sun page's image viewer shows in place of an image that failed to
// load: a black box with the cloud-off icon and one line saying why. A server
// that could not be reached is checked against the device's connectivity
// once, when the panel starts: with no network at all the panel says offline
// instead, so that the user fixes the connection rather than waits. A later
// change of connectivity leaves the panel as it is (the page replaces it on
// its next load).
class SunImageErrorPanel : public QWidget {
 public:
  // `error` is what the image load ended with: usually a platform::HttpError
  // with its kind, but any exception.
  explicit SunImageErrorPanel(std::exception_ptr error, QWidget* parent = nullptr);

  // The line shown.
  QString text() const;
  // The kind the connectivity check put in place of the error's own.
  std::optional<common::FetchOutcome> kindOverride() const { return kindOverride_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void checkConnectivity();
  void showText();

  std::exception_ptr error_;
  std::optional<common::FetchOutcome> kindOverride_;
  QLabel* label_ = nullptr;
};

}  // namespace orvane::weather
