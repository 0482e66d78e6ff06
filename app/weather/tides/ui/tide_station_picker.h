#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <memory>
#include <vector>

#include "platform/core/listener_handle.h"
#include "weather/tides/core/tide_provider.h"

class QVBoxLayout;

namespace orvane::weather {

class TideDataController;
class TideStationRowView;
class TideStationMoreRowView;
class TideProviderFailureLineView;

// The sheet's content: the loaded stations of one provider, nearest to the
// card's place first, 25 at a time, with provider chips when more than one
// provider has stations and the failure line while some lists failed. It
// reads the controller's lists at every rebuild; choosing a row closes the
// sheet and picks the station.
class TideStationPicker : public QWidget {
 public:
  static constexpr int kPageSize = 25;

  TideStationPicker(TideDataController& controller, QWidget* parent = nullptr);
  ~TideStationPicker() override;

  TideProvider selectedProvider() const { return selectedProvider_; }
  void selectProvider(TideProvider provider);
  // The providers that have a chip; empty when the chip row is absent.
  const std::vector<TideProvider>& chipProviders() const { return chips_; }
  const std::vector<TideStationRowView*>& stationRows() const { return rows_; }
  TideStationMoreRowView* moreRow() const { return more_; }
  TideProviderFailureLineView* failureLine() const { return failure_; }
  bool retrying() const { return retrying_; }

  // The Retry action of the failure line.
  QCoro::Task<> retry();

 private:
  void rebuild();
  void choose(int index);

  TideDataController& controller_;
  std::shared_ptr<const bool> controllerAlive_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  TideProvider selectedProvider_;
  int shownCount_ = kPageSize;
  bool retrying_ = false;
  QVBoxLayout* column_ = nullptr;
  std::vector<TideProvider> chips_;
  std::vector<TideStationRowView*> rows_;
  TideStationMoreRowView* more_ = nullptr;
  TideProviderFailureLineView* failure_ = nullptr;
  platform::ListenerHandle controllerListener_;
};

// Opens the picker sheet from `context` (top corners of 20, scroll control,
// a close button in the corner, at most 70 % of the screen high); completes
// when it closes.
QCoro::Task<> showTideStationPicker(TideDataController& controller, const QWidget* context);

}  // namespace orvane::weather
