#pragma once

#include <QWidget>
#include <string>

#include "common/l10n/app_localizations.h"

class QLabel;

namespace orvane::planning {

// The page of the height-by-VR-fit tool ("vr_fit_height"). The VR viewfinder
// it fits a marker's height in is not part of the desktop application, so the
// page says plainly that the tool is not available yet
// ("front_page_card_unavailable"), in the language of the view tree it stands
// in.
class VrFitHeightPage : public QWidget {
 public:
  VrFitHeightPage();

  QLabel* notice() const { return notice_; }

 protected:
  bool event(QEvent* event) override;

 private:
  QLabel* notice_;
};

// The tool card's title: the message "title_vr_fit_height" of `messages`, a
// translation override included.
std::string vrFitHeightTitle(const common::AppLocalizations& messages);

// A new page of the tool on every call (owned by the caller).
QWidget* buildVrFitHeightPage();

}  // namespace orvane::planning
