#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "user_data/store/core/user_data_item.h"

class QPushButton;

namespace orvane::home {

// The ways of handing the present planning view to someone else, in the
// order of the share sheet (the index is the sheet's answer).
enum class ShareOption { cameraLocation, sceneLocation, markers, plan, qr };

// "What to share…": the camera and scene locations (each only while its pin
// is placed, else shown greyed), the visible markers, the plan file and the
// plan QR code. A tap closes the sheet with the option's index. Its texts
// come from `messagesFrom` (the sheet is built before it has a parent).
class PlanShareSheet : public QWidget {
 public:
  PlanShareSheet(const QWidget* messagesFrom, bool cameraAvailable, bool sceneAvailable, QWidget* parent = nullptr);

  QPushButton* tile(ShareOption option) const { return tiles_[static_cast<std::size_t>(option)]; }

 private:
  std::vector<QPushButton*> tiles_;
};

// Shows the share sheet of the current planning view and runs the option chosen.
QCoro::Task<> openShareSheet(QWidget* context);

// A square picture `side` wide of the QR code of the text (automatic version,
// highest error correction, square modules without gaps) in #0D1116 on white,
// inset by 6 % of the side; with a logo, a white disc of 12 % of the code's
// side at the centre, ringed in #0D1116 at 15 % opacity, holding the logo
// clipped to a circle. Throws when the text does not fit a QR code.
QImage renderQrImage(const std::string& text, const QImage* logo, int side);

// The QR picture of the text for the plan QR dialog: 720 x 720, with the
// app's logo ":/images/pro.png" when it loads (a failure is logged "capture
// QR logo load failed: ..." and the code drawn without it); none when it
// cannot be made (logged "plan QR failed: ...").
std::optional<QByteArray> renderPlanQrPng(const std::string& text);

// The plan's open link as a QR code in the plan QR dialog, or "Couldn't
// create the file to share" when no picture could be made.
QCoro::Task<> sharePlanQrCode(QWidget* context);

// Three lines for the clipboard: the point with six decimals, a web map
// link to it (AMap in GCJ-02 inside mainland China, else Google Maps) and
// the open link.
std::string locationShareText(const common::GeoPoint& point, const std::string& openLink);

// The user's markers inside the map view (as wide and high as the window):
// at most 3000 from the store; read-only markers always, the others unless
// they carry a tag the user hid. Empty while no map view is attached.
QCoro::Task<std::vector<user_data::UserDataItem>> visibleUserMarkers(QSize windowSize);

// Saves the current plan as a shared plan document (".ruv") under a name the
// user gives; says it is not available while plans cannot be written.
QCoro::Task<> sharePlanFile(QWidget* context);

// Saves the visible markers as a markers file, or says there are none.
QCoro::Task<> shareVisibleMarkers(QWidget* context);

// Puts the pin's location text with the open link on the clipboard and says so.
QCoro::Task<> copyPinLocation(QWidget* context, common::GeoPoint point);

}  // namespace orvane::home
