#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "planning/deep_sky/night_stars_card_state.h"
#include "planning/deep_sky/ui/night_list_card.h"

namespace orvane::planning {

class ConstellationRowView;
class EmbeddedStarDetails;

// The Stars card of the Astro tab: the brightest named stars that can be shot
// in the coming night at the planning place, best first, with the faintest
// magnitude filter, a timeline of the five best and one expandable row per
// star; a tap moves the planning time to the star's best moment and embeds
// it. Opened while a star is embedded, it shows that star's details and its
// year-visibility card. Lays out again whenever its state asks.
class NightStarsCard : public NightListCard {
 public:
  // `showTitle` is handed to the embedded star's details. The card lays out
  // once it sits under the app's messages.
  explicit NightStarsCard(bool showTitle, QWidget* parent = nullptr,
                          NightStarsCardServices services = appNightStarsCardServices());
  ~NightStarsCard() override;

  NightStarsCardState& state() { return *state_; }
  const std::vector<ConstellationRowView*>& rows() const { return rows_; }
  EmbeddedStarDetails* embeddedDetails() const { return embeddedDetails_; }
  // What the last layout showed.
  NightStarsCardFrame::Content shownContent() const { return shown_; }

  // Opens the faintest-magnitude sheet (the filter chip's tap).
  void pickFaintestMagnitude();

 private:
  void layOut(bool newMessages) override;
  void layOutEmbedded(const EmbeddedStar& star);
  void layOutList(const NightStarsCardFrame& frame);

  bool showTitle_;
  std::unique_ptr<NightStarsCardState> state_;
  std::vector<ConstellationRowView*> rows_;
  EmbeddedStarDetails* embeddedDetails_ = nullptr;
  NightStarsCardFrame::Content shown_ = NightStarsCardFrame::Content::loading;
  std::optional<std::string> shownRowsKey_;
};

}  // namespace orvane::planning
