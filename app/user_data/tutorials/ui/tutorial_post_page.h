#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "user_data/tutorials/core/tutorial_index.h"

class QVBoxLayout;
class QPushButton;

namespace orvane::platform::web {
class WebPageHost;
}

namespace orvane::user_data {

class TutorialStatusView;

// The article of a post in an embedded web page, in the theme's colours and
// text size; built again whenever those change. A load failure, or a
// resource the page could not load, shows the error state with a retry.
class TutorialContentView : public QWidget {
 public:
  TutorialContentView(TutorialPost post, bool preferBilibili, QWidget* parent = nullptr);
  ~TutorialContentView() override;

  bool loaded() const { return loaded_; }
  bool failed() const { return failed_; }
  const std::optional<TutorialTheme>& lastTheme() const { return theme_; }
  TutorialStatusView* errorView() const { return error_; }
  platform::web::WebPageHost* page() const { return page_.get(); }

  // The theme this view shows the article in.
  TutorialTheme currentTheme() const;
  // Builds the article for `theme` and loads it; the failed flag is cleared
  // first and set again when the load fails.
  void showTutorialArticle(const TutorialTheme& theme);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void followTheme();
  void setFailed(bool failed);

  TutorialPost post_;
  bool preferBilibili_;
  bool loaded_ = false;
  bool failed_ = false;
  std::optional<TutorialTheme> theme_;
  std::unique_ptr<platform::web::WebPageHost> page_;
  QWidget* busy_ = nullptr;
  TutorialStatusView* error_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// One post: its title, the article once fetched (a progress indicator
// before, the error state with a retry when the fetch failed) and a bottom
// bar whose button opens the post on the web site.
class TutorialPostPage : public QWidget {
 public:
  TutorialPostPage(TutorialSummary summary, std::string locale, QWidget* parent = nullptr);
  ~TutorialPostPage() override;

  TutorialContentView* content() const { return content_; }
  TutorialStatusView* errorView() const { return error_; }
  QPushButton* websiteButton() const { return website_; }
  void fetch();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void showOutcome(std::optional<TutorialPost> post);

  TutorialSummary summary_;
  std::string locale_;
  bool built_ = false;
  int generation_ = 0;
  QWidget* bodyHost_ = nullptr;
  QVBoxLayout* body_ = nullptr;
  TutorialContentView* content_ = nullptr;
  TutorialStatusView* error_ = nullptr;
  QPushButton* website_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::user_data
