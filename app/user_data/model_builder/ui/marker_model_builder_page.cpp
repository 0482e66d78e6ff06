/*
 * Runs the screen on which a marker's model is put together from blocks or edited as script.
 * state_ holds the steps, the selection and any source text, and the widgets are views of it: an
 * edit changes state_ and then calls rebuild(), which feeds the preview and swaps the views that
 * need it. Sheets and the source editor run as coroutines that look at alive_ after waiting,
 * because the page may be gone by then. Saving pops the page with the script as its result, and
 * leaving pops it without one.
 */
#include "user_data/model_builder/ui/marker_model_builder_page.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QScreen>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/result_sheet.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "map/pins/core/model_mesh_check.h"
#include "common/models/core/model_script_port.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "user_data/model_builder/block_names.h"
#include "user_data/model_builder/core/model_file_units.h"
#include "user_data/model_builder/ui/block_palette_view.h"
#include "user_data/model_builder/ui/block_stack_view.h"
#include "user_data/model_builder/ui/builder_bars.h"
#include "user_data/model_builder/ui/builder_step_sheet.h"
#include "user_data/model_builder/ui/builder_widgets.h"
#include "user_data/model_builder/ui/model_builder_preview_panel.h"
#include "user_data/model_builder/ui/preview_mesh.h"

namespace orvane::user_data {
namespace {

// Empty text counts as blank, since all_of is true for no characters. The cast keeps bytes above
// 127 from reaching isspace as negative numbers, for which it is undefined.
bool isBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

MarkerModelBuilderPage::MarkerModelBuilderPage(const std::string& initialText, common::GeoPoint location,
                                               QWidget* parent)
    : QWidget(parent), state_(initialText, defaultBuilderUnit()), location_(location) {
  setObjectName("markerModelBuilderPage");
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  // The header, stack and bottom start as plain widgets that hold their places in the layout; the
  // first rebuild() that finds the texts swaps them for the real views through replaced().
  header_ = new QWidget(this);
  layout_->addWidget(header_);
  preview_ = new ModelBuilderPreviewPanel(this);
  layout_->addWidget(preview_);
  stack_ = new QWidget(this);
  layout_->addWidget(stack_, 1);
  bottom_ = new QWidget(this);
  layout_->addWidget(bottom_);
  // The texts come from the localization scope above the page, so the page
  // builds once its route has placed it there.
}

MarkerModelBuilderPage::~MarkerModelBuilderPage() = default;

void MarkerModelBuilderPage::changeEvent(QEvent* event) {
  // A new parent can bring the page under a localization scope or a different one, so it counts as
  // a change of language.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange) {
    retranslate_ = true;
    rebuild();
  }
  QWidget::changeEvent(event);
}

void MarkerModelBuilderPage::showEvent(QShowEvent* event) {
  if (!built_) rebuild();
  QWidget::showEvent(event);
}

void MarkerModelBuilderPage::rebuild() {
  if (common::LocalizationScope::nearest(this) == nullptr) return;
  built_ = true;
  const auto& colors = platform::ui::Theme::of(this).colors();
  // The selector names the page itself, which keeps the colour off its children; the attribute
  // below makes Qt draw a style sheet background on a widget that does not paint one itself.
  setStyleSheet(QStringLiteral("#markerModelBuilderPage{background:%1;}").arg(colors.background.name()));
  setAttribute(Qt::WA_StyledBackground);
  // The bar and the palette only change with the language; kept, the
  // palette keeps its scroll position.
  if (retranslate_ || dynamic_cast<ModelBuilderTopBar*>(header_) == nullptr) {
    header_ = replaced(header_, new ModelBuilderTopBar([this] { leaveBuilder(); },
                                                       [this] { platform::runDetached(editModelSource()); },
                                                       [this] { platform::runDetached(saveBuiltModel()); }, this));
  }
  const BuilderStep* selected = state_.selectedBuilderStep();
  std::optional<std::string> selectedName;
  if (selected != nullptr) selectedName = blockDisplayName(*selected->kind, *common::appMessagesOf(this));
  preview_->setInputs(state_.builderText(), location_, state_.builderHighlightRange(), selectedName,
                      [this] { clearStepSelection(); });
  buildSteps();
  buildBottom();
  // Cleared last, because the header above and buildBottom() both read it.
  retranslate_ = false;
}

// Puts next in the layout place of old, so the order and stretch of the areas stay as the
// constructor set them. The old view is hidden at once, as deleteLater() frees it only when
// control is back in the event loop.
QWidget* MarkerModelBuilderPage::replaced(QWidget* old, QWidget* next) {
  // The old view may be the sender of the action that rebuilds the page.
  delete layout_->replaceWidget(old, next);  // the old view's layout item
  old->hide();
  old->deleteLater();
  return next;
}

// The stack reports edits by step id, except moves, which come as positions in the list. It is
// made anew on each rebuild, as steps, selection and mode all shape it.
void MarkerModelBuilderPage::buildSteps() {
  const bool sourceMode = state_.sourceOverride().has_value();
  BlockStackActions actions;
  actions.addBlock = [this](const BlockKind& kind) { addBuilderStep(kind); };
  actions.openEditor = [this](int stepId) { platform::runDetached(openBuilderStepSheet(stepId)); };
  actions.toggleHighlight = [this](int stepId) { toggleStepSelection(stepId); };
  actions.moveBlock = [this](std::size_t from, std::size_t to) { reorderBuilderStep(from, to); };
  actions.convertToBlocks = [this] { platform::runDetached(convertToBlocks()); };
  stack_ = replaced(stack_, new BlockStackView(state_.steps(), sourceMode, state_.selectedId(), std::move(actions), this));
}

// Source mode gets new action buttons on each rebuild. Block mode makes a palette when the
// language changed or when the bottom holds something else, such as the placeholder or the buttons
// left from source mode; otherwise the present palette stays.
void MarkerModelBuilderPage::buildBottom() {
  if (state_.sourceOverride()) {
    bottom_ = replaced(bottom_, new SourceModeActions([this] { platform::runDetached(editModelSource()); },
                                                      [this] { platform::runDetached(convertToBlocks()); }, this));
  } else if (retranslate_ || dynamic_cast<BlockPaletteView*>(bottom_) == nullptr) {
    bottom_ = replaced(bottom_, new BlockPaletteView([this](const BlockKind& kind) { addBuilderStep(kind); }, this));
  }
}

void MarkerModelBuilderPage::addBuilderStep(const BlockKind& kind) {
  state_.addBuilderStep(kind);
  rebuild();
}

void MarkerModelBuilderPage::toggleStepSelection(int stepId) {
  state_.toggleStepSelection(stepId);
  rebuild();
}

void MarkerModelBuilderPage::clearStepSelection() {
  state_.clearStepSelection();
  rebuild();
}

void MarkerModelBuilderPage::reorderBuilderStep(std::size_t oldIndex, std::size_t newIndex) {
  state_.reorderBuilderStep(oldIndex, newIndex);
  rebuild();
}

void MarkerModelBuilderPage::applySourceText(const std::string& text) {
  state_.applySourceText(text);
  rebuild();
}

// Measures the longest side of the model's bounding box in the builder's unit. The mesh is in
// millimetres: a longest side of 2500 with metres as the unit gives 2500 / 1000 = 2.5. A script
// that yields no vertex gives 0.
double MarkerModelBuilderPage::modelMaxExtent() const {
  const common::MeshModel mesh = readPreviewMesh(state_.builderText());
  if (mesh.vertices.size() < 3) return 0;
  double extent = 0;
  for (int axis = 0; axis < 3; ++axis) {
    double low = 1e300, high = -1e300;
    // Coordinates lie as x, y, z in a row, so axis 1 reads entries 1, 4, 7 and so on.
    for (std::size_t i = static_cast<std::size_t>(axis); i < mesh.vertices.size(); i += 3) {
      low = std::min(low, mesh.vertices[i]);
      high = std::max(high, mesh.vertices[i]);
    }
    extent = std::max(extent, high - low);
  }
  return extent / modelUnitToMillimetres(modelBuilderUnitCode(state_.unit()));
}

QCoro::Task<> MarkerModelBuilderPage::openBuilderStepSheet(int stepId) {
  // Selected before the sheet opens, so that the preview marks the step while it is tuned.
  state_.selectStep(stepId);
  rebuild();
  std::weak_ptr<int> alive = alive_;
  const double extent = modelMaxExtent();
  const auto* screen = window()->screen();
  const int maxHeight = screen ? screen->availableGeometry().height() / 2 : 480;
  common::AppModalSheetOptions options;
  options.routeName = "BuilderStepSheet";
  options.scrollControlled = true;
  options.maxHeight = maxHeight;
  options.barrierColor = QColor(0, 0, 0, 0);  // the page and its preview stay undimmed
  co_await common::showAppModalSheet(
      [this, stepId, extent]() -> QWidget* {
        // Looked up by id when the sheet is built, since the steps may have changed by then; a
        // step that is gone gives an empty sheet.
        BuilderStep* step = state_.findStep(stepId);
        if (step == nullptr) return new QWidget;
        return new BuilderStepSheet(
            *step, extent, [this] { rebuild(); },
            [this, stepId](QWidget* sheet) {
              // BuilderStepSheet keeps a reference to the step, so the sheet is popped before the
              // step is removed.
              if (auto* navigator = platform::ui::Navigator::of(sheet)) navigator->pop();
              state_.removeStep(stepId);
              rebuild();
            });
      },
      this, std::move(options));
  if (!alive.expired()) rebuild();
}

QCoro::Task<> MarkerModelBuilderPage::convertToBlocks() {
  std::weak_ptr<int> alive = alive_;
  const l10n::viviz::Messages texts(*common::appMessagesOf(this));
  const l10n::cards::Messages cards(*common::appLocalizationsOf(this));
  // The texts are copied into strings before the wait, and the sheet builder captures them by
  // value, so it needs nothing from the page.
  const QString title = qs(texts.mbConvertToBlocks());
  const QString body = qs(texts.mbConvertConfirm());
  const QString cancel = qs(cards.actionCancel());
  const nlohmann::json answer = co_await common::showAdaptiveSheet(this, [=]() -> QWidget* {
    auto* sheet = new QWidget;
    sheet->setObjectName("confirmConvertToBlocks");
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(20, 16, 20, 16);
    auto* heading = new QLabel(title, sheet);
    QFont font = heading->font();
    font.setPixelSize(17);
    font.setWeight(QFont::DemiBold);
    heading->setFont(font);
    column->addWidget(heading);
    auto* text = new QLabel(body, sheet);
    text->setWordWrap(true);
    column->addWidget(text);
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* no = new QPushButton(cancel, sheet);
    no->setObjectName("confirmConvertCancel");
    auto* yes = new QPushButton(title, sheet);
    yes->setObjectName("confirmConvertYes");
    QObject::connect(no, &QPushButton::clicked, sheet, [sheet] {
      if (auto* navigator = platform::ui::Navigator::of(sheet)) navigator->pop(false);
    });
    QObject::connect(yes, &QPushButton::clicked, sheet, [sheet] {
      if (auto* navigator = platform::ui::Navigator::of(sheet)) navigator->pop(true);
    });
    row->addWidget(no);
    row->addWidget(yes);
    column->addLayout(row);
    return sheet;
  });
  // Only an explicit yes converts: a sheet closed in another way, with no boolean as its answer,
  // counts as no. alive comes first, as state_ goes with the page.
  if (alive.expired() || !answer.is_boolean() || !answer.get<bool>()) co_return;
  state_.convertToBlocks();
  rebuild();
}

QCoro::Task<> MarkerModelBuilderPage::editModelSource() {
  std::weak_ptr<int> alive = alive_;
  auto* navigator = platform::ui::Navigator::of(this);
  if (navigator == nullptr) co_return;
  const nlohmann::json result = co_await navigator->pushNamed(kModelSourceEditorRoute, {{"text", state_.builderText()}});
  // Any string is applied, even an empty one; another kind of result keeps the script as it is.
  if (alive.expired() || !result.is_string()) co_return;
  applySourceText(result.get<std::string>());
}

QCoro::Task<> MarkerModelBuilderPage::saveBuiltModel() {
  std::weak_ptr<int> alive = alive_;
  // Taken once, so the text that is checked is the text that is handed back.
  const std::string text = state_.builderText();
  // Blank text and text with a map geometry line are saved without a mesh check.
  if (!isBlank(text) && !hasMapGeometryLine(text)) {
    if (common::looksLikeObjExScript(text) && !common::modelScriptReaderAvailable()) {
      // Without the script interpreter every script would read as empty and
      // be refused for having no geometry: save it unchecked, and say so.
      platform::logLine("model builder: no model script reader installed; the model is saved without a mesh check");
    } else {
      const auto report = map::checkModelMesh(text, false);
      if (report.issue) {
        // The page stays open after a refusal, with the steps kept for another attempt.
        co_await showSaveRefusal(*report.issue == map::ModelMeshIssue::noGeometry);
        co_return;
      }
    }
  }
  if (alive.expired()) co_return;
  if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop(text);
}

QCoro::Task<> MarkerModelBuilderPage::showSaveRefusal(bool noGeometry) {
  const l10n::viviz::Messages texts(*common::appMessagesOf(this));
  const QString title = qs(texts.mbSaveRefusedTitle());
  // Without the face limit a refusal is "no geometry" or "too large".
  const QString body = qs(noGeometry ? texts.mbSaveRefusedNoGeometry() : texts.meModelTooLarge());
  co_await common::showAdaptiveSheet(this, [=]() -> QWidget* {
    auto* sheet = new QWidget;
    sheet->setObjectName("saveRefusal");
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(20, 16, 20, 16);
    auto* heading = new QLabel(title, sheet);
    QFont font = heading->font();
    font.setPixelSize(17);
    font.setWeight(QFont::DemiBold);
    heading->setFont(font);
    column->addWidget(heading);
    auto* text = new QLabel(body, sheet);
    text->setObjectName("saveRefusalText");
    text->setWordWrap(true);
    column->addWidget(text);
    // The toolkit's standard OK label.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, sheet);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("saveRefusalOk");
    QObject::connect(buttons, &QDialogButtonBox::accepted, sheet, [sheet] {
      if (auto* navigator = platform::ui::Navigator::of(sheet)) navigator->pop();
    });
    column->addWidget(buttons);
    return sheet;
  });
}

// Pops without a value, so whoever opened the page can tell leaving from saving, which pops a
// string.
void MarkerModelBuilderPage::leaveBuilder() {
  if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop();
}

}  // namespace orvane::user_data
