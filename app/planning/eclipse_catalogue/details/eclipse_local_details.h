#pragma once

#include <QWidget>
#include <string>

#include "planning/eclipse_overlay/core/eclipse_file_names.h"
#include "planning/eclipse_catalogue/core/eclipse_local_circumstances.h"
#include "planning/eclipse_catalogue/details/eclipse_details_services.h"

class QVBoxLayout;

namespace orvane::planning {

class EclipseAutoShootButton;
class EclipseContactStrip;
class EclipsePlayer;

// Whether the circumstances say the eclipse is seen from the planning place:
// the solar summary's flag when there is one, else the lunar one's; neither
// means not visible.
bool eclipseVisibleHere(const SelectedEclipseCircumstances& circumstances);

// The detail block that ends an opened catalogue row: the local contacts as
// a strip of tappable time tiles, the Auto Shoot button that opens the
// exposure table for this eclipse, and the eclipse player. A failed
// computation shows only the visibility-unknown note; an eclipse not visible
// from the planning place shows nothing (the row's headline says so).
class EclipseLocalDetails : public QWidget {
  Q_OBJECT

 public:
  EclipseLocalDetails(const planning::EclipseEntry& entry, const SelectedEclipseCircumstances& circumstances,
                      QWidget* parent = nullptr);
  EclipseLocalDetails(const planning::EclipseEntry& entry, const SelectedEclipseCircumstances& circumstances,
                      EclipseDetailsServices services, QWidget* parent = nullptr);
  ~EclipseLocalDetails() override;

  // Shows another eclipse or recomputed circumstances. The player lives on
  // while its key (peak and planning place to a thousandth of a degree) stays
  // the same; a new key replaces it with a fresh one.
  void setEclipse(const planning::EclipseEntry& entry, const SelectedEclipseCircumstances& circumstances);

  // The player's key, empty while no player shows.
  const std::string& playerKey() const { return playerKey_; }
  EclipsePlayer* player() const { return player_; }
  EclipseContactStrip* contactStrip() const { return strip_; }
  EclipseAutoShootButton* autoShootButton() const { return button_; }

 private:
  void rebuild();
  std::string currentPlayerKey() const;

  planning::EclipseEntry entry_;
  SelectedEclipseCircumstances circumstances_;
  EclipseDetailsServices services_;
  QVBoxLayout* column_;
  EclipseContactStrip* strip_ = nullptr;
  EclipseAutoShootButton* button_ = nullptr;
  EclipsePlayer* player_ = nullptr;
  std::string playerKey_;
};

// The compact catalogue's block: only the contact strip of the selected
// eclipse (or the visibility-unknown note), sized to its content.
class EclipseLocalVisibility : public QWidget {
  Q_OBJECT

 public:
  EclipseLocalVisibility(const planning::EclipseEntry& entry, const SelectedEclipseCircumstances& circumstances,
                         QWidget* parent = nullptr);
  EclipseLocalVisibility(const planning::EclipseEntry& entry, const SelectedEclipseCircumstances& circumstances,
                         EclipsePlayerServices planning, QWidget* parent = nullptr);

  EclipseContactStrip* contactStrip() const { return strip_; }

 private:
  EclipseContactStrip* strip_ = nullptr;
};

}  // namespace orvane::planning
