#pragma once
// State inspection: components' published fields as JSON, the whole scene as JSON, and setting a field by
// "type.field" from a script.
#include "platform/object.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace lw::engine {

class Engine;

nlohmann::json fieldsOf(Component& c);
// {"scene": {"index", "name"}, "time" (run clock), "gameTime", "objects": [...]}
nlohmann::json dumpState(Engine& engine);
// Sets a published field of the first component of that type: "moneyCount.count" to "500".
// Returns an empty string on success, else what went wrong.
std::string setField(Engine& engine, std::string_view typeDotField, std::string_view value);

} // namespace lw::engine
