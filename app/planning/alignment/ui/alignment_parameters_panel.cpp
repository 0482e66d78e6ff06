/*
 * Shows and edits the parameters of an alignment search, next to a diagram and a sentence that
 * describe the result. The panel holds working copies of the parameters. A control's handler
 * updates its copy and calls the matching action, then refreshes the diagram and the sentence,
 * either directly or by rebuilding the controls as well. Actions may be left empty;
 * buildAlignmentParametersPanel connects them to the shared alignment state. The panel does not
 * read that state again, so a change made elsewhere does not appear in a panel that is already
 * open.
 */
#include "planning/alignment/ui/alignment_parameters_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/l10n/texts_reader.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/painters/rise_set_glyph.h"
#include "common/widgets/painters/tool_glyphs.h"
#include "planning/alignment/ports.h"
#include "planning/alignment/ui/alignment_preview_painter.h"
#include "planning/alignment/ui/alignment_texts.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

QString wholeDegrees(double value) { return QString::number(value, 'f', 0); }

// Gives the selector a function that draws the icon once colour and size are known. A track has no
// rising or setting glyph, so it gets an empty builder and rebuild() names an icon for it instead.
// A target that is neither Sun, Moon nor track is drawn as a star.
LeadingViewBuilder riseSetLeading(AlignEvent event) {
  const AlignEventInfo& info = alignEventInfo(event);
  if (info.target == AlignmentTarget::track) return {};
  const auto body = info.target == AlignmentTarget::sun    ? common::RiseSetGlyphBody::sun
                    : info.target == AlignmentTarget::moon ? common::RiseSetGlyphBody::moon
                                                           : common::RiseSetGlyphBody::star;
  // Captures plain values, since the builder is used after this function and its reference to the
  // event's info have ended.
  return [body, setting = !info.rising](const QColor& colour, int size) {
    QPixmap pixmap(size, size);
    // The pixels of a new QPixmap are undefined, so it is cleared before the glyph is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    common::RiseSetGlyphPainter{body, setting, colour}.paint(painter, QSizeF(size, size));
    return pixmap;
  };
}

QString skyKindIcon(AlignmentSkyObjectKind kind) {
  switch (kind) {
    case AlignmentSkyObjectKind::planet:
      return "public";
    case AlignmentSkyObjectKind::milkyWayCenter:
      return "blur_on";
    case AlignmentSkyObjectKind::star:
      return "star";
    case AlignmentSkyObjectKind::deepSky:
      return "blur_circular";
  }
  // Left for a value outside the enum. buildSecondGroup uses the same outlined star while no
  // object is chosen.
  return "star_border";
}

QString trackIcon(const std::optional<user_data::Track>& track) {
  if (!track) return "flight";
  switch (track->kind) {
    case user_data::TrackKind::rocket:
      return "rocket_launch";
    case user_data::TrackKind::trail:
      return "route";
    // Leaves the switch to share the last line, which also serves an unknown kind.
    case user_data::TrackKind::flight:
      break;
  }
  return "flight";
}

// A selector-shaped tile that opens a chooser instead of a menu.
class ChooserTile : public QWidget {
 public:
  // The flag placeholder says that value is a prompt and not something chosen; the callers set it
  // while no track or object has been picked.
  ChooserTile(const QString& caption, const QString& value, bool placeholder, const QString& icon,
              std::function<void()> tap, QWidget* parent)
      : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* label = new QLabel(caption, this);
    QFont font = platform::ui::Theme::of(parent).font(1.0, 700);
    font.setPixelSize(11);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1").arg(platform::ui::Theme::of(parent).colors().dimText.name()));
    column->addWidget(label);
    button_ = new OptionAnchorButton(value, std::move(tap), icon, {}, placeholder, this);
    column->addWidget(button_);
  }
  OptionAnchorButton* button() const { return button_; }

 private:
  OptionAnchorButton* button_;
};

}  // namespace

// No body stands higher than 90 degrees, so the last entry amounts to no limit. buildSecondGroup
// words it as such, and refreshPreviewAndHint tests for it when it picks the diagram and the
// sentence. The list is built on the first call, and the reference stays valid afterwards.
const std::vector<double>& alignmentMaxElevationOptions() {
  static const std::vector<double> options{1, 2, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 40, 90};
  return options;
}

// Distances to either side, in degrees: 1.5 is shown as plus or minus 1.5 and spans 3 degrees in
// total. The two windows of the dates search share this list.
const std::vector<double>& alignmentWindowOptions() {
  static const std::vector<double> options{0, 0.25, 0.5, 1, 1.5, 2, 3, 5};
  return options;
}

// Creates the parts that stay for the panel's life: the title, the column for the controls, the
// diagram and the hint. Their texts and the controls themselves are filled in by the callback at
// the end.
AlignmentParametersPanel::AlignmentParametersPanel(AlignmentParametersInputs inputs, AlignmentParametersActions actions,
                                                   QWidget* parent)
    : QWidget(parent), copies_(std::move(inputs)), actions_(std::move(actions)) {
  const auto& theme = platform::ui::Theme::of(parent);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(20, 0, 20, 16);
  outer->setSpacing(0);

  auto* title = new QHBoxLayout;
  title->setSpacing(8);
  title->addWidget(new common::ToolGlyph(common::ToolGlyph::Kind::landscape, 20, theme.colors().accent, this));
  title_ = new QLabel(this);
  QFont titleFont = theme.font(1.0, 700);
  titleFont.setPointSizeF(17);
  title_->setFont(titleFont);
  title->addWidget(title_, 1);
  outer->addLayout(title);
  outer->addSpacing(16);

  auto* row = new QHBoxLayout;
  row->setSpacing(14);
  // The parent of the controls. rebuild() and buildSecondGroup reach it again through
  // controls_->parentWidget().
  auto* left = new QWidget(this);
  controls_ = new QVBoxLayout(left);
  controls_->setContentsMargins(0, 0, 0, 0);
  controls_->setSpacing(10);
  // The stretch factors 5 and 6 share the width left by the gap: of 564 pixels, 14 go to the gap,
  // 250 to the controls and 300 to the diagram, as long as neither side needs more.
  row->addWidget(left, 5);
  // A first diagram without a target, replaced when rebuild() calls refreshPreviewAndHint.
  preview_ = new AlignmentPreviewPainter(map::AlignmentDiagramPainter::withPaletteColours(false, std::nullopt, 0, 90, std::nullopt), this);
  row->addWidget(preview_, 6);
  outer->addLayout(row, 1);
  outer->addSpacing(14);

  hint_ = new QLabel(this);
  hint_->setWordWrap(true);
  QFont hintFont = theme.font(1.0);
  hintFont.setPointSizeF(12);
  hint_->setFont(hintFont);
  hint_->setStyleSheet(QStringLiteral("color: %1").arg(theme.colors().dimText.name()));
  outer->addWidget(hint_);
  // Built as a sheet's content before the sheet stands in the window.
  common::readTextsUnderMessages(this, [this] {
    // Has to be registered after title_, controls_, preview_ and hint_ exist, because the title is
    // set here and rebuild() fills the other three.
    title_->setText(alignText(this, "align_title"));
    rebuild();
  });
}

// Makes the controls afresh from copies_, so a caller must have updated the copies first. It is
// needed where a choice changes which controls are shown or what a tile says; the other handlers
// leave the controls standing and refresh the diagram and hint alone.
void AlignmentParametersPanel::rebuild() {
  // Empties the column including its stretch, which has no widget. The item is deleted at once,
  // but its widget may be the very selector whose handler led here.
  while (QLayoutItem* item = controls_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();  // gone at once; deleted once its own event (a tap on it) has ended
      widget->deleteLater();
    }
    delete item;
  }
  QWidget* host = controls_->parentWidget();
  if (copies_.mode == AlignMode::byDate) {
    std::vector<AlignOption<AlignEvent>> options;
    for (AlignEvent event : kAlignEvents) {
      const auto& info = alignEventInfo(event);
      // The fields are label, detail, icon name and icon builder, in that order. A track brings an
      // icon name and an empty builder; the other events bring a builder and an empty name.
      options.push_back({event, {alignText(this, info.labelKey), std::nullopt,
                                 info.target == AlignmentTarget::track ? QString::fromUtf8(info.icon.data()) : QString(),
                                 riseSetLeading(event)}});
    }
    // The handler may hold the bare this, since the selector sits inside the panel and is
    // destroyed with it.
    bodySelector_ = new AlignOptionSelector<AlignEvent>(alignText(this, "align_caption_body"), copies_.event,
                                                        std::move(options),
                                                        [this](const AlignEvent& e) { chooseEvent(e); },
                                                        alignText(this, "align_choose"), host);
  } else {
    std::vector<AlignOption<AlignDatesBody>> options;
    for (AlignDatesBody body : kAlignDatesBodies) {
      const auto& info = alignDatesBodyInfo(body);
      options.push_back({body, {alignText(this, info.labelKey), std::nullopt, QString::fromUtf8(info.icon.data()), {}}});
    }
    bodySelector_ = new AlignOptionSelector<AlignDatesBody>(
        alignText(this, "align_caption_body"), copies_.datesBody, std::move(options),
        [this](const AlignDatesBody& body) {
          copies_.datesBody = body;
          if (actions_.setDatesBody) actions_.setDatesBody(body);
          // The rebuild also renews the diagram and the sentence, which both depend on the body.
          rebuild();
        },
        alignText(this, "align_choose"), host);
  }
  controls_->addWidget(bodySelector_);
  secondGroup_ = buildSecondGroup();
  controls_->addWidget(secondGroup_);
  // Takes up the height left over, so the controls stay at the top.
  controls_->addStretch(1);
  refreshPreviewAndHint();
}

// Makes the controls that fit the mode and the target: two windows for the dates search, otherwise
// a track, an object or a framing, followed by an elevation limit. The group is returned without
// being placed; rebuild() adds it to the column and disposes of the one before it.
QWidget* AlignmentParametersPanel::buildSecondGroup() {
  QWidget* host = controls_->parentWidget();
  auto* group = new QWidget(host);
  auto* column = new QVBoxLayout(group);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  const auto elevationOptions = [this] {
    std::vector<AlignOption<double>> options;
    for (double value : alignmentMaxElevationOptions()) {
      // A value of 12 becomes "12°", while 90 is worded as no limit.
      options.push_back({value, {value >= 90 ? alignText(this, "align_max_elev_any") : wholeDegrees(value) + "°",
                                 std::nullopt, QString(), {}}});
    }
    return options;
  };
  const auto windowOptions = [] {
    std::vector<AlignOption<double>> options;
    for (double value : alignmentWindowOptions()) {
      options.push_back({value, {text(formatPlusMinusDegrees(value)), std::nullopt, QString(), {}}});
    }
    return options;
  };
  // Stays empty while no event is chosen. An empty optional equals neither track nor sky, so both
  // tests below fail and the framing is offered, as for the Sun and the Moon.
  const auto target = copies_.event ? std::optional(alignEventInfo(*copies_.event).target) : std::nullopt;

  if (copies_.mode == AlignMode::byCamera) {
    column->addWidget(new AlignOptionSelector<double>(alignText(this, "align_caption_az_window"), copies_.azWindow,
                                                      windowOptions(),
                                                      [this](const double& v) {
                                                        copies_.azWindow = v;
                                                        if (actions_.setAzWindow) actions_.setAzWindow(v);
                                                        // A refresh is enough, because no other control
                                                        // depends on the window. The same holds for the
                                                        // framing and the elevation limits below.
                                                        refreshPreviewAndHint();
                                                      },
                                                      "—", group));
    column->addWidget(new AlignOptionSelector<double>(alignText(this, "align_caption_el_window"), copies_.elWindow,
                                                      windowOptions(),
                                                      [this](const double& v) {
                                                        copies_.elWindow = v;
                                                        if (actions_.setElWindow) actions_.setElWindow(v);
                                                        refreshPreviewAndHint();
                                                      },
                                                      "—", group));
    return group;
  }
  if (target == AlignmentTarget::track) {
    // Decides both the text of the tile and whether it is shown as a prompt.
    const bool chosen = copies_.track.has_value();
    column->addWidget(new ChooserTile(alignText(this, "align_caption_track"),
                                      chosen ? text(copies_.track->title) : alignText(this, "align_choose"), !chosen,
                                      trackIcon(copies_.track), [this] { openTrackChooser(); }, group));
    column->addWidget(new AlignOptionSelector<double>(alignText(this, "align_caption_max_elev"),
                                                      copies_.trackMaxElevation, elevationOptions(),
                                                      [this](const double& v) {
                                                        // Tracks have a limit of their own, apart from
                                                        // maxElevation. Switching between a track and
                                                        // another event therefore keeps both values.
                                                        copies_.trackMaxElevation = v;
                                                        if (actions_.setTrackMaxElevation) actions_.setTrackMaxElevation(v);
                                                        refreshPreviewAndHint();
                                                      },
                                                      "—", group));
    return group;
  }
  if (target == AlignmentTarget::sky) {
    const bool chosen = copies_.skyObject.has_value();
    // The caller's naming function comes first, then the name stored in the entry, and the prompt
    // if nothing is chosen.
    const QString name = chosen && actions_.skyObjectName ? actions_.skyObjectName(*copies_.skyObject)
                         : chosen                         ? text(copies_.skyObject->name)
                                                          : alignText(this, "align_choose");
    column->addWidget(new ChooserTile(alignText(this, "align_caption_object"), name, !chosen,
                                      chosen ? skyKindIcon(copies_.skyObject->kind) : "star_border",
                                      [this] { openSkyObjectChooser(); }, group));
  } else {
    std::vector<AlignOption<AlignFraming>> framings;
    for (AlignFraming framing : kAlignFramings) {
      const auto& info = alignFramingInfo(framing);
      // Framings fill the detail field too; refreshPreviewAndHint puts the same detail text into
      // its sentence.
      framings.push_back({framing, {alignText(this, info.labelKey), alignText(this, info.detailKey), QString(), {}}});
    }
    column->addWidget(new AlignOptionSelector<AlignFraming>(alignText(this, "align_caption_framing"), copies_.framing,
                                                            std::move(framings),
                                                            [this](const AlignFraming& f) {
                                                              copies_.framing = f;
                                                              if (actions_.setFraming) actions_.setFraming(f);
                                                              refreshPreviewAndHint();
                                                            },
                                                            "—", group));
  }
  // Reached with a sky object as well as with a framing, so the two share one limit.
  column->addWidget(new AlignOptionSelector<double>(alignText(this, "align_caption_max_elev"), copies_.maxElevation,
                                                    elevationOptions(),
                                                    [this](const double& v) {
                                                      copies_.maxElevation = v;
                                                      if (actions_.setMaxElevation) actions_.setMaxElevation(v);
                                                      refreshPreviewAndHint();
                                                    },
                                                    "—", group));
  return group;
}

// Rebuilds before it opens a chooser, so the tile for the object or track is already in place
// behind it. If the chooser brings nothing back, the tile stays with its prompt. An object or
// track chosen earlier is kept and no chooser opens.
void AlignmentParametersPanel::chooseEvent(AlignEvent event) {
  copies_.event = event;
  if (actions_.setEvent) actions_.setEvent(event);
  rebuild();
  const AlignmentTarget target = alignEventInfo(event).target;
  if (target == AlignmentTarget::sky && !copies_.skyObject) openSkyObjectChooser();
  if (target == AlignmentTarget::track && !copies_.track) openTrackChooser();
}

void AlignmentParametersPanel::openSkyObjectChooser() {
  if (!actions_.chooseSkyObject) return;
  // The answer may come after the panel has been deleted. The QPointer is null by then, which a
  // captured this could not tell.
  actions_.chooseSkyObject([guard = QPointer(this)](std::optional<SkyObjectEntry> entry) {
    if (!guard || !entry) return;
    // The action reads the entry first, since the next line moves it into the copies.
    if (guard->actions_.setSkyObject) guard->actions_.setSkyObject(*entry);
    guard->copies_.skyObject = std::move(entry);
    // The tile shows the object's name and icon, so it has to be made again.
    guard->rebuild();
  });
}

void AlignmentParametersPanel::openTrackChooser() {
  if (!actions_.chooseTrack) return;
  actions_.chooseTrack([guard = QPointer(this)](std::optional<user_data::Track> track) {
    // No answer leaves the earlier track as it was.
    if (!guard || !track) return;
    // As with the sky object, the action must run before the track is moved away.
    if (guard->actions_.setTrack) guard->actions_.setTrack(*track);
    guard->copies_.track = std::move(track);
    guard->rebuild();
  });
}

QString AlignmentParametersPanel::hintText() const { return hint_->text(); }

// Works out the diagram and the sentence from copies_ alone. The handlers reach it directly or
// through rebuild(), which keeps both in step with the controls.
void AlignmentParametersPanel::refreshPreviewAndHint() {
  // The diagram shows the chosen event's target; the dates search derives it from its body.
  std::optional<AlignEvent> shown;
  if (copies_.mode == AlignMode::byDate) {
    shown = copies_.event;
  } else if (copies_.datesBody == AlignDatesBody::sun) {
    // Only the target of this event is read below, so the setting event can stand for the body as
    // a whole.
    shown = AlignEvent::sunset;
  } else if (copies_.datesBody == AlignDatesBody::moon) {
    shown = AlignEvent::moonset;
  } else if (copies_.datesBody) {
    shown = AlignEvent::skySet;
  }
  const auto target = shown ? std::optional(alignEventInfo(*shown).target) : std::nullopt;
  const bool isTrack = copies_.mode == AlignMode::byDate && target == AlignmentTarget::track;
  // With a track limit of 15 and a general limit of 40, a track is drawn with 15 and other events
  // with 40.
  const double altitudeLimit = isTrack ? copies_.trackMaxElevation : copies_.maxElevation;
  // No target counts as Sun or Moon, matching buildSecondGroup, which offers the framing in that
  // case. The test for an empty target must come first, as the others dereference it.
  const bool sunOrMoon = !target || *target == AlignmentTarget::sun || *target == AlignmentTarget::moon;
  // The framing moves the disc in the search by date. A sky object is treated as a point and the
  // dates search has no framing, so both get 0.
  const double discOffset =
      copies_.mode == AlignMode::byDate && sunOrMoon ? alignFramingInfo(copies_.framing).offset : 0.0;
  std::optional<map::AlignmentTolerances> tolerances;
  // Left empty in the search by date, which has no windows to show.
  if (copies_.mode == AlignMode::byCamera) tolerances = map::AlignmentTolerances{copies_.azWindow, copies_.elWindow};
  // The first argument is true for a limit of 12 and false for 90, the entry that means no limit.
  preview_->setDiagram(map::AlignmentDiagramPainter::withPaletteColours(altitudeLimit < 90, target, discOffset,
                                                                        altitudeLimit, tolerances));

  using common::l10n::MessageArguments;
  QString sentence;
  if (copies_.mode == AlignMode::byCamera) {
    // Without a chosen body the sentence speaks of a target in general.
    const QString body = copies_.datesBody ? alignText(this, alignDatesBodyInfo(*copies_.datesBody).hintNameKey)
                                           : alignText(this, "align_word_target");
    sentence = alignText(this, "align_dates_hint",
                         MessageArguments{{"body", body.toStdString()},
                                          {"az", formatPlusMinusDegrees(copies_.azWindow)},
                                          {"alt", formatPlusMinusDegrees(copies_.elWindow)}});
  } else if (target == AlignmentTarget::track) {
    const QString body = copies_.track ? text(copies_.track->title) : alignText(this, "align_event_track");
    // At 90 the sentence leaves out the degrees. With a limit of 12 it takes the text shared with
    // the bodies and fills in "12", using the detail for a point, as a track has no framing.
    sentence = copies_.trackMaxElevation >= 90
                   ? alignText(this, "align_track_hint", MessageArguments{{"track", body.toStdString()}})
                   : alignText(this, "align_body_hint",
                               MessageArguments{{"body", body.toStdString()},
                                                {"detail", alignText(this, "align_framing_detail_point").toStdString()},
                                                {"deg", wholeDegrees(copies_.trackMaxElevation).toStdString()}});
  } else {
    QString body;
    // This test also guards the dereferences below. The mode here is byDate, so target is set
    // exactly when an event is.
    if (!copies_.event) {
      body = alignText(this, "align_word_target");
    } else if (*target == AlignmentTarget::sun) {
      body = alignText(this, "align_word_sun");
    } else if (*target == AlignmentTarget::moon) {
      body = alignText(this, "align_word_moon");
    } else if (copies_.skyObject) {
      // Tracks were dealt with above, which leaves a sky event here. The name is found in the same
      // way as on the tile, so the two agree.
      body = actions_.skyObjectName ? actions_.skyObjectName(*copies_.skyObject) : text(copies_.skyObject->name);
    } else {
      body = alignText(this, "align_body_sky");
    }
    // A sky object gets the wording for a point. The Sun, the Moon and an unset event take the
    // detail of the chosen framing.
    const QString detail = target == AlignmentTarget::sky ? alignText(this, "align_framing_detail_point")
                                                          : alignText(this, alignFramingInfo(copies_.framing).detailKey);
    // A limit of 15 gives the sentence with "15" in it; 90 gives the one without degrees.
    sentence = copies_.maxElevation >= 90
                   ? alignText(this, "align_body_hint_any",
                               MessageArguments{{"body", body.toStdString()}, {"detail", detail.toStdString()}})
                   : alignText(this, "align_body_hint",
                               MessageArguments{{"body", body.toStdString()},
                                                {"detail", detail.toStdString()},
                                                {"deg", wholeDegrees(copies_.maxElevation).toStdString()}});
  }
  hint_->setText(sentence);
}

// Fills the panel from the shared state and connects its actions to the state's setters. Choosing
// an object or a track and naming an object are left to the caller's functions.
AlignmentParametersPanel* buildAlignmentParametersPanel(
    std::function<void(std::function<void(std::optional<SkyObjectEntry>)>)> chooseSkyObject,
    std::function<void(std::function<void(std::optional<user_data::Track>)>)> chooseTrack,
    std::function<QString(const SkyObjectEntry&)> skyObjectName, QWidget* parent) {
  const AlignmentState& state = alignmentState();
  // The values are matched to the fields by position. Several neighbours have the same type, such
  // as the two elevation limits and the two windows, so a swap would compile without complaint.
  // The state holds a position and not a framing, hence the step to the nearest framing.
  AlignmentParametersInputs inputs{state.mode,          state.event,        effectiveDatesBody(),
                                   state.skyObject,     state.track,        nearestAlignFraming(state.position),
                                   state.maxElevation,  state.trackMaxElevation, state.azWindowDeg,
                                   state.elWindowDeg};
  AlignmentParametersActions actions;
  actions.chooseSkyObject = std::move(chooseSkyObject);
  actions.chooseTrack = std::move(chooseTrack);
  actions.setEvent = setAlignmentEvent;
  actions.setDatesBody = setAlignmentDatesBody;
  actions.setFraming = setAlignmentFraming;
  actions.setMaxElevation = setAlignmentMaxElevation;
  actions.setTrackMaxElevation = setAlignmentTrackMaxElevation;
  actions.setAzWindow = setAlignmentAzWindow;
  actions.setElWindow = setAlignmentElWindow;
  actions.setSkyObject = setAlignmentSkyObject;
  // setTrack needs the panel for its message, but it is built before the panel exists. The shared
  // holder is captured empty and filled below. Its QPointer does not own the panel, so the panel,
  // its action and the holder form no ownership cycle.
  auto panel = std::make_shared<QPointer<AlignmentParametersPanel>>();
  actions.setTrack = [panel](const user_data::Track& track) {
    // If the state does not take the track, it is neither made visible nor announced.
    if (!setAlignmentTrack(track)) return;
    // A hidden track is made visible so the viewfinder shows it, and the user is told.
    const auto& services = alignmentServicesPort.get();
    if (services.showTrack) services.showTrack(track.id);
    // The message needs the panel as its place and as the source of its texts; without one the
    // track is still set and shown.
    if (*panel) {
      common::showSnackMessage(
          *panel, alignText(*panel, "align_snack_vr_layer_on",
                            common::l10n::MessageArguments{
                                {"layer", alignText(*panel, "align_event_track").toStdString()},
                                {"object", track.title}}));
    }
  };
  actions.skyObjectName = std::move(skyObjectName);
  *panel = new AlignmentParametersPanel(std::move(inputs), std::move(actions), parent);
  return *panel;
}

}  // namespace orvane::planning
