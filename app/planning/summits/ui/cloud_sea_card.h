#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/calendar_date.h"
#include "common/widgets/controls/queued_call.h"
#include "planning/summits/cloud_sea_card_state.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::planning {

// The button of the chosen summit: a mountain icon, the localised name over
// "country · region · height" and an unfold mark; a press calls onTap.
QWidget* buildCloudSeaSummitButton(const CloudSeaSummit& summit, std::function<void()> onTap, QWidget* parent);

// The "country · region · height" line of a summit in the view's locale.
QString cloudSeaSummitDetailLine(const CloudSeaSummit& summit, const QWidget* context);

// The sheet content of the summit picker: country chips (filter first set to
// `selected`'s country) and the summits of the chosen country, the selected
// one bold with a check. A tap on a summit closes the sheet with its id.
class CloudSeaSummitPicker : public QWidget {
 public:
  CloudSeaSummitPicker(std::vector<CloudSeaSummit> summits, CloudSeaSummit selected, QWidget* parent = nullptr);

  const std::string& countryFilter() const { return country_; }
  void chooseCountry(std::string englishCountry);

 protected:
  // Made without a parent as a sheet's content, it reads its texts from the
  // views above it: it is built when it is first shown.
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();

  std::vector<CloudSeaSummit> summits_;
  CloudSeaSummit selected_;
  std::string country_;
  QVBoxLayout* column_ = nullptr;
  bool built_ = false;
};

// Opens the picker over `context` when a summit is selected and the list is
// not empty; the summit tapped there becomes the card's.
QCoro::Task<> showSummitPicker(std::weak_ptr<CloudSeaCardState> state, QWidget* context);

// The front page's cloud-sea card: the chosen summit with its picker and the
// suggestion button, the seven-day outlook (or why there is none) and the
// data source line. It loads when first shown, and again (list and forecast
// fetched anew) each time the connection comes back; its state goes with it.
class CloudSeaCard : public QWidget {
 public:
  explicit CloudSeaCard(QWidget* parent = nullptr);
  ~CloudSeaCard() override;

  const std::shared_ptr<CloudSeaCardState>& state() const { return state_; }
  // Builds the card again from its state.
  void rebuild();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::shared_ptr<CloudSeaCardState> state_ = std::make_shared<CloudSeaCardState>();
  QVBoxLayout* layout_ = nullptr;
  std::optional<base::CalendarDate> selectedDate_{};  // the forecast panel's, kept across rebuilds
  bool started_ = false;
  platform::ListenerHandle refreshListener_;  // the app-wide refresh, while the card lives
  common::QueuedCall queuedRebuild_{this, [this] { rebuild(); }};
};

}  // namespace orvane::planning
