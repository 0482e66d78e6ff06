#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/listenable.h"
#include "platform/core/value_notifier.h"
#include "platform/ui/animation.h"

class QScrollArea;
class QVBoxLayout;

namespace orvane::user_data {

class SectionTabStrip;

// One section of a section page: the view that shows it (found on screen to
// scroll to it), its title for the tab strip and the caller's payload (for
// example a card kind).
struct PageSection {
  QPointer<QWidget> view{};
  QString title{};
  std::string item{};
};

struct SectionPageParams {
  QString title{};
  std::optional<bool> centreTitle{};
  // The body; with a builder, built from the current sections instead (and
  // again after each move).
  QWidget* body = nullptr;
  std::function<QWidget*(const std::vector<PageSection>& sections)> bodyBuilder{};
  // When it turns true, the page closes itself once through onClose.
  platform::ValueNotifier<bool>* closeRequest = nullptr;
  std::function<void()> onClose{};
  std::vector<PageSection> sections{};
  std::optional<std::size_t> initialSection{};
  // Given: the tabs can be dragged, and each move reports the new order.
  std::function<void(std::vector<PageSection>)> onReorder{};
  std::vector<QWidget*> actions{};
  QWidget* titleView = nullptr;
  QWidget* header = nullptr;
  bool showTitle = true;
  bool plainBody = false;
};

// A full page whose body is a scrolling column of sections under a 58-high
// bar (back button, title, actions). With two or more sections a strip of
// tabs above the body brings a section into view (its top at the top, 260 ms,
// ease-out cubic) and, with a reorder handler, moves sections. The plain
// layout shows the body as it is, without tabs or scrolling.
class SectionPage : public QWidget {
 public:
  static constexpr int kBarHeight = 58;
  static constexpr std::chrono::milliseconds kScrollDuration{260};

  explicit SectionPage(SectionPageParams params, QWidget* parent = nullptr);
  ~SectionPage() override;

  const std::vector<PageSection>& sections() const { return sections_; }
  SectionTabStrip* tabStrip() const { return strip_; }
  QScrollArea* scrollArea() const { return scroll_; }
  bool titleCentred() const { return titleCentred_; }
  bool isClosing() const { return closing_; }

  // After the current frame: scrolls the section's view to the top of the
  // body (nothing when the page or the view is gone).
  void scrollToSection(std::size_t index);
  // Moves a section from one place to another; an index outside the list or
  // a move to its own place changes nothing.
  void moveSection(int from, int to);

 private:
  void buildBar(QVBoxLayout* page);
  void rebuildSectionLayout();
  void closeRequested();

  SectionPageParams params_;
  std::vector<PageSection> sections_;
  bool closing_ = false;
  bool titleCentred_ = false;
  QVBoxLayout* content_ = nullptr;
  SectionTabStrip* strip_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* body_ = nullptr;
  platform::ListenerHandle closeListener_;
  std::unique_ptr<platform::ui::Animation> scrolling_;
  platform::ListenerHandle scrollListener_;
};

}  // namespace orvane::user_data
