/*
 * Checks the shape of a scene or a single object before use and describes the first problem it
 * meets, with an empty string meaning none was found. Both entry points hand objects to
 * checkObject(), which walks children and templates from a list of pending work. Templates come
 * through Resources::loadJson(), so checking also fills that cache. A set of template paths is
 * carried through the walk, and sceneProblem() shares one set among the scene's objects.
 */
#include "platform/SceneCheck.h"

#include <cmath>
#include <set>
#include <vector>
#include <nlohmann/json.hpp>

#include "platform/Resources.h"

namespace tv {
namespace {

using nlohmann::json;

// Nested templates and children deeper than this are a template that includes itself.
constexpr int kMaxDepth = 32;

// The words are chosen to fit messages of the form "X is ..., not ...". The default covers the
// library's three number kinds: signed, unsigned and floating point.
const char* typeName(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::object: return "an object";
        case json::value_t::array: return "a list";
        case json::value_t::string: return "a text";
        case json::value_t::boolean: return "true or false";
        case json::value_t::binary: return "binary";
        case json::value_t::discarded: return "nothing";
        default: return "a number";
    }
}

std::string vectorProblem(const json& v, const char* key) {
    if (!v.is_array() || v.size() != 3) return std::string("\"") + key + "\" is " + typeName(v) + ", not 3 numbers";
    // is_number() must come first, as get<double>() throws on a text or a list. Exactly 1e6 still
    // passes, and the quoted value is cut to 30 characters to keep the message short.
    for (const json& x : v)
        if (!x.is_number() || !std::isfinite(x.get<double>()) || std::fabs(x.get<double>()) > 1e6)
            return std::string("\"") + key + "\" holds " + x.dump().substr(0, 30) + ", not a number of metres or degrees";
    return {};
}

// entry points into the caller's JSON or a cached template, so neither may be dropped while the
// walk runs.
struct Pending {
    const json* entry;
    std::string where;
    int depth;
};


// An explicit stack replaces recursion, so deep nesting does not use up the call stack. The newest
// entry is taken first: an object's last child is checked before its first, and its template after
// all the children, so the problem reported need not be the earliest in the file.
std::string checkObject(const json& root, std::string_view rootWhere, std::set<std::string, std::less<>>& seen) {
    std::vector<Pending> todo{{&root, std::string(rootWhere), 0}};
    while (!todo.empty()) {
        // Moved out before pop_back(), because the push_back() calls below may reallocate the
        // vector.
        const Pending p = std::move(todo.back());
        todo.pop_back();
        const json& e = *p.entry;
        // The root has depth 0, so depth 32 is still accepted and 33 is refused.
        if (p.depth > kMaxDepth) return p.where + ": objects nest too deep (a template that includes itself?)";
        if (!e.is_object()) return p.where + " is " + typeName(e) + ", not an object";
        std::string where = p.where;
        if (auto n = e.find("name"); n != e.end()) {
            if (!n->is_string()) return where + ": \"name\" is " + typeName(*n) + ", not a text";
            where += " (\"" + n->get<std::string>().substr(0, 40) + "\")";
        }
        for (const char* key : {"tag"})
            if (auto v = e.find(key); v != e.end() && !v->is_string())
                return where + ": \"" + key + "\" is " + typeName(*v) + ", not a text";
        if (auto v = e.find("active"); v != e.end() && !v->is_boolean())
            return where + ": \"active\" is " + typeName(*v) + ", not true or false";
        for (const char* key : {"position", "rotation", "scale"})
            if (auto v = e.find(key); v != e.end())
                if (std::string why = vectorProblem(*v, key); !why.empty()) return where + ": " + why;
        if (auto t = e.find("template"); t != e.end()) {
            if (!t->is_string()) return where + ": \"template\" is " + typeName(*t) + ", not a path";
            const std::string& path = t->get_ref<const std::string&>();
            // The path is recorded before its content is checked, so a template that names itself
            // is not pushed a second time and the walk ends.
            if (seen.insert(path).second) {
                const json* base = Resources::loadJson(path);
                if (!base) return where + ": its template \"" + path + "\" is missing or unreadable";
                // The location starts afresh at the template, so a message names the file that
                // holds the problem and not the object that led to it.
                todo.push_back({base, "template " + path + ".json", p.depth + 1});
            }
        }
        if (auto cs = e.find("components"); cs != e.end()) {
            if (!cs->is_array()) return where + ": \"components\" is " + typeName(*cs) + ", not a list";
            for (size_t i = 0; i < cs->size(); ++i) {
                const json& c = (*cs)[i];
                // contains() guards the [] after it, which must not be used on a const object for
                // a missing key. Whether the type is registered is not checked.
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    return where + ": components[" + std::to_string(i) + "] has no type";
            }
        }
        if (auto ch = e.find("children"); ch != e.end()) {
            if (!ch->is_array()) return where + ": \"children\" is " + typeName(*ch) + ", not a list";
            for (size_t i = 0; i < ch->size(); ++i)
                todo.push_back({&(*ch)[i], where + "/children[" + std::to_string(i) + "]", p.depth + 1});
        }
    }
    return {};
}

}  // namespace

// Starts with an empty set on each call, so templates checked by an earlier call are checked
// again.
std::string objectProblem(const json& entry, std::string_view where) {
    std::set<std::string, std::less<>> seen;
    return checkObject(entry, where, seen);
}

// An empty "objects" list passes. Checking stops at the first object with a problem, so later ones
// may hold more.
std::string sceneProblem(const json& scene) {
    if (!scene.is_object()) return std::string("the scene is ") + typeName(scene) + ", not an object";
    const auto objs = scene.find("objects");
    if (objs == scene.end()) return "it has no \"objects\"";
    if (!objs->is_array()) return std::string("\"objects\" is ") + typeName(*objs) + ", not a list";
    std::set<std::string, std::less<>> seen;  // each template is checked once per scene
    for (size_t i = 0; i < objs->size(); ++i)
        if (std::string why = checkObject((*objs)[i], "objects[" + std::to_string(i) + "]", seen); !why.empty())
            return why;
    return {};
}

}  // namespace tv
