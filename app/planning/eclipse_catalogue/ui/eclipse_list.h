#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "planning/eclipse_overlay/core/eclipse_file_names.h"
#include "planning/eclipse_catalogue/core/eclipse_local_circumstances.h"
#include "planning/eclipse_catalogue/core/eclipse_visibility_regions.h"

class QScrollArea;
class QVBoxLayout;

namespace orvane::planning {

// What one catalogue row shows.
struct EclipseRowParams {
  planning::EclipseEntry entry;
  base::DateTime now;
  EclipseRowSummary summary;
  std::vector<GeoRegion> regions;
  bool highlighted = false;
  bool expanded = false;
  std::function<void()> onTap;
  std::function<void()> onToggleExpand;
  // The detail block; built only for the expanded row.
  QWidget* details = nullptr;
};

// One eclipse: the header (badge, title, date and day count, expand arrow),
// and, while expanded, the card with where it is visible and how deep it is
// here, then the detail block. The header's tap calls onTap, the
// arrow onToggleExpand.
class EclipseRow : public QWidget {
 public:
  explicit EclipseRow(EclipseRowParams params, QWidget* parent = nullptr);

  const EclipseRowParams& params() const { return params_; }
  QAbstractButton* header() const { return header_; }
  QAbstractButton* expandArrow() const { return arrow_; }
  // The visibility card, while the row is open.
  QWidget* card() const { return card_; }

 private:
  EclipseRowParams params_;
  QAbstractButton* header_ = nullptr;
  QAbstractButton* arrow_ = nullptr;
  QWidget* card_ = nullptr;
};

// The rows' text parts: "Apr 8 2024 · in 12d" and the visibility card's
// region line and headline with facts.
QString eclipseRowSubtitle(const QWidget* context, const planning::EclipseEntry& entry, const base::DateTime& now);
QString eclipseRegionsLine(const QWidget* context, const std::vector<GeoRegion>& regions);

// What the list is given; it keeps no state of its own.
struct EclipseListParams {
  std::vector<planning::EclipseEntry> entries;
  base::DateTime now;
  // Scrolls by itself in a box `visibleRows` rows high (all rows when 0);
  // else laid out at full length.
  bool scrolls = false;
  int visibleRows = 0;
  double rowHeight = 50;
  std::function<EclipseRowSummary(const planning::EclipseEntry&)> summaryOf;
  std::function<std::vector<GeoRegion>(const planning::EclipseEntry&)> regionsOf;
  std::function<void(const planning::EclipseEntry&)> onTap;
  std::function<void(const planning::EclipseEntry&)> onToggleExpand;
  std::function<QWidget*(QWidget* parent, const planning::EclipseEntry&)> detailsOf;
  std::optional<std::int64_t> highlightedPeak;
  std::optional<std::int64_t> expandedPeak;
};

// The filtered eclipses as rows, built as they scroll into view (a scrolling
// list builds a screenful ahead), so a row's summary and regions are asked
// for only once it is near.
class EclipseList : public QWidget {
 public:
  static constexpr int kBatch = 16;

  explicit EclipseList(EclipseListParams params, QWidget* parent = nullptr);

  // The rows built so far, in list order.
  std::vector<EclipseRow*> rows() const;
  QScrollArea* scrollArea() const { return scroll_; }

 private:
  void buildMore(int count);

  EclipseListParams params_;
  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  std::size_t built_ = 0;
};

}  // namespace orvane::planning
