#include "map/overlays/settings_and_about/ui/routes.h"

#include <memory>

#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/file_dialogs.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "map/overlays/settings_and_about/ui/about_page.h"
#include "map/overlays/settings_and_about/ui/glass_appearance_card.h"
#include "map/overlays/settings_and_about/ui/settings_index_page.h"
#include "map/overlays/settings_and_about/ui/theme_picker.h"
#include <QVBoxLayout>
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"

namespace orvane::map {

namespace {

// The settings index as the home menu configures it: the pages it names open
// by their route names (a page this version lacks opens and closes itself).
QWidget* buildMenuSettingsIndex() {
  SettingsIndexPage::Params params{
      .onMap = [](QWidget* context) { openSettingsPage(context, "root.map_settings"); },
      .onCamera = [](QWidget* context) { openSettingsPage(context, "CameraSettingsPage"); },
      .onDrone = [](QWidget* context) { openSettingsPage(context, "DronePresetsPage"); },
      .onCredentials = [](QWidget* context) { openSettingsPage(context, "map.providerCredentials"); },
      .onAirplaneSources = [](QWidget* context) { openSettingsPage(context, "AirplaneSourcesPage"); },
      .cameraTitle = [](const QWidget* c) { return common::viewMessage(c, "text_camera"); },
      .cameraSubtitle = [](const QWidget* c) { return common::viewMessage(c, "settings_camera_desc"); },
      .credentialsTitle = [](const QWidget* c) { return common::viewMessage(c, "main_credentials_title"); },
      .credentialsSubtitle = [](const QWidget* c) { return common::viewMessage(c, "main_credentials_subtitle"); }};
  auto* page = new SettingsIndexPage(std::move(params));
  return page;
}

// The appearance page: the colour themes page, holding the theme list with
// the glass appearance card above the themes and the file panels for theme
// files.
class AppearancePage : public QWidget {
 public:
  AppearancePage() { setObjectName(QStringLiteral("appearancePage")); }

 protected:
  void showEvent(QShowEvent* event) override {
    if (!built_) {
      built_ = true;
      auto* body = new QWidget;
      auto* column = new QVBoxLayout(body);
      column->setContentsMargins(0, 0, 0, 0);
      auto* layout = new QVBoxLayout(this);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->addWidget(new common::ToolPageScaffold(
          {.title = common::viewMessage(this, "label_theme"), .body = body}, this));
      // The card and the list read their texts from the messages above them:
      // made once the body hangs under this page.
      column->addWidget(new ThemePicker({new GlassAppearanceCard(body)}, common::panelThemeFileActions(), body));
    }
    QWidget::showEvent(event);
  }

 private:
  bool built_ = false;
};

}  // namespace

void registerSettingsAndAboutRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kSettingsIndexRoute, [](const nlohmann::json&) {
    QWidget* page = buildMenuSettingsIndex();
    return std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = kSettingsIndexRoute});
  });
  registry.add(kAboutRoute, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(new AboutPage, platform::ui::RouteSettings{.name = kAboutRoute});
  });
  registry.add(kAppearanceRoute, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(new AppearancePage,
                                                     platform::ui::RouteSettings{.name = kAppearanceRoute});
  });
}

}  // namespace orvane::map
