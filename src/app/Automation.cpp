#include "app/Automation.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

#include "app/Autopilot.h"
#include "app/Game.h"
#include "data/Constants.h"
#include "data/Enums.h"
#include "data/MenuScript.h"
#include "data/UserDataManager.h"
#include "platform/CallLog.h"
#include "platform/Conditions.h"
#include "platform/GameObject.h"
#include "platform/Os.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"
#include "platform/WallClock.h"
#include "platform/ui/Widgets.h"
#include "play/MainScript.h"
#include "screens/CanvasManager.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {
constexpr double kFrame = 1.0 / 60.0;
const tv::vec2 kReference{1280, 720};

bool parseNumber(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(v);
}
bool parseInt(const std::string& s, int& v) {
    double d;
    if (!parseNumber(s, d) || d != std::floor(d) || std::abs(d) > 2e9) return false;
    v = static_cast<int>(d);
    return true;
}
bool parseYesNo(const std::string& s, bool& v) {
    if (s == "yes") v = true;
    else if (s == "no") v = false;
    else return false;
    return true;
}

tv::Text* textAt(tv::GameObject* o) { return o ? o->getComponentInChildren<tv::Text>() : nullptr; }

ordered_json objectJson(tv::GameObject* o) {
    ordered_json j;
    j["name"] = o->name();
    j["path"] = o->path();
    j["tag"] = o->tag();
    j["activeSelf"] = o->activeSelf();
    j["activeInHierarchy"] = o->activeInHierarchy();
    const tv::vec3 p = o->transform().position(), e = o->transform().eulerAngles();
    j["position"] = {p.x, p.y, p.z};
    j["rotation"] = {e.x, e.y, e.z};
    if (auto* rt = o->getComponent<tv::RectTransform>()) {
        const tv::Rect r = rt->canvasRect();
        j["rect"] = {r.x, r.y, r.w, r.h};
        j["anchorMin"] = {rt->anchorMin.x, rt->anchorMin.y};
        j["anchorMax"] = {rt->anchorMax.x, rt->anchorMax.y};
        j["anchoredPosition"] = {rt->anchoredPosition.x, rt->anchoredPosition.y};
    }
    if (auto* t = o->getComponent<tv::Text>()) {
        j["text"] = t->text;
        j["fontSize"] = t->fontSize;
    }
    if (auto* i = o->getComponent<tv::Image>()) {
        j["sprite"] = i->sprite ? i->sprite->path : "";
        j["fillAmount"] = i->fillAmount;
    }
    if (auto* b = o->getComponent<tv::Button>()) j["interactable"] = b->interactable;
    ordered_json comps = ordered_json::array();
    for (auto& c : o->components()) comps.push_back(std::string(c->typeName()) + (c->enabled() ? "" : " (disabled)"));
    j["components"] = comps;
    ordered_json kids = ordered_json::array();
    for (tv::GameObject* c : o->children()) kids.push_back(c->name());
    j["children"] = kids;
    return j;
}

std::string storeValue(const std::string& key) {
    auto& s = tv::PreferenceStore::instance();
    if (auto i = s.storedInt(key)) return std::to_string(*i);
    if (auto f = s.storedFloat(key)) {
        std::ostringstream o;
        o << *f;
        return o.str();
    }
    if (auto t = s.storedString(key)) return *t;
    return "absent";
}

ordered_json storeJson() {
    auto& s = tv::PreferenceStore::instance();
    ordered_json j = ordered_json::object();
    for (const auto& k : s.keys()) {
        if (auto i = s.storedInt(k)) j[k] = *i;
        else if (auto f = s.storedFloat(k)) j[k] = *f;
        else if (auto t = s.storedString(k)) j[k] = *t;
    }
    return j;
}
}  // namespace

Automation::Automation(Options options) : options_(std::move(options)) {}
Automation::~Automation() = default;

// Starts the game cold and runs it to the interactive home menu (the start-up
// scene hands over after 0.3 s; the bootstrap runs as "HomeScreen" arrives).
void Automation::start() {
    game_ = std::make_unique<Game>(options_.dataDir);
    for (int i = 0; i < 600 && !MenuScript::bootstrapped; ++i) frames(1);
    frames(1);
}

void Automation::frames(int n) {
    for (int i = 0; i < n; ++i) {
        game_->frame(kFrame);
        if (options_.afterFrame) options_.afterFrame(*game_);
    }
}

bool Automation::tokenize(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word += line[i++];
                }
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

// A place: PATH, PATH@DX,DY or X,Y in reference pixels; the result is in screen pixels.
bool Automation::place(const std::string& at, float& x, float& y, std::string& error) {
    tv::World& w = game_->world();
    const tv::vec2 screen = w.screenSize();
    const float scale = std::sqrt((screen.x / kReference.x) * (screen.y / kReference.y));
    auto parsePair = [](const std::string& s, float& a, float& b) {
        const size_t comma = s.find(',');
        if (comma == std::string::npos) return false;
        double da, db;
        if (!parseNumber(s.substr(0, comma), da) || !parseNumber(s.substr(comma + 1), db)) return false;
        a = static_cast<float>(da);
        b = static_cast<float>(db);
        return true;
    };
    float dx = 0, dy = 0;
    std::string path = at;
    if (const size_t atSign = at.find('@'); atSign != std::string::npos) {
        path = at.substr(0, atSign);
        if (!parsePair(at.substr(atSign + 1), dx, dy)) {
            error = "bad offset in \"" + at + "\"";
            return false;
        }
    } else if (float px, py; parsePair(at, px, py)) {
        x = px * scale;
        y = py * scale;
        return true;
    }
    tv::GameObject* o = w.findPath(path);
    auto* rt = o ? o->getComponent<tv::RectTransform>() : nullptr;
    if (!rt) {
        error = o ? "\"" + path + "\" has no rectangle" : "no object \"" + path + "\"";
        return false;
    }
    const tv::Rect r = rt->screenRect();
    const tv::Canvas* c = rt->canvas();
    const float s = c ? c->scaleFactor() : 1.0f;
    x = r.center().x + dx * s;
    y = r.center().y + dy * s;
    return true;
}

bool Automation::execute(const std::vector<std::string>& w, std::ostream& out, std::string& expected,
                         std::string& found) {
    const std::string& cmd = w[0];
    const size_t n = w.size();
    tv::World& world = game_->world();
    tv::Input& input = world.input();
    auto usage = [&](const std::string& form) {
        expected = "a command of the form: " + form;
        found = "bad arguments";
        return false;
    };
    auto finger = [&](size_t at, int& f) {
        f = 0;
        if (n > at) {
            if (n != at + 2 || w[at] != "finger" || !parseInt(w[at + 1], f)) return false;
        }
        return true;
    };
    auto resolve = [&](const std::string& at, float& x, float& y) {
        std::string error;
        if (place(at, x, y, error)) return true;
        expected = "a place \"" + at + "\"";
        found = error;
        return false;
    };

    if (cmd == "frames") {
        int k;
        if (n != 2 || !parseInt(w[1], k) || k < 0) return usage("frames N");
        frames(k);
    } else if (cmd == "wait") {
        double s;
        if (n != 2 || !parseNumber(w[1], s) || s < 0) return usage("wait SECONDS");
        frames(static_cast<int>(std::llround(s * 60)));
    } else if (cmd == "down" || cmd == "move") {
        int f;
        float x, y;
        if (n < 2 || !finger(2, f)) return usage(cmd + " AT [finger F]");
        if (!resolve(w[1], x, y)) return false;
        if (cmd == "down") input.pushPointerDown(f, {x, y});
        else input.pushPointerMove(f, {x, y});
        frames(1);
    } else if (cmd == "up") {
        int f;
        if (!finger(1, f)) return usage("up [finger F]");
        input.pushPointerUp(f);
        frames(1);
    } else if (cmd == "tap") {
        float x, y;
        if (n != 2) return usage("tap AT");
        if (!resolve(w[1], x, y)) return false;
        input.pushPointerDown(0, {x, y});
        frames(1);
        input.pushPointerUp(0);
        frames(1);
    } else if (cmd == "hold") {
        float x, y;
        double s;
        if (n != 3 || !parseNumber(w[2], s) || s < 0) return usage("hold AT SECONDS");
        if (!resolve(w[1], x, y)) return false;
        input.pushPointerDown(0, {x, y});
        frames(std::max(1, static_cast<int>(std::llround(s * 60))));
        input.pushPointerUp(0);
        frames(1);
    } else if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
        if (n != 2) return usage(cmd + " NAME");
        const std::string key = w[1] == "back" ? "Escape" : w[1];
        if (cmd != "keyup") input.pushKeyDown(key);
        if (cmd == "key") frames(1);
        if (cmd != "keydown") input.pushKeyUp(key);
        frames(1);
    } else if (cmd == "clock") {
        if (n == 2 && (w[1][0] == '+' || w[1][0] == '-')) {
            double s;
            if (!parseNumber(w[1].substr(1), s)) return usage("clock +SECONDS | -SECONDS | set TIME");
            tv::WallClock::addOffset(w[1][0] == '+' ? s : -s);
        } else if (n == 3 && w[1] == "set") {
            auto t = tv::WallClock::parseIso8601Utc(w[2]);
            if (!t) return usage("clock set 2017-01-02T00:00:00Z");
            tv::WallClock::setNow(*t);
        } else {
            return usage("clock +SECONDS | -SECONDS | set TIME");
        }
    } else if (cmd == "set") {
        auto& c = tv::Conditions::get();
        bool b;
        int v;
        if (n == 4 && w[1] == "remote" && parseInt(w[3], v)) c.remote[w[2]] = v;
        else if (n != 3) return usage("set NAME VALUE");
        else if (w[1] == "signed-in" && parseYesNo(w[2], b)) c.signedIn = b;
        else if (w[1] == "sign-in-result" && parseYesNo(w[2], b)) c.signInResult = b;
        else if (w[1] == "ad-ready" && parseYesNo(w[2], b)) c.adReady = b;
        else if (w[1] == "ad-result" && (w[2] == "finished" || w[2] == "skipped" || w[2] == "failed")) c.adResult = w[2];
        else if (w[1] == "network" && parseYesNo(w[2], b)) c.network = tv::Os::device().networkReachable = b;
        else if (w[1] == "device-memory-mb" && parseInt(w[2], v)) tv::Os::device().systemMemoryMb = v;
        else if (w[1] == "graphics-memory-mb" && parseInt(w[2], v)) tv::Os::device().graphicsMemoryMb = v;
        else if (w[1] == "shadows" && parseYesNo(w[2], b)) tv::Os::device().supportsShadows = b;
        else if (w[1] == "random-seed" && parseInt(w[2], v)) {
            c.randomSeed = static_cast<uint32_t>(v);
            world.random().seed(static_cast<uint32_t>(v));
        } else return usage("set NAME VALUE (a known NAME with a value of its kind)");
    } else if (cmd == "store-set") {
        auto& s = tv::PreferenceStore::instance();
        double d;
        int v;
        if (n != 4) return usage("store-set KEY int|float|string VALUE");
        if (w[2] == "int" && parseInt(w[3], v)) s.setInt(w[1], v);
        else if (w[2] == "float" && parseNumber(w[3], d)) s.setFloat(w[1], static_cast<float>(d));
        else if (w[2] == "string") s.setString(w[1], w[3]);
        else return usage("store-set KEY int|float|string VALUE");
    } else if (cmd == "store-delete") {
        if (n != 2) return usage("store-delete KEY");
        tv::PreferenceStore::instance().deleteKey(w[1]);
    } else if (cmd == "restart") {
        if (n != 1) return usage("restart");
        game_.reset();
        start();
    } else if (cmd == "pause-app" || cmd == "resume-app") {
        if (n != 1) return usage(cmd);
        world.applicationPause(cmd == "pause-app");
        frames(1);
    } else if (cmd == "mark") {
        tv::CallLog::mark();
    } else if (cmd == "expect") {
        if (n < 2) return usage("expect WHAT ...");
        const std::string& what = w[1];
        if (what == "screen" && n == 3) {
            expected = "screen " + w[2];
            found = "screen " + std::string(ScreenList::name(MenuScript::currentScreen));
            return found == expected;
        }
        if ((what == "active" || what == "interactable") && n == 4) {
            bool want;
            if (!parseYesNo(w[3], want)) return usage("expect " + what + " PATH yes|no");
            tv::GameObject* o = world.findPath(w[2]);
            expected = w[2] + " " + what + " " + w[3];
            if (!o) {
                found = "no object \"" + w[2] + "\"";
                return what == "active" && !want;
            }
            bool is = o->activeInHierarchy();
            if (what == "interactable") {
                auto* b = o->getComponentInChildren<tv::Button>();
                if (!b) {
                    found = "no button at or under \"" + w[2] + "\"";
                    return false;
                }
                is = b->interactable;
            }
            found = w[2] + " " + what + " " + (is ? "yes" : "no");
            return is == want;
        }
        if (what == "text" && n == 4) {
            tv::Text* t = textAt(world.findPath(w[2]));
            expected = "text \"" + w[3] + "\" at " + w[2];
            found = t ? "text \"" + t->text + "\"" : "no text label at or under \"" + w[2] + "\"";
            return t && t->text == w[3];
        }
        if ((what == "record" || what == "stored") && n == 4) {
            json want = json::parse(w[3], nullptr, false);
            if (want.is_discarded()) return usage("expect " + what + " POINTER JSON (JSON not valid)");
            json doc;
            if (what == "record") {
                if (!MenuScript::SaveMGR) {
                    expected = w[3] + " at " + w[2];
                    found = "no progress record yet";
                    return false;
                }
                doc = json::parse(MenuScript::SaveMGR->dump());
            } else {
                auto text = tv::PreferenceStore::instance().storedString("JSON_DATA");
                doc = text ? json::parse(*text, nullptr, false) : json();
            }
            expected = w[3] + " at " + w[2];
            try {
                const json& got = doc.at(json::json_pointer(w[2]));
                found = got.dump();
                return got == want;
            } catch (const std::exception&) {
                found = what == "stored" && doc.is_null() ? "nothing stored" : "nothing at " + w[2];
                return false;
            }
        }
        if (what == "store" && n == 4) {
            expected = w[2] + " = " + w[3];
            found = w[2] + " = " + storeValue(w[2]);
            return storeValue(w[2]) == w[3];
        }
        if ((what == "called" || what == "not-called") && n == 3) {
            const bool has = tv::CallLog::contains(w[2]);
            expected = what == "called" ? "a call containing \"" + w[2] + "\"" : "no call containing \"" + w[2] + "\"";
            found = has ? "it was called" : "it was not called";
            if (!has && what == "called") {
                found += "; calls since the mark:";
                for (const auto& l : tv::CallLog::lines()) found += "\n    " + l;
            }
            return has == (what == "called");
        }
        return usage("expect screen|active|text|interactable|record|stored|store|called|not-called ...");
    } else if (cmd == "print") {
        if (n < 2) return usage("print WHAT");
        const std::string& what = w[1];
        ordered_json j;
        if (what == "screen") j = std::string(ScreenList::name(MenuScript::currentScreen));
        else if (what == "record") j = MenuScript::SaveMGR ? ordered_json::parse(MenuScript::SaveMGR->dump()) : ordered_json();
        else if (what == "stored") {
            auto text = tv::PreferenceStore::instance().storedString("JSON_DATA");
            j = text ? ordered_json::parse(*text, nullptr, false) : ordered_json();
        } else if (what == "store") j = storeJson();
        else if (what == "calls") j = tv::CallLog::lines();
        else if ((what == "object" || what == "text") && n == 3) {
            tv::GameObject* o = world.findPath(w[2]);
            if (what == "object") j = o ? objectJson(o) : ordered_json();
            else if (tv::Text* t = textAt(o)) j = t->text;
        } else if (what == "car") {
            j = carStateJson();
        } else return usage("print screen|record|stored|store|calls|car|object PATH|text PATH");
        out << j.dump() << std::endl;
    } else if (cmd == "level") {
        // What a level button does: pack and level, the loading screen, the scene and its handler.
        int pack, level;
        if (n != 3 || !parseInt(w[1], pack) || !parseInt(w[2], level)) return usage("level PACK LEVEL");
        MenuScript::currentPack = pack;
        MenuScript::currentLevelNumber = level;
        MenuScript::currentLevel = std::to_string(level);
        MenuScript::nextLevelNumber = level + 1;
        MenuScript::currentScreen = ScreenList::LoadingScreen;
        CanvasManager::hideCanvas(canvasList::MainMenuCanvas);
        CanvasManager::showCanvas(canvasList::LoadingCanvas);
        world.loadScene("P" + std::to_string(pack) + "_" + std::to_string(level));
        if (MenuScript* ms = MenuScript::instance())
            world.subscribeSceneLoaded("MenuScript.sceneLoaded", [ms](const std::string& s) { ms->sceneLoaded(s); });
        frames(1);
    } else if (cmd == "car") {
        // The car the next level seats, as the garage's selection would make it (owned or not).
        int id;
        if (n != 2 || !parseInt(w[1], id)) return usage("car N");
        if (!MenuScript::SaveMGR || id < 1 || id > Constants::noOfCars) {
            expected = "a car from 1 to " + std::to_string(Constants::noOfCars);
            found = w[1];
            return false;
        }
        MenuScript::SaveMGR->currCarID = id;
    } else if (cmd == "drive") {
        // Drives the level along a route with the on-screen controls (or the keys) until it is over.
        if (n < 2 || n > 4) return usage("drive ROUTE [fingers|keys] [SECONDS]");
        Autopilot::Controls controls = Autopilot::Controls::Fingers;
        double limit = 180;
        for (size_t i = 2; i < n; ++i) {
            if (w[i] == "keys") controls = Autopilot::Controls::Keys;
            else if (w[i] == "fingers") controls = Autopilot::Controls::Fingers;
            else if (!parseNumber(w[i], limit) || limit <= 0) return usage("drive ROUTE [fingers|keys] [SECONDS]");
        }
        // A relative route is looked for from the working directory, then from the game's own folder.
        std::filesystem::path routePath = w[1];
        if (std::error_code ec; routePath.is_relative() && !std::filesystem::exists(routePath, ec))
            routePath = tv::Resources::root().parent_path() / routePath;
        std::ifstream file(routePath);
        const json j = file ? json::parse(file, nullptr, false) : json();
        Autopilot::Route route;
        std::string error;
        if (!file || j.is_discarded() || !Autopilot::parse(j, route, error)) {
            expected = "a route in " + w[1];
            found = !file ? "no such file" : j.is_discarded() ? "text that is not JSON" : error;
            return false;
        }
        Autopilot pilot(std::move(route), controls);
        Autopilot::State state = Autopilot::State::Driving;
        const int maxFrames = static_cast<int>(std::llround(limit * 60));
        int f = 0;
        const bool trace = std::getenv("TOVREL_DRIVE_TRACE") != nullptr;
        for (; f < maxFrames && (state = pilot.step(world)) == Autopilot::State::Driving; ++f) {
            frames(1);
            if (trace && f % 15 == 0) out << "# " << f / 60.0 << " s " << pilot.describe(world) << std::endl;
        }
        pilot.releaseAll(world);
        frames(1);
        // With keys, the drive holds itself to a person's hands.
        if (std::string why; controls == Autopilot::Controls::Keys && !pilot.keyRhythm().within(pilot.keyLimits(), why)) {
            expected = "key presses a person can make";
            found = why;
            return false;
        }
        if (state != Autopilot::State::Done) {
            std::ostringstream lim;
            lim << limit;
            expected = "the level over within " + lim.str() + " s of driving";
            found = (state == Autopilot::State::Stuck ? "the car stuck: " : "still driving: ") + pilot.describe(world);
            return false;
        }
    } else if (cmd == "screenshot") {
        if (n != 2) return usage("screenshot FILE");
        if (options_.screenshot && !options_.screenshot(w[1])) {
            expected = "a screenshot in " + w[1];
            found = "it could not be written";
            return false;
        }
    } else {
        expected = "a command";
        found = "unknown command \"" + cmd + "\"";
        return false;
    }
    return true;
}

int Automation::run(std::istream& script, std::ostream& out, std::ostream& err) {
    start();
    int failures = 0;
    std::string line;
    int lineNo = 0;
    while (std::getline(script, line)) {
        ++lineNo;
        std::vector<std::string> words;
        std::string error;
        if (!tokenize(line, words, error)) {
            err << "line " << lineNo << ": " << error << "\n";
            ++failures;
            continue;
        }
        if (words.empty()) continue;
        std::string expected, found;
        if (!execute(words, out, expected, found)) {
            err << "line " << lineNo << ": " << line << "\n  expected: " << expected << "\n  found:    " << found
                << "\n";
            ++failures;
        }
    }
    game_.reset();
    if (failures) err << failures << " expectation" << (failures == 1 ? "" : "s") << " failed\n";
    return failures ? 1 : 0;
}
