#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>

#include "base/zoned_date_time.h"
#include "planning/eclipse_catalogue/core/eclipse_catalogue_filters.h"

namespace orvane::common::inline widgets {
class DropdownPill;
}

namespace orvane::planning {

// The pill that narrows the list to eclipses visible from the planning
// place: 33 high, an eye and the label; accent on accentSoft while on, dim
// on surfaceAlt while off. A tap reports the negation of the value.
class EclipseVisibleHereChip : public QAbstractButton {
 public:
  EclipseVisibleHereChip(bool value, QString label, std::function<void(bool)> onChanged, QWidget* parent = nullptr);

  bool value() const { return value_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool value_;
};

// The catalogue's filter bar: the year pill, the type pill and the
// visible-here chip in a wrapping row. It keeps no state: every user action
// reports one new filter value made from `filters`, and the catalogue builds
// a new bar with it.
class EclipseFilterBar : public QWidget {
 public:
  using Changed = std::function<void(const EclipseCatalogueFilters&)>;

  EclipseFilterBar(EclipseCatalogueFilters filters, base::ZonedDateTime now, Changed onChanged,
                   QWidget* parent = nullptr);

  common::DropdownPill* yearPill() const { return yearPill_; }
  common::DropdownPill* familyPill() const { return familyPill_; }
  EclipseVisibleHereChip* visibleHereChip() const { return chip_; }

  // The two sheets the pills open.
  void openYearSheet();
  void openFamilySheet();

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Places the controls left to right, wrapping; answers the height used.
  int placeControls(int width, bool move) const;

  EclipseCatalogueFilters filters_;
  base::ZonedDateTime now_;
  Changed onChanged_;
  common::DropdownPill* yearPill_ = nullptr;
  common::DropdownPill* familyPill_ = nullptr;
  EclipseVisibleHereChip* chip_ = nullptr;
};

}  // namespace orvane::planning
