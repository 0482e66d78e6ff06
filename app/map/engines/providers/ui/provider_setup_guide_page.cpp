/*
 * Builds the widgets of a provider setup guide from the guide's data, from a single caution note
 * up to the whole page. On its first show the page calls build(), which puts the guide body into a
 * scroll area inside the page scaffold. The body takes one of two paths: the guide with the id
 * "google" gets notes and four tabs, while the others get numbered steps, a manual section if
 * there are account steps, and the verification section. Texts and colours are looked up through
 * the parent, so a parent that can reach the localisation must be in place before a piece is
 * constructed.
 */
#include "map/engines/providers/ui/provider_setup_guide_page.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "map/engines/google_tile_host.h"
#include "map/engines/providers/provider_setup_guides.h"
#include "map/engines/providers/ui/guide_step_tabs.h"
#include "map/engines/providers/ui/guide_step_views.h"
#include "map/engines/providers/ui/key_verify_panels.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

QString q(const std::string& s) { return QString::fromStdString(s); }

// Installs the layout on `owner`, which must not have one yet. The margins are cleared because the
// style's defaults would add a gap at every level of nesting.
QVBoxLayout* plainColumn(QWidget* owner, int spacing = 0) {
  auto* column = new QVBoxLayout(owner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  return column;
}

QLabel* paragraph(const QString& text, const QColor& colour, double lineHeight, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setWordWrap(true);
  label->setTextFormat(Qt::RichText);
  label->setFont(Theme::of(parent).font(1.0));
  // The text is escaped before its line breaks become <br>, since the other order would escape the
  // tags too. A line height of 1.4 is written as 140%. Colour and text go in through one arg()
  // call, so a marker such as %1 inside the text is left as it is.
  label->setText(QStringLiteral("<div style=\"line-height:%1%;color:%2\">%3</div>")
                     .arg(qRound(lineHeight * 100))
                     .arg(colour.name(), text.toHtmlEscaped().replace('\n', "<br>")));
  return label;
}

// The result is dereferenced unchecked, so the view must already have messages in reach.
const common::AppLocalizations& messagesOf(const QWidget* view) { return *common::appMessagesOf(view); }

}  // namespace

QWidget* providerCautionNote(const QString& text, QWidget* parent) {
  auto* note = new QWidget(parent);
  note->setObjectName("providerCautionNote");
  QVBoxLayout* column = plainColumn(note);
  column->addSpacing(10);
  QLabel* label = paragraph(text, Theme::of(parent).colors().statusCaution, 1.4, note);
  label->setObjectName("cautionText");
  column->addWidget(label);
  return note;
}

QWidget* googleThreeDTilesNotes(QWidget* parent) {
  auto* notes = new QWidget(parent);
  notes->setObjectName("googleThreeDTilesNotes");
  QVBoxLayout* column = plainColumn(notes);
  column->addWidget(providerCautionNote(common::viewMessage(parent, "cred_google3d_coverage"), notes));
  // The region is read once, while the notes are built; a later change does not add or remove the
  // note.
  if (deviceRegion().isEea) {
    column->addWidget(providerCautionNote(common::viewMessage(parent, "cred_google3d_eea"), notes));
  }
  return notes;
}

// The items may arrive with another parent; they are moved to the page, which then owns them.
// `pageName` serves both the object name, such as googleTab_enable, and the address of the set-up
// flow. The stretch keeps short pages at the top.
QWidget* buildGoogleSetupTabPage(std::string_view pageName, const std::vector<QWidget*>& items, QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(q("googleTab_" + std::string(pageName)));
  QVBoxLayout* column = plainColumn(page);
  column->addWidget(new GuideLinkRow(common::viewMessage(parent, "cred_guide_google_official_setup"),
                                     q(googleSetupFlowUrl(pageName)), page));
  for (QWidget* item : items) {
    item->setParent(page);
    column->addWidget(item);
  }
  column->addStretch(1);
  return page;
}

GoogleSetupTabs::GoogleSetupTabs(const ProviderSetupGuide& guide, QWidget* parent) : QWidget(parent) {
  setObjectName("googleSetupTabs");
  const common::AppLocalizations& messages = messagesOf(parent);
  // Makes rows without numbers for the account steps in [from, to), cut off at the end of the
  // list. With five steps, the first tab gets steps 0 and 1 and the key tab 2, 3 and 4; with one
  // step the key tab gets no rows. The parent given here is provisional, as
  // buildGoogleSetupTabPage() moves the rows to their page.
  const auto unnumbered = [&](std::size_t from, std::size_t to) {
    std::vector<QWidget*> rows;
    for (std::size_t i = from; i < std::min(to, guide.accountSteps.size()); ++i) {
      rows.push_back(new GuideStepRow(std::nullopt, guide.accountSteps[i], parent));
    }
    return rows;
  };
  std::vector<QWidget*> apis;
  for (const GuideStep& step : guide.steps) {
    // A step without an API name shows its title instead, and one without a link passes an empty
    // link.
    apis.push_back(new GuideLinkRow(q(step.apiName.value_or(step.title(messages))), q(step.linkUrl.value_or("")),
                                    parent));
  }
  // Put together by hand because this tab has no link into the set-up flow, so it sets its own
  // object name and closing stretch.
  auto* verify = new QWidget(parent);
  verify->setObjectName("googleTab_verify");
  QVBoxLayout* verifyColumn = plainColumn(verify);
  verifyColumn->addWidget(
      paragraph(common::viewMessage(parent, "cred_guide_google_paste_body"), Theme::of(parent).colors().text, 1.0, verify));
  verifyColumn->addWidget(new GuideVerifySection(guide, verify));
  verifyColumn->addStretch(1);

  // The titles and the pages stand in the same order, so a tab added or moved in one list needs
  // the same change in the other.
  tabs_ = new GuideStepTabs({common::viewMessage(parent, "cred_guide_google_account_billing"),
                             common::viewMessage(parent, "cred_guide_google_apis_title"),
                             common::viewMessage(parent, "cred_guide_google_key_title"),
                             common::viewMessage(parent, "cred_guide_verify_button")},
                            {buildGoogleSetupTabPage("prerequisites", unnumbered(0, 2), parent),
                             buildGoogleSetupTabPage("enable", apis, parent),
                             buildGoogleSetupTabPage("configure", unnumbered(2, guide.accountSteps.size()), parent),
                             verify},
                            this);
  plainColumn(this)->addWidget(tabs_);
}

ManualSetupSection::ManualSetupSection(const ProviderSetupGuide& guide, QWidget* parent) : QWidget(parent) {
  setObjectName("manualSetupSection");
  const Theme& theme = Theme::of(parent);
  QVBoxLayout* column = plainColumn(this);
  header_ = new QPushButton(common::viewMessage(parent, "cred_guide_google_manual_setup"), this);
  header_->setObjectName("manualSetupHeader");
  header_->setFlat(true);
  header_->setCursor(Qt::PointingHandCursor);
  header_->setFont(theme.font(1.0, 600));
  header_->setStyleSheet(
      QStringLiteral("QPushButton{color:%1;border:none;padding:0;text-align:left}").arg(theme.colors().text.name()));
  column->addWidget(header_);
  steps_ = new QWidget(this);
  QVBoxLayout* stepsColumn = plainColumn(steps_);
  for (std::size_t i = 0; i < guide.accountSteps.size(); ++i) {
    stepsColumn->addWidget(new GuideStepRow(static_cast<int>(i + 1), guide.accountSteps[i], steps_));
  }
  column->addWidget(steps_);
  // Sets the steps' visibility and the arrow together so that they cannot disagree. The click
  // handler keeps a copy of this lambda, which still refers to the theme, so the theme object must
  // outlive the section.
  const auto show = [this, &theme](bool open) {
    steps_->setVisible(open);
    header_->setIcon(platform::ui::materialQIcon(open ? "expand_less" : "expand_more", theme.colors().text, 18));
  };
  show(false);
  QObject::connect(header_, &QPushButton::clicked, this, [this, show] { show(!steps_->isVisibleTo(this)); });
}

// isVisibleTo() tells whether the steps would show if the section did. isVisible() would call an
// unfolded section folded while its page is hidden. The click handler asks the same question to
// choose the next state.
bool ManualSetupSection::expanded() const { return steps_->isVisibleTo(this); }

GuideVerifySection::GuideVerifySection(const ProviderSetupGuide& guide, QWidget* parent) : QWidget(parent) {
  setObjectName("guideVerifySection");
  QVBoxLayout* column = plainColumn(this);
  // The Google test comes first, so that guide gets its own panel even if it names a target
  // provider. A guide with neither leaves `panel_` null and the section empty.
  if (guide.id == "google") {
    panel_ = new GoogleKeyVerifyPanel(guide, this);
  } else if (guide.targetProviderId) {
    const std::string hint = guide.keyFieldHint ? (*guide.keyFieldHint)(messagesOf(parent)) : std::string();
    panel_ = new ProviderKeyVerifyPanel(guide, *guide.targetProviderId, q(hint), this);
  }
  if (panel_ != nullptr) column->addWidget(panel_);
}

ProviderSetupGuideBody::ProviderSetupGuideBody(const ProviderSetupGuide& guide, QWidget* parent) : QWidget(parent) {
  setObjectName("providerSetupGuideBody");
  const Theme& theme = Theme::of(parent);
  QVBoxLayout* column = plainColumn(this);
  // The platform notice asks for a computer only where there is none; on
  // the desktop it is empty and left out.
  QLabel* summary = paragraph(q(guide.summary(messagesOf(parent))), theme.colors().dimText, 1.45, this);
  summary->setObjectName("guideSummary");
  column->addWidget(summary);
  if (guide.id == "google") {
    // The region is asked at build time, and the note stands above the tabs so that it is read
    // before the set-up begins.
    if (deviceRegion().isChina) {
      column->addWidget(providerCautionNote(common::viewMessage(parent, "cred_google_china_vpn"), this));
    }
    column->addWidget(googleThreeDTilesNotes(this));
    column->addSpacing(12);
    column->addWidget(new GoogleSetupTabs(guide, this));
  }
  column->addSpacing(6);
  // The Google guide is finished at this point: its account steps and its verification already sit
  // inside the tabs. For the others the manual section is left out when there are no account
  // steps, as its header would unfold nothing.
  if (guide.id != "google") {
    for (std::size_t i = 0; i < guide.steps.size(); ++i) {
      column->addWidget(new GuideStepRow(static_cast<int>(i + 1), guide.steps[i], this));
    }
    if (!guide.accountSteps.empty()) column->addWidget(new ManualSetupSection(guide, this));
    column->addWidget(new GuideVerifySection(guide, this));
  }
  column->addStretch(1);
}

// The guide is kept by reference and read again when the page is first shown, so it must outlive
// the page.
ProviderSetupGuidePage::ProviderSetupGuidePage(const ProviderSetupGuide& guide, QWidget* parent)
    : QWidget(parent), guide_(guide) {
  setObjectName("providerSetupGuidePage");
  // The empty layout has to exist from the start, because build() adds the scaffold through
  // layout().
  plainColumn(this);
}

// The texts come from the localisation above the page, so the content is
// made once the page is in its window.
void ProviderSetupGuidePage::build() {
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("guideScroll");
  scroll->setFrameShape(QFrame::NoFrame);
  // The inner widget follows the width of the view, so long paragraphs wrap instead of running off
  // the side, where no scroll bar would reach them.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* inner = new QWidget(scroll);
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(18, 14, 18, 32);
  column->setSpacing(0);
  column->addWidget(new ProviderSetupGuideBody(guide_, inner));
  scroll->setWidget(inner);
  layout()->addWidget(new common::ToolPageScaffold({.title = q(guide_.title(messagesOf(this))), .body = scroll}, this));
}

void ProviderSetupGuidePage::showEvent(QShowEvent* event) {
  // Show events can come more than once, and a second build would add a second scaffold. The flag
  // is set before build(), so a show event arriving during the build cannot start another one.
  if (!built_) {
    built_ = true;
    build();
  }
  QWidget::showEvent(event);
}

}  // namespace orvane::map
