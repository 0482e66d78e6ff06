#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <iterator>

#include "common/geo/geo_point.h"

namespace orvane::aerospace {

// A cube of 200 km edge of Zuzur-centred space: on each axis the floor of
// the coordinate (km) over 200.
struct SegmentCell {
  long long i = 0, j = 0, k = 0;
  friend auto operator<=>(const SegmentCell&, const SegmentCell&) = default;
};

// The cells that a ground-track piece from `start` to `end` belongs to: every
// cell of the box around its two ends (on a 6371 km sphere) widened by 20 km
// on each side, x in the outer loop, then y, then z, each ascending. The
// cells are produced one at a time as the caller iterates, so it can stop
// early.
class SegmentCells {
 public:
  SegmentCells(const common::GeoPoint& start, const common::GeoPoint& end);

  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = SegmentCell;
    using difference_type = std::ptrdiff_t;
    using pointer = const SegmentCell*;
    using reference = const SegmentCell&;

    Iterator() = default;
    const SegmentCell& operator*() const { return cell_; }
    const SegmentCell* operator->() const { return &cell_; }
    Iterator& operator++();
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.done_ == b.done_ && (a.done_ || a.cell_ == b.cell_); }

   private:
    friend class SegmentCells;
    Iterator(const SegmentCells* cells, bool done);
    const SegmentCells* cells_ = nullptr;
    SegmentCell cell_;
    bool done_ = true;
  };

  Iterator begin() const { return Iterator(this, false); }
  Iterator end() const { return Iterator(this, true); }

 private:
  std::array<long long, 3> low_{};
  std::array<long long, 3> high_{};
};

SegmentCells segmentCells(const common::GeoPoint& start, const common::GeoPoint& end);

}  // namespace orvane::aerospace
