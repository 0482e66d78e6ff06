#pragma once

#include <QWidget>

#include "map/overlays/eclipse/core/eclipse_file_names.h"
#include "planning/eclipse_catalogue/core/eclipse_local_circumstances.h"

namespace orvane::planning {

// The detail block that ends an opened catalogue row: the local contacts as
// a strip of tappable time tiles, the Auto Shoot button that opens the
// exposure table for this eclipse, and the eclipse player. A failed
// computation shows only the visibility-unknown note; an eclipse not visible
// from the planning place shows nothing (the row's headline says so).
class EclipseLocalDetails : public QWidget {
  Q_OBJECT

 public:
  EclipseLocalDetails(const map::EclipseEntry& entry, const SelectedEclipseCircumstances& circumstances,
                      QWidget* parent = nullptr);

  // The player's identity: peak, planning latitude and longitude to a
  // thousandth of a degree; a new key means a new player with fresh state.
  const QString& playerKey() const { return playerKey_; }

 private:
  QString playerKey_;
};

// The compact catalogue's block: only the contact strip of the selected
// eclipse (or the visibility-unknown note), sized to its content.
class EclipseLocalVisibility : public QWidget {
  Q_OBJECT

 public:
  EclipseLocalVisibility(const map::EclipseEntry& entry, const SelectedEclipseCircumstances& circumstances,
                         QWidget* parent = nullptr);
};

// Whether the circumstances say the eclipse is seen from the planning place.
bool eclipseVisibleHere(const SelectedEclipseCircumstances& circumstances);

}  // namespace orvane::planning
