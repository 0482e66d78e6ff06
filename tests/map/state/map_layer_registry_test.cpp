/*
 * Checks how map layers are registered, sorted and built, and how a built set passes updates,
 * events and snapshots to its layers. A registration names a place, an order and, where wanted, a
 * factory, a sheet row, legend groups and a switch; MapLayerSet builds the layers of one place
 * from a registry and owns them. Most tests fill a registry of their own and watch the layers
 * through vectors they hold by reference. The last test reads the shared registry to see which
 * layers the library has registered by itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "map/state/home_map_controller.h"
#include "map/legend/legend_row.h"
#include "map/legend/map_legend_state.h"
#include "map/state/map_layer_registry.h"
#include "map/state/map_preferences.h"

namespace orvane::map {
namespace {

// A layer that writes its name into a shared log when built, updated and destroyed.
class LoggingLayer : public MapLayer {
 public:
  // The log is held by reference and written to even by the destructor, so it has to outlive the
  // layer. The tests declare it before the set for that reason.
  LoggingLayer(std::string name, std::vector<std::string>& log, bool takes)
      : name_(std::move(name)), log_(log), takes_(takes) {
    log_.push_back("build " + name_);
  }
  ~LoggingLayer() override { log_.push_back("destroy " + name_); }
  void update() override { log_.push_back("update " + name_); }
  bool takeMapEvent(QObject*, QEvent*) override {
    // Written before the answer, so the log shows which layers were asked and not just which one
    // took the event.
    log_.push_back("event " + name_);
    return takes_;
  }

 private:
  std::string name_;
  std::vector<std::string>& log_;
  bool takes_;
};

MapLayerRegistration logging(std::string key, MapLayerPlace place, int order, std::vector<std::string>& log,
                             bool takes = false) {
  // The key is copied, not moved, because the factory below captures it as well. The log is
  // captured by reference and must live as long as the registration may build.
  return {.key = key,
          .place = place,
          .order = order,
          .create = [key, &log, takes](const MapLayerSetup&) -> std::unique_ptr<MapLayer> {
            return std::make_unique<LoggingLayer>(key, log, takes);
          }};
}

TEST(MapLayerRegistry, BuildsAPlaceByOrderAndDestroysTheLastBuiltFirst) {
  std::vector<std::string> log;
  MapLayerRegistry registry;
  // Added before "early" although its order is higher, so the log can match only if the registry
  // sorts.
  registry.add(logging("late", MapLayerPlace::overlayStack, 20, log));
  registry.add(logging("early", MapLayerPlace::overlayStack, 10, log));
  // Belongs to another place, so it must not appear in the log when the overlay stack is built.
  registry.add(logging("host", MapLayerPlace::mapHost, 0, log));
  // Equal orders keep registration order; a registration may build nothing.
  registry.add(logging("tie", MapLayerPlace::overlayStack, 20, log));
  // No place is given, which puts it in the overlay stack. Its factory returns null, and the set
  // has to go on without a layer.
  registry.add({.key = "absent", .create = [](const MapLayerSetup&) { return std::unique_ptr<MapLayer>(); }});
  // Has a sheet row but no factory at all, so building must pass over it instead of calling an
  // empty function.
  registry.add({.key = "rows_only", .sheetRow = MapLayerSheetRow{.order = 5}});

  HomeMapController controller;
  {
    // The inner block destroys the set before the log is compared; otherwise the destroy entries
    // would be missing.
    MapLayerSet set;
    set.build(MapLayerPlace::overlayStack, {.controller = controller}, registry);
    set.update();
  }
  // "late" and "tie" share order 20 and keep the order in which they were added. Destruction runs
  // backwards, so a layer is gone before the ones built earlier that it may rely on.
  EXPECT_EQ(log, (std::vector<std::string>{"build early", "build late", "build tie", "update early", "update late",
                                           "update tie", "destroy tie", "destroy late", "destroy early"}));
}

TEST(MapLayerRegistry, RejectsAKeyTwice) {
  MapLayerRegistry registry;
  registry.add({.key = "fan"});
  // The second registration is refused with an exception and leaves the first in place, so the
  // count stays at 1.
  EXPECT_THROW(registry.add({.key = "fan"}), std::logic_error);
  EXPECT_EQ(registry.all().size(), 1u);
}

TEST(MapLayerRegistry, ListsTheRowsOfASectionInRowOrder) {
  MapLayerRegistry registry;
  using Section = MapLayerSheetRow::Section;
  // Added before "a" but with the higher row order, so the expected list shows sorting and not
  // insertion. The aerospace row in between must be filtered out.
  registry.add({.key = "b", .sheetRow = MapLayerSheetRow{.section = Section::overlays, .order = 2}});
  registry.add({.key = "air", .sheetRow = MapLayerSheetRow{.section = Section::aerospace, .order = 1}});
  registry.add({.key = "a", .sheetRow = MapLayerSheetRow{.section = Section::overlays, .order = 1}});
  registry.add({.key = "layer_only", .create = [](const MapLayerSetup&) { return std::unique_ptr<MapLayer>(); }});
  std::vector<std::string> keys;
  for (const auto* registration : registry.rowsOf(Section::overlays)) keys.push_back(registration->key);
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(registry.rowsOf(Section::aerospace).size(), 1u);
  // The one layer found is "layer_only", which has a factory and no explicit place. The three
  // registrations with only a row do not count as layers.
  EXPECT_EQ(registry.layersOf(MapLayerPlace::overlayStack).size(), 1u);
}

TEST(MapLayerRegistry, AnEventStopsAtTheFirstLayerThatTakesIt) {
  std::vector<std::string> log;
  MapLayerRegistry registry;
  registry.add(logging("first", MapLayerPlace::overlayStack, 1, log));
  registry.add(logging("taker", MapLayerPlace::overlayStack, 2, log, true));
  registry.add(logging("never", MapLayerPlace::overlayStack, 3, log));
  HomeMapController controller;
  MapLayerSet set;
  set.build(MapLayerPlace::overlayStack, {.controller = controller}, registry);
  // Drops the entries written while building, so that only events remain to compare.
  log.clear();
  // Null arguments will do because LoggingLayer looks at neither of them.
  EXPECT_TRUE(set.takeMapEvent(nullptr, nullptr));
  // Layers are asked in ascending order. "taker" returns true, so "never" is not asked and cannot
  // react to an event that is already used up.
  EXPECT_EQ(log, (std::vector<std::string>{"event first", "event taker"}));
  EXPECT_NE(set.find<LoggingLayer>(), nullptr);
}

// A layer that keeps every snapshot it is handed.
class SnapshotLayer : public MapLayer {
 public:
  explicit SnapshotLayer(std::vector<MapLayerContext>& seen) : seen_(seen) {}
  // Stores a copy, so a later snapshot does not change the ones already seen.
  void follow(const MapLayerContext& context) override { seen_.push_back(context); }

 private:
  std::vector<MapLayerContext>& seen_;
};

// The toggle may be null, which stands for a layer without a switch of its own.
MapLayerRegistration snapshotLayer(std::string key, int order, std::vector<MapLayerContext>& seen,
                                   MapPreference* toggle) {
  return {.key = std::move(key),
          .order = order,
          .create = [&seen](const MapLayerSetup&) -> std::unique_ptr<MapLayer> {
            return std::make_unique<SnapshotLayer>(seen);
          },
          .toggle = toggle};
}

// Each layer finds its own switch in the snapshot, whatever the map put
// there, and the rest of the snapshot as the map took it.
TEST(MapLayerRegistry, HandsEachLayerTheSnapshotWithItsOwnSwitch) {
  MapPreference switchedOff{"PREF_TEST_LAYER_OFF", false};
  MapPreference switchedOn{"PREF_TEST_LAYER_ON", true};
  // One record per layer, declared before the set, as the layers keep references to them.
  std::vector<MapLayerContext> off, on, none;
  MapLayerRegistry registry;
  registry.add(snapshotLayer("off", 1, off, &switchedOff));
  registry.add(snapshotLayer("on", 2, on, &switchedOn));
  registry.add(snapshotLayer("none", 3, none, nullptr));
  HomeMapController controller;
  MapLayerSet set;
  set.build(MapLayerPlace::overlayStack, {.controller = controller}, registry);

  const base::DateTime at = base::DateTime::fromMillisecondsSinceEpoch(1'700'000'000'000, true);
  // Sends the snapshot with the map's own value both ways, to show that it does not decide what a
  // layer receives.
  for (const bool mapSays : {true, false}) {
    set.follow({.camera = {.zoom = 12}, .planningTime = at, .on = mapSays});
  }
  // The preference changes after the layers were built. The next snapshot must carry the new value
  // without building the set again.
  switchedOff.setValue(true);
  set.follow({.camera = {.zoom = 13}, .planningTime = at});
  ASSERT_EQ(off.size(), 3u);
  ASSERT_EQ(on.size(), 3u);
  ASSERT_EQ(none.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // The switch was off for the first two snapshots and turned on before the third, so just index
    // 2 is on.
    EXPECT_EQ(off[i].on, i == 2) << i;
    EXPECT_TRUE(on[i].on) << i;
    // A layer without a switch is told it is on, even at index 1, where the map had put false.
    EXPECT_TRUE(none[i].on) << i;
    EXPECT_EQ(off[i].planningTime, at);
  }
  // Apart from the switch the snapshot passes unchanged: the third one carries the zoom of 13 it
  // was sent with.
  EXPECT_EQ(off[2].camera.zoom, 13);
}

// The legend shows every registration's groups by their order, across
// registrations; equal orders keep registration order.
TEST(MapLayerRegistry, ListsTheLegendGroupsOfAllRegistrationsInLegendOrder) {
  std::vector<std::string> built;
  // Makes a group whose builder adds no rows but records its name, so the order of the calls
  // becomes visible. The name is captured by copy because the parameter is gone when the builder
  // runs.
  const auto group = [&built](int order, std::string name) {
    return MapLayerLegendRows{.order = order,
                              .build = [&built, name](std::vector<LegendRow>&, QWidget*,
                                                      const std::shared_ptr<MapLegendState>&) { built.push_back(name); }};
  };
  MapLayerRegistry registry;
  registry.add({.key = "camera", .legendRows = {group(10, "height"), group(50, "sight line")}});
  registry.add({.key = "rows_only", .sheetRow = MapLayerSheetRow{.order = 1}});
  // Its groups are listed with 30 before 20, so sorting has to work inside a registration as well
  // as between them.
  registry.add({.key = "clouds", .legendRows = {group(30, "clouds"), group(20, "aurora")}});
  registry.add({.key = "late", .legendRows = {group(30, "second at 30")}});
  std::vector<LegendRow> rows;
  // The builders ignore the widget and the legend state, so null is enough for both.
  for (const MapLayerLegendRows* each : registry.legendGroups()) each->build(rows, nullptr, nullptr);
  // The orders 10, 50, 30, 20 and 30 come out as 10, 20, 30, 30, 50. Of the two at 30, "clouds"
  // was registered first. The camera's groups end up at opposite ends, so a registration's groups
  // need not stay together.
  EXPECT_EQ(built, (std::vector<std::string>{"height", "aurora", "clouds", "second at 30", "sight line"}));
}

// The built-in layers register themselves, each in its own folder, when the
// library loads.
TEST(MapLayerRegistry, TheBuiltInLayersAreRegisteredByPlace) {
  // The shared registry, not a local one. The test only reads it, so other users of the registry
  // are not affected.
  const auto& registry = MapLayerRegistry::instance();
  std::vector<std::string> stack;
  for (const auto* registration : registry.layersOf(MapLayerPlace::overlayStack)) stack.push_back(registration->key);
  // Compared as a list because the order is part of the expectation. A new built-in layer in this
  // place has to be added here.
  EXPECT_EQ(stack, (std::vector<std::string>{"sky_layers", "popularity_heatmap", "spot_heatmap"}));
  // Equal orders: their registration order is the load order of their files.
  std::set<std::string> host;
  for (const auto* registration : registry.layersOf(MapLayerPlace::mapHost)) host.insert(registration->key);
  EXPECT_EQ(host, (std::set<std::string>{"aircraft_corridors", "dof_circles", "osm_pois", "pin_following_place", "plan_shots"}));
  // In the order they stack: a view made later stands above the ones before it.
  std::vector<std::string> layerHosts;
  for (const auto* registration : registry.layersOf(MapLayerPlace::layerHost)) layerHosts.push_back(registration->key);
  EXPECT_EQ(layerHosts, (std::vector<std::string>{"day_night", "marker_layer_view", "map_chrome", "camera_fan_handles",
                                                  "area_frame", "offline_download_chip"}));
}

}  // namespace
}  // namespace orvane::map
