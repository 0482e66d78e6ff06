#pragma once

#include <QAbstractButton>
#include <QString>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "home/front_page/card_set.h"

namespace orvane::l10n::cards {
class Messages;
}  // namespace orvane::l10n::cards

namespace orvane::home {

// What the switcher calls a card set: the user's name, the built-in set's
// own title, else "Page" and its number counted from 1.
std::string cardSetLabel(const l10n::cards::Messages& texts, const CardSet& set, std::size_t index);

// One card set's chip: a rounded pill, filled with the accent while chosen.
class CardSetChip : public QAbstractButton {
 public:
  CardSetChip(CardSet set, std::size_t index, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  CardSet set_;
  std::size_t index_;
};

// The chips over the front page, one per card set of the board, that choose
// the set whose cards the page shows. They wrap onto further rows when they
// are wider than the page, so that every set stays in sight.
class CardSetSwitcher : public QWidget {
 public:
  explicit CardSetSwitcher(std::function<void(std::size_t)> onSelected, QWidget* parent = nullptr);

  // Shows a chip per set with the one of `selected` chosen.
  void setSets(const std::vector<CardSet>& sets, std::size_t selected);
  // The chips, in board order.
  const std::vector<CardSetChip*>& chips() const { return chips_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Places the chips in rows within `width`; answers the height they take.
  int placeChips(int width, bool move) const;

  std::function<void(std::size_t)> onSelected_;
  std::vector<CardSet> sets_;
  std::vector<CardSetChip*> chips_;
};

}  // namespace orvane::home
