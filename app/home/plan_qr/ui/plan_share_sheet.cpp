/*
 * Runs the share sheet and carries out the option picked there. openShareSheet shows the sheet, a
 * tile closes it with its option as an integer, and that number selects the coroutine that shares
 * a pin's location, the visible markers, the plan file or a QR picture. Location and QR sharing
 * both begin with buildOpenLink. The coroutines hold the calling widget in a QPointer, because it
 * can be destroyed during a wait, and test it before showing anything on it.
 */
#include "home/plan_qr/ui/plan_share_sheet.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <set>
#include <exception>

#include "common/geo/map_datum.h"
#include "common/l10n/view_message.h"
#include "common/markers/user_marker_items.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "home/plan_qr/plan_open_link_state.h"
#include "home/plan_qr/ports.h"
#include "home/plan_qr/ui/plan_qr_dialog.h"
#include "home/rail/home_actions.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"
#include "user_data/account/core/qr_code_matrix.h"
#include "user_data/plans/plan_export.h"
#include "user_data/plans/plan_file_export.h"

namespace orvane::home {
namespace {

constexpr int kQrSide = 720;
constexpr const char* kPlanQrLogoPath = ":/images/pro.png";
constexpr int kIconSize = 24;
constexpr int kVisibleMarkerLimit = 3000;
// The web map hosts of the location text are settings.
constexpr const char* kGoogleMapsHostKey = "share_google_maps_host";
constexpr const char* kDefaultGoogleMapsHost = "https://www.google.com";
constexpr const char* kAmapHostKey = "share_amap_host";
constexpr const char* kDefaultAmapHost = "https://uri.amap.com";

// Unlike formatLinkNumber this keeps the trailing zeros: 35 gives "35.000000".
std::string fixed6(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6f", value);
  return buffer;
}

// Read at every call, so a changed setting applies to the next share. The fallback stands in only
// when no value is returned for the key.
std::string hostSetting(const char* key, const char* fallback) {
  return platform::Preferences::instance().getString(key).value_or(fallback);
}

}  // namespace

PlanShareSheet::PlanShareSheet(const QWidget* messagesFrom, bool cameraAvailable, bool sceneAvailable, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("shareSheet"));
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 20, 16, 20);
  column->setSpacing(4);
  auto* title = new QLabel(common::viewMessage(messagesFrom, "share_what_title"), this);
  title->setObjectName(QStringLiteral("title"));
  title->setFont(theme.font(1.2, 600));
  title->setContentsMargins(8, 0, 8, 8);
  title->setStyleSheet(QStringLiteral("color:%1;").arg(colors.text.name(QColor::HexArgb)));
  column->addWidget(title);
  // One row per tile, in display order, which is also the order of tiles_. Only the two location
  // tiles can be disabled, when their pin is not set.
  const struct {
    ShareOption option;
    const char* icon;
    const char* label;
    bool enabled;
  } tiles[] = {{ShareOption::cameraLocation, "photo_camera", "share_option_camera_location", cameraAvailable},
               {ShareOption::sceneLocation, "landscape", "share_option_scene_location", sceneAvailable},
               {ShareOption::markers, "place", "share_option_markers", true},
               {ShareOption::plan, "map", "share_option_plan", true},
               {ShareOption::qr, "qr_code", "share_option_qr", true}};
  for (const auto& entry : tiles) {
    // The style sheet colours the text but not the icon, so the icon is drawn in the matching
    // colour here.
    const QColor ink = entry.enabled ? colors.text : colors.dimText;
    auto* row = new QPushButton(platform::ui::materialQIcon(entry.icon, ink, kIconSize),
                                common::viewMessage(messagesFrom, entry.label), this);
    row->setIconSize(QSize(kIconSize, kIconSize));
    row->setFont(theme.font(1.0, 500));
    row->setEnabled(entry.enabled);
    row->setCursor(entry.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    row->setStyleSheet(QStringLiteral("QPushButton{text-align:left;padding:12px 8px;border:none;color:%1;}"
                                      "QPushButton:disabled{color:%2;}"
                                      "QPushButton:hover{background:%3;border-radius:10px;}")
                           .arg(colors.text.name(QColor::HexArgb), colors.dimText.name(QColor::HexArgb),
                                colors.dimText.lighter(170).name(QColor::HexArgb)));
    // The option is captured by value because `entry` refers to an array that ends with the
    // constructor.
    connect(row, &QPushButton::clicked, this, [this, option = entry.option] {
      platform::ui::Route* route = platform::ui::Route::of(this);
      // The result must be an integer: openShareSheet treats any other answer as no choice.
      if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, static_cast<int>(option));
    });
    column->addWidget(row);
    tiles_.push_back(row);
  }
}

QImage renderQrImage(const std::string& text, const QImage* logo, int side) {
  // The high correction level leaves room for the modules that the logo hides in the middle.
  const user_data::QrCodeMatrix matrix = user_data::encodeQrCode(text, user_data::QrErrorCorrection::high);
  const QColor ink(0x0D, 0x11, 0x16);
  QImage image(side, side, QImage::Format_RGB32);
  if (image.isNull()) throw std::runtime_error("no picture of " + std::to_string(side) + " px could be made");
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ink);
  // The code sits inside a white margin. At side 720 the margin is 43.2 and the code 633.6 wide,
  // so a matrix of 33 gives modules of 19.2 pixels.
  const double inset = side * 0.06;
  const double codeSide = side - 2 * inset;
  const double module = codeSide / matrix.size;
  for (int row = 0; row < matrix.size; ++row) {
    for (int column = 0; column < matrix.size; ++column) {
      if (!matrix.isDark(row, column)) continue;
      // Neighbouring modules overlap by a hair, so no seams show between them.
      painter.drawRect(QRectF(inset + column * module, inset + row * module, module + 0.5, module + 0.5));
    }
  }
  if (logo != nullptr && !logo->isNull()) {
    // Smoothing is turned on only now, after the modules, so that they keep hard edges.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre(side / 2.0, side / 2.0);
    // At side 720 the white disc has a radius of about 76 pixels. It covers about 4.5 percent of
    // the code's area, so a larger factor hides more modules and uses up more of the error
    // correction.
    const double radius = 0.12 * codeSide;
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, radius, radius);
    QColor ring = ink;
    ring.setAlphaF(0.15);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ring, 0.006 * side));
    painter.drawEllipse(centre, radius, radius);
    // The logo is smaller than the disc: about 125 pixels wide against 152, which leaves a white
    // rim of nearly 14 around it.
    const double logoSide = 1.64 * radius;
    const QRectF square(centre.x() - logoSide / 2, centre.y() - logoSide / 2, logoSide, logoSide);
    QPainterPath clip;
    // Cuts the logo to a circle. The image is stretched to the square, so a logo that is not
    // square would be distorted.
    clip.addEllipse(square);
    painter.setClipPath(clip);
    painter.drawImage(square, *logo);
  }
  // The return moves the image out before local destructors run, so the painter has to finish with
  // it explicitly.
  painter.end();
  return image;
}

namespace {

// How much of the icon shows through the white disc. At full strength the
// icon's edges beside the covered central alignment pattern leave about one
// code in ten unreadable to a scanner; a lighter icon keeps every code readable.
constexpr double kPlanQrLogoStrength = 0.6;

// The logo in the middle of the plan's QR picture, loaded once per run; a
// failed load is tried again at the next picture.
const QImage* planQrLogo() {
  // The returned pointer refers to this static, which is not replaced once set, so callers may
  // keep it without owning it.
  static std::optional<QImage> logo;
  if (logo) return &*logo;
  QImage image;
  if (!image.load(QString::fromLatin1(kPlanQrLogoPath))) {
    platform::logLine(std::string("capture QR logo load failed: ") + kPlanQrLogoPath + " is missing or unreadable");
    return nullptr;
  }
  QImage light(image.size(), QImage::Format_ARGB32);
  // The white ground makes the result opaque and light: a black pixel at strength 0.6 ends up at
  // grey 102, and transparent parts of the icon become white.
  light.fill(Qt::white);
  QPainter painter(&light);
  painter.setOpacity(kPlanQrLogoStrength);
  painter.drawImage(0, 0, image);
  painter.end();
  // Stored only when finished. Until then callers get null, and renderQrImage draws the code
  // without a disc or logo.
  logo = std::move(light);
  return &*logo;
}

}  // namespace

// Standard exceptions from building, drawing or encoding the code end here as a log line and an
// empty result, so the caller has one failure case to handle.
std::optional<QByteArray> renderPlanQrPng(const std::string& text) {
  try {
    const QImage image = renderQrImage(text, planQrLogo(), kQrSide);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) throw std::runtime_error("the PNG encoder refused the picture");
    return bytes;
  } catch (const std::exception& error) {
    platform::logLine(std::string("plan QR failed: ") + error.what());
    return std::nullopt;
  }
}

QCoro::Task<> sharePlanQrCode(QWidget* context) {
  const QPointer<QWidget> view(context);
  QCoro::Task<std::string> building = buildOpenLink();
  const std::string link = co_await building;
  // The view may have been closed while the link was being built; then there is nothing to show
  // the dialog or a message on.
  if (view == nullptr) co_return;
  const std::optional<QByteArray> png = renderPlanQrPng(link);
  if (!png) {
    common::showSnackMessage(view, common::viewMessage(view, "share_failed"));
    co_return;
  }
  // Parented to the view itself, so that it reads the messages placed above it.
  auto* dialog = new PlanQrDialog(*png, view);
  // The dialog deletes itself when closed. open() returns at once, so this coroutine ends while
  // the dialog is still on screen and must not be relied on to own it.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

std::string locationShareText(const common::GeoPoint& point, const std::string& openLink) {
  // Amap works in the shifted GCJ-02 coordinates, so inside China both the printed pair and the
  // map link use the converted point. The printed pair has latitude first, but the position
  // parameter takes longitude first; swapping them would mark another place. The open link is
  // appended unchanged.
  if (common::isInChina(point)) {
    const common::GeoPoint gcj = common::wgs84ToGcj02(point);
    return fixed6(gcj.latitude) + ", " + fixed6(gcj.longitude) + "\n" +
           hostSetting(kAmapHostKey, kDefaultAmapHost) + "/marker?position=" + fixed6(gcj.longitude) + "," +
           fixed6(gcj.latitude) + "\n" + openLink;
  }
  // Elsewhere the point is used unconverted, with latitude first in both the printed pair and the
  // query.
  return fixed6(point.latitude) + ", " + fixed6(point.longitude) + "\n" +
         hostSetting(kGoogleMapsHostKey, kDefaultGoogleMapsHost) + "/maps/search/?api=1&query=" +
         fixed6(point.latitude) + "," + fixed6(point.longitude) + "\n" + openLink;
}

// The point is a copy, so it stays valid and unchanged while the link is being built.
QCoro::Task<> copyPinLocation(QWidget* context, common::GeoPoint point) {
  const QPointer<QWidget> view(context);
  QCoro::Task<std::string> building = buildOpenLink();
  const std::string link = co_await building;
  if (view == nullptr) co_return;
  QGuiApplication::clipboard()->setText(QString::fromStdString(locationShareText(point, link)));
  common::showSnackMessage(view, common::viewMessage(view, "share_location_copied"));
}

QCoro::Task<std::vector<user_data::UserDataItem>> visibleUserMarkers(QSize windowSize) {
  std::vector<user_data::UserDataItem> kept;
  // Target and zoom are read before the first wait, so the box matches the map as it was when
  // sharing began, even if it moves during the queries.
  const std::optional<common::GeoPoint> target = map::homeMapCamera().currentCameraTarget();
  const std::optional<double> zoom = map::homeMapCamera().currentCameraZoom();
  // Without an attached map, a target and a zoom there is no visible area, and the answer is an
  // empty list.
  if (map::homeMapCamera().attachedMapView() == nullptr || !target || !zoom) co_return kept;
  const LinkMapBox box =
      visibleMapBox(target->latitude, target->longitude, *zoom, windowSize.width(), windowSize.height());
  const common::GeoBox geoBox{box.south, box.west, box.north, box.east};
  QCoro::Task<std::set<std::string>> readingTags = common::loadHiddenMarkerTags();
  const std::set<std::string> hidden = co_await readingTags;
  QCoro::Task<std::vector<common::StoredMarkerRow>> query = common::queryUserDataItemsInBox(kVisibleMarkerLimit, geoBox);
  const std::vector<common::StoredMarkerRow> items = co_await query;
  for (const common::StoredMarkerRow& item : items) {
    const std::optional<common::UserMarkerEntry> entry = common::userMarkerEntryFromItem(item);
    // Rows that do not yield a marker entry are skipped without failing the whole share.
    if (!entry) continue;
    const common::GeoPoint at = entry->point();
    // Tests the entry's own point in addition to the box given to the query; points exactly on an
    // edge are kept. Plain comparisons suffice because visibleMapBox never returns west above
    // east.
    if (at.latitude < box.south || at.latitude > box.north || at.longitude < box.west || at.longitude > box.east) continue;
    const bool readOnly = entry->readOnly;
    // One hidden tag is enough to hide a marker: with tags a and b and only b hidden, it is
    // dropped. A read-only marker is kept whatever its tags.
    const bool tagHidden = std::any_of(entry->tags.begin(), entry->tags.end(),
                                       [&](const std::string& tag) { return hidden.contains(tag); });
    if (readOnly || !tagHidden) {
      user_data::UserDataItem row;
      row.kind = user_data::OrvaneUserDataKind::marker;
      row.sid = item.sid;
      row.data = item.data;
      row.title = item.title;
      row.lat = item.lat;
      row.lng = item.lng;
      if (item.iconId) row.iconId = *item.iconId;
      kept.push_back(std::move(row));
    }
  }
  co_return kept;
}

QCoro::Task<> shareVisibleMarkers(QWidget* context) {
  const QPointer<QWidget> view(context);
  // The window is asked for its size before the wait, so `context` has to be a living widget when
  // this is called.
  QCoro::Task<std::vector<user_data::UserDataItem>> collecting = visibleUserMarkers(context->window()->size());
  std::vector<user_data::UserDataItem> markers = co_await collecting;
  if (view == nullptr) co_return;
  // Covers both an unfilled port and a filled one whose function is empty; either way `share` is
  // empty and the user is told that the option is not available. Calling an empty std::function
  // would throw.
  const auto share = shareSheetPort.filled() ? shareSheetPort.get().shareMarkerItems : nullptr;
  if (!share) {
    showNotAvailable(view, "sharing markers");
    co_return;
  }
  QCoro::Task<> sharing = share(view, std::move(markers));
  co_await sharing;
}

QCoro::Task<> sharePlanFile(QWidget* context) {
  const QPointer<QWidget> view(context);
  bool unavailable = false;
  // Only PlanExportUnavailable is handled here. Other exceptions leave the coroutine and reach
  // whoever awaits it.
  try {
    QCoro::Task<> exporting = user_data::exportPlanFileOnDesktop(view);
    co_await exporting;
  } catch (const user_data::PlanExportUnavailable& error) {
    platform::logLine(std::string("[share] ") + error.what());
    unavailable = true;  // co_await is not allowed inside the handler
  }
  if (unavailable && view) showNotAvailable(view, "sharing the plan file");
}

QCoro::Task<> openShareSheet(QWidget* context) {
  const QPointer<QWidget> view(context);
  const map::HomeMapCameraState& camera = map::homeMapCameraState();
  // Availability is fixed when the sheet opens; the pin itself is read again after the answer.
  const bool cameraAvailable = camera.cameraPinPoint.value().has_value();
  const bool sceneAvailable = camera.scenePinPoint.value().has_value();
  // The builder holds the guarded pointer, so it passes null, not a dangling address, if the view
  // is gone by the time it runs.
  common::SheetBuilder builder = [view, cameraAvailable, sceneAvailable] {
    return new PlanShareSheet(view, cameraAvailable, sceneAvailable);
  };
  // Named, not temporaries inside the awaited expression: the compiler's
  // coroutine frames mishandle those.
  common::AppModalSheetOptions options;
  QCoro::Task<nlohmann::json> showing = common::showAppModalSheet(std::move(builder), context, std::move(options));
  const nlohmann::json answer = co_await showing;
  // A sheet closed without a choice gives no integer and ends here.
  if (view == nullptr || !answer.is_number_integer()) co_return;
  const int index = answer.get<int>();
  // The tests run from qr downwards, and the last branch takes the remaining values from 0 up,
  // with anything but sceneLocation meaning the camera pin. An option added to ShareOption needs
  // its place in this chain checked; negative numbers do nothing.
  if (index >= static_cast<int>(ShareOption::qr)) {
    QCoro::Task<> sharing = sharePlanQrCode(view);
    co_await sharing;
  } else if (index == static_cast<int>(ShareOption::plan)) {
    QCoro::Task<> sharing = sharePlanFile(view);
    co_await sharing;
  } else if (index == static_cast<int>(ShareOption::markers)) {
    QCoro::Task<> sharing = shareVisibleMarkers(view);
    co_await sharing;
  } else if (index >= 0) {
    const auto& pin = index == static_cast<int>(ShareOption::sceneLocation) ? camera.scenePinPoint.value()
                                                                            : camera.cameraPinPoint.value();
    // The pin may have been removed while the sheet was open; then nothing is copied and no
    // message appears.
    if (pin) {
      QCoro::Task<> copying = copyPinLocation(view, *pin);
      co_await copying;
    }
  }
}

}  // namespace orvane::home
