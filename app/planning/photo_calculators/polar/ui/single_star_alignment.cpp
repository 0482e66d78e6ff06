/*
 * Guides the user through lining up a mount on one star: introduction, choice of target, entry of
 * two scale readings, and the corrected scale values. SingleStarAlignment holds the state;
 * rebuild() discards the body widget and builds the view for the current step afresh, with the
 * step indicator above and the StepButtons below. Those buttons call goTo, captureSelectedTarget
 * or restart, which change the state and rebuild. The choice, captured target, typed texts and
 * parsed readings are members of the section, so they outlast the views. Until the catalogue is
 * loaded, only a loading text is shown.
 */
#include "planning/photo_calculators/polar/ui/single_star_alignment.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include "common/format/value_formatters.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/bound_number_field.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/controls/choice_field.h"
#include "planning/exposure/ui/tool_page_parts.h"
#include "planning/photo_calculators/polar/polar_target_list.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

using common::viewMessage;
using platform::ui::Theme;

constexpr const char* kMountHeadPicture = ":/orvane_cards/images/polar/mount_head_scales.svg";

QString degreesText(double value) { return QString::fromStdString(common::formatDegrees(value)); }

QLabel* textLabel(const QString& text, QWidget* parent, double factor, const QColor& colour, int weight,
                  const char* name) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  label->setFont(Theme::of(parent).font(factor, weight));
  // palette() hands out a read-only reference, so a copy is changed and set back. QLabel draws its
  // text in the WindowText role.
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

// A paragraph of a step: 0.85 of the base size, dim, line height 1.25.
QLabel* paragraph(const QString& text, QWidget* parent, const char* name) {
  const QColor dim = Theme::of(parent).colors().dimText;
  // The line height needs rich text, so the message is escaped first; a "<" or "&" in a
  // translation then appears as typed instead of being read as markup.
  QLabel* label = textLabel(QStringLiteral("<div style=\"line-height:125%\">%1</div>").arg(text.toHtmlEscaped()),
                            parent, 0.85, dim, QFont::Normal, name);
  label->setTextFormat(Qt::RichText);
  return label;
}

// The read step's picture, scaled to fit with corners rounded 8.
class MountHeadPicture : public QWidget {
 public:
  explicit MountHeadPicture(QWidget* parent) : QWidget(parent), renderer_(QString::fromLatin1(kMountHeadPicture)) {
    setObjectName(QStringLiteral("mountHeadPicture"));
    setMinimumHeight(90);
  }
  // False when the SVG resource did not load; paintEvent then draws a plain box in its place.
  bool hasPicture() const { return renderer_.isValid(); }
  QSize sizeHint() const override { return {150, 120}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without a picture a 200 x 160 shape stands in, so the layout looks the same. In a 300 x 120
    // widget it scales to 150 x 120 and is centred with its left edge at x = 75.
    QSizeF size = renderer_.isValid() ? QSizeF(renderer_.defaultSize()) : QSizeF(200, 160);
    size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    const QRectF box(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    QPainterPath clip;
    clip.addRoundedRect(box, 8, 8);
    // Set before drawing, because the renderer fills a plain rectangle and only the clip rounds
    // its corners.
    painter.setClipPath(clip);
    if (renderer_.isValid()) {
      renderer_.render(&painter, box);
    } else {
      painter.fillPath(clip, Theme::of(this).colors().surfaceAlt);
    }
  }

 private:
  // Loaded once by the constructor. Each paint renders the vector picture anew at the current box
  // size, so no scaled copy has to be kept in step with resizes.
  QSvgRenderer renderer_;
};

}  // namespace

// --- AlignmentStepIndicator -------------------------------------------------

AlignmentStepIndicator::AlignmentStepIndicator(AlignmentStep step, QWidget* parent) : QWidget(parent), step_(step) {
  setObjectName(QStringLiteral("alignmentStepIndicator"));
  // The keys must stand in the order of the AlignmentStep values: paintEvent compares the chip
  // index with step_ as an integer and uses the same index for the label.
  for (const char* key :
       {"polar_single_step_intro", "polar_single_step_aim", "polar_single_step_read", "polar_single_step_finish"}) {
    labels_.push_back(viewMessage(parent, key));
  }
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize AlignmentStepIndicator::sizeHint() const {
  const QFontMetrics metrics(Theme::of(this).font(0.72, QFont::Bold));
  // Room for two text lines, the 5 above and 5 below them that paintEvent leaves free, and 2 more
  // for the border.
  return {240, metrics.height() * 2 + 10 + 2};
}

void AlignmentStepIndicator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = Theme::of(this).colors();
  const QFont font = Theme::of(this).font(0.72, QFont::Bold);
  painter.setFont(font);
  const double gap = 4;
  // Four chips share what three gaps leave. At width 372 each gets (372 - 12) / 4 = 90, and they
  // start at 0, 94, 188 and 282, so the last one ends at 372. The half-pixel inset below keeps the
  // 1-wide border crisp and inside the widget.
  const double chipWidth = (width() - 3 * gap) / 4;
  for (int i = 0; i < 4; ++i) {
    const QRectF chip(i * (chipWidth + gap) + 0.5, 0.5, chipWidth - 1, height() - 1);
    const bool current = i == static_cast<int>(step_);
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(current ? colors.accent : colors.surfaceAlt);
    painter.drawRoundedRect(chip, 8, 8);
    painter.setPen(current ? colors.accentInk : colors.dimText);
    const QRectF textBox = chip.adjusted(4, 5, -4, -5);
    // At most two lines, the second cut with an ellipsis.
    const QFontMetrics metrics(font);
    QString text = labels_[static_cast<std::size_t>(i)];
    // Measured as one long line against two box widths. With a 90-wide chip the text box is 89 - 8
    // = 81 wide, so a label over 162 is shortened before it is wrapped.
    if (metrics.horizontalAdvance(text) > textBox.width() * 2) {
      text = metrics.elidedText(text, Qt::ElideRight, static_cast<int>(textBox.width() * 2));
    }
    painter.drawText(textBox, Qt::AlignCenter | Qt::TextWordWrap, text);
  }
}

// --- StepButton ---------------------------------------------------------------

StepButton::StepButton(QString label, std::function<void()> onPressed, bool secondary, bool enabled, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), onPressed_(std::move(onPressed)), secondary_(secondary),
      enabled_(enabled) {
  setFixedHeight(42);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(enabled_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // Uses the member, since the parameter of the same text has already been moved from.
  setAccessibleName(label_);
}

void StepButton::setEnabledButton(bool enabled) {
  // This is the button's own flag, not Qt's enabled state, so the cursor and the repaint have to
  // be handled here; a disabled button still receives mouse events.
  enabled_ = enabled;
  setCursor(enabled_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

void StepButton::press() {
  // The flag is checked here rather than in the mouse handler, so direct calls obey it too. An
  // empty callback makes the press do nothing.
  if (enabled_ && onPressed_) onPressed_();
}

QSize StepButton::sizeHint() const { return {120, 42}; }

void StepButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = Theme::of(this).colors();
  // Disabled is tested first, so a disabled primary and a disabled secondary button look alike:
  // surfaceAlt with dim text.
  const QColor fill = !enabled_ ? colors.surfaceAlt : secondary_ ? colors.surfaceAlt : colors.accent;
  const QColor ink = !enabled_ ? colors.dimText : secondary_ ? colors.accent : colors.accentInk;
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  const QFont font = Theme::of(this).font(0.85, QFont::Bold);
  painter.setFont(font);
  painter.setPen(ink);
  const QRectF textBox = QRectF(rect()).adjusted(12, 2, -12, -2);
  const QFontMetrics metrics(font);
  QString text = label_;
  if (metrics.horizontalAdvance(text) > textBox.width() * 2) {
    text = metrics.elidedText(text, Qt::ElideRight, static_cast<int>(textBox.width() * 2));
  }
  painter.drawText(textBox, Qt::AlignCenter | Qt::TextWordWrap, text);
}

void StepButton::mouseReleaseEvent(QMouseEvent* event) {
  // Acts on release and only inside the button, so sliding off before letting go cancels the tap.
  // The press may rebuild the section and discard this very button; the base call after it still
  // works because rebuild() deletes the old body later, not at once.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) press();
  QWidget::mouseReleaseEvent(event);
}

// --- SingleStarAlignment ------------------------------------------------------

SingleStarAlignment::SingleStarAlignment(Sources sources, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources)) {
  setObjectName(QStringLiteral("singleStarAlignment"));
  // A missing catalogueLoaded source counts as not loaded.
  catalogueReady_ = sources_.catalogueLoaded && sources_.catalogueLoaded();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addStretch(1);  // the step view sits at the top of any extra height
  // Comes after the layout is installed because the callback may run at once, inside this
  // constructor, and rebuild() needs that layout. The callback holds only a weak pointer to
  // alive_, so it does not prolong the section's life.
  if (!catalogueReady_ && sources_.ensureCatalogue) {
    std::weak_ptr<bool> alive = alive_;
    sources_.ensureCatalogue([this, alive] {
      // Applied only while the section is still shown.
      if (alive.expired()) return;
      catalogueReady_ = true;
      rebuild();
    });
  }
  rebuild();
}

// alive_ is destroyed with the other members, which makes the weak pointer held by a pending
// catalogue callback expire.
SingleStarAlignment::~SingleStarAlignment() = default;

// Replaces the whole view from the members. The old body is hidden at once so that two bodies
// never show together, but deleted only from the event loop, since the call often comes from a
// button or chooser inside it.
void SingleStarAlignment::rebuild() {
  if (body_) {
    body_->hide();
    body_->deleteLater();
  }
  // These point into the body being discarded and are set again only by buildRead. Cleared here,
  // they are null in the other steps, which the accessors and the guards in readingsChanged and
  // refreshReadState rely on.
  altitudeField_ = nullptr;
  azimuthField_ = nullptr;
  inputError_ = nullptr;
  calculate_ = nullptr;
  body_ = new QWidget(this);
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Index 0 keeps the body above the stretch added by the constructor. The cast relies on the
  // QVBoxLayout installed there.
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, body_);
  const auto& colors = Theme::of(this).colors();
  if (!catalogueReady_) {
    column->addWidget(textLabel(viewMessage(this, "polar_single_loading_targets"), body_, 0.85, colors.dimText,
                                QFont::Normal, "loadingTargets"));
    return;
  }
  // Fetched on each build, so the list is current whenever a step is shown. A missing source gives
  // an empty list, which the aim step reports as having no targets.
  targets_ = sources_.targets ? sources_.targets(this) : std::vector<PolarTarget>{};
  column->addWidget(
      textLabel(viewMessage(this, "polar_single_title"), body_, 1.15, colors.text, QFont::Bold, "singleStarTitle"));
  column->addWidget(gap(6, body_));
  column->addWidget(new AlignmentStepIndicator(step_, body_));
  column->addWidget(gap(10, body_));
  buildStep(column);
}

// Fills the column for step_. The check in the finish case is what allows buildFinish to
// dereference the target and both readings without testing them again.
void SingleStarAlignment::buildStep(QVBoxLayout* column) {
  switch (step_) {
    case AlignmentStep::intro:
      return buildIntro(column);
    case AlignmentStep::aim:
      return buildAim(column);
    case AlignmentStep::read:
      return buildRead(column);
    case AlignmentStep::finish:
      // Without a target and both readings the finish step shows the introduction.
      if (captured_ && mountAzimuth_ && mountAltitude_) return buildFinish(column);
      return buildIntro(column);
  }
}

// Takes over the parentless buttons passed in by making them children of the row. A null button is
// left out; two share the width equally, and a lone one fills it.
QWidget* SingleStarAlignment::buttonRow(StepButton* back, StepButton* action) {
  auto* row = new QWidget(body_);
  row->setObjectName(QStringLiteral("stepButtons"));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(10);
  if (back) {
    back->setParent(row);
    back->setObjectName(QStringLiteral("backButton"));
    line->addWidget(back, 1);
  }
  if (action) {
    action->setParent(row);
    action->setObjectName(QStringLiteral("actionButton"));
    line->addWidget(action, 1);
  }
  return row;
}

void SingleStarAlignment::buildIntro(QVBoxLayout* column) {
  column->addWidget(paragraph(viewMessage(this, "polar_single_intro"), body_, "introText"));
  column->addWidget(gap(10, body_));
  column->addWidget(buttonRow(
      nullptr, new StepButton(viewMessage(this, "polar_single_start"), [this] { goTo(AlignmentStep::aim); }, false,
                              true)));
}

void SingleStarAlignment::buildAim(QVBoxLayout* column) {
  // A factory, not a button: it is called once on whichever path is taken, so no unused parentless
  // button is left behind.
  const auto back = [this] { return new StepButton(viewMessage(this, "text_back"), [this] { goTo(AlignmentStep::intro); }, true, true); };
  const std::optional<PolarTarget> selected = selectedPolarTarget(targets_, selectedId_);
  if (!selected) {
    column->addWidget(paragraph(viewMessage(this, "polar_single_no_targets"), body_, "noTargets"));
    column->addWidget(gap(10, body_));
    auto* row = buttonRow(back(), nullptr);
    // An empty stretch takes the place of the action button, so Back stays about half as wide as
    // the row. The cast relies on buttonRow using a QHBoxLayout.
    static_cast<QHBoxLayout*>(row->layout())->addStretch(1);
    column->addWidget(row);
    return;
  }
  column->addWidget(paragraph(viewMessage(this, "polar_single_aim"), body_, "aimText"));
  column->addWidget(gap(10, body_));
  common::ChoiceField<PolarTarget>::Params params{
      .label = viewMessage(this, "polar_single_target"),
      .value = *selected,
      .options = targets_,
      .labelOf = [](const PolarTarget& target) { return QString::fromStdString(target.name); },
      .onSelected = [self = QPointer<SingleStarAlignment>(this)](const PolarTarget& target) {
        // The guarded pointer turns a choice reported after the section has gone into a no-op.
        if (self) self->selectTarget(target.id);
      },
      .subtitleOf = [](const PolarTarget& target) -> std::optional<QString> {
        return QString::fromStdString(polarTargetRowText(target));
      }};
  auto* chooser = new common::ChoiceField<PolarTarget>(std::move(params), body_);
  chooser->setObjectName(QStringLiteral("targetChoice"));
  column->addWidget(chooser);
  column->addWidget(gap(6, body_));
  column->addWidget(paragraph(viewMessage(this, "polar_single_target_hint"), body_, "targetHint"));
  column->addWidget(gap(10, body_));
  column->addWidget(buttonRow(
      back(), new StepButton(viewMessage(this, "polar_single_aimed"), [this] { captureSelectedTarget(); }, false, true)));
}

void SingleStarAlignment::buildRead(QVBoxLayout* column) {
  const auto& colors = Theme::of(this).colors();
  column->addWidget(paragraph(viewMessage(this, "polar_single_read"), body_, "readText"));
  column->addWidget(gap(10, body_));
  // goTo(read) can be called with no target captured; the two rows are then left out, and
  // refreshReadState passes that on to canCalculateCorrection.
  if (captured_) {
    auto* name = new common::LabeledValueRow({.label = viewMessage(this, "polar_single_captured_target"),
                                              .value = QString::fromStdString(captured_->name),
                                              .emphasised = true},
                                             body_);
    name->setObjectName(QStringLiteral("capturedTarget"));
    column->addWidget(name);
    auto* position = new common::LabeledValueRow(
        {.label = viewMessage(this, "polar_guide_star_alt_az"),
         .value = viewMessage(this, "polar_alt_az_value",
                              {{"alt", common::formatDegrees(captured_->altitudeDeg)},
                               {"az", common::formatDegrees(captured_->azimuthDeg)}})},
        body_);
    position->setObjectName(QStringLiteral("capturedPosition"));
    column->addWidget(position);
  }
  column->addWidget(gap(8, body_));

  auto* columns = new QWidget(body_);
  auto* row = new QHBoxLayout(columns);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  auto* left = new QWidget(columns);
  auto* leftColumn = new QVBoxLayout(left);
  leftColumn->setContentsMargins(0, 0, 0, 0);
  leftColumn->setSpacing(5);
  leftColumn->addWidget(new MountHeadPicture(left));
  QLabel* hint = textLabel(viewMessage(this, "polar_single_read_image_hint"), left, 0.72, colors.dimText,
                           QFont::Normal, "readImageHint");
  hint->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  leftColumn->addWidget(hint);
  leftColumn->addStretch(1);
  row->addWidget(left, 5);

  auto* right = new QWidget(columns);
  auto* rightColumn = new QVBoxLayout(right);
  rightColumn->setContentsMargins(0, 0, 0, 0);
  rightColumn->setSpacing(10);
  // Starts from the kept text, not the parsed number, so unfinished or wrong input also comes back
  // unchanged after a step change. Altitude accepts a minus sign, azimuth does not.
  altitudeField_ = new common::BoundNumberField({.label = viewMessage(this, "polar_mount_altitude"),
                                                 .unit = QStringLiteral("°"),
                                                 .initialText = altitudeText_,
                                                 .onChanged = [this](std::optional<double>) { readingsChanged(); },
                                                 .allowNegative = true,
                                                 .step = 0.1},
                                                right);
  altitudeField_->setObjectName(QStringLiteral("mountAltitudeField"));
  rightColumn->addWidget(altitudeField_);
  azimuthField_ = new common::BoundNumberField({.label = viewMessage(this, "polar_mount_azimuth"),
                                                .unit = QStringLiteral("°"),
                                                .initialText = azimuthText_,
                                                .onChanged = [this](std::optional<double>) { readingsChanged(); },
                                                .allowNegative = false,
                                                .step = 0.1},
                                               right);
  azimuthField_->setObjectName(QStringLiteral("mountAzimuthField"));
  rightColumn->addWidget(azimuthField_);
  rightColumn->addStretch(1);
  row->addWidget(right, 6);
  column->addWidget(columns);

  inputError_ = textLabel(QString(), body_, 0.85, colors.statusBad, QFont::Normal, "inputError");
  column->addWidget(inputError_);
  column->addWidget(gap(10, body_));
  // Created disabled; refreshReadState at the end of this method settles the real state.
  calculate_ = new StepButton(viewMessage(this, "polar_single_calculate"), [this] { goTo(AlignmentStep::finish); },
                              false, false);
  column->addWidget(buttonRow(
      new StepButton(viewMessage(this, "text_back"), [this] { goTo(AlignmentStep::aim); }, true, true), calculate_));
  // Must follow the creation of both inputError_ and calculate_, as it returns early without them.
  // It applies readings kept from an earlier visit, so the message and the button are right before
  // anything is typed.
  refreshReadState();
}

// Needs captured_ and both readings, which buildStep checks. The star position is the one stored
// at capture, while the latitude is read during this build, or taken as 0 when there is no source
// for it. The angles are all doubles, altitude before azimuth in each pair, so a swap would still
// compile.
void SingleStarAlignment::buildFinish(QVBoxLayout* column) {
  const MountCorrection c = computeMountCorrection(sources_.latitude ? sources_.latitude() : 0, *mountAltitude_,
                                                   *mountAzimuth_, captured_->altitudeDeg, captured_->azimuthDeg);
  column->addWidget(paragraph(viewMessage(this, "polar_single_finish"), body_, "finishText"));
  column->addWidget(gap(10, body_));
  const QColor accent = Theme::of(this).colors().accent;
  auto* altitude = new common::ResultTile(
      {.title = viewMessage(this, "polar_set_mount_altitude"), .value = degreesText(c.altitudeDeg), .valueColour = accent});
  altitude->setObjectName(QStringLiteral("setMountAltitude"));
  auto* azimuth = new common::ResultTile(
      {.title = viewMessage(this, "polar_set_mount_azimuth"), .value = degreesText(c.azimuthDeg), .valueColour = accent});
  azimuth->setObjectName(QStringLiteral("setMountAzimuth"));
  auto* tiles = new QWidget(body_);
  auto* row = new QHBoxLayout(tiles);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  // The tiles were made without a parent; from here on the row widget owns them.
  altitude->setParent(tiles);
  azimuth->setParent(tiles);
  row->addWidget(altitude, 1);
  row->addWidget(azimuth, 1);
  column->addWidget(tiles);
  column->addWidget(gap(10, body_));
  column->addWidget(buttonRow(
      new StepButton(viewMessage(this, "text_back"), [this] { goTo(AlignmentStep::read); }, true, true),
      new StepButton(viewMessage(this, "polar_single_restart"), [this] { restart(); }, false, true)));
}

void SingleStarAlignment::refreshTargets() {
  // Before the catalogue is ready there is no list to renew, only the loading text.
  if (catalogueReady_ && step_ == AlignmentStep::aim) rebuild();
}

void SingleStarAlignment::goTo(AlignmentStep step) {
  // Set before the rebuild, which reads it to choose the view and the highlighted chip.
  step_ = step;
  rebuild();
}

void SingleStarAlignment::selectTarget(const std::string& id) {
  selectedId_ = id;
  // Needed so that the chooser, which gets its value when it is built, shows the new choice.
  rebuild();
}

// Freezes the chosen target, with the altitude and azimuth it had in the list on screen, and moves
// on to the reading step. Does nothing when the list offers no target.
void SingleStarAlignment::captureSelectedTarget() {
  // The target as it stood in this build.
  const std::optional<PolarTarget> selected = selectedPolarTarget(targets_, selectedId_);
  if (!selected) return;
  // A full copy, so later refreshes of targets_ cannot shift the position the correction is
  // computed from.
  captured_ = selected;
  // Stores the id actually used, so going back to the aim step looks for this same target even if
  // nothing had been picked by hand.
  selectedId_ = selected->id;
  goTo(AlignmentStep::read);
}

// Drops only the captured target. The chosen id, the typed texts and their parsed readings stay,
// so the next reading step opens with the earlier numbers filled in.
void SingleStarAlignment::restart() {
  captured_.reset();
  goTo(AlignmentStep::aim);
}

// Shared by both fields: whichever one changed, both texts are stored and parsed again, so texts
// and readings always match. The number the field reports is ignored in favour of its raw text.
void SingleStarAlignment::readingsChanged() {
  // buildRead creates the altitude field first, so a change reported before the azimuth field
  // exists would otherwise go through a null pointer.
  if (!altitudeField_ || !azimuthField_) return;
  altitudeText_ = altitudeField_->input()->text();
  azimuthText_ = azimuthField_->input()->text();
  mountAltitude_ = parseMountReading(altitudeText_.toStdString());
  mountAzimuth_ = parseMountReading(azimuthText_.toStdString());
  refreshReadState();
}

QString SingleStarAlignment::inputErrorText() const { return inputError_ ? inputError_->text() : QString(); }

// Brings the message and the Calculate button in line with the stored input. Called when the read
// step is built and after each edit.
void SingleStarAlignment::refreshReadState() {
  if (!inputError_ || !calculate_) return;
  // The typed texts, not the fields' parsed numbers: "4.5.1" is an error, not an empty field.
  const MountInputError error = mountInputError(azimuthText_.toStdString(), altitudeText_.toStdString());
  const char* key = error == MountInputError::altitudeRange  ? "polar_input_altitude_range_error"
                    : error == MountInputError::azimuthRange ? "polar_input_azimuth_range_error"
                    : error == MountInputError::notANumber   ? "polar_input_number_error"
                                                             : nullptr;
  inputError_->setText(key ? viewMessage(this, key) : QString());
  // Hidden without a message, and the 6 on top is given only with one, so the label takes no space
  // in the column while the input is accepted.
  inputError_->setVisible(key != nullptr);
  inputError_->setContentsMargins(0, key ? 6 : 0, 0, 0);
  calculate_->setEnabledButton(canCalculateCorrection(captured_.has_value(), mountAltitude_, mountAzimuth_));
}

}  // namespace orvane::planning
