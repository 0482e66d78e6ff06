#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <memory>
#include <optional>
#include <string>

#include "common/l10n/message_lookup.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/app_root.h"
#include "root/locales/root_localization.h"
#include "root/startup/install_l10n.h"
#include "root/startup/register_routes.h"
#include "support/async_test_helpers.h"
#include "translation/translation_search_history.h"
#include "translation/ui/routes.h"
#include "translation/ui/translation_editor_page.h"
#include "translation_test_support.h"

namespace orvane::translation::testing {

// The application's root view with its real catalogues in a chosen locale, a
// blank first page, the editor's routes and a manual animation clock.
class TranslationScreenTest : public ::testing::Test {
 protected:
  void open(std::optional<TranslationEditorConfig> config, const std::string& locale, QSize size = {900, 720}) {
    root::installL10nPorts();
    state = std::make_unique<EditorState>(std::move(config));
    common::chosenLocaleNotifier().setValue(common::parseLocaleName(locale));
    setTranslationSearches(TranslationSearchHistory::instance(), {});
    root = std::make_unique<root::AppRoot>();
    root->resize(size);
    provideRootLocalization(root.get());
    root::registerRoutes(root->navigator().routeRegistry());
    root->show();
    root->navigator().push(std::make_unique<platform::ui::PageRoute>(new QWidget));
    settle();
  }

  void TearDown() override {
    root.reset();
    settle();
    common::chosenLocaleNotifier().setValue(std::nullopt);
    state.reset();
  }

  // Runs every transition to its end and deletes what went away.
  void settle() {
    clock.settle();
    platform::drainMicrotasks();
    // Views added to a shown page appear through a queued call.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Opens the editor by its route name and waits for its catalogue.
  TranslationEditorPage* openEditor() {
    platform::runDetached(root->navigator().pushNamed(kTranslationEditorRouteName));
    settle();
    auto* page = root->findChild<TranslationEditorPage*>();
    EXPECT_NE(page, nullptr);
    if (page == nullptr) return nullptr;
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] {
      return page->catalogue() && page->catalogue()->state().value() != TranslationCatalogLoad::State::loading;
    }));
    settle();
    return page;
  }

  void snapshot(const char* name) {
    settle();
    const QString folder = QCoreApplication::applicationDirPath() + "/translation_snapshots";
    QDir().mkpath(folder);
    const QImage image = root->grab().toImage();
    EXPECT_TRUE(image.save(folder + "/" + name + ".png"));
  }

  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<EditorState> state;
  std::unique_ptr<root::AppRoot> root;
};

}  // namespace orvane::translation::testing
