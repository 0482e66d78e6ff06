#pragma once

#include <QPointer>
#include <QStackedWidget>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "planning/ephemeris/ephemeris_page_state.h"
#include "planning/ephemeris/ui/tab_swipe_pager.h"
#include "platform/core/listener_handle.h"

class QAbstractButton;
class QLabel;

namespace orvane::planning {

class EphemerisTabBar;

// The lower part of the home date-time panel: the five tabs (Astro,
// Timelapse, Alignment, Sky objects, Weather) with their header row and tab
// bar, or in their place one embedded tool or the sky-search results. The
// tabs fold away as the panel level rises from 1 to 2; a tool's frame from
// level 1 on. The panel passes its level as the "panelLevel" property.
class EphemerisPage : public QWidget {
 public:
  static constexpr const char* kLevelProperty = "panelLevel";
  static constexpr int kHeaderGap = 8;
  static constexpr int kToolGap = 12;

  explicit EphemerisPage(EphemerisPanelHost host, QWidget* parent = nullptr);
  ~EphemerisPage() override;

  EphemerisPageState& model() { return *model_; }
  // The tab shown by the pager, its body (built or "not available") and the tab bar.
  int pagerIndex() const { return pager_->currentIndex(); }
  QWidget* tabBody(int index) const { return bodies_[static_cast<std::size_t>(index)]; }
  EphemerisTabBar* tabBar() const { return tabBar_; }
  QWidget* headerRow() const { return headerRow_; }
  QLabel* headerTitle() const { return title_; }
  QAbstractButton* serverPlansButton() const { return serverPlans_; }
  // The frame of the active tool, null while the tabs show.
  QWidget* toolFrame() const { return toolFrame_; }
  // The tool's view in its frame, null when the tool is not available here.
  QWidget* toolView() const { return toolView_; }
  // The header drawn at the top of the tool's frame: its title.
  QLabel* toolTitle() const { return toolTitle_; }

  // The block's height at the panel level: 4 px plus the folded header and body.
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rebuild();
  void rebuildToolFrame();
  void refreshTexts();
  void showPublishedHeader();
  void layOut();
  QString text(std::string_view key) const;
  int maxContentHeight() const;
  int bodyHeight(int width) const;
  int toolHeight(int width) const;
  int frameHeight(int width) const;

  std::unique_ptr<EphemerisPageState> model_;
  EphemerisPanelHost host_;
  QWidget* tabsBlock_ = nullptr;
  QWidget* headerRow_ = nullptr;
  QLabel* title_ = nullptr;
  QAbstractButton* serverPlans_ = nullptr;
  EphemerisTabBar* tabBar_ = nullptr;
  TabSwipePager* pager_ = nullptr;
  std::array<QWidget*, EphemerisPageState::kTabCount> bodies_{};
  QWidget* toolFrame_ = nullptr;
  QWidget* toolView_ = nullptr;
  QLabel* toolTitle_ = nullptr;
  QWidget* accessoryBox_ = nullptr;
  std::optional<EmbedKind> frameTool_{};
  // What the tool's view was built with: a shoot tool reopened with other
  // arguments gets a new view.
  EmbedArguments frameArguments_{};
  bool frameResults_ = false;
  std::optional<double> dragY_{};
  std::vector<platform::ListenerHandle> listening_;
};

// The five tab buttons, 18 px icons; the current one filled with the
// selection accent.
class EphemerisTabBar : public QWidget {
 public:
  explicit EphemerisTabBar(QWidget* parent = nullptr);
  void setCurrent(int index);
  int current() const { return current_; }
  QAbstractButton* button(int index) const { return buttons_[static_cast<std::size_t>(index)]; }
  std::function<void(int)> onSelect{};

 private:
  std::array<QAbstractButton*, EphemerisPageState::kTabCount> buttons_{};
  int current_ = 0;
};

// The collapsible header's height at the collapse progress (the panel level)
// from the theme's text lines above `context` (collapsibleHeaderHeight of core
// with the lines measured by textLineHeight at the base size B, 0.72 B and
// 1.15 B); logical pixels.
double collapsibleHeaderHeight(const QWidget* context, double progress);

// The glyph of a tab (a Material icon name; the alignment tab draws its own).
std::optional<std::string_view> ephemerisTabGlyph(int index);
// The message key of a tab's title.
std::string_view ephemerisTabTitleKey(int index);

}  // namespace orvane::planning
