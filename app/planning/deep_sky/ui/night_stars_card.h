#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/l10n/app_localizations.h"
#include "planning/deep_sky/night_stars_card_state.h"

namespace orvane::planning {

class ConstellationRowView;
class EmbeddedStarDetails;

// The Stars card of the Astro tab: the brightest named stars that can be shot
// in the coming night at the planning place, best first, with the faintest
// magnitude filter, a timeline of the five best and one expandable row per
// star; a tap moves the planning time to the star's best moment and embeds
// it. Opened while a star is embedded, it shows that star's details and its
// year-visibility card. Lays out again whenever its state asks.
class NightStarsCard : public QWidget {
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
  bool layoutPending() const { return layoutPending_; }

  // Opens the faintest-magnitude sheet (the filter chip's tap).
  void pickFaintestMagnitude();

  QSize sizeHint() const override;

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void scheduleLayout();
  void layOut();
  void layOutEmbedded(const EmbeddedStar& star);
  void layOutList(const NightStarsCardFrame& frame);

  bool showTitle_;
  std::shared_ptr<const common::AppLocalizations> messages_;
  std::unique_ptr<NightStarsCardState> state_;
  QWidget* content_ = nullptr;
  std::vector<ConstellationRowView*> rows_;
  EmbeddedStarDetails* embeddedDetails_ = nullptr;
  NightStarsCardFrame::Content shown_ = NightStarsCardFrame::Content::loading;
  bool layoutPending_ = false;
  std::optional<std::string> shownRowsKey_;
};

}  // namespace orvane::planning
