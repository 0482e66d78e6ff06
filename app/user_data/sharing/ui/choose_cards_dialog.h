#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "user_data/sharing/ui/share_page_layout.h"

class QPushButton;
class QAbstractButton;

namespace orvane::user_data {

// The cards chosen for the share page: their ids in the page's order, or
// none for all cards.
using CardChoiceResult = std::optional<std::vector<std::string>>;

// "Choose cards to share": an "All cards" row, then one row per card, each
// with a check box; the share button, "label_ar_share" with the count, is
// enabled once a card is chosen and gives all cards when every card is
// chosen, else the chosen ids in the page's order. Opens with nothing chosen.
class ChooseCardsDialog : public QWidget {
 public:
  // The texts come from the messages above `messagesFrom` (the sheet is
  // built before it is placed).
  ChooseCardsDialog(std::vector<SharePageChoice> choices, std::function<void(CardChoiceResult)> onDone,
                    const QWidget* messagesFrom, QWidget* parent = nullptr);

  const std::set<std::string>& chosen() const { return chosen_; }
  bool allChecked() const { return !choices_.empty() && chosen_.size() == choices_.size(); }
  // Row 0 is "All cards", row i the choice i − 1.
  QAbstractButton* row(std::size_t index) const { return rows_.at(index); }
  QPushButton* shareButton() const { return share_; }
  // What the share button gives now.
  CardChoiceResult result() const;
  void setOnDone(std::function<void(CardChoiceResult)> onDone) { onDone_ = std::move(onDone); }

 private:
  void tapAll();
  void tapChoice(const std::string& id);
  void refresh();

  std::vector<SharePageChoice> choices_;
  const QWidget* messagesFrom_;
  std::function<void(CardChoiceResult)> onDone_;
  std::set<std::string> chosen_;
  std::vector<QAbstractButton*> rows_;
  QPushButton* share_ = nullptr;
};

}  // namespace orvane::user_data
