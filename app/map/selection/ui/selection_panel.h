#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "platform/core/listener_handle.h"

class QLabel;
class QHBoxLayout;

namespace orvane::map {

// A small tappable icon of a panel header's action row.
struct PanelAction {
  std::string icon;
  // Replaces the icon when given (the panel takes it).
  std::function<QWidget*()> iconView{};
  std::function<void(QWidget* button)> action{};
  QString tooltip;
};

// The header of a selection panel: a round badge (icon or leading view in the
// accent colour; none with noBadge), then a line with the title (and its
// accessory) beside the right-aligned action row, and a line with the
// subtitle (at most 2 lines) and a trailing view.
class SelectionPanelHeader : public QWidget {
 public:
  struct Content {
    std::string icon;
    std::function<QWidget*()> leading{};
    std::optional<QColor> accentColor{};
    QString title;
    QString subtitle;
    std::function<void()> onTap{};
    std::function<QWidget*()> trailing{};
    std::vector<PanelAction> actions{};
    std::function<QWidget*()> titleAccessory{};
    bool emphasised = false;
    bool noBadge = false;
  };

  explicit SelectionPanelHeader(Content content, QWidget* parent = nullptr);

  const Content& content() const { return content_; }
  QLabel* titleLabel() const { return title_; }
  QLabel* subtitleLabel() const { return subtitle_; }
  // The action row's buttons, in order.
  const std::vector<QWidget*>& actionButtons() const { return actionButtons_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  Content content_;
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
  std::vector<QWidget*> actionButtons_;
};

// The ground elevation of a point, as the default right side of a selection
// panel: loads through the elevation sources when created and when the point
// moves 5 m or more from the loaded one; a tap opens the elevation comparison.
class PointElevationRow : public QWidget {
 public:
  explicit PointElevationRow(common::GeoPoint point, QWidget* parent = nullptr);
  ~PointElevationRow() override;

  void setPoint(common::GeoPoint point);
  bool loading() const { return loading_; }
  const std::optional<double>& elevation() const { return elevation_; }
  const std::optional<common::GeoPoint>& loadedPoint() const { return loadedPoint_; }
  // The subtitle shown now.
  QString subtitleText() const;

 private:
  void load();
  void rebuildHeader();

  common::GeoPoint point_;
  bool loading_ = false;
  std::optional<double> elevation_;
  std::optional<common::GeoPoint> loadedPoint_;
  std::shared_ptr<int> generation_ = std::make_shared<int>(0);
  SelectionPanelHeader* header_ = nullptr;
};

// The frame every selection of the home map is presented in: a rounded,
// translucent card with a header that names the selection, shows its
// coordinates in the user's format (a tap chooses the format) and offers a
// copy and an open-in-maps action, and, beside a thin divider, the
// selection's own body or, by default, the point's ground elevation. The
// panel follows the display settings.
class SelectionPanel : public QWidget {
 public:
  struct Content {
    common::GeoPoint point{};
    // Default: "Selected point".
    std::optional<QString> title{};
    // A name the copy action offers besides the coordinates.
    std::optional<QString> copyName{};
    std::function<QWidget*()> titleAccessory{};
    std::string icon = "place";
    std::function<QWidget*()> leading{};
    std::optional<QColor> accentColor{};
    // A marker icon code: its colour is the accent when none is given.
    std::optional<int> markerIconCode{};
    std::optional<PanelAction> extraAction{};
    // The selection's own view; without it the point's elevation row.
    std::function<QWidget*()> body{};
    bool bodyAtNaturalWidth = false;
    // The view identifier of the whole panel ("home.selection.camera.coordinates").
    std::optional<std::string> identifier{};
  };

  explicit SelectionPanel(Content content, QWidget* parent = nullptr);

  const Content& content() const { return content_; }
  SelectionPanelHeader* header() const { return header_; }
  QWidget* body() const { return body_; }

  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void rebuild();
  void copy(QWidget* button);

  Content content_;
  QHBoxLayout* row_ = nullptr;
  SelectionPanelHeader* header_ = nullptr;
  QWidget* body_ = nullptr;
  platform::ListenerHandle settingsListener_;
};

// Opens the coordinate-format chooser for a point: one option per format with
// the point in that format; choosing one stores it in the display settings.
void showCoordinateFormatChooser(QWidget* context, common::GeoPoint point);

// Opens the elevation comparison of a point: every elevation source's reading.
void showElevationComparison(QWidget* context, common::GeoPoint point);

// The accent colour of a marker icon code (grey for a code without a band).
QColor markerIconAccent(int code);

}  // namespace orvane::map
