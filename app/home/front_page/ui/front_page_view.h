#pragma once

#include <QWidget>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::home {

class CardSetSwitcher;

// The preference that keeps the index of the card set the front page shows.
inline constexpr const char* kSelectedCardSetKey = "front_page_selected_set";

// The front page: with more than one card set, a row of chips that chooses
// the set shown; then the pinned sky cards, then the cards of the chosen set,
// in a scrolling column at most 520 px wide. The sky cards show in place,
// reading the planning context; every other card is a tile that opens its
// page. Follows the board in the display settings; the chosen set is kept
// across runs and falls back to the first when the board has fewer sets.
class FrontPageView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxWidth = 520;

  explicit FrontPageView(QWidget* parent = nullptr);

  // The card ids shown, in order (pinned first).
  const std::vector<std::string>& shownCardIds() const { return shownIds_; }
  // The index of the card set shown.
  std::size_t selectedCardSet() const { return selected_; }
  // Shows the card set of that index and keeps the choice.
  void selectCardSet(std::size_t index);
  CardSetSwitcher* switcher() const { return switcher_; }

 private:
  void rebuild();

  CardSetSwitcher* switcher_;
  std::size_t selected_ = 0;
  QVBoxLayout* column_;
  std::vector<std::string> shownIds_;
  platform::ListenerHandle settingsListener_;
};

// The cards whose pages are card bodies, shown in place on the front page.
bool showsInPlace(const std::string& cardId);

}  // namespace orvane::home
