#pragma once

#include <string>
#include <vector>

#include "common/widgets/cards/card_elements.h"

namespace orvane::common::inline widgets {

// The share button of a card page: the rounded share icon with the tooltip
// "title_share". A press hands the button's cards and value to the home
// screen's card sharing; with no cards, or while the home screen offers no
// sharing, it does nothing.
class CardShareButton : public CompactIconButton {
 public:
  CardShareButton(std::vector<std::string> cards, std::string value, QWidget* parent = nullptr);

  void setCards(std::vector<std::string> cards, std::string value);
  const std::vector<std::string>& cards() const { return cards_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void share();

  std::vector<std::string> cards_;
  std::string value_;
};

}  // namespace orvane::common::widgets
