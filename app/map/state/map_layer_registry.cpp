/*
 * Collects the layer registrations of the whole program and builds each map's layers from them.
 * Registrars add entries to the single registry, whose queries return sorted pointers into it. A
 * MapLayerSet asks for one place's registrations, creates and owns the layers, and passes map
 * changes and events on to them in the order they were built.
 */
#include "map/state/map_layer_registry.h"

#include <algorithm>
#include <stdexcept>

#include "map/state/map_preferences.h"

namespace orvane::map {

namespace {

// orderOf is both filter and sort key: nullopt leaves a registration out. It is called again while
// sorting, so it must give the same answer each time. The pointers refer to the registry's own
// vector, and a later add() may move its elements and invalidate them.
std::vector<const MapLayerRegistration*> sortedBy(const std::vector<MapLayerRegistration>& all,
                                                  const std::function<std::optional<int>(const MapLayerRegistration&)>& orderOf) {
  std::vector<const MapLayerRegistration*> chosen;
  for (const auto& registration : all) {
    if (orderOf(registration)) chosen.push_back(&registration);
  }
  // Stable: equal orders keep registration order.
  std::stable_sort(chosen.begin(), chosen.end(), [&](const auto* a, const auto* b) { return *orderOf(*a) < *orderOf(*b); });
  return chosen;
}

}  // namespace

MapLayerRegistry& MapLayerRegistry::instance() {
  // Made on first use, so it exists for the first registrar whatever the order in which static
  // objects are initialised.
  static MapLayerRegistry registry;
  return registry;
}

void MapLayerRegistry::add(MapLayerRegistration registration) {
  const bool taken = std::any_of(registrations_.begin(), registrations_.end(),
                                 [&](const MapLayerRegistration& known) { return known.key == registration.key; });
  // The key identifies a layer for MapLayerSet::destroy, so a duplicate is refused before the list
  // changes.
  if (taken) throw std::logic_error("map layer registered twice: " + registration.key);
  registrations_.push_back(std::move(registration));
}

std::vector<const MapLayerRegistration*> MapLayerRegistry::layersOf(MapLayerPlace place) const {
  return sortedBy(registrations_, [place](const MapLayerRegistration& registration) -> std::optional<int> {
    // A registration without a create function builds no layer but can still supply sheet rows,
    // legend rows and switches.
    if (registration.place != place || !registration.create) return std::nullopt;
    return registration.order;
  });
}

std::vector<const MapLayerRegistration*> MapLayerRegistry::rowsOf(MapLayerSheetRow::Section section) const {
  return sortedBy(registrations_, [section](const MapLayerRegistration& registration) -> std::optional<int> {
    if (!registration.sheetRow || registration.sheetRow->section != section) return std::nullopt;
    return registration.sheetRow->order;
  });
}

std::vector<const MapLayerLegendRows*> MapLayerRegistry::legendGroups() const {
  std::vector<const MapLayerLegendRows*> groups;
  for (const MapLayerRegistration& registration : registrations_) {
    // Groups sort one by one, not per layer: a layer with orders 10 and 30 has another layer's
    // group of order 20 between its own.
    for (const MapLayerLegendRows& group : registration.legendRows) groups.push_back(&group);
  }
  // Stable: equal orders keep registration order.
  std::stable_sort(groups.begin(), groups.end(), [](const auto* a, const auto* b) { return a->order < b->order; });
  return groups;
}

MapLayerRegistrar::MapLayerRegistrar(MapLayerRegistration registration) {
  MapLayerRegistry::instance().add(std::move(registration));
}

void MapLayerSet::build(MapLayerPlace place, const MapLayerSetup& context, const MapLayerRegistry& registry) {
  // Appends to the layers already held, so building the same place twice without clear() makes
  // them twice.
  for (const MapLayerRegistration* registration : registry.layersOf(place)) build(*registration, context);
}

void MapLayerSet::build(const MapLayerRegistration& registration, const MapLayerSetup& context) {
  if (!registration.create) return;
  // A create function may return null to decline; nothing is kept then.
  if (auto layer = registration.create(context)) {
    layers_.push_back({std::move(layer), registration.key, registration.toggle});
  }
}

void MapLayerSet::destroy(std::string_view key) {
  std::erase_if(layers_, [key](const Built& built) { return built.key == key; });
}

// Destroys the layers last to first, the reverse of building, an order that vector::clear does not
// promise.
void MapLayerSet::clear() {
  while (!layers_.empty()) layers_.pop_back();
}

void MapLayerSet::update() {
  for (const Built& built : layers_) built.layer->update();
}

void MapLayerSet::follow(const MapLayerContext& context) {
  for (const Built& built : layers_) {
    // Each layer gets its own copy because `on` differs between layers; the toggle is read anew on
    // each call.
    MapLayerContext own = context;
    own.on = !built.toggle || built.toggle->value();
    built.layer->follow(own);
  }
}

bool MapLayerSet::takeMapEvent(QObject* watched, QEvent* event) {
  for (const Built& built : layers_) {
    // The first layer to take the event ends the search, so within one place a lower order is
    // asked first.
    if (built.layer->takeMapEvent(watched, event)) return true;
  }
  return false;
}

void MapLayerSet::cancelInteraction() {
  for (const Built& built : layers_) built.layer->cancelInteraction();
}

}  // namespace orvane::map
