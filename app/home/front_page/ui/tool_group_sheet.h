#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "home/menu/ports.h"

class QLabel;
class QStackedWidget;
class QToolButton;

namespace orvane::home {

// The full-screen pager of a tool group's cards, one card at a time in the
// order the user last arranged them, starting at the chosen tool. Each card
// is the tool's page in a frame named "card." + tool id under a header of
// 1.3 x 1.5 x the base font size + 24 pixels; the cards see the planning
// sky-body positions as a scope. Moving a card earlier or later rebuilds the
// cards in the new order and stores it under "tool_card_page_order_" + group id.
class ToolGroupPager : public QWidget {
 public:
  explicit ToolGroupPager(home::ToolGroupRequest request, QWidget* parent = nullptr);

  const std::vector<std::string>& order() const { return order_; }
  // The index and id of the card shown.
  int currentIndex() const;
  std::string currentCard() const;
  void showCard(int index);
  // Moves the shown card one place earlier (-1) or later (+1); nothing at the ends.
  void moveCurrentCard(int direction);

  // The header height of a card for a base font size in points.
  static int cardHeaderHeight(double baseFontSize);

 protected:
  bool event(QEvent* event) override;

 private:
  void placeCards();
  void follow();
  QWidget* cardFor(const std::string& id);

  home::ToolGroupRequest request_;
  std::vector<std::string> order_;
  std::vector<std::pair<std::string, QWidget*>> cards_;
  QStackedWidget* stack_ = nullptr;
  QLabel* position_ = nullptr;
  QLabel* empty_ = nullptr;
  QToolButton* previous_ = nullptr;
  QToolButton* next_ = nullptr;
  QToolButton* earlier_ = nullptr;
  QToolButton* later_ = nullptr;
};

// Opens the group's pager on the top-level navigator (route
// "SatelliteCardFullscreen") from `context`; nothing without a navigator.
void showToolGroupSheet(const QWidget* context, home::ToolGroupRequest request);

}  // namespace orvane::home
