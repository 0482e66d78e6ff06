#pragma once

#include <QWidget>
#include <memory>

#include "planning/live_moon/live_moon_page_state.h"

class QLabel;
class QVBoxLayout;

namespace orvane::planning {

class LiveMoonAnimationBar;
class LiveMoonAtlasView;
class LiveMoonHeader;

// The live Moon page: in a rounded card, the header, the atlas with its
// landmarks, the animation bar, the details and upcoming-event cards and the
// data credit, all showing the state's shown snapshot. When no snapshot can
// be built the status bar says why.
class LiveMoonPage : public QWidget {
 public:
  explicit LiveMoonPage(LiveMoonServices services = defaultLiveMoonServices(), QWidget* parent = nullptr);
  ~LiveMoonPage() override;

  LiveMoonPageState& state() { return *state_; }
  LiveMoonHeader* header() const { return header_; }
  LiveMoonAtlasView* atlas() const { return atlas_; }
  LiveMoonAnimationBar* animationBar() const { return bar_; }
  QWidget* detailsCard() const { return details_; }
  QWidget* upcomingCard() const { return upcoming_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void refresh();

  std::unique_ptr<LiveMoonPageState> state_;
  QVBoxLayout* column_ = nullptr;
  LiveMoonHeader* header_ = nullptr;
  LiveMoonAtlasView* atlas_ = nullptr;
  LiveMoonAnimationBar* bar_ = nullptr;
  QWidget* details_ = nullptr;
  QWidget* upcoming_ = nullptr;
  // What the two cards were built for: they are rebuilt when it changes.
  std::optional<std::int64_t> cardsTime_;
  const LunarLandmark* cardsLandmark_ = nullptr;
};

// The page of the catalogue card "live_moon".
QWidget* buildLiveMoonPage();

}  // namespace orvane::planning
