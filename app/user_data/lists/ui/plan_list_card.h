#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "common/widgets/controls/swipe_action.h"

class QAbstractButton;
class QLabel;
class QTimer;

namespace orvane::user_data {

// What a plan card reports to its page; the page runs it. `remove` is the
// Delete action.
enum class PlanRowAction { open, share, showPlans, rename, overwrite, reminder, priority, remove, details };

// The date badge of a plan row: a clock time or a day of the month, a second
// line (a zone name, a short date, a weekday or a month) and its colour.
struct PlanRowDateBadge {
  enum class Tone { today, past, future };
  std::string mainText;
  std::optional<std::string> secondaryText;
  Tone tone = Tone::future;
};

// One folder of the folder list, or one plan of a folder's plan list.
class PlanListCard : public QWidget {
 public:
  struct Inputs {
    std::string sid;
    std::string title;
    int priority = 0;  // 0..3
    std::optional<PlanRowDateBadge> dateBadge{};
    int leadingWidth = 48;
    std::optional<std::string> timeText{};
    std::vector<std::string> subtitleLines{};
    int planCount = 0;
    bool isPlanList = false;
    bool isLastOpened = false;
    bool selectionMode = false;
    bool highlighted = false;
    std::function<void(PlanRowAction)> onAction{};
    std::function<void()> onOpenPlans{};
    std::function<void()> onToggleSelected{};
    std::function<void()> onOpen{};
  };

  // Texts and colours come from `context`, the page that shows the card.
  PlanListCard(const QWidget* context, Inputs inputs, QWidget* parent = nullptr);

  // Folder list: Rename, Share, Delete; plan list: Reminder, Delete. None in
  // selection mode.
  std::vector<common::SwipeAction> swipeActions() const;

  // A plan row's more-button entries: Share, Rename, Reminder, Priority,
  // Overwrite and Delete.
  std::vector<common::SwipeAction> moreActions() const;

  const Inputs& inputs() const { return inputs_; }

  static constexpr int kLongPressMs = 500;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QWidget* buildLeading();
  QWidget* buildBadges();
  QWidget* buildCountChip();
  QWidget* buildMoreButton();
  void report(PlanRowAction action) const;

  const QWidget* context_;
  Inputs inputs_;
  QTimer* longPress_ = nullptr;
  bool pressed_ = false;
  bool longPressed_ = false;
};

}  // namespace orvane::user_data
