#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "home/sky_search/core/sky_search_result.h"
#include "home/sky_search/core/sky_search_target.h"
#include "home/sky_search/sun_moon_day_summary.h"

class QLabel;

namespace orvane::home {

// One value column of the result cards: its key ("Alt", "Az", "Lit", "Sun")
// and its width in logical pixels, measured by the results pane.
struct SkySearchColumnLabel {
  std::string key;
  double width = 0;

  bool operator==(const SkySearchColumnLabel&) const = default;
};

// The date and the clock time of a result's window, in the view's formats:
// the start time, with " – " and the end time when the window lasts more
// than one whole minute.
struct SkySearchWindowTexts {
  QString date;
  QString time;
};
SkySearchWindowTexts formatResultWindow(const QWidget* context, const SkySearchResult& result);

// The header text of a column key: the Alt, Az, Lit and Sun messages; any
// other key as it stands.
QString columnLabel(const QWidget* context, const std::string& key);

// The value texts of a card, one per column: for the Sun its altitude and
// azimuth; otherwise the body's altitude and azimuth, the lit percentage and
// the Sun's altitude.
std::vector<QString> skySearchCardValues(const QWidget* context, SkySearchTarget target,
                                         const SunMoonDaySummary& details);

// What one row of the results shows and does.
struct SkySearchResultRowData {
  SkySearchTarget target = SkySearchTarget::sun;
  SkySearchResult result;
  std::optional<SunMoonDaySummary> details;  // the Sun and Moon at the best moment; none for sky objects
  std::vector<SkySearchColumnLabel> columns;
  bool highlighted = false;
  std::function<void()> onTap;
};

// Whether a row shows the detailed card: with details, for the Sun and the Moon.
bool showsResultCard(SkySearchTarget target, const std::optional<SunMoonDaySummary>& details);

// The row of cells of a card or of the column header, laid out by
// layOutChipRow at the width it is given; a cell is made from its index and
// column.
class SkySearchColumnsRow : public QWidget {
 public:
  using CellBuilder = std::function<QWidget*(int index, const SkySearchColumnLabel& column, QWidget* parent)>;
  SkySearchColumnsRow(std::vector<SkySearchColumnLabel> columns, const CellBuilder& cellBuilder,
                      QWidget* parent = nullptr);
  const std::vector<QWidget*>& cells() const { return cells_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  double preferredWidth(std::size_t index) const;

  std::vector<SkySearchColumnLabel> columns_;
  std::vector<QWidget*> cells_;
};

// The column titles over the cards' value columns, indented 55 px to stand
// over them: right-aligned, upper case, 10.5 px bold, letter spacing 0.6.
class SkySearchColumnHeader : public QWidget {
 public:
  explicit SkySearchColumnHeader(std::vector<SkySearchColumnLabel> columns, QWidget* parent = nullptr);
  SkySearchColumnsRow* row() const { return row_; }

 private:
  SkySearchColumnsRow* row_ = nullptr;
};

// A card's title line: the date (14.5 px bold), three spaces and the time
// (13 px), in the accent colour when highlighted; cut with an ellipsis.
class SkySearchCardTitle : public QWidget {
 public:
  SkySearchCardTitle(SkySearchWindowTexts texts, bool highlighted, QWidget* parent = nullptr);
  const SkySearchWindowTexts& texts() const { return texts_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SkySearchWindowTexts texts_;
  bool highlighted_ = false;
};

// The 30 × 30 picture at the start of a card: the Sun glyph, or the Moon
// picture turned to its bright limb and darkened on its unlit side.
class SkySearchResultThumbnail : public QWidget {
 public:
  SkySearchResultThumbnail(SkySearchTarget target, const SunMoonDaySummary& details, QWidget* parent = nullptr);
  SkySearchTarget target() const { return target_; }
  // The Moon picture's turn in degrees.
  double moonRotation() const;
  QSize sizeHint() const override { return {30, 30}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SkySearchTarget target_;
  SunMoonDaySummary details_;
};

// One result of the sky search. For a Sun or Moon result with details, the
// card: the thumbnail (or the leading control in its place), the title line
// and the value columns, with a bar down the left edge in the colour of the
// moment's light. Otherwise the compact row: the result's label over its
// date, time, azimuth and altitude. A highlighted row is tinted; a tap runs
// onTap.
class SkySearchResultRow : public QWidget {
 public:
  // `leading` (the selection check box) is taken over by the row.
  explicit SkySearchResultRow(SkySearchResultRowData data, QWidget* leading = nullptr, QWidget* parent = nullptr);
  const SkySearchResultRowData& data() const { return data_; }
  bool isCard() const { return card_; }
  // The compact row's title and subtitle; null on a card.
  QLabel* title() const { return title_; }
  QLabel* subtitle() const { return subtitle_; }
  // The card's parts; null on a compact row.
  SkySearchCardTitle* cardTitle() const { return cardTitle_; }
  SkySearchResultThumbnail* thumbnail() const { return thumbnail_; }
  SkySearchColumnsRow* values() const { return values_; }
  QColor barColour() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void buildCard(QWidget* leading);
  void buildCompact(QWidget* leading);

  SkySearchResultRowData data_;
  bool card_ = false;
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
  SkySearchCardTitle* cardTitle_ = nullptr;
  SkySearchResultThumbnail* thumbnail_ = nullptr;
  SkySearchColumnsRow* values_ = nullptr;
};

}  // namespace orvane::home
