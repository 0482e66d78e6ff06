/*
 * Lets the user take a camera from the shortcut list or ask for the full list instead. The widget
 * stays empty until it is first shown; rebuild then creates the title, rows and divider from the
 * shortcut store, and a listener on the store calls rebuild again when the list changes. A tapped
 * row goes through close, which turns the choice into JSON and closes the sheet with it.
 * cameraSheetResult and cameraSheetChoiceFrom are the two ends of that encoding and have to agree
 * on the "camera" key.
 */
#include "planning/photo_calculators/camera/ui/my_camera_sheet.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "planning/photo_calculators/camera/camera_shortcut_store.h"
#include "planning/photo_calculators/camera/sensor_entries.h"
#include "planning/photo_calculators/camera/ui/camera_picker_page.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using common::viewMessage;

// A row of the sheet that is tappable over its full width.
class TapRow : public QWidget {
 public:
  TapRow(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

 protected:
  // Qt sends the release to the widget that was pressed even when the pointer has left it, so the
  // rect test lets the user cancel by dragging off the row. Presses on the labels inside arrive
  // here too, since a plain label leaves mouse events to its parent.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

// Plain text keeps a name that contains markup characters from being read as rich text. The
// ignored horizontal size hint lets the row shrink below the text's width, so a long name cannot
// widen the sheet.
QLabel* oneLine(const QString& text, double size, int weight, const QColor& color, QWidget* parent) {
  QLabel* label = common::themedLabel(text, parent, size, weight, color, false);
  label->setTextFormat(Qt::PlainText);
  label->setMinimumWidth(0);
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return label;
}

}  // namespace

// "All Cameras" is written as an object whose "camera" is null, which keeps it apart from a sheet
// that closed with no object at all.
nlohmann::json cameraSheetResult(const CameraSheetChoice& choice) {
  return {{"camera", choice.camera ? cameraPickerResult(*choice.camera) : nlohmann::json(nullptr)}};
}

// Only a missing object or key means that nothing was chosen. A choice that holds no camera is
// still a choice, and pickCamera answers it by opening the picker page.
std::optional<CameraSheetChoice> cameraSheetChoiceFrom(const nlohmann::json& result) {
  if (!result.is_object() || !result.contains("camera")) return std::nullopt;
  return CameraSheetChoice{.camera = cameraFromPickerResult(result["camera"])};
}

MyCameraSheet::MyCameraSheet(common::CameraSensor current, QWidget* parent)
    : QWidget(parent), current_(std::move(current)) {
  setObjectName(QStringLiteral("myCameraSheet"));
  shortcutsListener_ = CameraShortcutStore::instance().cameraShortcuts().addListener([this] {
    // A change before the first show needs no work, because showEvent reads the list afresh.
    if (built_) rebuild();
  });
}

MyCameraSheet::~MyCameraSheet() = default;

void MyCameraSheet::showEvent(QShowEvent* event) {
  // Built once, on the first show, because rebuild asks this widget for its theme, messages and
  // screen. Later shows keep the rows, which the listener has kept up to date.
  if (!built_) {
    built_ = true;
    rebuild();
  }
  QWidget::showEvent(event);
}

void MyCameraSheet::rebuild() {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  if (QLayout* old = layout()) {
    // The rows are rebuilt from the new list; the old ones go after this turn.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) child->deleteLater();
    // A widget holds one layout at a time, so the old one has to go before the new column can be
    // installed. Deleting a layout leaves its widgets alive, hence the separate loop above.
    delete old;
  }
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 12);
  column->setSpacing(0);

  QLabel* title = common::themedLabel(viewMessage(this, "label_my_camera"), this, 1.15, 700);
  title->setObjectName(QStringLiteral("myCameraTitle"));
  title->setContentsMargins(20, 4, 20, 10);
  column->addWidget(title);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("myCameraRows"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The list stands on the sheet's own background.
  scroll->viewport()->setAutoFillBackground(false);
  auto* list = new QWidget;
  list->setAutoFillBackground(false);
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  const std::shared_ptr<const common::AppLocalizations> messages = common::appLocalizationsOf(this);
  for (const common::CameraSensor& entry : CameraShortcutStore::instance().list()) {
    const bool isCurrent = common::isSameCamera(entry, current_);
    // The row keeps its own copy of the entry, since the tap comes long after the loop variable is
    // gone.
    auto* row = new TapRow([this, entry] { close({.camera = entry}); }, list);
    row->setObjectName(QStringLiteral("cameraShortcutRow"));
    row->setProperty("current", isCurrent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(20, 10, 20, 10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* name = oneLine(QString::fromStdString(entry.name), 1.0, 600, isCurrent ? colors.accent : colors.text, row);
    name->setObjectName(QStringLiteral("cameraShortcutName"));
    texts->addWidget(name);
    texts->addWidget(oneLine(QString::fromStdString(formatSensorLabel(*messages, entry)), 0.85, 400, colors.dimText, row));
    // The stretch gives the texts all free width, which pushes the check mark to the right edge.
    line->addLayout(texts, 1);
    if (isCurrent) {
      QLabel* check = common::iconLabel("check", 20, colors.accent, row);
      check->setObjectName(QStringLiteral("cameraShortcutCheck"));
      line->addWidget(check);
    }
    rows->addWidget(row);
  }
  scroll->setWidget(list);
  column->addWidget(scroll);

  auto* divider = new QFrame(this);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background: %1;").arg(colors.border.name()));
  column->addWidget(divider);

  auto* all = new TapRow([this] { close({.camera = std::nullopt}); }, this);
  all->setObjectName(QStringLiteral("allCamerasRow"));
  auto* allLine = new QHBoxLayout(all);
  allLine->setContentsMargins(20, 12, 20, 12);
  allLine->setSpacing(12);
  allLine->addWidget(common::iconLabel("search", 22, colors.accent, all));
  auto* allTexts = new QVBoxLayout;
  allTexts->setSpacing(2);
  allTexts->addWidget(oneLine(viewMessage(this, "cam_pick_all_cameras"), 1.0, 600, colors.text, all));
  allTexts->addWidget(oneLine(viewMessage(this, "cam_pick_all_cameras_sub"), 0.85, 400, colors.dimText, all));
  allLine->addLayout(allTexts, 1);
  allLine->addWidget(common::iconLabel("chevron_right", 22, colors.dimText, all));
  column->addWidget(all);

  // The whole sheet stays within 70 % of the screen height; the list takes
  // what it needs of it and scrolls beyond.
  const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  const int limit = screen != nullptr ? static_cast<int>(screen->availableGeometry().height() * 0.7) : 600;
  // The 1 is the divider and the 20 the column's top and bottom margins (8 + 12); change them
  // together.
  const int fixed = title->sizeHint().height() + 1 + all->sizeHint().height() + 20;
  list->adjustSize();
  // With 1000 px available the limit is 700; a 40 px title and a 60 px last row make 121 fixed,
  // leaving 579. A 500 px list is then shown whole, while a 1000 px list gets 579 and scrolls. The
  // lower bound of 0 covers a screen too small for even the fixed parts.
  scroll->setFixedHeight(std::max(0, std::min(list->sizeHint().height(), limit - fixed)));
  setMaximumHeight(limit);
  scroll_ = scroll;
  rows_ = rows;
}

// Hides QWidget::close(), so a call without arguments on a MyCameraSheet does not compile.
void MyCameraSheet::close(const CameraSheetChoice& choice) { common::closeSheetOrPop(this, cameraSheetResult(choice)); }

}  // namespace orvane::planning
