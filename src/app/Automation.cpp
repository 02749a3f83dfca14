/*
 * Plays a text script against a game of its own and counts the lines that fail. run calls
 * runLines, which starts the game, splits the script into words and hands each non-empty line to
 * execute; that finds the word's entry in the commands table and calls it with a Line holding the
 * words and the places for a failure's report. Game time passes only in frames, so a script
 * decides exactly how many steps lie between two checks. Commands use game_ unchecked, so start
 * must come first. The store, the wall clock, the call log and tv::Conditions are shared with the
 * game through globals.
 */
#include "app/Automation.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "app/Game.h"
#include "data/Constants.h"
#include "data/Enums.h"
#include "data/UserDataManager.h"
#include "platform/AtomicFile.h"
#include "platform/CallLog.h"
#include "platform/Conditions.h"
#include "platform/GameObject.h"
#include "platform/Numbers.h"
#include "platform/Os.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"
#include "platform/Signals.h"
#include "platform/WallClock.h"
#include "platform/desktop/CloudSaves.h"
#include "platform/desktop/DesktopGamesService.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/MemoryLocation.h"
#include "platform/sdl/Window.h"
#include "platform/gl/TextFit.h"
#include "platform/render/Renderables.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Widgets.h"
#include "play/MainScript.h"
#include "play/ParkingBayArea.h"
#include "screens/CanvasManager.h"
#include "screens/MenuScript.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {
// One step of game time. The factor 60 in wait, hold and drive, and the division by 60.0 in the
// drive trace, must change together with it.
constexpr double kFrame = 1.0 / 60.0;
// The screen size that X,Y places are written for; place scales them from it to the real screen,
// so one script works at several window sizes.
const tv::vec2 kReference{1280, 720};

// The ranges of the numbers a script may give: an hour of game time at most for frames and waits, ten
// fingers, ten years of wall clock, a terabyte of memory, places within a few screens.
constexpr long long kMaxFrames = 60 * 60 * 60;
// 3600 s at 60 steps a second is 216000, the same span as kMaxFrames, so a rounded frame count
// stays well within an int.
constexpr double kMaxSeconds = 60 * 60;
constexpr long long kMaxFinger = 9;
constexpr double kMaxClockSeconds = 10.0 * 366 * 24 * 3600;
constexpr long long kMaxMemoryMb = 1 << 20;
constexpr double kMaxPixels = 100000;
constexpr long long kMaxTestPack = 9;
constexpr long long kMaxTestLevel = 99;
// Only the exact words count. For anything else v is left unassigned, and callers declare theirs
// without a value, so v may be read only after this returned true.
bool parseYesNo(const std::string& s, bool& v) {
    if (s == "yes") v = true;
    else if (s == "no") v = false;
    else return false;
    return true;
}

// Takes null so that the result of findPath can be passed straight in; a missing object and an
// object without a label both come back as null.
tv::Text* textAt(tv::GameObject* o) { return o ? o->getComponentInChildren<tv::Text>() : nullptr; }

// Builds the document that print object writes and that expect object looks into by JSON pointer.
// Which keys exist depends on the object's components: /text, /rect or /bay are simply absent on
// an object without them, and expect then reports that nothing is there. The caller must have
// checked o for null.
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
        j["color"] = {i->color.r, i->color.g, i->color.b, i->color.a};
    }
    if (auto* b = o->getComponent<tv::Button>()) j["interactable"] = b->interactable;
    if (auto* m = o->getComponent<tv::MeshRenderer>()) {  // to a thousandth, as a story writes it
        // JSON numbers are compared exactly, and a float of 0.2 widens to 0.200000003 as a double,
        // which is not 0.2. Here 200.000003 rounds to 200 and 200 / 1000.0 is the very double that
        // 0.2 in a script parses to.
        auto k = [](float v) { return std::round(v * 1000.0) / 1000.0; };
        j["meshColor"] = {k(m->color.r), k(m->color.g), k(m->color.b), k(m->color.a)};
        // What each of the object's renderers gives off (a crash makes the object it hit glow).
        ordered_json glow = ordered_json::array();
        // getComponent gives a single renderer, so the whole component list is walked here; the
        // entries of glow follow the order of the components.
        for (auto& c : o->components())
            if (auto* r = tv::componentCast<tv::MeshRenderer>(c.get())) glow.push_back({k(r->emissive.r), k(r->emissive.g), k(r->emissive.b)});
        j["glow"] = glow;
    }
    if (auto* bay = o->getComponent<ParkingBayArea>()) {
        j["bay"] = {{"over", bay->carOver}, {"inside", bay->carInside}, {"stood", bay->heldFor()}, {"needs", bay->needed()}};
        // Until the bay has been measured there is no edges key at all, so a script that expects
        // an edge too early fails with nothing at that pointer.
        if (bay->measured()) {
            const ParkingBayArea::Edges e = ParkingBayArea::edges(bay->size, bay->footprint());
            j["bay"]["edges"] = {{"front", ParkingBayArea::edgeName(e.front)}, {"rear", ParkingBayArea::edgeName(e.rear)},
                                 {"left", ParkingBayArea::edgeName(e.left)}, {"right", ParkingBayArea::edgeName(e.right)}};
        }
    }
    ordered_json comps = ordered_json::array();
    // A switched-off component keeps its place in the list with a suffix, so a check has to name
    // the state too, as in "Button (disabled)".
    for (auto& c : o->components()) comps.push_back(std::string(c->typeName()) + (c->enabled() ? "" : " (disabled)"));
    j["components"] = comps;
    ordered_json kids = ordered_json::array();
    // Names only, without descending: a child's own details come from asking for the child's path.
    for (tv::GameObject* c : o->children()) kids.push_back(c->name());
    j["children"] = kids;
    return j;
}

// Gives a stored value as text, since expect store compares it with a word of the script. The
// kinds are tried one after the other and the first that answers wins. Floats go through a
// stream's default six significant digits: 0.1f reads 0.1 and 1234567 reads 1.23457e+06. A missing
// key reads absent, which is how a script checks that a key is gone.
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

// The scripted cloud's store, read as the games service reads it (the saved game of the scripted
// profile "tovrel_save").
tv::desktop::CloudSaves scriptedCloud(std::unique_ptr<tv::desktop::CloudLocation>& holder) {
    // The location is created here but handed to the caller through holder, so that it still
    // exists after this function returns. Declare holder before the CloudSaves that is made over
    // it.
    holder = tv::desktop::makeMemoryLocation(tv::Conditions::get().cloudFiles);
    return tv::desktop::CloudSaves(*holder, tv::Conditions::kCloudProfile);
}

// Must equal the key under which CloudSaves files this save in cloudFiles; with any other string
// cloud-cut would find no entry and pass without cutting anything.
std::string scriptedCopyPath() { return std::string("profiles/") + tv::Conditions::kCloudProfile + "/tovrel_save.json"; }

// The scripted cloud's saved game: whether there is one, whether it can be read, its size and played
// time, its text read as JSON (or kept as a string when it is not JSON), and how many copies are kept aside.
json cloudJson() {
    // On the desktop's backends: what is really stored at the player's cloud location.
    if (tv::desktop::DesktopGamesService* desktop = tv::desktop::desktopGames(tv::services())) {
        const auto stored = desktop->storedCopy("tovrel_save");
        // The signedIn key occurs in this answer alone, so a script can tell having no stored copy
        // to look at from a cloud location that is merely empty.
        if (!stored) return json{{"exists", false}, {"signedIn", false}};
        const tv::desktop::SavedGame& g = stored->game;
        // With exceptions switched off, parse returns a discarded value for bad text. That must be
        // replaced before it goes into the result, so the raw text takes its place and can be
        // compared as a JSON string.
        json record = json::parse(g.data, nullptr, false);
        if (record.is_discarded()) record = g.data;
        return json{{"exists", g.exists}, {"readable", g.usable}, {"bytes", g.data.size()}, {"playedTime", g.playedTime},
                    {"record", record}, {"aside", stored->aside}};
    }
    std::unique_ptr<tv::desktop::CloudLocation> holder;
    tv::desktop::CloudSaves saves = scriptedCloud(holder);
    const tv::desktop::SavedGame g = saves.open("tovrel_save");
    int aside = 0;
    // The copies kept aside are separate entries of the file map, which open does not hand out, so
    // they are counted by their path.
    for (const auto& [path, bytes] : tv::Conditions::get().cloudFiles)
        if (path.find("/tovrel_save.aside-") != std::string::npos) ++aside;
    if (!g.exists) return json{{"exists", false}, {"aside", aside}};
    json record = json::parse(g.data, nullptr, false);
    if (record.is_discarded()) record = g.data;
    return json{{"exists", true}, {"readable", g.usable}, {"bytes", g.data.size()}, {"playedTime", g.playedTime},
                {"record", record}, {"aside", aside}};
}

// Unlike storeValue this keeps each value's kind, so a number is printed as a number and a string
// in quotes. A key that none of the three getters answers for is left out.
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
// The clock setting is global and would outlive this object. run also resets it, but an Automation
// that is driven without run, or left by an exception, has only this.
Automation::~Automation() { tv::WallClock::followGameTime(false); }

// Starts the game cold and runs it to the interactive home menu (the start-up
// scene hands over after 0.3 s; the bootstrap runs as "HomeScreen" arrives).
void Automation::start() {
    // Set before the game is made, so that whatever its construction reads from the clock is
    // already on game time.
    tv::WallClock::followGameTime(true);
    // The seed comes from tv::Conditions, so a seed set by an earlier line of the script is used
    // again when restart comes through here.
    game_ = std::make_unique<Game>(options_.dataDir, options_.backends, options_.videos,
                                   tv::Conditions::get().randomSeed, Game::Calls::Logged, options_.machine);
    game_->world().setScreenSize(options_.screenSize);
    // At most 600 frames, 10 s of game time, normally left as soon as the bootstrap has run.
    // Reaching the limit is not reported here; the script's own expectations show it.
    for (int i = 0; i < 600 && !GameState::current().session.bootstrapped; ++i) frames(1);
    // One whole step after the frame in which bootstrapped became true, before the first command
    // looks at the menu.
    frames(1);
}

namespace {
// Thrown out of the frames when SIGTERM or SIGINT asks the game to end: the script stops where it is.
struct Stopped {};
}  // namespace

// The only place that steps the game. The stop request is tested before every step, so even an
// hour's wait ends within one frame of the signal; the exception passes out through the running
// command up to run. With n of 0 nothing happens, not even that test.
void Automation::frames(int n) {
    for (int i = 0; i < n; ++i) {
        if (tv::Signals::stopRequested()) throw Stopped{};
        game_->frame(kFrame);
        // The clock moves after the step, so a frame sees the time at which it began, and
        // afterFrame sees the game and the clock both moved on.
        tv::WallClock::advance(kFrame);
        if (options_.afterFrame) options_.afterFrame(*game_);
    }
}

// Splits a line at blanks, tabs and carriage returns, so files with Windows line ends work. A
// quoted word may hold blanks or be empty. For example, expect text A/B "say \"hi\"" gives four
// words, the last being say "hi". On an error the words found so far stay in the list, so the
// caller must go by the result.
bool Automation::tokenize(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Tested only where a word begins: A#1 stays one word, while a # after a blank drops the
        // rest of the line, whatever it holds.
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // A backslash escapes only a quote or another backslash. Before any other
                // character it is kept as it is, so "C:\dir" arrives unchanged and JSON escapes
                // such as \n reach the JSON parser intact. The length test keeps a backslash at
                // the very end of the line from reading past it.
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
    const float scale = tv::Canvas::scaleFor(screen, kReference);
    auto parsePair = [](const std::string& s, float& a, float& b) {
        const size_t comma = s.find(',');
        // Both halves must be whole numbers or decimals within kMaxPixels either way; a and b are
        // written only when both are, so a failed try leaves dx and dy at 0.
        if (comma == std::string::npos) return false;
        const auto da = tv::parseDecimalNumber(std::string_view(s).substr(0, comma), -kMaxPixels, kMaxPixels);
        const auto db = tv::parseDecimalNumber(std::string_view(s).substr(comma + 1), -kMaxPixels, kMaxPixels);
        if (!da || !db) return false;
        a = static_cast<float>(*da);
        b = static_cast<float>(*db);
        return true;
    };
    float dx = 0, dy = 0;
    std::string path = at;
    // The forms are tried in this order: an @ splits path and offset, then a pair of numbers, and
    // whatever is left is a path. So Menu/Play@10,-5 is the object Menu/Play with an offset of 10
    // and -5, 640,360 is a point, and A,B is looked up as an object because its halves are not
    // numbers.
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
    // Only objects with a rectangle have a place on the screen; for the others the message says
    // whether the object or just its rectangle is missing.
    auto* rt = o ? o->getComponent<tv::RectTransform>() : nullptr;
    if (!rt) {
        error = o ? "\"" + path + "\" has no rectangle" : "no object \"" + path + "\"";
        return false;
    }
    const tv::Rect r = rt->screenRect();
    const tv::Canvas* c = rt->canvas();
    // The rectangle's centre is already in screen pixels but the offset is in the canvas's own
    // units, so it is scaled: with a factor of 1.5, @10,0 moves the point 15 screen pixels to the
    // right. Without a canvas the offset counts as screen pixels.
    const float s = c ? c->scaleFactor() : 1.0f;
    x = r.center().x + dx * s;
    y = r.center().y + dy * s;
    return true;
}

// One command of the language: its name, the form shown for a bad line, and what it does.
struct Automation::Command {
    const char* name;
    const char* usage;
    // Returns whether the line passed; on false it must have filled expected and found, since
    // runLines prints both. It is a plain function pointer, so a table entry's lambda can't
    // capture and gets everything through a and l.
    bool (*run)(Automation& a, Line& l);
};

// One line being run: its words, where `print` writes, and what a failure reports.
struct Automation::Line {
    // All references, to the caller's words, streams and strings: a Line is good only for the one
    // call execute makes with it and must not be kept.
    const std::vector<std::string>& w;
    std::ostream& out;
    std::string& expected;
    std::string& found;
    const Command& command;
    // Counts the command's own name as well: a command with one argument has n() of 2, and its
    // argument is w[1].
    size_t n() const { return w.size(); }
    // A bad line: the command's usage (or a more precise form) is what was expected.
    bool usage(const std::string& form) {
        // Always returns false, so that a command can end with return l.usage().
        expected = "a command of the form: " + form;
        found = "bad arguments";
        return false;
    }
    bool usage() { return usage(command.usage); }
    // Word `i` read whole as a number within lo..hi. A bad one is answered with the allowed range:
    // nothing is cut, wrapped or clamped.
    bool whole(size_t i, long long lo, long long hi, const char* what, int& v) {
        std::string why;
        const auto r = tv::parseWholeNumber(w[i], lo, hi, &why);
        if (!r) return badNumber(what, why);
        // The cast loses nothing as long as lo and hi lie within int; the widest range used here
        // is INT_MIN to INT_MAX. v is written only on success.
        v = static_cast<int>(*r);
        return true;
    }
    bool decimal(size_t i, double lo, double hi, const char* what, double& v) {
        std::string why;
        const auto r = tv::parseDecimalNumber(w[i], lo, hi, &why);
        if (!r) return badNumber(what, why);
        v = *r;
        return true;
    }
    bool badNumber(const char* what, const std::string& why) {
        expected = std::string(what) + " for: " + command.usage;
        found = why;
        return false;
    }
    // The optional "finger F" from word `at` on (finger 0 when absent).
    bool finger(size_t at, int& f) {
        f = 0;
        if (n() == at) return true;
        // Either no words are left at all or exactly these two. For down AT finger 2, at is 2 and
        // n() is 4. The count is tested first, so w[at] is never read past the end.
        if (n() != at + 2 || w[at] != "finger") return usage();
        return whole(at + 1, 0, kMaxFinger, "a finger", f);
    }
};

// Calls place and turns its error into the line's report, so that the pointer commands word a bad
// place alike.
bool Automation::resolve(Line& l, const std::string& at, float& x, float& y) {
    std::string error;
    if (place(at, x, y, error)) return true;
    l.expected = "a place \"" + at + "\"";
    l.found = error;
    return false;
}

const std::vector<Automation::Command>& Automation::commands() {
    using A = Automation;
    using L = Line;
    // Built once, on first use; execute takes the first entry whose name matches exactly, so names
    // must be unique. The entries check their words before they act, so a badly written line
    // leaves the game where it was; a new entry should keep to that order.
    static const std::vector<Command> table = {
        {"frames", "frames N",
         [](A& a, L& l) {
             int k = 0;
             if (l.n() != 2) return l.usage();
             if (!l.whole(1, 0, kMaxFrames, "a number of frames", k)) return false;
             a.frames(k);
             return true;
         }},
        {"wait", "wait SECONDS",
         [](A& a, L& l) {
             double s = 0;
             if (l.n() != 2) return l.usage();
             if (!l.decimal(1, 0, kMaxSeconds, "a number of seconds", s)) return false;
             // Rounded to the nearest frame: 0.5 s is 30 frames, while 0.005 s rounds to 0 and the
             // line passes without any time going by.
             a.frames(static_cast<int>(std::llround(s * 60)));
             return true;
         }},
        {"down", "down AT [finger F]", [](A& a, L& l) { return a.pointer(l, true); }},
        {"move", "move AT [finger F]", [](A& a, L& l) { return a.pointer(l, false); }},
        {"up", "up [finger F]",
         [](A& a, L& l) {
             int f = 0;
             if (!l.finger(1, f)) return false;
             a.game_->world().input().pushPointerUp(f);
             a.frames(1);
             return true;
         }},
        {"tap", "tap AT",
         [](A& a, L& l) {
             float x, y;
             if (l.n() != 2) return l.usage();
             if (!a.resolve(l, l.w[1], x, y)) return false;
             tv::Input& input = a.game_->world().input();
             // The frame between the two gives the game a step in which the finger is really on
             // the screen; the frame after lets it act on the release.
             input.pushPointerDown(0, {x, y});
             a.frames(1);
             input.pushPointerUp(0);
             a.frames(1);
             return true;
         }},
        {"hold", "hold AT SECONDS",
         [](A& a, L& l) {
             float x, y;
             double s = 0;
             if (l.n() != 3) return l.usage();
             if (!l.decimal(2, 0, kMaxSeconds, "a number of seconds", s)) return false;
             if (!a.resolve(l, l.w[1], x, y)) return false;
             tv::Input& input = a.game_->world().input();
             input.pushPointerDown(0, {x, y});
             // Even hold AT 0 keeps the finger down for one frame; 1.5 s gives 90. The place was
             // worked out once beforehand, so the finger stays put if the object moves.
             a.frames(std::max(1, static_cast<int>(std::llround(s * 60))));
             input.pushPointerUp(0);
             a.frames(1);
             return true;
         }},
        {"key", "key NAME", [](A& a, L& l) { return a.keys(l, true, true); }},
        {"keydown", "keydown NAME", [](A& a, L& l) { return a.keys(l, true, false); }},
        {"keyup", "keyup NAME", [](A& a, L& l) { return a.keys(l, false, true); }},
        {"type", "type \"TEXT\"",
         [](A& a, L& l) {
             // What the keyboard types into the text field that has the focus, then a frame.
             if (l.n() != 2) return l.usage();
             a.game_->world().input().pushText(l.w[1]);
             a.frames(1);
             return true;
         }},
        {"clock", "clock +SECONDS | -SECONDS | set TIME",
         [](A&, L& l) {
             // An empty quoted word has no first character, but std::string gives a null character
             // at index 0, so such a line falls through to the usage.
             if (l.n() == 2 && (l.w[1][0] == '+' || l.w[1][0] == '-')) {
                 double s = 0;
                 std::string why;
                 // The sign is cut off and the rest read from 0 upwards, so +-5 is refused. For
                 // -90 the number is 90 and the offset added is -90. No frame runs here; the game
                 // meets the new time in its next step.
                 const auto r = tv::parseDecimalNumber(std::string_view(l.w[1]).substr(1), 0, kMaxClockSeconds, &why);
                 if (!r) return l.badNumber("a number of seconds", why);
                 s = *r;
                 tv::WallClock::addOffset(l.w[1][0] == '+' ? s : -s);
             } else if (l.n() == 3 && l.w[1] == "set") {
                 auto t = tv::WallClock::parseIso8601Utc(l.w[2]);
                 if (!t) return l.usage("clock set 2017-01-02T00:00:00Z");
                 tv::WallClock::setNow(*t);
             } else {
                 return l.usage();
             }
             return true;
         }},
        {"set", "set NAME VALUE", [](A& a, L& l) { return a.setCondition(l); }},
        {"store-set", "store-set KEY int|float|string VALUE",
         [](A&, L& l) {
             auto& s = tv::PreferenceStore::instance();
             double d = 0;
             int v = 0;
             if (l.n() != 4) return l.usage();
             if (l.w[2] == "int") {
                 if (!l.whole(3, INT_MIN, INT_MAX, "an int", v)) return false;
                 s.setInt(l.w[1], v);
             } else if (l.w[2] == "float") {
                 // Bounded by FLT_MAX because converting a double beyond a float's range is
                 // undefined in C++.
                 if (!l.decimal(3, -FLT_MAX, FLT_MAX, "a float", d)) return false;
                 s.setFloat(l.w[1], static_cast<float>(d));
             } else if (l.w[2] == "string") {
                 s.setString(l.w[1], l.w[3]);
             } else {
                 return l.usage();
             }
             return true;
         }},
        {"store-delete", "store-delete KEY",
         [](A&, L& l) {
             if (l.n() != 2) return l.usage();
             tv::PreferenceStore::instance().deleteKey(l.w[1]);
             return true;
         }},
        {"cloud-set", "cloud-set \"TEXT\"",
         [](A&, L& l) {
             // The cloud's saved game, as another device would have left it: the text and its played time.
             if (l.n() != 2) return l.usage();
             const json parsed = json::parse(l.w[1], nullptr, false);
             double played = 0;
             // The key is looked for before it is read, since operator[] on a const object must
             // not be given a missing key. Text that is not an object, or has no numeric
             // totalPlayTime, is still stored as it stands, with a played time of 0.
             if (parsed.is_object() && parsed.contains("totalPlayTime") && parsed["totalPlayTime"].is_number())
                 played = parsed["totalPlayTime"].get<double>();
             std::unique_ptr<tv::desktop::CloudLocation> holder;
             scriptedCloud(holder).put("tovrel_save", l.w[1], played, tv::WallClock::nowUnixSeconds());
             return true;
         }},
        {"cloud-cut", "cloud-cut BYTES",
         [](A&, L& l) {
             // The cloud's copy cut short after BYTES, as a sync tool that brought half of it leaves it.
             int keep = 0;
             if (l.n() != 2) return l.usage();
             if (!l.whole(1, 0, 1 << 20, "a number of bytes", keep)) return false;
             auto& files = tv::Conditions::get().cloudFiles;
             const auto it = files.find(scriptedCopyPath());
             // Changes the file map directly, past CloudSaves, so nothing gets the chance to write
             // a consistent copy. It only shortens: of 100 bytes cloud-cut 40 leaves the first 40,
             // and cloud-cut 200 changes nothing. A missing copy also passes.
             if (it != files.end() && it->second.size() > static_cast<std::size_t>(keep)) it->second.resize(keep);
             return true;
         }},
        {"settle", "settle",
         [](A& a, L& l) {
             // Every request made of the games service so far answered, and its result run, then a frame.
             // The scripted backends answer at once; the desktop's answer when their location does (each
             // request bounded by its time-outs).
             if (l.n() != 1) return l.usage();
             if (tv::desktop::DesktopGamesService* d = tv::desktop::desktopGames(tv::services())) d->drain();
             a.frames(1);
             return true;
         }},
        {"cloud-clear", "cloud-clear",
         [](A&, L& l) {
             // The match below also takes the copies kept aside, as their names begin the same
             // way.
             if (l.n() != 1) return l.usage();
             // The saved games go; the achievements and star totals kept beside them stay.
             std::erase_if(tv::Conditions::get().cloudFiles,
                           [](const auto& file) { return file.first.find("/tovrel_save") != std::string::npos; });
             return true;
         }},
        {"leaderboard-add", "leaderboard-add NAME STARS",
         [](A&, L& l) {
             int stars = 0;
             if (l.n() != 3) return l.usage();
             if (!l.whole(2, 0, Constants::TOTALSTARSACHIEVABLE, "a star total", stars)) return false;
             // The scripted player's own profile is refused like a malformed name, so this command
             // can't overwrite the total that the game itself reports.
             if (!tv::desktop::CloudSaves::isValidProfileName(l.w[1]) || l.w[1] == tv::Conditions::kCloudProfile) {
                 l.expected = "another player's name (1 to 24 letters, digits, spaces, '_' or '-')";
                 l.found = l.w[1];
                 return false;
             }
             // Another player's total, as their own game reports it to the shared cloud folder.
             const auto holder = tv::desktop::makeMemoryLocation(tv::Conditions::get().cloudFiles);
             tv::desktop::CloudSaves(*holder, l.w[1]).reportScore(stars, tv::WallClock::nowUnixSeconds());
             return true;
         }},
        {"restart", "restart",
         [](A& a, L& l) {
             if (l.n() != 1) return l.usage();
             // The old game must be gone before start makes the next one: assigning over it would
             // build the new game while the old one still lived, with both using the same global
             // store. What set lines put in tv::Conditions stays in force.
             a.game_.reset();
             a.start();
             return true;
         }},
        {"pause-app", "pause-app [focus]", [](A& a, L& l) { return a.appPause(l, true); }},
        {"resume-app", "resume-app", [](A& a, L& l) { return a.appPause(l, false); }},
        {"mark", "mark",
         [](A&, L& l) {
             if (l.n() != 1) return l.usage();
             tv::CallLog::mark();
             return true;
         }},
        {"expect", "expect WHAT ...", [](A& a, L& l) { return a.expect(l); }},
        {"print", "print WHAT", [](A& a, L& l) { return a.print(l); }},
        {"level", "level PACK LEVEL",
         [](A& a, L& l) {
             // What a level button does: pack and level, the loading screen, the scene and its handler.
             int pack = 0, level = 0;
             if (l.n() != 3) return l.usage();
             // Packs past the game's own hold the test courses (P9_1).
             if (!l.whole(1, 1, kMaxTestPack, "a pack", pack) || !l.whole(2, 1, kMaxTestLevel, "a level", level))
                 return false;
             // Checked first so that a missing scene becomes a failed line with a reason and never
             // reaches startLevel.
             if (!a.game_->world().sceneExists(Constants::levelSceneName(pack, level))) {
                 l.expected = "a level scene " + Constants::levelSceneName(pack, level);
                 l.found = "there is none";
                 return false;
             }
             a.game_->startLevel(pack, level);
             a.frames(1);
             return true;
         }},
        {"car", "car N",
         [](A&, L& l) {
             // The car the next level seats, as the garage's selection would make it (owned or not).
             int id = 0;
             if (l.n() != 2) return l.usage();
             // The lower bound of 1 on the maximum keeps the range from turning empty while the
             // car count is still 0.
             if (!l.whole(1, 1, std::max(1, GameState::current().constants.noOfCars), "a car", id)) return false;
             if (!GameState::current().records.SaveMGR) {
                 l.expected = "a car for the progress record";
                 l.found = "no progress record yet";
                 return false;
             }
             GameState::current().records.SaveMGR->currCarID = id;
             return true;
         }},
        {"drive", "drive ROUTE [fingers|keys] [SECONDS] [lookahead F] [speed F]",
         [](A& a, L& l) { return a.drive(l); }},
        {"screenshot", "screenshot FILE",
         [](A& a, L& l) {
             if (l.n() != 2) return l.usage();
             // With no screenshot hook set the line passes and writes nothing, so the same script
             // can run where no pictures are taken.
             if (a.options_.screenshot && !a.options_.screenshot(l.w[1])) {
                 l.expected = "a screenshot in " + l.w[1];
                 l.found = "it could not be written";
                 return false;
             }
             return true;
         }},
    };
    return table;
}

// Command is defined only in this source file, so callers get names and usages as plain strings,
// in the table's order.
std::vector<std::pair<std::string, std::string>> Automation::commandUsages() {
    std::vector<std::pair<std::string, std::string>> list;
    for (const Command& c : commands()) list.emplace_back(c.name, c.usage);
    return list;
}

// Serves down and move. The finger stays on the screen over the following lines until an up with
// the same number, which lets a script hold several fingers at once. The event is queued only
// after finger and place have both been read.
bool Automation::pointer(Line& l, bool down) {
    int f = 0;
    float x, y;
    if (l.n() < 2) return l.usage();
    if (!l.finger(2, f)) return false;
    if (!resolve(l, l.w[1], x, y)) return false;
    tv::Input& input = game_->world().input();
    if (down) input.pushPointerDown(f, {x, y});
    else input.pushPointerMove(f, {x, y});
    frames(1);
    return true;
}

// key: press and release over two frames; keydown and keyup: one edge and a frame.
bool Automation::keys(Line& l, bool press, bool release) {
    if (l.n() != 2) return l.usage();
    tv::Input& input = game_->world().input();
    // back is a second name for Escape. Other names go on unchanged, and a name no key has is not
    // refused here.
    const std::string key = l.w[1] == "back" ? "Escape" : l.w[1];
    if (press) input.pushKeyDown(key);
    if (press && release) frames(1);
    if (release) input.pushKeyUp(key);
    frames(1);
    return true;
}

// As the window is minimised and shown again; "pause-app focus" only gives another window the focus (the
// game pauses, but is not hidden).
bool Automation::appPause(Line& l, bool pause) {
    // focus is accepted only when pausing, so resume-app focus ends in the usage. One plain
    // resume-app undoes both kinds of pause.
    const bool focusOnly = pause && l.n() == 2 && l.w[1] == "focus";
    if (l.n() != 1 && !focusOnly) return l.usage();
    tv::World& world = game_->world();
    // The two directions mirror each other: going away, the game is paused and then hidden; coming
    // back, it is shown and then unpaused. That way it is never hidden while it runs.
    if (pause) world.applicationPause(true);
    if (!focusOnly) world.applicationHidden(pause);
    if (!pause) world.applicationPause(false);
    frames(1);
    return true;
}

// The outside world the scripted services answer from, and the device the game starts on.
bool Automation::setCondition(Line& l) {
    const auto& w = l.w;
    auto& c = tv::Conditions::get();
    bool b;
    int v = 0;
    // A remote setting is the one condition with a name of its own, hence four words. The name is
    // not checked against any list.
    if (l.n() == 4 && w[1] == "remote") {
        if (!l.whole(3, INT_MIN, INT_MAX, "a remote setting", v)) return false;
        c.remote[w[2]] = v;
        return true;
    }
    if (l.n() != 3) return l.usage();
    // Numbers are read ahead of the chain below, so a bad one is answered with its range and not
    // with the general usage; the chain then only stores v.
    if (w[1] == "device-memory-mb" || w[1] == "graphics-memory-mb" || w[1] == "random-seed") {
        if (!l.whole(2, 0, w[1] == "random-seed" ? INT_MAX : kMaxMemoryMb, "a number", v)) return false;
    }
    // A known name with a wrong value matches none of the branches: set ad-ready maybe fails
    // parseYesNo, drops through the rest and ends in the usage.
    if (w[1] == "signed-in" && parseYesNo(w[2], b)) c.signedIn = b;
    else if (w[1] == "sign-in-result" && parseYesNo(w[2], b)) c.signInResult = b;
    else if (w[1] == "ad-ready" && parseYesNo(w[2], b)) c.adReady = b;
    else if (w[1] == "sign-in-dialog" && parseYesNo(w[2], b)) c.signInDialog = b;
    else if (w[1] == "cloud-result" && (w[2] == "ok" || w[2] == "fail")) c.cloudOpenFails = w[2] == "fail";
    else if (w[1] == "ad-result" && (w[2] == "finished" || w[2] == "skipped" || w[2] == "failed")) c.adResult = w[2];
    else if (w[1] == "network" && parseYesNo(w[2], b)) c.network = b;
    else if (w[1] == "device-memory-mb") c.systemMemoryMb = v;
    else if (w[1] == "graphics-memory-mb") c.graphicsMemoryMb = v;
    else if (w[1] == "shadows" && parseYesNo(w[2], b)) c.shadows = b;
    else if (w[1] == "random-seed") {
        c.randomSeed = static_cast<uint32_t>(v);
        // The stored seed serves the next start, this call the game already running. Seeding
        // restarts its random sequence from here.
        game_->world().random().seed(static_cast<uint32_t>(v));
    } else return l.usage("set NAME VALUE (a known NAME with a value of its kind)");
    return true;
}

// Looks at the game as it stands and runs no frame, so a script has to wait or settle first. Each
// branch tests its word count along with its name, so a known word with too many or too few
// arguments ends in the usage at the bottom. expected and found are filled on success too.
bool Automation::expect(Line& l) {
    const auto& w = l.w;
    const size_t n = l.n();
    std::string& expected = l.expected;
    std::string& found = l.found;
    tv::World& world = game_->world();
    if (n < 2) return l.usage();
    const std::string& what = w[1];
    if (what == "screen" && n == 3) {
        expected = "screen " + w[2];
        found = "screen " + std::string(ScreenList::name(GameState::current().session.currentScreen));
        return found == expected;
    }
    if (what == "clock" && n == 4 && w[2] == "<=") {
        // The level clock: whole seconds counted since the level started (it stands still once it is over).
        int most = 0;
        if (!l.whole(3, 0, static_cast<long long>(kMaxSeconds), "a number of seconds", most)) return false;
        expected = "the level clock at most " + w[3];
        found = "the level clock at " + std::to_string(GameState::current().level.totalLevelStartSeconds);
        return GameState::current().level.totalLevelStartSeconds <= most;
    }
    if ((what == "active" || what == "interactable") && n == 4) {
        bool want;
        if (!parseYesNo(w[3], want)) return l.usage("expect " + what + " PATH yes|no");
        tv::GameObject* o = world.findPath(w[2]);
        expected = w[2] + " " + what + " " + w[3];
        if (!o) {
            found = "no object \"" + w[2] + "\"";
            // An object that does not exist counts as not active, so expect active PATH no passes
            // for one already destroyed. For interactable a missing object fails whichever answer
            // is wanted.
            return what == "active" && !want;
        }
        bool is = o->activeInHierarchy();
        if (what == "interactable") {
            // The button may sit below the named object, so the path of a surrounding panel will
            // do; the first button found then decides.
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
    // The car and any object, as `print car` and `print object PATH` show them, by JSON pointer.
    if ((what == "car" && n == 4) || (what == "object" && n == 5)) {
        // Counted from the end, so the pointer and the JSON are found alike in the four words for
        // the car and the five for an object.
        const std::string& pointer = w[n - 2];
        // The wanted value is JSON, so a string needs quotes of its own: to compare with Go the
        // script writes "\"Go\"", which tokenize turns into "Go" with its quotes.
        json want = json::parse(w[n - 1], nullptr, false);
        if (want.is_discarded()) return l.usage("expect " + what + " ... POINTER JSON (JSON not valid)");
        json doc;
        if (what == "car") {
            // Writing and parsing again turns ordered_json into json, whose objects compare equal
            // whatever order their keys were written in.
            doc = json::parse(carStateJson().dump());
        } else if (tv::GameObject* o = world.findPath(w[2])) {
            doc = json::parse(objectJson(o).dump());
        }
        expected = w[n - 1] + " at " + pointer;
        if (doc.is_null()) {
            found = what == "car" ? "no car" : "no object \"" + w[2] + "\"";
            return false;
        }
        // Both steps may throw: json_pointer on a pointer without a leading slash, at on a missing
        // key or index. Either way the line fails and the script goes on. Numbers compare by
        // value, so 3 equals 3.0.
        try {
            const json& got = doc.at(json::json_pointer(pointer));
            found = got.dump();
            return got == want;
        } catch (const std::exception&) {
            found = "nothing at " + pointer;
            return false;
        }
    }
    if ((what == "record" || what == "stored") && n == 4) {
        json want = json::parse(w[3], nullptr, false);
        if (want.is_discarded()) return l.usage("expect " + what + " POINTER JSON (JSON not valid)");
        json doc;
        if (what == "record") {
            if (!GameState::current().records.SaveMGR) {
                expected = w[3] + " at " + w[2];
                found = "no progress record yet";
                return false;
            }
            doc = json::parse(GameState::current().records.SaveMGR->dump());
        } else {
            // record reads the live progress, stored the text last put in the store under this
            // key; checking both shows whether a change has been saved yet.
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
    if (what == "cloud" && n == 4) {
        json want = json::parse(w[3], nullptr, false);
        if (want.is_discarded()) return l.usage("expect cloud POINTER JSON (JSON not valid)");
        const json doc = cloudJson();
        expected = w[3] + " at " + w[2];
        try {
            const json& got = doc.at(json::json_pointer(w[2]));
            found = got.dump();
            return got == want;
        } catch (const std::exception&) {
            found = "nothing at " + w[2] + " of the cloud " + doc.dump();
            return false;
        }
    }
    if (what == "store" && n == 4) {
        expected = w[2] + " = " + w[3];
        found = w[2] + " = " + storeValue(w[2]);
        return storeValue(w[2]) == w[3];
    }
    if (what == "layout" && n == 2) {
        const tv::vec2 size = world.screenSize();
        expected = "every control of the screens in front inside the " + std::to_string(static_cast<int>(size.x)) + "x" +
                   std::to_string(static_cast<int>(size.y)) + " window, none over another";
        auto faults = tv::layoutFaults(world);
        // The texts must fit their boxes too, in English and in the player's language.
        for (auto& f : tv::textFitFaults(world)) faults.push_back(std::move(f));
        found = faults.empty() ? "they fit" : "";
        // Each fault gets a line of its own, so one failed check shows all of them.
        for (const auto& f : faults) found += "\n    " + f;
        return faults.empty();
    }
    if ((what == "called" || what == "not-called") && n == 3) {
        const bool has = tv::CallLog::contains(w[2]);
        expected = what == "called" ? "a call containing \"" + w[2] + "\"" : "no call containing \"" + w[2] + "\"";
        found = has ? "it was called" : "it was not called";
        // A call that was not found is most easily understood beside those that were made, so they
        // are listed. The loop variable l hides the Line of the same name inside the loop.
        if (!has && what == "called") {
            found += "; calls since the mark:";
            for (const auto& l : tv::CallLog::lines()) found += "\n    " + l;
        }
        return has == (what == "called");
    }
    return l.usage("expect screen|clock|active|text|interactable|record|stored|store|cloud|car|object|layout|called|not-called ...");
}

bool Automation::print(Line& l) {
    const auto& w = l.w;
    const size_t n = l.n();
    tv::World& world = game_->world();
    if (n < 2) return l.usage();
    const std::string& what = w[1];
    // Starts as JSON null and stays so when there is nothing to show: an object that is not found
    // prints null and the line still passes. Use expect to make its absence a failure.
    ordered_json j;
    if (what == "screen") j = std::string(ScreenList::name(GameState::current().session.currentScreen));
    else if (what == "record") j = GameState::current().records.SaveMGR ? ordered_json::parse(GameState::current().records.SaveMGR->dump()) : ordered_json();
    else if (what == "stored") {
        auto text = tv::PreferenceStore::instance().storedString("JSON_DATA");
        j = text ? ordered_json::parse(*text, nullptr, false) : ordered_json();
    } else if (what == "store") j = storeJson();
    else if (what == "calls") j = tv::CallLog::lines();
    else if (what == "cloud") j = cloudJson();
    else if ((what == "object" || what == "text") && n == 3) {
        tv::GameObject* o = world.findPath(w[2]);
        if (what == "object") j = o ? objectJson(o) : ordered_json();
        else if (tv::Text* t = textAt(o)) j = t->text;
    } else if (what == "car") {
        j = carStateJson();
    } else return l.usage("print screen|record|stored|store|calls|cloud|car|object PATH|text PATH");
    // endl flushes, so a program reading the output through a pipe gets each answer at once.
    l.out << j.dump() << std::endl;
    return true;
}

// Drives the level along a route with the on-screen controls (or the keys) until it is over.
bool Automation::drive(Line& l) {
    const auto& w = l.w;
    const size_t n = l.n();
    std::ostream& out = l.out;
    tv::World& world = game_->world();
    if (n < 2) return l.usage();
    Autopilot::Controls controls = Autopilot::Controls::Fingers;
    Autopilot::Style style;
    double limit = 180;
    bool haveLimit = false;
    // The options may come in any order, and a bare number is the time limit, accepted once. drive
    // r.json keys 90 speed 0.8 gives keys, 90 s and a speed factor of 0.8. A lookahead or speed as
    // the last word has no factor, is read as a time limit and is refused.
    for (size_t i = 2; i < n; ++i) {
        if (w[i] == "keys") controls = Autopilot::Controls::Keys;
        else if (w[i] == "fingers") controls = Autopilot::Controls::Fingers;
        else if ((w[i] == "lookahead" || w[i] == "speed") && i + 1 < n) {
            // A driver who looks nearer or further ahead, or drives slower or faster, than the route says.
            double f = 1;
            if (!l.decimal(i + 1, 0.5, 2, "a factor from 0.5 to 2", f)) return false;
            (w[i] == "lookahead" ? style.lookahead : style.speed) = static_cast<float>(f);
            ++i;
        } else if (haveLimit) {
            return l.usage();
        } else if (!l.decimal(i, 0.01, kMaxSeconds, "a number of seconds", limit)) {
            return false;
        } else {
            haveLimit = true;
        }
    }
    // A relative route is looked for from the working directory, then from the game's own folder.
    std::filesystem::path routePath = w[1];
    // The error_code forms report trouble as false where the others would throw. If the second
    // place has no route either, the next test catches it.
    if (std::error_code ec; routePath.is_relative() && !std::filesystem::exists(routePath, ec))
        routePath = tv::Resources::root().parent_path() / routePath;
    if (std::error_code ec; !std::filesystem::is_regular_file(routePath, ec)) {
        l.expected = "a route in " + w[1];
        l.found = std::filesystem::exists(routePath, ec) ? "not a file" : "no such file";
        return false;
    }
    const tv::FileRead file = tv::readFileCapped(routePath, Autopilot::kMaxRouteBytes);
    const json j = file.ok() ? json::parse(file.bytes, nullptr, false) : json();
    Autopilot::Route route;
    std::string error;
    // The order matters: parse may only be given a real document, and the reason reported below is
    // picked in the same order.
    if (!file.ok() || j.is_discarded() || !Autopilot::parse(j, route, error)) {
        l.expected = "a route in " + w[1];
        l.found = !file.ok() ? file.message : j.is_discarded() ? "text that is not JSON" : error;
        return false;
    }
    Autopilot pilot(std::move(route), controls, style);
    // In a window the keys go through the window's event queue, the way a keyboard's do.
    if (controls == Autopilot::Controls::Keys && tv::Window::current())
        pilot.keySink = [](const std::string& k, bool down) { tv::Window::pushKeyEvent(k, down); };
    Autopilot::State state = Autopilot::State::Driving;
    // 180 s gives 10800 frames. The smallest limit allowed, 0.01 s, rounds from 0.6 to 1, so at
    // least one step is always driven.
    const int maxFrames = static_cast<int>(std::llround(limit * 60));
    int f = 0;
    const bool trace = std::getenv("TOVREL_DRIVE_TRACE") != nullptr;
    // Every quarter second, or every TOVREL_DRIVE_TRACE_EVERY frames (the level sheet traces closely).
    int every = 15;
    // atoi gives 0 for text that is no number; the lower bound of 1 keeps the remainder in the
    // loop from dividing by zero.
    if (const char* e = std::getenv("TOVREL_DRIVE_TRACE_EVERY")) every = std::max(1, std::atoi(e));
    // The pilot looks at the game and sets its controls, then one frame carries them out. When
    // step reports the end, no further frame is driven. When the limit is reached step is not
    // called again, so state is still Driving, which is how running out of time is told from being
    // stuck.
    for (; f < maxFrames && (state = pilot.step(world)) == Autopilot::State::Driving; ++f) {
        frames(1);
        if (trace && f % every == 0) out << "# " << f / 60.0 << " s " << pilot.describe(world) << std::endl;
    }
    // Done however the loop ended, so no finger or key is still held when the next line of the
    // script runs.
    pilot.releaseAll(world);
    frames(1);
    // With keys, the drive holds itself to a person's hands.
    if (std::string why; controls == Autopilot::Controls::Keys && !pilot.keyRhythm().within(pilot.keyLimits(), why)) {
        // Tested ahead of the outcome: a drive that finished the level with key presses too quick
        // for a person still fails.
        l.expected = "key presses a person can make";
        l.found = why;
        return false;
    }
    if (state != Autopilot::State::Done) {
        std::ostringstream lim;
        lim << limit;
        l.expected = "the level over within " + lim.str() + " s of driving";
        l.found = (state == Autopilot::State::Stuck ? "the car stuck: " : "still driving: ") + pilot.describe(world);
        return false;
    }
    return true;
}

// w must hold at least one word, which runLines sees to by skipping empty lines. The views are
// refreshed before every command, not only before checks, so places are also worked out from an
// up-to-date picture.
bool Automation::execute(const std::vector<std::string>& w, std::ostream& out, std::string& expected,
                         std::string& found) {
    // A command may look at what only the screen shows (a picture's parts, their colours): up to date, as drawn.
    if (game_) game_->world().refreshViews();
    for (const Command& c : commands()) {
        if (w[0] != c.name) continue;
        Line line{w, out, expected, found, c};
        return c.run(*this, line);
    }
    expected = "a command";
    found = "unknown command \"" + w[0] + "\"";
    return false;
}

int Automation::run(std::istream& script, std::ostream& out, std::ostream& err) {
    int failures = 0;
    try {
        // If Stopped is thrown the count is lost and failures stays 0; that does no harm, because
        // the signal alone then decides the result.
        failures = runLines(script, out, err);
    } catch (const Stopped&) {
    }
    // The game ends as a player's does: the store's last change is on the disk before this returns.
    game_.reset();
    // Only after the game is gone, so that anything it does while closing still reads game time.
    tv::WallClock::followGameTime(false);
    if (const int sig = tv::Signals::stopRequested()) {
        err << "stopped by signal " << sig << " (" << strsignal(sig) << "); the last change is written\n";
        // The shell's convention for a program ended by a signal: SIGINT, 2, gives 130 and
        // SIGTERM, 15, gives 143. It takes precedence over failed expectations.
        return 128 + sig;
    }
    if (failures) err << failures << " expectation" << (failures == 1 ? "" : "s") << " failed\n";
    return failures ? 1 : 0;
}

int Automation::runLines(std::istream& script, std::ostream& out, std::ostream& err) {
    // Inside runLines so that a signal during the start-up frames is caught by run as well.
    start();
    int failures = 0;
    std::string line;
    int lineNo = 0;
    // Commands that run no frame never meet the test in frames, so the request is looked at
    // between lines too. It comes first, so no further line is read after a stop.
    while (!tv::Signals::stopRequested() && std::getline(script, line)) {
        // Blank and comment lines count as well, so the number reported is the one an editor shows
        // for the script.
        ++lineNo;
        std::vector<std::string> words;
        std::string error;
        if (!tokenize(line, words, error)) {
            err << "line " << lineNo << ": " << error << "\n";
            // A line that can't be split counts as a failure like any other, and the script goes
            // on: one run reports all its failures, though later ones may follow from an earlier
            // one.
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
    return failures;
}
