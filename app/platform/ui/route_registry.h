#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace orvane::platform::ui {

class Route;

// Thrown for a route name that no registry knows: "no route named 'x'".
class UnknownRouteError : public std::runtime_error {
 public:
  explicit UnknownRouteError(const std::string& name);
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

// Named routes: a name -> factory table. A factory builds the route for the
// arguments of the push; pushNamed then sets the route's name and arguments.
class RouteRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Route>(const nlohmann::json& arguments)>;

  // Registers (or replaces) the factory for `name`.
  void add(std::string name, Factory factory);
  bool contains(const std::string& name) const;
  // A new route for `name`; throws UnknownRouteError when there is no factory.
  std::unique_ptr<Route> create(const std::string& name, const nlohmann::json& arguments) const;

  // What a navigator pushes, under `routeName`, for a name that no registry
  // of its chain knows; without it such a push fails with UnknownRouteError.
  void setUnknownNameFallback(std::string routeName, Factory factory);
  bool hasUnknownNameFallback() const { return static_cast<bool>(fallbackFactory_); }
  const std::string& fallbackRouteName() const { return fallbackName_; }
  std::unique_ptr<Route> createFallback(const nlohmann::json& arguments) const { return fallbackFactory_(arguments); }

 private:
  std::map<std::string, Factory, std::less<>> factories_;
  std::string fallbackName_;
  Factory fallbackFactory_;
};

}  // namespace orvane::platform::ui
