#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "base/duration.h"
#include "common/net/fetched.h"
#include "common/net/issue_log.h"
#include "common/net/source_result.h"
#include "platform/core/listener_handle.h"
#include "weather/tides/core/marine_model_forecast.h"
#include "weather/tides/core/tide_regime.h"

class QVBoxLayout;

namespace orvane::weather {

class TideChartView;

// What the model card asks of the services; the standard ones unless a test
// gives others.
struct TideModelServices {
  std::function<QCoro::Task<common::SourceResult<common::Fetched<MarineModelForecast>>>(double latitude,
                                                                                         double longitude)>
      fetch;
  std::function<QCoro::Task<std::optional<double>>(base::DateTime)> moonIlluminationPercent;
  static TideModelServices standard();
};

// The marine model's tide, waves and swell at the sea point nearest the
// planning place, for coasts without a tide station: the front-page card of
// the entry "tides" (`panel` false) or the home tool panel, which puts its
// sea point on the home map. It follows the network-restored signal, the
// chart span, the planning place (a move under 5 km, 1 km in the panel,
// keeps the data) and the planning time.
class TideModelCard : public QWidget {
 public:
  explicit TideModelCard(bool panel, QWidget* parent = nullptr);
  TideModelCard(bool panel, TideModelServices services, QWidget* parent = nullptr);
  ~TideModelCard() override;

  // State, as the card shows it.
  bool panel() const { return panel_; }
  bool loading = true;
  bool refreshing = false;
  bool loadedWithoutError = false;
  std::optional<MarineModelForecast> modelData;
  std::optional<TideRegime> regime;
  std::optional<base::DateTime> regimeDay;
  common::IssueLog issues;
  std::optional<base::DateTime> cachedAt;
  double loadLatitude = 0;
  double loadLongitude = 0;
  base::Duration chartRange;

  QCoro::Task<> loadTideModel();
  QCoro::Task<> refreshTideModel();
  QCoro::Task<> updateTideRegime(base::DateTime time);
  void publishTideModelMapPoint();

  // Handlers of the signals the card follows.
  void onModelCardNetworkRestored();
  void onModelCardTimeChanged();
  void onModelCardPlaceChanged();
  void onModelCardSpanChanged();

  // What the last build showed (tests read it).
  TideChartView* chart() const { return chart_; }
  const QString& bodyCaption() const { return caption_; }
  const QString& pointLine() const { return pointLine_; }

 protected:
  bool event(QEvent* event) override;

 private:
  void start();
  void rebuild();
  QWidget* buildBody();
  QWidget* buildTideModelPointLine();
  bool hasSeries() const { return modelData && modelData->seaLevel.size() >= 2; }

  bool panel_;
  TideModelServices services_;
  bool started_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  QVBoxLayout* column_ = nullptr;
  TideChartView* chart_ = nullptr;
  QString caption_;
  QString pointLine_;
  std::vector<platform::ListenerHandle> listeners_;
  platform::ListenerHandle networkListener_;
};

}  // namespace orvane::weather
