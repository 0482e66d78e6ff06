#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"
#include "weather/tides/tide_search_session_updates.h"

class QLabel;
class QScrollArea;

namespace orvane::weather {

// What the hit list is given by the page; it keeps nothing else. The scroll
// area belongs to the page, so the list position survives new results.
struct TideHitListParams {
  std::vector<TideSearchHit> hits{};
  std::optional<int> selectedIndex{};
  bool expanded = false;  // in the home tool panel: fills the remaining height
  std::optional<int> revealIndex{};
  std::function<void()> onRevealed{};
  std::function<void(int index)> onSelect{};
  std::function<void(const TideSearchHit& hit)> onRemind{};
};

// How the rows are laid out for one width.
struct TideHitListMetrics {
  double dateWidth = 0;
  double timeWidth = 0;
  double rowExtent = 0;  // height of one row
  bool oneLine = true;   // the height text fits on the first line
  double lineHeight = 0;
  double heightWidth = 0;
};

// The largest height and the largest width of the texts, each on one line.
std::pair<double, double> measureTextExtents(const std::vector<QString>& texts, const QFont& font);

// A row's height for the measured line height: two lines at 1.3, at least
// 32, plus 10.
double tideHitRowExtent(double lineHeight);
// Whether date, time and height fit on one line in `width`: the row's fixed
// parts (insets, clock icon, gaps, bell) take 66 pixels.
bool tideHitFitsOneLine(double dateWidth, double timeWidth, double heightWidth, double width);

// The kind's text on a row's second line: the message key, the empty text
// when compact (icon only), or none for unknown (no kind part).
std::optional<std::string_view> tideHitKindLabelKey(TideHitKind kind, bool compact);

// Where the list scrolls to reveal row `index`: its top when it starts above
// the view, its bottom at the view's bottom when it ends below it, none when
// it is fully visible; clamped to 0..maxOffset.
std::optional<double> revealScrollTarget(int index, double rowExtent, double offset, double viewportHeight,
                                         double maxOffset);

class TideHitRows;

// One inline part of a row's second line: an icon (Material name), its
// colour role (accent for the kind, else the text's) and the text after it.
struct TideHitDetailPart {
  std::string icon;
  bool accent = false;
  QString text;
};

// The second line of a row: the Sun's and the Moon's altitude (whole
// degrees) when known and the kind (icon, with its label unless compact);
// empty when none is known.
std::vector<TideHitDetailPart> tideHitDetailParts(const QObject* context, const TideSearchHit& hit, bool compact);
// " · " when compact, else "  ·  ".
QString tideHitSeparator(bool compact);

// The result list of the tide search: the count line, then one row per hit
// with date, time, height, Sun and Moon altitudes and the kind, a bell for a
// reminder; up to 8 rows stack, more scroll in a box 8 rows high, and in the
// panel the list fills the height it is given.
class TideHitList : public QWidget {
 public:
  explicit TideHitList(QWidget* parent = nullptr);

  // Takes new inputs; schedules the reveal scroll when one is asked for.
  void setParams(TideHitListParams params);
  const TideHitListParams& params() const { return params_; }
  TideHitListMetrics metrics() const;
  QLabel* heading() const { return heading_; }
  TideHitRows* rows() const { return rows_; }
  QScrollArea* scrollArea() const { return scroll_; }
  // Whether the rows scroll (more than 8, or expanded).
  bool scrolls() const;

  // Row actions (as a tap on the row and on its bell).
  void tapRow(int index);
  void tapBell(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutRows();
  void scheduleReveal();
  void revealNow(int index);

  TideHitListParams params_;
  QLabel* heading_;
  QScrollArea* scroll_;
  TideHitRows* rows_;
  platform::ui::Animation scrollRun_{platform::ui::Motion{std::chrono::milliseconds(250), platform::ui::curves::easeOut}};
  double scrollFrom_ = 0;
  double scrollTo_ = 0;
  platform::ListenerHandle scrollListener_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 public:
  ~TideHitList() override { *alive_ = false; }
};

// The painted rows of the list.
class TideHitRows : public QWidget {
 public:
  explicit TideHitRows(TideHitList& list, QWidget* parent);

  TideHitListMetrics measure(double width) const;
  // The row under a point and whether it lies on that row's bell.
  std::optional<std::pair<int, bool>> hitAt(QPoint point) const;
  // The texts of row `index` as painted: date, time, height and the second line.
  std::vector<QString> rowTexts(int index) const;
  void selectionChanged(std::optional<int> previous);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // The bell's tooltip, "Remind me".
  bool event(QEvent* event) override;

 private:
  QFont valueFont() const;
  QFont captionFont() const;

  TideHitList& list_;
  std::optional<int> fadingOut_{};
  platform::ui::Animation selection_{platform::ui::Motion{std::chrono::milliseconds(200)}};
  platform::ListenerHandle repaint_;
};

}  // namespace orvane::weather
