/*
 * Shows the calculator's scene preset in a tappable tile and lets the user pick another one in a
 * bottom sheet. A tap on the tile opens the sheet with a chooser, whose rows apply a preset and
 * whose picker narrows the list. Both act on the shared page state, and the chooser reads the
 * filter and the chosen key back from it on each rebuild. The tile is filled once, from the state
 * as it stands when the block is built, so the same block does not follow a later choice.
 */
#include "planning/exposure/ui/scene_preset_block.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "planning/exposure/exposure_calculator_page_state.h"
#include "planning/exposure/ui/exposure_photo_reading.h"
#include "planning/exposure/ui/photo_read_button.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using platform::ui::Theme;

QLabel* textLabel(const QString& text, const QFont& font, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  label->setWordWrap(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

// At most two lines, cut with an ellipsis.
QString twoLines(const QString& text, const QFont& font, int width) {
  const QFontMetrics metrics(font);
  // Two lines are treated as one line of double width, less an average character for the room lost
  // where the text wraps. At width 320 a text of up to 640 pixels comes back whole, and a longer
  // one is elided to 640 minus that character.
  if (metrics.horizontalAdvance(text) <= 2 * width) return text;
  return metrics.elidedText(text, Qt::ElideRight, 2 * width - metrics.averageCharWidth());
}

// A tappable rounded, bordered box.
class PresetTile : public QWidget {
 public:
  PresetTile(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("scenePresetTile"));
    setCursor(Qt::PointingHandCursor);
    // Lets Qt draw the style sheet's box for this widget without a paintEvent of its own.
    setAttribute(Qt::WA_StyledBackground, true);
    const Theme& theme = Theme::of(parent);
    // The selector by object name keeps the border off the labels inside the tile, and HexArgb
    // keeps the colour's alpha, which a plain name() would drop.
    setStyleSheet(QStringLiteral("#scenePresetTile { border: 1px solid %1; border-radius: 10px; }")
                      .arg(theme.colors().border.name(QColor::HexArgb)));
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Qt sends the release to the widget that was pressed even when the pointer has left it, so
    // the position test lets the user cancel a tap by sliding off.
    if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

void closeSheetOf(QWidget* content) {
  platform::ui::Route* route = platform::ui::Route::of(content);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, nullptr);
}

}  // namespace

// The row keeps its own copy of the preset, so the reference passed in need only last through this
// call. `texts` is read here for the label and is not kept.
ScenePresetRow::ScenePresetRow(const QObject* texts, const ScenePreset& preset, bool chosen,
                               std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), preset_(preset), chosen_(chosen), onTap_(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  const Theme& theme = Theme::of(parent);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 8, 12, 8);
  column->setSpacing(2);
  const QFont font = theme.font(1.15, chosen ? 700 : 600);
  auto* label = textLabel(twoLines(scenePresetLabel(texts, preset), font, 320), font,
                          chosen ? theme.colors().accent : theme.colors().text, this);
  label->setObjectName(QStringLiteral("presetLabel"));
  column->addWidget(label);
  if (!isPlainEvPreset(preset)) {
    column->addWidget(textLabel(evText(preset), theme.font(0.85), theme.colors().dimText, this));
  }
}

void ScenePresetRow::mouseReleaseEvent(QMouseEvent* event) {
  if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

ScenePresetChooser::ScenePresetChooser(ExposureCalculatorPageState& state, const QObject* texts, QWidget* parent)
    : QWidget(parent), state_(state), texts_(texts) {
  setObjectName(QStringLiteral("scenePresetChooser"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 8, 16, 16);
  rebuild();
}

std::vector<ScenePresetRow*> ScenePresetChooser::rows() const {
  if (!body_) return {};
  // Not findChildren<ScenePresetRow*>: the row has no meta-object of its own.
  std::vector<ScenePresetRow*> found;
  // The rows sit deep inside the scroll area, so the whole subtree is searched. Starting at body_
  // and not at the chooser leaves out the rows of an old body that still waits for its deletion.
  for (QWidget* child : body_->findChildren<QWidget*>()) {
    if (auto* row = dynamic_cast<ScenePresetRow*>(child)) found.push_back(row);
  }
  return found;
}

void ScenePresetChooser::choose(const ScenePreset& preset) {
  // The sheet closes first, then the preset is applied.
  QPointer<ExposureCalculatorPageState> state(&state_);
  closeSheetOf(this);
  // The guarded pointer is a local, so this test needs neither the chooser nor its state_
  // reference once the sheet is closed. If the state went away meanwhile, the pointer is null and
  // nothing is applied.
  if (state) state->applyScenePreset(preset);
}

// The filter is stored first, because rebuild() takes it from the state and not from an argument.
void ScenePresetChooser::chooseFilter(ScenePresetFilter filter) {
  state_.setEvFilter(filter);
  rebuild();
}

void ScenePresetChooser::rebuild() {
  if (body_) {
    layout()->removeWidget(body_);
    // Only scheduled for deletion, so the old children stay valid until control is back in the
    // event loop. body_ moves on to the new widget at once.
    body_->deleteLater();
  }
  body_ = new QWidget(this);
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setAlignment(Qt::AlignTop);
  const Theme& theme = Theme::of(this);
  column->addWidget(textLabel(common::viewMessage(texts_, "exp_ev_preset"), theme.font(1.15, 700),
                              theme.colors().text, body_));
  column->addSpacing(8);
  auto* picker = new common::SegmentedPicker<ScenePresetFilter>(
      state_.evFilter, {ScenePresetFilter::all, ScenePresetFilter::lunar, ScenePresetFilter::solar},
      [this](const ScenePresetFilter& filter) {
        switch (filter) {
          case ScenePresetFilter::all: return common::viewMessage(texts_, "exp_ev_filter_all");
          case ScenePresetFilter::lunar: return common::viewMessage(texts_, "text_lunar_eclipse");
          case ScenePresetFilter::solar: return common::viewMessage(texts_, "text_solar_eclipse");
        }
        // Reached only by a value outside the enumerators, since each case above returns.
        return QString();
      },
      [this](const ScenePresetFilter& filter) {
        // Not from inside the picker's own tap: the rebuild deletes it.
        QMetaObject::invokeMethod(this, [this, filter] { chooseFilter(filter); }, Qt::QueuedConnection);
      },
      body_);
  picker->setObjectName(QStringLiteral("evFilter"));
  column->addWidget(picker);
  column->addSpacing(8);
  // Made without a parent, because setWidget() below hands it to the scroll area, which then owns
  // it.
  auto* list = new QWidget;
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  for (const ScenePreset& preset : scenePresetsForFilter(state_.evFilter)) {
    const bool chosen = state_.presetKey && *state_.presetKey == preset.key;
    // The lambda copies the preset, as the loop's reference is gone by the time a row is tapped.
    // When no preset is chosen, presetKey is empty and no row is marked.
    rows->addWidget(new ScenePresetRow(texts_, preset, chosen, [this, preset] { choose(preset); }, list));
  }
  auto* scroll = new QScrollArea(body_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(list);
  // Within 0.6 of the window's height.
  const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
  // A window 700 pixels high caps the list at 420. The fixed 480 serves while the chooser has no
  // parent, as when its constructor calls rebuild() for the sheet.
  scroll->setMaximumHeight(window ? static_cast<int>(window->height() * 0.6) : 480);
  // The minimum must not pass the maximum: a 500 pixel window gives a cap of 300, so the minimum
  // is 300 and not 360.
  scroll->setMinimumHeight(std::min(360, scroll->maximumHeight()));
  column->addWidget(scroll);
  layout()->addWidget(body_);
}

void openScenePresetSheet(ExposureCalculatorPageState& state, QWidget* context) {
  QPointer<ExposureCalculatorPageState> guarded(&state);
  QPointer<QWidget> texts(context);
  common::SheetBuilder builder = [guarded, texts]() -> QWidget* {
    // The state or the context may be gone when the builder runs. It then returns an empty widget,
    // so a caller gets a widget either way.
    if (!guarded || !texts) return new QWidget;
    return new ScenePresetChooser(*guarded, texts);
  };
  // The context and the builder are parameters and not captures. A coroutine copies its parameters
  // into its frame, whereas the captures would live in the lambda object, which is destroyed at
  // the end of this statement while the sheet may still be open.
  platform::runDetached([](QWidget* context, common::SheetBuilder builder) -> QCoro::Task<> {
    co_await common::showAppBottomSheet(context, std::move(builder));
  }(context, std::move(builder)));
}

QWidget* buildScenePresetBlock(ExposureCalculatorPageState& state, QWidget* parent) {
  auto* block = new QWidget(parent);
  block->setObjectName(QStringLiteral("scenePresetBlock"));
  const Theme& theme = Theme::of(parent);
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(
      textLabel(common::viewMessage(block, "exp_ev_preset"), theme.font(0.85), theme.colors().dimText, block));
  // This callback and the photo button's below hold a plain reference to the state, so the state
  // must outlive the block.
  auto* tile = new PresetTile([&state, block] { openScenePresetSheet(state, block); }, block);
  tile->setMinimumWidth(300);
  auto* row = new QHBoxLayout(tile);
  row->setContentsMargins(12, 10, 8, 10);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  const std::optional<ScenePreset> chosen = state.chosenPreset();
  const QFont labelFont = theme.font(1.15, 600);
  auto* label = textLabel(chosen ? twoLines(scenePresetLabel(block, *chosen), labelFont, 300)
                                 : common::viewMessage(block, "exp_ev_preset_none"),
                          labelFont, theme.colors().text, tile);
  label->setObjectName(QStringLiteral("presetTileLabel"));
  // Room for the two lines a long label wraps to.
  const QFontMetrics metrics(labelFont);
  // The 300 is the width given to twoLines() above and the tile's minimum width. A text 301 pixels
  // wide reserves two lines, one of 300 a single line.
  label->setMinimumHeight(metrics.lineSpacing() * (metrics.horizontalAdvance(label->text()) > 300 ? 2 : 1));
  texts->addWidget(label);
  if (chosen && !isPlainEvPreset(*chosen)) {
    auto* ev = textLabel(evText(*chosen), theme.font(0.72), theme.colors().dimText, tile);
    ev->setObjectName(QStringLiteral("presetTileEv"));
    texts->addWidget(ev);
  }
  row->addLayout(texts, 1);
  auto* arrow = new QLabel(platform::ui::materialIcon("expand_more"), tile);
  arrow->setFont(platform::ui::materialIconFont(20));
  row->addWidget(arrow);
  if (!state.showsPhotoReadButton()) {
    column->addWidget(tile);
    return block;
  }
  auto* line = new QHBoxLayout;
  line->setSpacing(8);
  // The stretch gives the tile the width that the photo button leaves over.
  line->addWidget(tile, 1);
  auto* photo = new PhotoReadButton(
      state.photoBusy, [&state, block] { platform::runDetached(pullExposureFromPhoto(state, block)); }, block);
  photo->setToolTip(common::viewMessage(block, "exp_from_photo"));
  line->addWidget(photo);
  column->addLayout(line);
  return block;
}

}  // namespace orvane::planning
