#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "user_data/tutorials/core/tutorial_index.h"

class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace orvane::common::inline widgets {
class CategoryChip;
}  // namespace orvane::common::widgets

namespace orvane::user_data {

using common::CategoryChip;

inline constexpr const char* kTutorialsRouteName = "TutorialsPage";

// The message, icon and optional button that stand in for a list or a page.
class TutorialStatusView : public QWidget {
 public:
  TutorialStatusView(const char* icon, const QString& message, std::optional<QString> action,
                     std::function<void()> onAction, QWidget* parent = nullptr);
  QLabel* message() const { return message_; }
  QWidget* actionButton() const { return button_; }

 private:
  QLabel* message_ = nullptr;
  QWidget* button_ = nullptr;
};

// One post of the list: the meta line (category name and formatted date,
// joined with " · ") in the accent colour, and the title. A tap calls onTap.
class TutorialCard : public QWidget {
 public:
  TutorialCard(const TutorialSummary& post, std::function<void()> onTap, QWidget* parent = nullptr);
  QLabel* meta() const { return meta_; }
  QLabel* title() const { return title_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QLabel* meta_ = nullptr;
  QLabel* title_ = nullptr;
  std::function<void()> onTap_;
};

// The meta line of a post: its category name and its date (local, "yMMMd" of
// the locale; a date that does not parse as it is), leaving out empty parts.
QString tutorialMetaLine(const TutorialSummary& post, const std::string& localeName);

// The tutorials list: a search field with a scope chip, category chips and
// the posts of the chosen category, fetched from the tutorials service each
// time the choice changes. The body shows the latest request's outcome; while
// a newer one runs the previous outcome stays.
class TutorialsPage : public QWidget {
 public:
  static constexpr int kSearchDelayMs = 350;
  explicit TutorialsPage(QWidget* parent = nullptr);
  ~TutorialsPage() override;

  const std::string& category() const { return category_; }
  const std::string& scope() const { return scope_; }
  QLineEdit* searchField() const { return search_; }
  const std::vector<CategoryChip*>& categoryChips() const { return chips_; }
  QWidget* scopeChip() const { return scopeChip_; }
  QToolButton* clearButton() const { return clear_; }
  const std::vector<TutorialCard*>& cards() const { return cards_; }
  TutorialStatusView* statusView() const { return status_; }
  bool loading() const { return !outcome_; }
  int requestsSent() const { return generation_; }

  // Sends a new index request for the current choice.
  void refresh();
  void selectCategory(const std::string& id);
  void toggleScope();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct Outcome {
    std::optional<TutorialIndex> index;  // none: failed
  };
  void build();
  void rebuildBody();
  void openPost(const TutorialSummary& post);

  bool built_ = false;
  std::string category_ = "all";
  std::string scope_ = "title";
  std::string searchText_;
  int generation_ = 0;
  std::optional<Outcome> outcome_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  QTimer debounce_;
  QWidget* bodyHost_ = nullptr;
  QVBoxLayout* bodyLayout_ = nullptr;
  QLineEdit* search_ = nullptr;
  QToolButton* clear_ = nullptr;
  QWidget* scopeChip_ = nullptr;
  std::vector<CategoryChip*> chips_;
  std::vector<TutorialCard*> cards_;
  TutorialStatusView* status_ = nullptr;
};

}  // namespace orvane::user_data
