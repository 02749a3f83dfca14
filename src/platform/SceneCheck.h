#pragma once
// Checking a scene or object template before it is built. Content files are outside input: a scene whose
// objects are not a list, an object with a position that is not three numbers, a template reference to
// a template that is missing, and the like would otherwise be built silently wrong (an obstacle at the
// origin, a level with nothing in it). A content file that fails the check is refused as a whole.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace tv {

// What is wrong with the scene document (its "objects" and every object in them, templates included),
// naming the field, or "" when it can be built.
std::string sceneProblem(const nlohmann::json& scene);

// The same for one object entry or template (a template path for the messages).
std::string objectProblem(const nlohmann::json& entry, std::string_view where);

}  // namespace tv
