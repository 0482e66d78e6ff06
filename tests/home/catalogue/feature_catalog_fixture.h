/*
 * Provides a small catalogue and matching messages for tests of the code that walks, filters and
 * searches feature entries. The fixture's constructor builds the tree first, then collects the
 * texts from the finished tree into one message table and puts that table into the label context.
 * Tests work on the tree and context directly and set the staff flag to change what one entry's
 * rule answers.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "home/catalogue/feature_catalog_entry.h"

namespace orvane::home::testing {

// Messages of one namespace from a fixed table: each key's text is the key
// looked up in the table.
class TableMessages : public common::AppLocalizations {
 public:
  explicit TableMessages(std::map<std::string, std::string, std::less<>> texts) : texts_(std::move(texts)) {}
  std::string_view messageNamespace() const override { return common::kVivizNamespace; }
  std::string localeName() const override { return "en"; }
  // Throws for an unknown key instead of returning an empty text, so a label missing from the
  // table makes a test fail visibly.
  std::string message(std::string_view key) const override {
    const auto found = texts_.find(key);
    if (found == texts_.end()) throw std::out_of_range(std::string(key));
    return found->second;
  }
  // The arguments are ignored, so placeholders in a text would stay unfilled.
  std::string formatMessage(std::string_view key, const common::MessageArguments&) const override {
    return message(key);
  }

 private:
  // The transparent comparator std::less<> lets find take a string_view without making a string
  // first.
  std::map<std::string, std::string, std::less<>> texts_;
};

// A small catalogue with every shape the walks meet: ids that skip a level,
// hidden entries with visible children, a rule that changes, a rule that
// answers nothing, keywords.
class FeatureCatalogFixture : public ::testing::Test {
 protected:
  // Makes an entry without a visibility rule or keywords; the constructor adds those where a case
  // needs them.
  static FeatureCatalogEntry entry(std::string id, std::string_view label, std::string_view description,
                                   std::vector<FeatureCatalogEntry> children = {}) {
    return {.id = std::move(id),
            .label = vivizMessage(label),
            .description = vivizMessage(description),
            .children = std::move(children)};
  }

  FeatureCatalogFixture() {
    FeatureCatalogEntry staffTool = entry("library.staff_tool", "Staff tool", "Reviews");
    // Captures the fixture, not the local entry, so the rule still works after the entry has been
    // moved into the tree and follows later changes of the flag.
    staffTool.visibleWhen = [this] { return std::optional<bool>(staff); };
    FeatureCatalogEntry hiddenParent = entry("library.hidden_parent", "Hidden parent", "Hidden",
                                             {entry("library.hidden_parent.visible_child", "Visible child", "Hidden")});
    hiddenParent.visibleWhen = [] { return std::optional<bool>(false); };
    FeatureCatalogEntry undecided = entry("library.undecided", "Undecided", "Rule without answer");
    // An empty optional is a different answer from false, so callers have to handle it as a third
    // case.
    undecided.visibleWhen = [] { return std::optional<bool>(); };
    FeatureCatalogEntry tracks = entry("library.tracks", "Tracks", "Flight paths, walks and rides");
    tracks.keywords = {"GPX", "KML"};
    FeatureCatalogEntry ar = entry("explore.ar", "AR Viewfinder", "Camera image", {entry("explore.ar.child", "Child", "Hidden")});
    ar.visibleWhen = [] { return std::optional<bool>(false); };
    ar.keywords = {"AR"};
    FeatureCatalogEntry vr = entry("explore.vr", "VR Viewfinder", "Simulated view");
    vr.keywords = {"VR"};

    // The child "vr_settings.overlays.celestial" sits directly under "vr_settings", with no
    // "vr_settings.overlays" entry between them. Cutting the last part off an id therefore does
    // not reliably give its parent.
    tree.push_back(entry("vr_settings", "VR and overlay settings", "Every toggle",
                         {entry("vr_settings.overlays.celestial", "Celestial", "Sky bodies",
                                {entry("vr_settings.overlays.celestial.sun_moon", "Sun and Moon", "Sky bodies"),
                                 entry("vr_settings.overlays.celestial.planet", "Planets", "Sky bodies")})}));
    tree.push_back(entry("library", "Library", "Your own",
                         {std::move(tracks), std::move(staffTool), std::move(hiddenParent), std::move(undecided)}));
    tree.push_back(entry("explore", "Exploring", "Other views", {std::move(ar), std::move(vr)}));
    tree.push_back(entry("settings", "Settings", "Preferences",
                         {entry("settings.units", "Units & Formats", "Coordinate format"),
                          entry("settings.language", "Language", "App language")}));

    std::map<std::string, std::string, std::less<>> texts;
    // Has to run after the last entry is added, or looking up a later entry's label would throw.
    collectTexts(tree, texts);
    auto messages = std::make_shared<TableMessages>(std::move(texts));
    // Both message slots share one table, which is enough because the fixture's labels and
    // descriptions are made with vivizMessage.
    context = {messages, messages};
  }

  // Starts false, so the staff tool is hidden until a test sets this.
  bool staff = false;
  std::vector<FeatureCatalogEntry> tree;
  FeatureLabelContext context;

 private:
  // The fixture's labels and descriptions are their own English texts.
  static void collectTexts(const std::vector<FeatureCatalogEntry>& entries,
                           std::map<std::string, std::string, std::less<>>& texts) {
    for (const FeatureCatalogEntry& e : entries) {
      // emplace keeps the first of equal keys. Repeated texts such as "Sky bodies" do no harm,
      // since a key's text is the key itself.
      texts.emplace(e.label.key, e.label.key);
      texts.emplace(e.description.key, e.description.key);
      collectTexts(e.children, texts);
    }
  }
};

}  // namespace orvane::home::testing
