#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::common::inline net {
class IssueLog;
}  // namespace orvane::common::net

namespace orvane::weather {

class ForecastCardStatus;

// What a forecast card puts into its frame.
struct ForecastCardFrameParts {
  std::string icon{};  // Material name of the leading icon
  QString title{};
  QString infoText{};
  base::DateTime rangeStart{};
  std::optional<base::DateTime> rangeEnd{};
  bool refreshing = false;
  std::function<void()> onRefresh{};
  QWidget* modelChips = nullptr;  // the model chip row, taken over
  int chipsGap = 12;              // between the chips and the content
  QWidget* content = nullptr;     // taken over
  QWidget* statusLine = nullptr;  // taken over
};

// The frame of a forecast card in the app's rounded card: a header row (the
// icon at 20 in accent, 8, the title over its time range taking the free
// width, the refresh button, busy while refreshing, and the info button),
// 8 below it the model chips, the gap, the content, 6 and the status line.
QWidget* buildForecastCardFrame(ForecastCardFrameParts parts, QWidget* parent);

// A centred spinner with 36 above and below: a card's first load.
QWidget* buildCardLoadingSpinner(QWidget* parent);
// "Forecast unavailable for this location." centred in the caption style,
// 8 at the sides and 22 above and below; after a failed load, with no
// forecast, why it failed (forecastUnavailableText of `failures`).
QWidget* buildForecastUnavailableLine(QWidget* parent, const common::IssueLog* failures = nullptr);
// A card's content block: the spinner while the first load runs, the rows
// when a forecast is there and the card has something to show, else the
// unavailable line.
QWidget* buildForecastCardContent(const ForecastCardStatus& status, bool hasContent,
                                  const std::function<QWidget*()>& buildRows, QWidget* parent);
// The status line of a forecast card: the Open Meteo credit, the calls and
// the card's issues, with the saved-data badge above it for a cached forecast.
QWidget* buildCardStatusLine(ForecastCardStatus& status, const QString& title, QWidget* parent);

// The view of a forecast card: on its first showing it follows its state,
// builds and starts the card's load; every change of the state builds the
// card anew. Loads that end after the view is gone are dropped with its state.
// The changes a forecast card follows once it is shown; a missing source is
// not followed.
struct ForecastCardChangeSources {
  platform::Listenable* connectivityRestored = nullptr;  // load, forced
  platform::Listenable* place = nullptr;                 // load, forced
  platform::Listenable* planningTime = nullptr;          // as the card's PlanningTimeChange says
  platform::Listenable* model = nullptr;                 // load, forced
  // The app's: the network coming back, the planning place, the pinned
  // planning clock (`pinnedClock`) or the one-second tick, and the model choice.
  static ForecastCardChangeSources app(bool pinnedClock);
};

// What a new planning time does to a card: a rebuild from its state, or a
// load that is not forced (none while the last load failed without a
// forecast).
enum class PlanningTimeChange { rebuild, reload };

class ForecastCardView : public QWidget {
 public:
  ForecastCardView(ForecastCardStatus& status, QWidget* parent);
  ~ForecastCardView() override;

  // Builds the card again from its state.
  void rebuild();

 protected:
  bool event(QEvent* event) override;
  // The framed card as the state stands.
  virtual QWidget* buildCard() = 0;
  // The card's first load.
  virtual void startLoad() = 0;
  // Follows the sources from now on (until the view is gone): `reload`
  // runs the card's load with its force flag.
  void followCardChanges(ForecastCardChangeSources sources, PlanningTimeChange onPlanningTime,
                         std::function<QCoro::Task<>(bool force)> reload);

 private:
  ForecastCardStatus& status_;
  QVBoxLayout* layout_ = nullptr;
  platform::ListenerHandle listener_;
  // Released in reverse order: the connectivity listener last.
  platform::ListenerHandle connectivityListener_, placeListener_, planningTimeListener_, modelListener_;
  bool started_ = false;
};

}  // namespace orvane::weather
