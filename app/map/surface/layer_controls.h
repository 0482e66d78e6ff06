#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPushButton>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "map/engines/core/home_map_style.h"
#include "map/state/map_preferences.h"

namespace orvane::platform::ui {
class Animation;
}

class QToolButton;

namespace orvane::map {

// The controls the sections of the layers sheet share.

// A choice among several: selected, an accent-tinted pill with an accent
// border (or `borderColour`) and accent text of weight 600, with a check
// mark before the label when `checkMark` is set; else the surface with a
// border of the dim text at 40 % (or `borderColour`) and text of weight 400.
class LayerOptionChip : public QPushButton {
  Q_OBJECT

 public:
  struct Content {
    QString label;
    bool selected = false;
    std::function<void()> onTap{};
    std::optional<QColor> borderColour{};
    bool checkMark = false;
  };

  LayerOptionChip(Content content, QWidget* parent = nullptr);

  bool isSelected() const { return content_.selected; }
  const QString& label() const { return content_.label; }
  // The border drawn now.
  QColor border() const;

 private:
  Content content_;
};

// A line with a check box: filled in the accent colour with a white tick
// when checked, an empty box in the dim text colour when not; the label is
// bold while checked.
class CheckRow : public QAbstractButton {
  Q_OBJECT

 public:
  CheckRow(QString label, bool checked, std::function<void()> onTap, QWidget* parent = nullptr);

  bool isOn() const { return checked_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool checked_;
  std::function<void()> onTap_;
};

// A CheckRow showing one of the map display preferences; a tap stores the
// opposite value. The sheet rebuilds it when the preference changes.
CheckRow* mapPreferenceCheckRow(const QString& label, MapPreference& preference, QWidget* parent);

// The rows that may follow a selected map type or style: indoor maps and 3D
// buildings when asked for and the engine draws them, roads over imagery when
// asked for and the engine draws them.
std::vector<QWidget*> engineTogglesFor(QWidget* parent, bool roads, bool indoorAndBuildings = false);

// The look of the standard map: auto, light and dark pills in one bordered
// group; a tap calls setMapAppearance.
QWidget* appearanceChoiceRow(QWidget* parent);

// The section title "Map imagery source" with the settings button that opens
// the service-provider page on its map category (closing the sheet first),
// and an optional trailing control.
QWidget* tileSourcesHeader(QWidget* parent, QWidget* trailing = nullptr);

// A flat icon button of the sheet: the Material icon `icon` at 18 px in
// `colour`, named `name`, with `tooltip` (also its accessible name).
QToolButton* layerIconButton(QWidget* parent, const char* name, const char* icon, const QString& tooltip,
                             const QColor& colour);

// A style's chip label in the context's language; a style word the
// catalogues lack leaves the style's id.
QString styleChipLabel(const QWidget* context, HomeMapStyle style);

// A chip showing the current choice of a list with an expand mark,
// highlighted while it differs from the list's first value; a tap opens a
// menu of every value with a check before the current one. Inert while
// disabled.
QWidget* layerMenuChip(QWidget* parent, const std::vector<QString>& labels, std::size_t current, bool enabled,
                       std::function<void(std::size_t)> onChoose, const char* name);

// A column without margins or spacing that a section's rows stack in.
QWidget* sectionColumn(QWidget* parent);
void addToColumn(QWidget* section, QWidget* child);

// Opens the service-provider page on `focusProvider` (or none) of the map
// category, then closes the layers sheet; says that it is not available
// while the page is not there.
void openMapProviderCredentials(const QWidget* context, std::optional<std::string> focusProvider);

}  // namespace orvane::map
