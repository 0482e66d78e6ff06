#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "home/date_time/core/panel_reveal.h"
#include "home/shell/ui/date_panel_view.h"
#include "platform/core/listener_handle.h"

namespace orvane::home {

struct DateTimePanelState;
class PanelEdgeShade;
class PanelHeader;
class TimeSliderState;
class RevealBox;

// The date-time panel: the header, the tools page area, a separator band,
// then the time row, the position section (the readouts in the time-of-day
// slider modes, the calendar pages in the calendar modes) and the slider
// row, each made from the process's section registry. Its host gives the
// animated level and slider position; the panel reveals its sections from
// them and forwards the handle's and the slider row's vertical drags and the
// handle tap back to the host. Its height is that of its content, at most
// the window's.
class DateTimePanel : public DatePanelView {
 public:
  static constexpr int kSideInset = 16;
  static constexpr int kTopInset = 8;
  static constexpr int kHeaderAbove = 2;
  static constexpr int kHeaderBelow = 6;
  static constexpr int kGapAfterTimeRow = 8;
  static constexpr int kGapBeforeSlider = 2;
  static constexpr QSize kHandleArea{160, 32};

  // `slider` is the process's when null. With `tourAnchors` the time row,
  // the position section and the slider row are registered for the feature
  // tour and locator under their element ids.
  DateTimePanel(DatePanelCallbacks callbacks, QWidget* parent = nullptr, TimeSliderState* slider = nullptr,
                bool tourAnchors = true);
  ~DateTimePanel() override;

  void setHostValues(const DatePanelValues& values) override;

  DateTimePanelState& state() { return *state_; }
  PanelHeader* header() const { return header_; }
  // Where the tools pages put their page; empty (no height) without one.
  QWidget* toolsPageArea() const { return toolsArea_; }
  PanelEdgeShade* separatorBand() const { return separator_; }
  QWidget* handleArea() const { return handle_; }
  // The sections as made by the registry; null for an empty slot.
  QWidget* timeRow() const;
  QWidget* positionSection() const;
  QWidget* sliderRow() const;
  QWidget* ephemerisPage() const;
  // The boxes that reveal the sections (element ids as object names).
  RevealBox* timeRowBox() const { return timeRowBox_; }
  RevealBox* positionBox() const { return positionBox_; }
  RevealBox* sliderBox() const { return sliderBox_; }
  const PanelReveal& reveal() const { return reveal_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Layout;
  Layout layoutFor(int width) const;
  void layOut();
  // Follows the slider state, the planning clock and the sky positions.
  void rebuildBody();
  // The position section of the slider mode: the readouts or the calendar pages.
  void choosePositionSection();
  void trackPointers(QEvent* event);
  // Whether the object is the panel or lies within it.
  bool holds(const QObject* object) const;

  std::unique_ptr<DateTimePanelState> state_;
  PanelHeader* header_ = nullptr;
  QWidget* handle_ = nullptr;
  QWidget* toolsArea_ = nullptr;
  PanelEdgeShade* separator_ = nullptr;
  RevealBox* timeRowBox_ = nullptr;
  RevealBox* positionBox_ = nullptr;
  RevealBox* sliderBox_ = nullptr;
  RevealBox* ephemerisBox_ = nullptr;
  // Which position section is shown: the calendar pages or the readouts.
  std::optional<bool> calendarShown_{};
  bool tourAnchors_ = false;
  PanelReveal reveal_{};
  std::vector<platform::ListenerHandle> listening_;
};

// Shows one section of the panel revealed by a factor: at that opacity and
// that share of its content's height, clipped from the bottom.
class RevealBox : public QWidget {
 public:
  explicit RevealBox(const char* elementId, QWidget* parent);

  // Replaces the content (deleting the old one); null leaves it empty.
  void setContent(QWidget* content);
  QWidget* content() const { return content_; }
  void setFactor(double factor);
  double factor() const { return factor_; }
  // The content's full height at `width`; 0 without content.
  int contentHeight(int width) const;

 protected:
  // A content that grows or shrinks asks the panel to lay out again.
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPointer<QWidget> content_;
  double factor_ = 1;
};

}  // namespace orvane::home
