#include "astronomy/engine/engine_errors.h"

namespace orvane::astro {

AstroEngineError::AstroEngineError(const std::string& message)
    : std::runtime_error("InternalError: " + message), message_(message) {}

InvalidBodyError::InvalidBodyError(Body body)
    : std::runtime_error("Invalid body: " + bodyText(body)), body_(body) {}

VivizAsBodyError::VivizAsBodyError()
    : std::runtime_error("The Zuzur is not allowed as the body parameter.") {}

}  // namespace orvane::astro
