/*
 * Builds the content of the home menu, seven collapsible sections and a footer, and ties each
 * entry to what it opens. Apart from the button that copies the web address, taps pass through
 * menuEntryAction(), which closes the menu and runs the action with the home page's widget instead
 * of one from the menu. Some features are reached through ports that may be unset; a tap on one of
 * those ends in showNotAvailable(). Section builders share no state of their own and differ mainly
 * in where their rows come from: fixed lists, the planning tabs, the feature catalogue or the card
 * entries.
 */
#include "home/menu/ui/home_menu_sections.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>

#include "common/backend/signed_in_user.h"
#include "common/context/planning_context.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/ports.h"
#include "common/widgets/messages/snack_messages.h"
#include "home/catalogue/alignment_icon.h"
#include "home/catalogue/feature_catalog.h"
#include "home/locator/feature_locator.h"
#include "home/menu/core/planning_tabs.h"
#include "home/menu/home_menu_actions.h"
#include "home/menu/list_pages.h"
#include "home/menu/ports.h"
#include "home/menu/ui/home_menu.h"
#include "home/menu/ui/home_menu_entry.h"
#include "home/menu/ui/home_menu_library_row.h"
#include "home/menu/ui/home_menu_section.h"
#include "home/menu/ui/home_menu_tiles.h"
#include "home/plan_qr/ui/plan_share_sheet.h"
#include "home/rail/home_actions.h"
#include "home/rail/ports.h"
#include "home/tour/feature_tour.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/services/url_launcher.h"
#include "platform/ui/theme.h"
#include "user_data/home_menu/home_menu_cards.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::home {
namespace {

using platform::ui::ThemeColors;
using Action = std::function<void(QWidget* home)>;

// The maker's web site, a setting.
constexpr const char* kWebsiteKey = "home_menu_website_url";
constexpr const char* kDefaultWebsite = "https://orvane.app";

// Keeps a listener registered for as long as its parent view lives.
class ListenerHolder : public QObject {
 public:
  using QObject::QObject;
  platform::ListenerHandle handle;
};

QString text(const QWidget* context, std::string_view key) { return common::viewMessage(context, key); }

// An entry's tap: close the menu, then act from the home page.
std::function<void()> menuEntryAction(const QWidget* context, Action action) {
  QPointer<const QWidget> from(context);
  // The context is held through a QPointer, so a tap that arrives after it was deleted does
  // nothing. The lambda leaves its copy of the action unchanged, so the same entry can be tapped
  // again.
  return [from, action = std::move(action)] {
    if (from != nullptr) closeMenuThen(from, action);
  };
}

Action route(const char* name) {
  // Only the pointer is captured, so the name must outlive the menu; pass string literals or
  // constants, as in route("AboutPage").
  return [name](QWidget* home) { openHomeRoute(home, name); };
}

Action unavailable(const char* what) {
  // As in route(), the text is kept as a bare pointer and has to be a literal.
  return [what](QWidget* home) { showNotAvailable(home, what); };
}

HomeMenuEntry* entry(QWidget* context, std::string anchorId, std::string icon, std::string_view titleKey,
                     Action action, std::optional<common::ThemeRole> colour = std::nullopt) {
  // The context serves twice, for looking up the title and for closing the menu, but it is not
  // made the parent here; the callers hand the new entry to a HomeMenuEntryList.
  return new HomeMenuEntry({.icon = std::move(icon),
                            .iconColour = colour,
                            .title = text(context, titleKey),
                            .onTap = menuEntryAction(context, std::move(action)),
                            .anchorId = std::move(anchorId)});
}

// The astronomy calendar at the planning time and place; with the events
// flag it opens on its list of events.
Action skyCalendar(bool events = false) {
  return [events](QWidget* home) {
    common::PlanningContext& planning = common::PlanningContext::instance();
    // Filled on the tap and not while the menu is built, so the calendar gets the planning time
    // and place of that moment.
    AstroCalendarRequest request;
    request.planningTime = planning.currentPlanningTime();
    request.planningPlace = planning.place().value();
    request.startInDayView = events;
    platform::runDetached(openSkyEventCalendar(home, std::move(request)));
  };
}

HomeMenuSection* learnSection(QWidget* parent) {
  std::vector<QWidget*> rows;
  rows.push_back(entry(parent, "learn.tutorials", "ondemand_video_rounded", "home_menu_tutorials", route("TutorialsPage")));
  rows.push_back(entry(parent, {}, "format_list_bulleted_rounded", "fi_title",
                       [](QWidget* home) { platform::runDetached(openFeatureIndex(home)); }));
  {
    // Built apart from the entry so that the tap below can do its tour bookkeeping before the menu
    // closes.
    const std::function<void()> close = menuEntryAction(parent, route("ProMigrationPage"));
    rows.push_back(new HomeMenuEntry({.icon = "manage_search_rounded",
                                      .title = text(parent, "pro_migration_menu"),
                                      .onTap =
                                          [close] {
                                            // If a tour is running, this entry's id goes into its
                                            // consumedActivations before the page opens. The
                                            // string repeats the anchorId below, and the two have
                                            // to change together.
                                            if (const auto run = currentFeatureTour()) {
                                              run->consumedActivations.insert("learn.pro_migration");
                                            }
                                            close();
                                          },
                                      .anchorId = "learn.pro_migration"}));
  }
  {
    // Used twice, for the entry itself and for its trailing button, so both close the menu and
    // open the same page.
    const auto openCommunity = [](QWidget* home) {
      const auto& open = common::cardsHomePort.get().openFeedback;
      if (!open) return showNotAvailable(home, "the community page");
      open(home, common::FeedbackKind::general, "home_menu_community");
    };
    // Stays null when the port offers no unread count; the badge then starts at 0 and no listener
    // is added.
    platform::ValueNotifier<int>* unread = nullptr;
    if (const auto& count = homeRailPort.get().feedbackUnreadCount) unread = count();
    auto* community = new HomeMenuEntry({.icon = "forum_outlined",
                                         .title = text(parent, "home_menu_community"),
                                         .onTap = menuEntryAction(parent, openCommunity),
                                         .badgeCount = unread != nullptr ? unread->value() : 0,
                                         .anchorId = "learn.community",
                                         .trailing = buildAskCommunityButton(parent, menuEntryAction(parent, openCommunity))});
    // The badge follows the unread replies while the menu is open.
    if (unread != nullptr) {
      // The holder is a child of the entry, so the registration ends with the entry. The listener
      // keeps a bare pointer to it and must not outlive it.
      auto* holder = new ListenerHolder(community);
      holder->handle = unread->addListener([community, unread] { community->setBadgeCount(unread->value()); });
    }
    rows.push_back(community);
  }
  return new HomeMenuSection("learn", text(parent, "home_menu_section_learn"), new HomeMenuEntryList(rows), parent);
}

HomeMenuSection* librarySection(QWidget* parent) {
  // The row takes its tile width and its label texts from the parent while it is constructed, so
  // it needs one already here, although the section then moves it under itself.
  auto* row = new HomeMenuLibraryRow(
      user_data::userDataSyncService(),
      {.openPlans = menuEntryAction(parent, [](QWidget* home) { openUserPlanList(home); }),
       .openMarkers = menuEntryAction(parent, [](QWidget* home) { openUserMarkerList(home); }),
       .openTracks = menuEntryAction(parent, [](QWidget* home) { openUserTrackList(home); })},
      parent);
  return new HomeMenuSection("library", text(parent, "home_menu_section_library"), row, parent);
}

HomeMenuSection* exploreSection(QWidget* parent) {
  loadVrBackgroundsExpanded();
  // A pointer to member names a role in the palette and not a fixed colour, so it stays valid when
  // the theme changes.
  const common::ThemeRole accent = &ThemeColors::accent;
  std::vector<QWidget*> rows{
      entry(parent, "explore.calendar", "calendar_month_outlined", "astro_calendar_title", skyCalendar(), accent),
      entry(parent, "explore.events", "article_outlined", "title_events", skyCalendar(true), accent),
      entry(parent, "explore.compass", "explore_outlined", "label_3d_compass", unavailable("the 3D compass"), accent),
      entry(parent, "explore.offline", "download_for_offline_outlined", "hmprefs_offline_maps",
            [](QWidget* home) {
              const auto& enter = homeMenuPort.get().enterOfflineFlow;
              if (!enter) return showNotAvailable(home, "the offline maps");
              enter(home);
            },
            accent)};
  return new HomeMenuSection("explore", text(parent, "home_menu_section_explore"), new HomeMenuEntryList(rows), parent);
}

// The alignment glyph in "accent".
class AlignmentGlyph : public QWidget {
 public:
  AlignmentGlyph() {
    setFixedSize(22, 22);
    // The colour is read from the theme on each paint, so a repaint is all that a theme change
    // needs.
    platform::ui::Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 22 matches the fixed size set in the constructor; change both together.
    paintAlignmentIcon(painter, platform::ui::Theme::of(this).colors().accent, 22);
  }
};

HomeMenuSection* planningSection(QWidget* parent) {
  // Indexed by tab.index, so each tab in kPlanningTabs needs an index from 0 to 4. The empty name
  // at 2 belongs to the tab that gets a drawn glyph below.
  static constexpr std::array<const char*, 5> kIcons{"auto_awesome", "update", "", "flight_rounded", "cloud_outlined"};
  std::vector<QWidget*> rows;
  for (const PlanningTab& tab : kPlanningTabs) {
    HomeMenuEntryDescription description{.icon = kIcons[tab.index],
                           .iconColour = &ThemeColors::accent,
                           .title = text(parent, tab.labelKey),
                           .onTap = menuEntryAction(parent, [index = tab.index](QWidget*) { openPlanningTool(index); }),
                           .anchorId = std::string(tab.identifier)};
    // This tab alone has a drawn leading glyph and a second button. That button opens the server
    // plans through a port, while a tap on the rest of the row opens the planning tool like the
    // other tabs.
    if (tab.index == 2) {
      description.leading = new AlignmentGlyph;
      description.trailing = buildServerPlansButton(parent, menuEntryAction(parent, [](QWidget* home) {
        if (const auto& open = homeMenuPort.get().openServerPlans) return open(home);
        showNotAvailable(home, "the landmark plans");
      }));
    }
    rows.push_back(new HomeMenuEntry(std::move(description)));
  }
  return new HomeMenuSection("planning", text(parent, "home_menu_section_planning"), new HomeMenuEntryList(rows),
                             parent);
}

// The shooting entries are the devices of the catalogue's shooting section;
// those whose page is part of this version open it by its route name.
HomeMenuSection* shootingSection(QWidget* parent) {
  // Keys are catalogue ids and must match them exactly; a device missing here still gets a row,
  // only without a page.
  static const std::map<std::string, const char*, std::less<>> kRoutes{{"shooting.remote", "CameraRemotePage"},
                                                                      {"shooting.usb_bus", "camera.usb_devices"},
                                                                      {"shooting.mount", "MountPage"}};
  const FeatureLabelContext labels = FeatureLabelContext::of(parent);
  std::vector<QWidget*> rows;
  // If the catalogue has no "shooting" entry, the section is still built, with an empty list.
  if (const auto shooting = findFeatureEntry("shooting")) {
    for (const FeatureCatalogEntry& device : shooting->entry->children) {
      if (!isFeatureEntryVisible(device)) continue;
      const auto known = kRoutes.find(device.id);
      // For example, "shooting.mount" is found and opens "MountPage", while an id outside the map
      // gets an action that reports the device page as not available. The id is copied into the
      // action, which runs long after this loop.
      Action action = known != kRoutes.end() ? route(known->second) : Action([id = device.id](QWidget* home) {
        showNotAvailable(home, "the device page " + id);
      });
      rows.push_back(new HomeMenuEntry({.icon = device.icon.value_or("photo_camera_outlined"),
                                        .title = QString::fromStdString(device.label(labels)),
                                        .onTap = menuEntryAction(parent, std::move(action)),
                                        .anchorId = device.id}));
    }
  }
  return new HomeMenuSection("shooting", text(parent, "home_menu_section_shooting"), new HomeMenuEntryList(rows),
                             parent);
}

HomeMenuSection* cardsSection(QWidget* parent) {
  std::vector<HomeMenuTool> tools;
  for (const user_data::HomeMenuCardEntry& card : user_data::cardMenuEntries()) {
    // The package is named only when the card has an image. Without one both asset fields are
    // empty, assetFile() in the tool grid returns an empty path, and the glyph is given just the
    // icon name.
    HomeMenuTool tool{.icon = card.icon,
                      .assetPath = QString::fromStdString(card.image),
                      .assetPackage = card.image.empty() ? QString() : QStringLiteral("orvane_cards"),
                      .label = text(parent, card.labelKey),
                      .anchorId = card.identifier};
    // The card is captured by value, so the action does not depend on the list this loop walks
    // through.
    tool.action = menuEntryAction(parent, [card](QWidget* home) { user_data::openCardMenuEntry(home, card); });
    tools.push_back(std::move(tool));
  }
  return new HomeMenuSection("cards", text(parent, "text_cards"), new HomeMenuToolGrid(std::move(tools)), parent);
}

QString websiteAddress() {
  // Read anew for each copy or opening, so a changed setting counts from the next tap. The default
  // replaces a missing value only.
  return QString::fromStdString(platform::Preferences::instance().getString(kWebsiteKey).value_or(kDefaultWebsite));
}

HomeMenuSection* generalSection(QWidget* parent) {
  std::vector<QWidget*> rows;
  // Checked once, while the section is built; a change of user shows when the menu is built again.
  if (common::isStaffUser()) {
    rows.push_back(entry(parent, "general.model_review", "fact_check_outlined", "madmin_title",
                         [](QWidget* home) { user_data::openModelReview(home); }));
  }
  rows.push_back(entry(parent, "general.share", "ios_share_rounded", "label_ar_share",
                       [](QWidget* home) { platform::runDetached(openShareSheet(home)); }));
  rows.push_back(entry(parent, "general.translation", "translate_rounded", "translation_editor_menu",
                       route("root.translationEditor")));
  rows.push_back(entry(parent, "general.rate", "star_border_rounded", "label_rate", unavailable("the rating dialog")));
  rows.push_back(entry(parent, "general.help", "help_outline_rounded", "menu_about", route("AboutPage")));
  rows.push_back(
      entry(parent, "general.pro_import", "drive_folder_upload_outlined", "proimp_menu", route("ProImportPage")));
  {
    QPointer<QWidget> menu(parent);
    // This button bypasses menuEntryAction(), so the menu stays open and can show the confirmation
    // itself.
    auto* copy = buildMenuIconButton("content_copy_rounded", text(parent, "cred_guide_copy_link"), [menu] {
      // Copied before the check on the menu, so the address reaches the clipboard even when there
      // is nowhere left to show the message.
      QGuiApplication::clipboard()->setText(websiteAddress());
      if (menu != nullptr && menu->isVisible()) common::showSnackMessage(menu, common::viewMessage(menu, "feedback_link_copied"));
    });
    rows.push_back(new HomeMenuEntry(
        {.icon = "language_rounded",
         .title = text(parent, "home_menu_website"),
         .onTap = menuEntryAction(parent,
                                  [](QWidget* home) {
                                    // Any result other than opened is reported on the home page,
                                    // as the menu has been closed by then.
                                    if (platform::services::openExternalUrl(websiteAddress().toStdString(), "_blank") !=
                                        platform::services::UrlOpening::opened) {
                                      showNotAvailable(home, "a browser for the web site");
                                    }
                                  }),
         .anchorId = "general.website",
         .trailing = copy}));
  }
  return new HomeMenuSection("general", text(parent, "home_menu_section_general"), new HomeMenuEntryList(rows), parent);
}

}  // namespace

std::vector<HomeMenuSection*> buildHomeMenuSections(QWidget* parent) {
  // A braced list is evaluated from left to right, so the sections are also created in the order
  // in which they are returned.
  return {learnSection(parent),    librarySection(parent), exploreSection(parent), planningSection(parent),
          shootingSection(parent), cardsSection(parent),   generalSection(parent)};
}

QWidget* buildHomeMenuFooter(QWidget* parent) {
  // Both links close the menu first, like the entries above. The privacy port is looked up on the
  // tap, so it may be set after the footer is built.
  return new HomeMenuFooterLinks(menuEntryAction(parent, route(kReleaseHistoryRouteName)),
                                 menuEntryAction(parent,
                                                 [](QWidget* home) {
                                                   const auto& open = homeMenuPort.get().openPrivacyDocument;
                                                   if (!open) return showNotAvailable(home, "the privacy policy");
                                                   open(home);
                                                 }),
                                 parent);
}

}  // namespace orvane::home
