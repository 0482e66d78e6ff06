/*
 * Shows one card with a mode picker, a camera tile, the inputs of the chosen mode and the computed
 * results. Widgets are not updated in place but built anew from the page state and the shared
 * camera and lens values. rebuild replaces the whole card and ends in rebuildResults, which swaps
 * just the part under the divider. Handlers inside the card have one of these two run from the
 * event loop, so a control's handler returns before its widget is replaced. The queued calls use
 * the page as their context, so Qt drops them once the page is destroyed.
 */
#include "planning/exposure/framing/ui/focal_length_page.h"

#include <QEvent>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

#include "common/format/value_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/settings/camera_preferences.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/sheets/value_picker.h"
#include "planning/exposure/framing/ui/framing_inputs.h"
#include "planning/exposure/framing/ui/framing_preview.h"
#include "planning/exposure/ui/focal_length_picker.h"
#include "planning/photo_calculators/camera/ui/sensor_picker_tile.h"
#include "planning/photo_calculators/controls/chart_painters.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using common::viewMessage;

QWidget* gap(int height) {
  auto* spacer = new QWidget;
  spacer->setFixedHeight(height);
  return spacer;
}

// Whole millimetres, halves away from zero: 49.6 gives "50 mm" and 84.5 gives "85 mm".
QString millimetres(double mm) { return QString::number(std::lround(mm)) + QStringLiteral(" mm"); }

QString framingLength(double metres) { return QString::fromStdString(formatFramingLength(metres)); }

}  // namespace

FocalLengthPage::FocalLengthPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("focalLengthPage"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  common::loadCameraBodyPrefs();
  common::restoreFocalLengthPref();
  // Later changes arrive from pickers inside this page: rebuild after their
  // handlers have returned, never under them.
  const auto later = [this] { QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection); };
  // The handles are kept as members because the callbacks capture the page and must not outlive
  // it.
  bodyListener_ = common::selectedCameraNotifier().addListener(later);
  focalListener_ = common::lensFocalLengthMm().addListener(later);
  // The stored inputs come once the store is open, while the page still lives.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Restoring comes before the rebuild, so the first card built here already shows the
        // stored mode and inputs.
        state_.restore();
        rebuild();
      },
      Qt::QueuedConnection);
}

FocalLengthPage::~FocalLengthPage() = default;

void FocalLengthPage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The texts are fixed when the widgets are built, so a new language needs the whole card again,
  // not just a repaint.
  if (event->type() == QEvent::LanguageChange) rebuild();
}

void FocalLengthPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Covers a page that was not yet under a localization scope when the queued first rebuild ran:
  // that call returned early and left card_ null, so the card is built on first show.
  if (!card_) rebuild();
}

void FocalLengthPage::rebuild() {
  // The texts come from the messages above the page, there once it is placed.
  if (!common::LocalizationScope::nearest(this)) return;
  // Runs a state change and the rebuild together in one queued call, so the card is rebuilt right
  // after the change. The mode picker that triggers it is itself part of the card being replaced.
  const auto later = [this](std::function<void()> change) {
    QMetaObject::invokeMethod(
        this,
        [this, change = std::move(change)] {
          change();
          rebuild();
        },
        Qt::QueuedConnection);
  };
  std::vector<QWidget*> children;
  children.push_back(new common::SegmentedPicker<FocalLengthMode>(
      state_.mode, {FocalLengthMode::aov, FocalLengthMode::framing},
      [this](const FocalLengthMode& mode) {
        return viewMessage(this, mode == FocalLengthMode::aov ? "focal_mode_aov" : "focal_mode_framing");
      },
      [this, later](const FocalLengthMode& mode) { later([this, mode] { state_.setMode(mode); }); }));
  children.push_back(gap(12));
  const auto& selected = common::selectedCameraNotifier().value();
  // Without a selected camera the tile shows the default body, named in the page's language. Its
  // handler only saves the pick; the rebuild comes through bodyListener_ when the selected camera
  // changes.
  children.push_back(new SensorPickerTile(viewMessage(this, "text_camera"),
                                          selected ? *selected : common::defaultCameraBody(*common::appLocalizationsOf(this)),
                                          [](const common::CameraSensor& camera) { common::saveSelectedCamera(camera); }));
  children.push_back(gap(10));
  if (state_.mode == FocalLengthMode::aov) {
    // As with the camera, the pick goes to the shared value and comes back through focalListener_,
    // so no rebuild is asked for here.
    children.push_back(buildFocalLengthPicker(common::lensFocalLengthMm().value(),
                                              [](double mm) { common::setFocalLengthMm(mm); }, this));
  } else {
    children.push_back(buildFramingInputsFor());
  }
  children.push_back(new common::ToolDivider);
  // From here results_ and resultsLayout_ point into the new card. The former container goes with
  // the old card, so nothing may use the earlier pointers after this.
  results_ = new QWidget;
  results_->setObjectName(QStringLiteral("focalResults"));
  resultsLayout_ = new QVBoxLayout(results_);
  resultsLayout_->setContentsMargins(0, 0, 0, 0);
  resultsLayout_->setSpacing(0);
  children.push_back(results_);

  QWidget* card = common::buildSectionCard(children, {.title = viewMessage(this, "text_focal_length"),
                                                      .infoText = viewMessage(this, "info_focal_length_calculator_body"),
                                                      .icon = std::string("straighten")});
  if (card_) {
    // replaceWidget puts the new card in the old one's place, above the stretch, and hands back
    // the old layout item. The caller owns that item; deleting it frees the item but not the old
    // card.
    delete layout_->replaceWidget(card_, card);
    // Deletion waits for the event loop, since a control in the old card may still have code
    // running. Until then the card is out of the layout but still a child of the page, so it is
    // hidden to keep it from showing over the new one.
    card_->deleteLater();
    card_->hide();
  } else {
    layout_->addWidget(card);
    // Added once, with the first card: the stretch takes the spare height and keeps the card at
    // the top through later replacements.
    layout_->addStretch();
  }
  card_ = card;
  // Comes last because the results are filled into the container created above.
  rebuildResults();
}

QWidget* FocalLengthPage::buildFramingInputsFor() {
  // Slider handlers write to the state at once and queue only the results. A full rebuild would
  // replace the slider under the user's finger. If several calls pile up, each one reads the state
  // as it is when it runs.
  const auto resultsLater = [this] {
    QMetaObject::invokeMethod(this, [this] { rebuildResults(); }, Qt::QueuedConnection);
  };
  // The designated initialisers must stay in the order in which FramingInputHandlers declares its
  // fields, or this does not compile.
  FramingInputHandlers handlers{
      .onSubjectTap =
          [this] {
            chooseFocalSubject(this, state_.subjectIndex, [this](int index) {
              QMetaObject::invokeMethod(
                  this,
                  [this, index] {
                    // Needs the full rebuild: the subject row and the width and height sliders get
                    // their subject, keys and values only when they are built.
                    state_.selectFramingSubject(index);
                    rebuild();
                  },
                  Qt::QueuedConnection);
            });
          },
      .onWidthChanged = [this, resultsLater](double v) {
            // Change and end reports go to separate setters of the state, and both redraw the
            // results, so the figures match the state after either. Height and distance follow the
            // same pattern.
            state_.setSubjectWidthLive(v);
            resultsLater();
          },
      .onWidthEnd = [this, resultsLater](double v) {
            state_.commitSubjectWidth(v);
            resultsLater();
          },
      .onHeightChanged = [this, resultsLater](double v) {
            state_.setSubjectHeightLive(v);
            resultsLater();
          },
      .onHeightEnd = [this, resultsLater](double v) {
            state_.commitSubjectHeight(v);
            resultsLater();
          },
      .onDistanceChanged = [this, resultsLater](double v) {
            state_.setSubjectDistanceLive(v);
            resultsLater();
          },
      .onDistanceEnd = [this, resultsLater](double v) {
            state_.commitSubjectDistance(v);
            resultsLater();
          },
      .onMarginChanged = [this, resultsLater](double v) {
            // The margin slider moves in steps and has no separate end report, so each step goes
            // straight to setMargin.
            state_.setMargin(v);
            resultsLater();
          },
  };
  return buildFramingInputs(state_, std::move(handlers), viewMessage(this, "text_focus_distance"));
}

void FocalLengthPage::rebuildResults() {
  // Nothing to fill until the first rebuild has created the container; the method is public and
  // may be called earlier.
  if (!resultsLayout_) return;
  // takeAt hands over the layout item, and deleting that does not delete its widget, so the two
  // are released separately. The widget goes through hide and deleteLater because the orientation
  // picker sits inside these results and may have started this rebuild.
  while (QLayoutItem* item = resultsLayout_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  // Both builders return one parentless box; addWidget gives it to the results container, which
  // then owns it.
  resultsLayout_->addWidget(state_.mode == FocalLengthMode::aov ? buildAngleOfViewResults() : buildFramingResults());
}

QWidget* FocalLengthPage::buildAngleOfViewResults() {
  const common::CameraSensor body = focalPageCameraBody();
  const AngleOfViewSums sums = angleOfViewSums(body.widthMm, body.heightMm, common::lensFocalLengthMm().value());
  const QColor accent = platform::ui::Theme::of(this).colors().accent;
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("angleOfViewResults"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Formatted once, so the drawing and the tile below it show the same text.
  const QString diagonal = QString::fromStdString(common::formatDegrees(sums.diagonalDegrees));
  column->addWidget(new AngleOfViewCard(sums.diagonalDegrees, diagonal));
  column->addWidget(gap(12));
  auto* tile = new common::ResultTile(
      {.title = viewMessage(this, "focal_diagonal_aov"),
       .value = diagonal,
       .valueColour = accent,
       .detail = viewMessage(this, "focal_hv_aov",
                             {{"h", common::formatDegrees(sums.horizontalDegrees)},
                              {"v", common::formatDegrees(sums.verticalDegrees)}})});
  tile->setObjectName(QStringLiteral("diagonalTile"));
  column->addWidget(tile);
  column->addWidget(gap(10));
  auto* equivalent = new common::LabeledValueRow({.label = viewMessage(this, "focal_equiv_35mm"),
                                                  .value = millimetres(sums.equivalent35mm),
                                                  .valueColour = accent,
                                                  .emphasised = true});
  equivalent->setObjectName(QStringLiteral("equivalentRow"));
  column->addWidget(equivalent);
  char crop[32];
  // Two decimals, so a factor of 1.534 reads "1.53×". snprintf cuts off at the buffer size and
  // ends the text with a zero.
  std::snprintf(crop, sizeof crop, "%.2f×", sums.cropFactor);
  auto* cropRow = new common::LabeledValueRow({.label = viewMessage(this, "focal_crop_factor"), .value = crop});
  cropRow->setObjectName(QStringLiteral("cropRow"));
  column->addWidget(cropRow);
  return box;
}

QWidget* FocalLengthPage::buildFramingResults() {
  const common::CameraSensor body = focalPageCameraBody();
  // All figures below come from this single call, so the preview, the tiles and the field of view
  // describe the same inputs.
  const FramingSums s = framingSums(body.widthMm, body.heightMm, state_.framingInputs());
  const QColor accent = platform::ui::Theme::of(this).colors().accent;
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("framingResults"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Shows the orientation found in the sums rather than one read from the state. A tap goes to the
  // state, and the next framingSums call decides what the new picker shows. Only the results are
  // rebuilt, as the picker belongs to them and the inputs above stay untouched.
  auto* orientation = new common::SegmentedPicker<bool>(
      s.portrait, {false, true},
      [](const bool& portrait) { return portrait ? QStringLiteral("Portrait") : QStringLiteral("Landscape"); },
      [this](const bool& portrait) {
        QMetaObject::invokeMethod(
            this,
            [this, portrait] {
              state_.onOrientationSelected(portrait);
              rebuildResults();
            },
            Qt::QueuedConnection);
      });
  orientation->setObjectName(QStringLiteral("orientationPicker"));
  column->addWidget(orientation);
  column->addWidget(gap(10));
  // Positional: the order must match FramingPreviewParams. Five of the six fields are doubles, so
  // swapping two of them would still compile.
  column->addWidget(new FramingPreview({s.frameAspect, s.fillWidth, s.fillHeight, state_.subjectIndex,
                                        s.subjectAspect, state_.margin}));
  column->addWidget(gap(12));
  // Rounded like millimetres() but without the unit, as the number is put into a message.
  const QString equivalent = QString::number(std::lround(s.equivalent35mm));
  auto* recommended = new common::ResultTile({.title = QStringLiteral("Recommended focal length"),
                                              .value = millimetres(s.recommended),
                                              .valueColour = accent,
                                              .detail = viewMessage(this, "focal_equiv_35mm_short",
                                                                    {{"value", equivalent.toStdString()}})});
  recommended->setObjectName(QStringLiteral("recommendedTile"));
  column->addWidget(recommended);
  column->addWidget(gap(10));
  auto* longEdge = new common::ResultTile({.title = QStringLiteral("Long edge (") + framingLength(s.alongLong) + ")",
                                           .value = millimetres(s.focalLong),
                                           .detail = QStringLiteral("no margin")});
  auto* shortEdge = new common::ResultTile({.title = QStringLiteral("Short edge (") + framingLength(s.alongShort) + ")",
                                            .value = millimetres(s.focalShort),
                                            .detail = QStringLiteral("no margin")});
  longEdge->setObjectName(QStringLiteral("longEdgeTile"));
  shortEdge->setObjectName(QStringLiteral("shortEdgeTile"));
  column->addWidget(common::buildEvenRow({longEdge, shortEdge}));
  column->addWidget(gap(10));
  auto* field = new common::LabeledValueRow(
      {.label = QStringLiteral("Field of view"),
       .value = framingLength(s.fieldLong) + QStringLiteral(" × ") + framingLength(s.fieldShort)});
  field->setObjectName(QStringLiteral("fieldOfViewRow"));
  column->addWidget(field);
  return box;
}

}  // namespace orvane::planning
