#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "user_data/marker_editor/core/marker_rating_kinds.h"
#include "user_data/marker_editor/ui/marker_editor_section.h"
#include "user_data/markers/core/marker_record.h"

class QLabel;

namespace orvane::user_data {

// One scale of the ratings card: its title, the long label of the shown grade
// (or "Not set") and a badge with the short label tinted by grade; a tap
// opens the sheet of grades, whose choice goes to `onChoose`.
class RatingRow : public QWidget {
 public:
  RatingRow(const RatingKind& kind, std::optional<int> grade, std::function<void(std::optional<int>)> onChoose,
            QWidget* parent = nullptr);

  void setGrade(std::optional<int> grade);
  QString longLabel() const;
  QString badgeText() const;
  // Opens the grade sheet (Clear and the six grades).
  void chooseGrade();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const RatingKind& kind_;
  std::function<void(std::optional<int>)> onChoose_;
  QLabel* long_ = nullptr;
  QLabel* badge_ = nullptr;
};

// The ratings card: one rating row per scale; a choice is written into the
// marker's explicit ratings (applyRatingChoice).
class MarkerRatingsSection : public MarkerEditorSection {
 public:
  explicit MarkerRatingsSection(MarkerRecord& marker, QWidget* parent = nullptr);

  void choose(const RatingKind& kind, std::optional<int> grade);
  void refresh();
  RatingRow* row(RatingScale scale) const { return rows_[static_cast<int>(scale)]; }

 private:
  MarkerRecord& marker_;
  std::vector<RatingRow*> rows_;
};

}  // namespace orvane::user_data
