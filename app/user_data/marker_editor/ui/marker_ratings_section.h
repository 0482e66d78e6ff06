#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "platform/ui/theme.h"
#include "user_data/marker_editor/core/marker_rating_kinds.h"
#include "user_data/marker_editor/ui/marker_editor_section.h"
#include "user_data/markers/core/marker_record.h"

class QLabel;

namespace orvane::common::inline widgets {
class ThemedText;
}

namespace orvane::user_data {

// The colour that tells a good grade from a bad one on the scale: for a
// higher-is-better scale dim text for 0-1, caution for 2-3 and good for 4-5;
// for the others good, caution and bad. No grade: dim text.
QColor ratingTierColour(const platform::ui::ThemeColors& colours, const RatingKind& kind, std::optional<int> grade);

// One grade in the grade sheet: its number (0-5) in a circle of the tier
// colour, its name over its description, and a check while it is the
// current grade (then the tile is tinted with the accent colour).
class RatingLevelTile : public QWidget {
 public:
  // Texts and colours are read from `context` (the sheet is built before it has a parent).
  RatingLevelTile(const RatingKind& kind, int level, bool selected, std::function<void()> onTap,
                  const QWidget* context, QWidget* parent = nullptr);
  int level() const { return level_; }
  bool selected() const { return selected_; }
  QString name() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int level_;
  bool selected_;
  std::function<void()> onTap_;
  QLabel* name_ = nullptr;
};

// One scale of the ratings card: its title and the shown grade's description
// (or "Not set") at the left, a badge with the grade's name tinted by its tier
// at the right. A tap opens the grade sheet; its answer goes to `onChanged`
// (a grade, or none for "Clear"); dismissing the sheet changes nothing.
class RatingPickerRow : public QWidget {
 public:
  RatingPickerRow(const RatingKind& kind, std::optional<int> level, std::function<void(std::optional<int>)> onChanged,
                  QWidget* parent = nullptr);

  const RatingKind& kind() const { return kind_; }
  void setLevel(std::optional<int> level);
  std::optional<int> level() const { return level_; }
  QString description() const;
  QString badgeText() const;
  QColor badgeColour() const;
  // Opens the grade sheet and passes its answer on.
  QCoro::Task<> pickLevel();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const RatingKind& kind_;
  std::optional<int> level_;
  std::function<void(std::optional<int>)> onChanged_;
  common::ThemedText* description_ = nullptr;
  QLabel* badge_ = nullptr;
};

// The ratings card: one picker row per scale; a choice is written into the
// marker's explicit ratings (applyRatingChoice).
class MarkerRatingsSection : public MarkerEditorSection {
 public:
  explicit MarkerRatingsSection(MarkerRecord& marker, QWidget* parent = nullptr);

  void choose(const RatingKind& kind, std::optional<int> level);
  void refresh();
  RatingPickerRow* row(RatingScale scale) const { return rows_[static_cast<int>(scale)]; }

 private:
  MarkerRecord& marker_;
  std::vector<RatingPickerRow*> rows_;
};

}  // namespace orvane::user_data
