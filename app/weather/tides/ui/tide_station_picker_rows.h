#pragma once

#include <QAbstractButton>
#include <QString>
#include <functional>

#include "weather/tides/core/tide_station.h"

namespace orvane::weather {

// The records the station picker hands to its rows.
struct TideStationRow {
  TideStation station;
  bool selected = false;
  double distanceKm = 0;
  std::function<void()> onTap;
};
struct TideStationMoreRow {
  int count = 0;  // how many stations the next page adds
  std::function<void()> onTap;
};
struct TideProviderFailureLine {
  QString countries;
  QString reason;
  bool retrying = false;
  std::function<void()> onRetry;
};

// A full-width row of a station: its name (", region" when it has one) and
// its distance; the chosen station in the accent colour with a check.
class TideStationRowView : public QAbstractButton {
 public:
  explicit TideStationRowView(TideStationRow row, QWidget* parent = nullptr);
  const TideStationRow& row() const { return row_; }
  QString nameText() const;
  QString distanceText() const;
  bool hasCheck() const { return row_.selected; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  QSize sizeHint() const override;

 private:
  TideStationRow row_;
};

// "Show 25 more", centred, in the accent colour.
class TideStationMoreRowView : public QAbstractButton {
 public:
  explicit TideStationMoreRowView(TideStationMoreRow row, QWidget* parent = nullptr);
  QString labelText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  QSize sizeHint() const override;

 private:
  TideStationMoreRow row_;
};

// The rounded line naming the countries whose station lists failed, with
// Retry (a spinner in its place while retrying).
class TideProviderFailureLineView : public QWidget {
 public:
  explicit TideProviderFailureLineView(TideProviderFailureLine line, QWidget* parent = nullptr);
  QString messageText() const;
  // The Retry button; null while retrying.
  QAbstractButton* retryButton() const { return retry_; }

 private:
  TideProviderFailureLine line_;
  QAbstractButton* retry_ = nullptr;
};

}  // namespace orvane::weather
