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
#include "user_data/model_builder/ui/builder_step_sheet.h"
#include "user_data/model_builder/ui/builder_widgets.h"
#include "user_data/model_builder/ui/model_builder_preview_panel.h"
#include "user_data/model_builder/ui/preview_mesh.h"

namespace orvane::user_data {
namespace {

bool isBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

// Whether the text holds map geometry ("kml_" lines) rather than a solid.
bool isMapGeometryText(const std::string& text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line(text.data() + start, end - start);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
    if (line.starts_with("kml_")) return true;
    start = end + 1;
  }
  return false;
}

QLabel* textLabel(QWidget* parent, const QString& text, double pixels, const QColor& colour, bool bold = false) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(static_cast<int>(pixels));
  if (bold) font.setWeight(QFont::DemiBold);
  label->setFont(font);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color:%1;").arg(colour.name()));
  return label;
}

}  // namespace

MarkerModelBuilderPage::MarkerModelBuilderPage(const std::string& initialText, common::GeoPoint location,
                                               QWidget* parent)
    : QWidget(parent), state_(initialText, defaultBuilderUnit()), location_(location) {
  setObjectName("markerModelBuilderPage");
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  header_ = new QWidget(this);
  header_->setObjectName("modelBuilderHeader");
  layout_->addWidget(header_);
  preview_ = new ModelBuilderPreviewPanel(this);
  layout_->addWidget(preview_);
  stepScroll_ = new QScrollArea(this);
  stepScroll_->setObjectName("builderStepList");
  stepScroll_->setWidgetResizable(true);
  stepScroll_->setFrameShape(QFrame::NoFrame);
  layout_->addWidget(stepScroll_, 1);
  bottom_ = new QWidget(this);
  layout_->addWidget(bottom_);
  // The texts come from the localization scope above the page, so the page
  // builds once its route has placed it there.
}

MarkerModelBuilderPage::~MarkerModelBuilderPage() = default;

void MarkerModelBuilderPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange) rebuild();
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
  setStyleSheet(QStringLiteral("#markerModelBuilderPage{background:%1;}").arg(colors.background.name()));
  setAttribute(Qt::WA_StyledBackground);
  const l10n::viviz::Messages texts(*common::appMessagesOf(this));
  const l10n::cards::Messages cards(*common::appLocalizationsOf(this));

  // Header: back, title, edit source, save.
  delete header_->layout();
  qDeleteAll(header_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
  auto* row = new QHBoxLayout(header_);
  row->setContentsMargins(4, 4, 8, 4);
  auto* back = iconButton(header_, "modelBuilderBack", "arrow_back", {}, colors.text);
  back->setToolTip(qs(texts.actionBack()));
  connect(back, &QPushButton::clicked, this, [this] { leaveBuilder(); });
  row->addWidget(back);
  auto* title = textLabel(header_, qs(texts.mbTitle()), 17, colors.text, true);
  title->setWordWrap(false);
  row->addWidget(title, 1);
  auto* source = iconButton(header_, "modelBuilderEditSource", "code", qs(texts.mbEditSource()), colors.text);
  connect(source, &QPushButton::clicked, this, [this] { platform::runDetached(editModelSource()); });
  row->addWidget(source);
  auto* save = iconButton(header_, "modelBuilderSave", "save", qs(cards.actionSave()), colors.accent);
  connect(save, &QPushButton::clicked, this, [this] { platform::runDetached(saveBuiltModel()); });
  row->addWidget(save);

  const BuilderStep* selected = state_.selectedBuilderStep();
  std::optional<std::string> selectedName;
  if (selected != nullptr) selectedName = blockDisplayName(*selected->kind, *common::appMessagesOf(this));
  preview_->setInputs(state_.builderText(), location_, state_.builderHighlightRange(), selectedName,
                      [this] { clearStepSelection(); });
  buildSteps();
  buildBottom();
}

void MarkerModelBuilderPage::buildSteps() {
  const auto& colors = platform::ui::Theme::of(this).colors();
  const auto viviz = common::appMessagesOf(this);
  const l10n::viviz::Messages texts(*viviz);
  auto* list = new QWidget;
  list->setObjectName("builderStepListBody");
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(12, 8, 12, 8);
  column->setSpacing(6);
  const bool sourceMode = state_.sourceOverride().has_value();
  if (sourceMode) {
    auto* banner = new QWidget(list);
    banner->setObjectName("sourceModeBanner");
    banner->setAttribute(Qt::WA_StyledBackground);
    banner->setStyleSheet(QStringLiteral("#sourceModeBanner{background:%1;border:1px solid %2;border-radius:10px;}")
                              .arg(colors.accentSoft.name(QColor::HexArgb), colors.accentBorder.name(QColor::HexArgb)));
    auto* bannerColumn = new QVBoxLayout(banner);
    bannerColumn->addWidget(textLabel(banner, qs(texts.mbSourceActiveTitle()), 13, colors.text, true));
    bannerColumn->addWidget(textLabel(banner, qs(texts.mbSourceActiveBody()), 12, colors.dimText));
    auto* convert = new QPushButton(qs(texts.mbConvertToBlocks()), banner);
    convert->setObjectName("sourceModeConvert");
    connect(convert, &QPushButton::clicked, this, [this] { platform::runDetached(convertToBlocks()); });
    bannerColumn->addWidget(convert, 0, Qt::AlignLeft);
    column->addWidget(banner);
  }
  if (state_.steps().empty()) {
    auto* empty = textLabel(list, qs(sourceMode ? texts.mbSourceNoShapes() : texts.mbEmptyStack()), 13,
                            colors.dimText);
    empty->setObjectName("builderStepListEmpty");
    empty->setAlignment(Qt::AlignCenter);
    column->addStretch();
    column->addWidget(empty);
  }
  for (std::size_t index = 0; index < state_.steps().size(); ++index) {
    const BuilderStep& step = state_.steps()[index];
    const bool marked = state_.selectedId() == step.id;
    auto* tile = new QPushButton(list);
    tile->setObjectName("builderStepTile");
    tile->setProperty("stepId", step.id);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setMinimumHeight(44);
    tile->setStyleSheet(QStringLiteral("QPushButton#builderStepTile{background:%1;border:1px solid %2;"
                                       "border-radius:10px;text-align:left;}")
                            .arg(colors.surface.name(), marked ? colors.accent.name() : colors.border.name()));
    auto* tileRow = new QHBoxLayout(tile);
    tileRow->setContentsMargins(10, 4, 4, 4);
    auto* icon = new QLabel(tile);
    icon->setPixmap(platform::ui::materialQIcon(step.kind->icon, marked ? colors.accent : colors.text, 20).pixmap(20));
    tileRow->addWidget(icon);
    tileRow->addWidget(textLabel(tile, qs(blockDisplayName(*step.kind, *viviz)), 13, colors.text, true));
    auto* line = new QLabel(qs(formatStepLine(step)), tile);
    line->setFont(modelTextFont(12));
    line->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name()));
    tileRow->addWidget(line, 1);
    if (!sourceMode) {
      // The reorder handles: a step moves one place up or down.
      auto* up = new QToolButton(tile);
      up->setObjectName("builderStepUp");
      up->setIcon(platform::ui::materialQIcon("keyboard_arrow_up", colors.dimText, 18));
      up->setAutoRaise(true);
      up->setEnabled(index > 0);
      connect(up, &QToolButton::clicked, this, [this, index] { reorderBuilderStep(index, index - 1); });
      auto* down = new QToolButton(tile);
      down->setObjectName("builderStepDown");
      down->setIcon(platform::ui::materialQIcon("keyboard_arrow_down", colors.dimText, 18));
      down->setAutoRaise(true);
      down->setEnabled(index + 1 < state_.steps().size());
      connect(down, &QToolButton::clicked, this, [this, index] { reorderBuilderStep(index, index + 2); });
      tileRow->addWidget(up);
      tileRow->addWidget(down);
    }
    const int id = step.id;
    connect(tile, &QPushButton::clicked, this, [this, id, sourceMode] {
      if (sourceMode) {
        toggleStepSelection(id);
      } else {
        platform::runDetached(openBuilderStepSheet(id));
      }
    });
    column->addWidget(tile);
  }
  column->addStretch();
  stepScroll_->setWidget(list);
  stepScroll_->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;} #builderStepListBody{background:%1;}")
                                 .arg(colors.background.name()));
}

void MarkerModelBuilderPage::buildBottom() {
  const auto& colors = platform::ui::Theme::of(this).colors();
  const auto viviz = common::appMessagesOf(this);
  const l10n::viviz::Messages texts(*viviz);
  delete bottom_->layout();
  qDeleteAll(bottom_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
  auto* column = new QVBoxLayout(bottom_);
  column->setContentsMargins(12, 4, 12, 8);
  if (state_.sourceOverride()) {
    bottom_->setObjectName("sourceModePanel");
    auto* row = new QHBoxLayout;
    auto* convert = new QPushButton(qs(texts.mbConvertToBlocks()), bottom_);
    convert->setObjectName("sourceModePanelConvert");
    connect(convert, &QPushButton::clicked, this, [this] { platform::runDetached(convertToBlocks()); });
    auto* edit = new QPushButton(qs(texts.mbEditSource()), bottom_);
    edit->setObjectName("sourceModePanelEdit");
    connect(edit, &QPushButton::clicked, this, [this] { platform::runDetached(editModelSource()); });
    row->addWidget(convert);
    row->addWidget(edit);
    column->addLayout(row);
    return;
  }
  bottom_->setObjectName("shapePalette");
  const auto group = [&](const std::string& title, std::span<const BlockKind> kinds) {
    column->addWidget(textLabel(bottom_, qs(title), 12, colors.dimText, true));
    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    int i = 0;
    for (const BlockKind& kind : kinds) {
      auto* entry = iconButton(bottom_, "shapePaletteEntry", kind.icon.c_str(), qs(blockDisplayName(kind, *viviz)),
                               colors.text);
      entry->setProperty("command", qs(kind.command));
      entry->setStyleSheet(QStringLiteral("QPushButton{color:%1;text-align:left;padding:2px 4px;}").arg(colors.text.name()));
      connect(entry, &QPushButton::clicked, this, [this, &kind] { addBuilderStep(kind); });
      grid->addWidget(entry, i / 3, i % 3);
      ++i;
    }
    column->addLayout(grid);
  };
  group(texts.mbPaletteShapes(), blockShapeCatalogue());
  group(texts.mbPaletteTransform(), blockTransformCatalogue());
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

double MarkerModelBuilderPage::modelMaxExtent() const {
  const common::MeshModel mesh = readPreviewMesh(state_.builderText());
  if (mesh.vertices.size() < 3) return 0;
  double extent = 0;
  for (int axis = 0; axis < 3; ++axis) {
    double low = 1e300, high = -1e300;
    for (std::size_t i = static_cast<std::size_t>(axis); i < mesh.vertices.size(); i += 3) {
      low = std::min(low, mesh.vertices[i]);
      high = std::max(high, mesh.vertices[i]);
    }
    extent = std::max(extent, high - low);
  }
  return extent / modelUnitToMillimetres(modelBuilderUnitCode(state_.unit()));
}

QCoro::Task<> MarkerModelBuilderPage::openBuilderStepSheet(int stepId) {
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
        BuilderStep* step = state_.findStep(stepId);
        if (step == nullptr) return new QWidget;
        return new BuilderStepSheet(
            *step, extent, [this] { rebuild(); },
            [this, stepId](QWidget* sheet) {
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
  if (alive.expired() || !answer.is_boolean() || !answer.get<bool>()) co_return;
  state_.convertToBlocks();
  rebuild();
}

QCoro::Task<> MarkerModelBuilderPage::editModelSource() {
  std::weak_ptr<int> alive = alive_;
  auto* navigator = platform::ui::Navigator::of(this);
  if (navigator == nullptr) co_return;
  const nlohmann::json result = co_await navigator->pushNamed(kModelSourceEditorRoute, {{"text", state_.builderText()}});
  if (alive.expired() || !result.is_string()) co_return;
  applySourceText(result.get<std::string>());
}

QCoro::Task<> MarkerModelBuilderPage::saveBuiltModel() {
  std::weak_ptr<int> alive = alive_;
  const std::string text = state_.builderText();
  if (!isBlank(text) && !isMapGeometryText(text)) {
    if (common::looksLikeObjExScript(text) && !common::modelScriptReaderAvailable()) {
      // Without the script interpreter every script would read as empty and
      // be refused for having no geometry: save it unchecked, and say so.
      platform::logLine("model builder: no model script reader installed; the model is saved without a mesh check");
    } else {
      const auto report = map::checkModelMesh(text, false);
      if (report.issue) {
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

void MarkerModelBuilderPage::leaveBuilder() {
  if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop();
}

}  // namespace orvane::user_data
