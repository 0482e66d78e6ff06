#pragma once

#include <QWidget>

#include <memory>
#include <optional>

#include "common/l10n/app_localizations.h"
#include "planning/meteors/core/meteor_tally.h"
#include "planning/meteors/meteor_shower_details_state.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::planning {

class FluxPlotWidget;
struct FluxPlotView;

// The tally part of the network card for a solar longitude: a small
// progress line while the download runs (`tally` none), then the nearest
// block's camera rows by category, or meteor_observed_none.
QWidget* meteorTallySection(const common::AppLocalizations& messages,
                            const std::optional<std::optional<MeteorTally>>& tally, double solarLongitude,
                            QWidget* parent = nullptr);

// The two-way switch "Flux" / "Full"; tapping the other half calls onChange.
QWidget* fluxPlotToggle(bool showFull, std::function<void(bool)> onChange, QWidget* parent = nullptr);

// The meteor network's card of a details page: header with the full-screen
// button, caption, plot switch, the flux or full plot with its crosshair, and
// the camera tally of the picked solar longitude. It starts the page's tally
// download the first time it is built and reuses it after.
class MeteorNetworkCard : public QWidget {
 public:
  MeteorNetworkCard(std::shared_ptr<MeteorShowerDetailsState> state,
                    std::shared_ptr<const common::AppLocalizations> messages, QWidget* parent = nullptr);

  FluxPlotWidget* plot() const { return plot_; }
  QWidget* tallySection() const { return tally_; }
  void setShowFullPlot(bool showFull);
  // Pushes the full-screen plot over the page.
  void openFluxPlotDialog();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuildPlot();
  FluxPlotView plotView() const;
  void rebuildTally();
  double tallyLongitude() const;

  std::shared_ptr<MeteorShowerDetailsState> state_;
  std::shared_ptr<const common::AppLocalizations> messages_;
  QVBoxLayout* column_ = nullptr;
  QWidget* toggle_ = nullptr;
  FluxPlotWidget* plot_ = nullptr;
  QWidget* tally_ = nullptr;
  std::vector<platform::ListenerHandle> listening_;
};

// The plot address of the page's shower and year (flux or full plot).
std::string meteorNetworkPlotUrl(const MeteorShowerDetailsState& state, bool showFull);

}  // namespace orvane::planning
