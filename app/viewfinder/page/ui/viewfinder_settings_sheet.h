#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/widgets/sheets/sectioned_sheet.h"

class QVBoxLayout;

namespace orvane::common::inline widgets {
class DraggableSheet;
}  // namespace orvane::common::widgets

namespace orvane::viewfinder {

class ViewfinderPage;

// The section the settings sheet shows (none: all of them), kept for the life
// of the application so that it survives closing and reopening the sheet.
common::SelectedSheetCategory& settingsSheetSelectedSection();

// The status line of a setting's row as the page shows it now.
QString settingStatusText(const ViewfinderPage& page, std::string_view controlId);

// The title and text of a row's info sheet; none for the rows without one.
struct SettingInfoTexts {
  QString title;
  QString text;
};
std::optional<SettingInfoTexts> settingInfoTexts(const QWidget* context, std::string_view controlId);

// The viewfinder's settings: "VR options", the "Background" rows above a
// section selector, then a section per control group and per overlay group,
// one row per setting (its switch, label, status, info, peak refresh and pin
// buttons; rows named "vr.setting." and the id). The rows that sit under an
// overlay layer follow their layer's heading. Every row action rebuilds the
// content in place (the sheet's refresh).
class ViewfinderSettingsSheet : public QWidget {
 public:
  // `highlight`: the layer or setting drawn highlighted and brought into view.
  ViewfinderSettingsSheet(ViewfinderPage& page, std::optional<std::string> highlight, QWidget* parent = nullptr);

  // The sheet's refresh: the content built again from the page and settings.
  void refresh();
  void setSheet(QPointer<common::DraggableSheet> sheet);
  void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }

  // The row of a setting, or null when the sheet shows none.
  QWidget* row(std::string_view controlId) const;
  common::SectionedSheet* sections() const { return sections_; }

 private:
  QWidget* buildSettingRow(const std::string& id);
  void buildSettingsSheetContent();

  QPointer<ViewfinderPage> page_;
  std::optional<std::string> highlight_;
  QPointer<common::DraggableSheet> sheet_;
  std::function<void()> onClose_;
  QVBoxLayout* column_ = nullptr;
  common::SectionedSheet* sections_ = nullptr;
};

// Opens the settings sheet over the page on the palette's background, at the
// size it had when it last closed (0.3..0.92 of the window's height), and
// writes its size when it closes. `sectionId` chooses the section shown;
// without one, a highlight `target` shows all sections. Completes when the
// sheet has closed.
QCoro::Task<> openViewfinderSettingsSheet(ViewfinderPage* page, std::optional<std::string> sectionId = std::nullopt,
                                          std::optional<std::string> target = std::nullopt);

// Clears the stored peak areas of the model geometry store when the build
// has one, then asks the page for its peak labels again, refreshes the
// asking sheet and says so in a snack message.
void refreshPeakNames(ViewfinderPage& page, const std::function<void()>& sheetRefresh);

}  // namespace orvane::viewfinder
