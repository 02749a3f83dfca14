/*
 * Puts the games service's panels on screen: the achievement list, the leaderboard, the sign-in
 * dialog and the choice between two progress copies. install() gives the service the functions
 * that open the first three; a canvas is instantiated on first use, kept, and found again by name.
 * The panels share opened() and closed(), which mark GamesServiceScreen as the screen in front and
 * later bring back the one noted in previousScreen. Both lists ask the service for their rows when
 * enabled and fill the prefab's children by name. The dialogs get their contents after activation
 * and report back through a callback or answerSignIn().
 */
#include "services/GamesServiceScreens.h"

#include <ctime>
#include <map>

#include "data/Enums.h"
#include "data/MenuState.h"
#include "platform/WallClock.h"
#include "services/CloudSaveManager.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/services/GamesScreensSource.h"
#include "platform/services/Services.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Widgets.h"

// The order matters: entry i fills the prefab row named i + 1, so entry 0 goes to row "1". The ids
// must match those the service reports as unlocked, or the row stays LOCKED.
const GamesServiceScreens::AchievementInfo GamesServiceScreens::achievements[10] = {
    {"achievement_casual_parking", "CASUAL PARKING", "Complete level 5 of any pack", "Images/UI/levelcompleted"},
    {"achievement_steady_steering", "STEADY STEERING", "Complete every level of pack 1", "Images/UI/SteeringWheel_0"},
    {"achievement_oversteer_pro", "OVERSTEER PRO", "Complete every level of pack 2", "Images/UI/SteeringWheel_3"},
    {"achievement_parkitect", "PARKITECT", "Complete every level of pack 3", "Images/UI/SteeringWheel_7"},
    {"achievement_50stars", "50 STARS", "Collect 50 stars", "Images/UI/StarColor"},
    {"achievement_100stars", "100 STARS", "Collect 100 stars", "Images/UI/StarColor"},
    {"achievement_250stars", "250 STARS", "Collect 250 stars", "Images/UI/StarColor"},
    {"achievement_carupgradeI", "CAR UPGRADE I", "Upgrade a car", "Images/UI/garage"},
    {"achievement_carupgradeII", "CAR UPGRADE II", "Upgrade a car again", "Images/UI/garage"},
    {"achievement_dailychallenge", "DAILY DRIVER", "Complete all ten daily challenges", "Images/UI/calendar"},
};

namespace {

// In both arrays index 0 is the achievements canvas and 1 the leaderboard. The name must be the
// one the instantiated canvas carries, since findPath() looks for it at the next opening.
constexpr const char* kPaths[2] = {"Objects/CanvasPrefabs/AchievementsCanvas", "Objects/CanvasPrefabs/LeaderboardCanvas"};
constexpr const char* kNames[2] = {"AchievementsCanvas", "LeaderboardCanvas"};

// Null when the service in use offers no such screens, so callers test the result.
tv::GamesScreensSource* source() { return dynamic_cast<tv::GamesScreensSource*>(tv::services().games.get()); }

tv::Text* textOf(tv::GameObject* row, const char* child) {
    tv::GameObject* o = row ? row->findDescendant(child) : nullptr;
    return o ? o->getComponent<tv::Text>() : nullptr;
}

// A moment as `format` writes it (strftime), in UTC or in the player's own time zone.
std::string timeText(double unixSeconds, const char* format, bool localTime) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    if (localTime) localtime_r(&t, &tm);
    else gmtime_r(&t, &tm);
    char buf[64];
    // The text must fit buf, because strftime leaves the contents unspecified otherwise; "Saved 05
    // Mar 2024, 14:07" needs 25 of the 64 bytes with its terminator.
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

// UTC gives an unlock the same date in every time zone: 86400 is 1970-01-02 everywhere.
std::string dateOf(double unixSeconds) { return timeText(unixSeconds, "%Y-%m-%d", false); }

// The panel is the screen in front until it closes; the back key of the menus waits meanwhile.
void opened(int& previous) {
    // When another of these panels is already in front, previous is left alone, so
    // GamesServiceScreen is not noted as the screen to return to.
    if (GameState::current().session.currentScreen != ScreenList::GamesServiceScreen) previous = GameState::current().session.currentScreen;
    GameState::current().session.currentScreen = ScreenList::GamesServiceScreen;
}

void closed(tv::GameObject* canvas, int previous) {
    MenuState::playOneShot(GameState::current().objects.SoundClip, 1);
    canvas->setActive(false);
    GameState::current().session.currentScreen = previous;
}

}  // namespace

void GamesServiceScreens::install() {
    if (tv::GamesScreensSource* s = source()) {
        s->installScreens([](bool leaderboard) { open(leaderboard); },
                          [](const tv::SignInOffer& offer) { openSignIn(offer); });
    }
}

void GamesServiceScreens::openSignIn(const tv::SignInOffer& offer) {
    if (!tv::World::hasCurrent()) return;
    tv::World& world = tv::World::current();
    tv::GameObject* canvas = world.findPath("SignInCanvas");
    if (!canvas) {
        canvas = world.instantiate("Objects/CanvasPrefabs/SignInCanvas");
        if (!canvas) {
            // Without a dialog nobody can answer the offer, so it is declined here rather than
            // left waiting.
            if (tv::GamesScreensSource* s = source()) s->answerSignIn(false);
            return;
        }
        canvas->setPersistent(true);
        canvas->setActive(false);
    }
    canvas->setActive(true);
    if (auto* dialog = canvas->getComponent<SignInDialog>()) dialog->offer(offer);
}

void GamesServiceScreens::open(bool leaderboard) {
    if (!tv::World::hasCurrent()) return;
    tv::World& world = tv::World::current();
    // Made on first use and kept, like every screen; found again by name.
    tv::GameObject* canvas = world.findPath(kNames[leaderboard ? 1 : 0]);
    if (!canvas) {
        canvas = world.instantiate(kPaths[leaderboard ? 1 : 0]);
        if (!canvas) return;
        canvas->setPersistent(true);
        // Switched off first, so that the setActive(true) below is a change from off to on at the
        // first opening too.
        canvas->setActive(false);
    }
    canvas->setActive(true);
}

AchievementsScreen::AchievementsScreen() { registerMethod("close", [this] { close(); }); }

void AchievementsScreen::onEnable() {
    opened(previousScreen);
    tv::GamesScreensSource* s = source();
    if (!s) return;
    tv::GameObject* self = gameObject();
    // The answer can come after this call has returned, so the object held by the callback must
    // stay alive until then; open() made it persistent, and closing only hides it.
    s->loadAchievements([self](std::vector<tv::AchievementUnlock> unlocked) {
        std::map<std::string, double, std::less<>> at;
        for (const auto& u : unlocked) at[u.id] = u.unlockedAt;
        for (int i = 0; i < 10; ++i) {
            const auto& info = GamesServiceScreens::achievements[i];
            // A row that is found gets its full look whether locked or not, so a reused panel
            // keeps nothing from an earlier load. An unlocked id that the table lacks is ignored.
            tv::GameObject* row = self->findDescendant(std::to_string(i + 1));
            if (!row) continue;
            const auto it = at.find(info.id);
            const bool done = it != at.end();
            if (tv::Text* t = textOf(row, "Title")) t->text = std::string(info.title);
            if (tv::Text* t = textOf(row, "Desc")) t->text = std::string(info.description);
            if (tv::Text* t = textOf(row, "State")) {
                t->text = done ? "UNLOCKED\n" + dateOf(it->second) : "LOCKED";
                t->color = done ? glm::vec4(1.0f, 0.714f, 0.153f, 1) : glm::vec4(0.45f, 0.52f, 0.62f, 1);
            }
            if (tv::GameObject* icon = row->findDescendant("Icon"))
                if (auto* img = icon->getComponent<tv::Image>()) {
                    img->setSprite(tv::Resources::loadSprite(info.picture));
                    img->color = done ? glm::vec4(1) : glm::vec4(1, 1, 1, 0.3f);
                }
            if (auto* bg = row->getComponent<tv::Image>())
                bg->color = done ? glm::vec4(0.153f, 0.29f, 0.54f, 1) : glm::vec4(0.09f, 0.16f, 0.31f, 1);
        }
    });
}

void AchievementsScreen::update() {
    if (tv::World::current().input().backKeyDown()) close();
}

void AchievementsScreen::close() { closed(gameObject(), previousScreen); }

LeaderboardScreen::LeaderboardScreen() { registerMethod("close", [this] { close(); }); }

void LeaderboardScreen::onEnable() {
    opened(previousScreen);
    tv::GamesScreensSource* s = source();
    if (!s) return;
    tv::GameObject* self = gameObject();
    s->loadLeaderboard([self](std::vector<tv::RankEntry> entries) {
        // Ten rows: the best ten, with the player's own row in the last place when it ranks lower.
        std::vector<std::pair<int, tv::RankEntry>> shown;
        // The rank is the position in the list plus 1, so the entries must arrive best first.
        for (std::size_t i = 0; i < entries.size() && shown.size() < 10; ++i) shown.push_back({static_cast<int>(i + 1), entries[i]});
        // Runs only with more than ten entries, when shown.back() is row ten. With 14 entries and
        // the player's own at index 12, that row becomes rank 13 and the tenth-best entry is not
        // shown.
        for (std::size_t i = 10; i < entries.size(); ++i)
            if (entries[i].own) shown.back() = {static_cast<int>(i + 1), entries[i]};
        for (int r = 0; r < 10; ++r) {
            tv::GameObject* row = self->findDescendant(std::to_string(r + 1));
            if (!row) continue;
            const bool used = r < static_cast<int>(shown.size());
            // Rows are switched on as well as off because the panel is reused: four entries hide
            // rows 5 to 10, and a longer list brings them back.
            row->setActive(used);
            if (!used) continue;
            const auto& [rank, e] = shown[r];
            if (tv::Text* t = textOf(row, "Rank")) t->text = std::to_string(rank);
            if (tv::Text* t = textOf(row, "Name")) t->text = e.profile;
            if (tv::Text* t = textOf(row, "Stars")) t->text = std::to_string(e.stars);
            if (tv::GameObject* own = row->findDescendant("Own")) own->setActive(e.own);
            const glm::vec4 ink = e.own ? glm::vec4(0.059f, 0.106f, 0.2f, 1) : glm::vec4(1);
            // Going through string_view compares characters, where two const char* values would
            // compare addresses. The player's own row has dark ink throughout; on other rows the
            // rank is amber and the rest white.
            for (const char* c : {"Rank", "Name", "Stars"})
                if (tv::Text* t = textOf(row, c)) t->color = c == std::string_view("Rank") && !e.own ? glm::vec4(1.0f, 0.714f, 0.153f, 1) : ink;
        }
        if (tv::GameObject* empty = self->findDescendant("Empty")) empty->setActive(shown.empty());
    });
}

void LeaderboardScreen::update() {
    if (tv::World::current().input().backKeyDown()) close();
}

void LeaderboardScreen::close() { closed(gameObject(), previousScreen); }

namespace {

tv::TextField* fieldOf(tv::GameObject* dialog, const char* name) {
    tv::GameObject* o = dialog->findDescendant(name);
    return o ? o->getComponent<tv::TextField>() : nullptr;
}

std::string textIn(tv::GameObject* dialog, const char* name) {
    tv::TextField* f = fieldOf(dialog, name);
    std::string t = f ? f->text() : std::string();
    // Spaces a player left at either end are no part of a name, a path or an address.
    const auto b = t.find_first_not_of(' '), e = t.find_last_not_of(' ');
    // Text of nothing but spaces becomes empty, which accept() then reports as missing. For "  my
    // saves " b is 2 and e is 9, so the 8 characters "my saves" remain, inner space included.
    return b == std::string::npos ? std::string() : t.substr(b, e - b + 1);
}

}  // namespace

SignInDialog::SignInDialog() {
    registerMethod("accept", [this] { accept(); });
    registerMethod("cancel", [this] { cancel(); });
    registerMethod("chooseFolder", [this] { chooseFolder(); });
    registerMethod("chooseServer", [this] { chooseServer(); });
}

void SignInDialog::onEnable() { opened(previousScreen); }

void SignInDialog::onDisable() {
    // Nothing typed as a password outlives the dialog.
    if (tv::TextField* p = fieldOf(gameObject(), "Password")) p->setText("");
    // Raising attempt_ makes the answer of a sign-in still running stale, and clearing trying_
    // lets choose() work at the next opening.
    ++attempt_;
    trying_ = false;
}

void SignInDialog::offer(const tv::SignInOffer& offer) {
    tv::GameObject* self = gameObject();
    const std::pair<const char*, const std::string*> fields[] = {
        {"Profile", &offer.profile}, {"Folder", &offer.folder}, {"Url", &offer.url}, {"User", &offer.user}};
    for (const auto& [name, value] : fields)
        if (tv::TextField* f = fieldOf(self, name)) {
            f->setText(*value);
            f->blur();
        }
    if (tv::TextField* p = fieldOf(self, "Password")) {
        p->setText("");
        p->placeholder = offer.passwordNote;
    }
    // Any kind other than webdav falls back to the folder fields.
    choose(offer.kind == "webdav" ? "webdav" : "folder");
    say(offer.message, false);
}

void SignInDialog::choose(const std::string& kind) {
    // The kind is fixed while a sign-in runs, so the fields on show stay those the try was made
    // with.
    if (trying_) return;
    kind_ = kind;
    tv::GameObject* self = gameObject();
    if (tv::GameObject* o = self->findDescendant("FolderFields")) o->setActive(kind == "folder");
    if (tv::GameObject* o = self->findDescendant("ServerFields")) o->setActive(kind == "webdav");
    // The kind in use wears the amber face of a choice made.
    for (const auto& [name, mine] : {std::pair{"FolderKind", kind == "folder"}, std::pair{"ServerKind", kind == "webdav"}}) {
        tv::GameObject* b = self->findDescendant(name);
        if (!b) continue;
        if (tv::GameObject* face = b->findDescendant("Face"))
            if (auto* img = face->getComponent<tv::Image>())
                img->color = mine ? glm::vec4(1.0f, 0.714f, 0.153f, 1) : glm::vec4(0.153f, 0.29f, 0.54f, 1);
        if (auto* lip = b->getComponent<tv::Image>())
            lip->color = mine ? glm::vec4(0.62f, 0.443f, 0.095f, 1) : glm::vec4(0.095f, 0.18f, 0.335f, 1);
        if (tv::Text* t = textOf(b, "Label")) t->color = mine ? glm::vec4(0.059f, 0.106f, 0.2f, 1) : glm::vec4(1);
    }
}

// Changes the message, its colour, trying_ and the sign-in button together, so reporting a failure
// also makes the button usable again.
void SignInDialog::say(const std::string& message, bool trying) {
    trying_ = trying;
    tv::GameObject* self = gameObject();
    if (tv::Text* t = textOf(self, "Message")) {
        // The service's reasons are phrases; the dialog shows them as sentences.
        t->text = message;
        // Only a leading a to z is raised: "wrong password" becomes "Wrong password", while text
        // starting with a digit stays as it is.
        if (!t->text.empty() && t->text[0] >= 'a' && t->text[0] <= 'z') t->text[0] = static_cast<char>(t->text[0] - 'a' + 'A');
        t->color = trying ? glm::vec4(0.85f, 0.9f, 1, 1) : glm::vec4(1.0f, 0.5f, 0.45f, 1);
    }
    if (tv::GameObject* b = self->findDescendant("SignInBtn"))
        if (auto* button = b->getComponent<tv::Button>()) button->interactable = !trying;
}

void SignInDialog::update() {
    tv::Input& in = tv::World::current().input();
    if (in.backKeyDown()) cancel();
    else if (in.getKeyDown("Return") || in.getKeyDown("Keypad Enter")) accept();
}

void SignInDialog::accept() {
    // The Enter key gets here without the button, so disabling the button alone would not stop a
    // second try.
    if (trying_) return;
    tv::GamesScreensSource* s = source();
    if (!s) return;
    MenuState::playOneShot(GameState::current().objects.SoundClip, 1);
    tv::GameObject* self = gameObject();
    tv::SignInChoice choice;
    choice.profile = textIn(self, "Profile");
    choice.kind = kind_;
    if (kind_ == "folder") {
        choice.folder = textIn(self, "Folder");
    } else {
        choice.url = textIn(self, "Url");
        choice.user = textIn(self, "User");
        // Taken exactly as typed, unlike the other fields, because a space at either end may
        // belong to the password.
        if (tv::TextField* p = fieldOf(self, "Password")) choice.password = p->text();
    }
    if (choice.profile.empty()) return say("Type a profile name.", false);
    if (kind_ == "folder" && choice.folder.empty()) return say("Type the folder to keep your progress in.", false);
    if (kind_ == "webdav" && choice.url.empty()) return say("Type the server's address.", false);
    // The waiting text and the attempt number are set before signInAs(), so an answer arriving
    // within that call still matches and is not overwritten.
    say("SIGNING IN...", true);
    const int attempt = ++attempt_;
    // The dialog lives as long as the game; an answer after it closed (or after a newer try) is dropped.
    s->signInAs(choice, [this, attempt](bool ok, const std::string& why) {
        // If try 3 is running when the dialog closes, onDisable() raises attempt_ to 4 and the
        // answer to try 3 no longer matches.
        if (attempt != attempt_) return;
        if (ok) {
            trying_ = false;
            close();
        } else {
            say(why.empty() ? "The sign-in did not work." : why, false);
        }
    });
}

// Also works during a running try: closing makes that try's answer stale, and the service is told
// the sign-in was declined.
void SignInDialog::cancel() {
    // The dialog goes first: what the answer opens next (a toast) comes over the menu.
    close();
    if (tv::GamesScreensSource* s = source()) s->answerSignIn(false);
}

void SignInDialog::close() { closed(gameObject(), previousScreen); }

void GamesServiceScreens::askConflict(const CloudCopySummary& local, const CloudCopySummary& cloud,
                                      std::function<void(bool)> answer) {
    // Returning without calling answer leaves both copies as they are, and the upload does not
    // happen.
    if (!tv::World::hasCurrent()) return;
    tv::World& world = tv::World::current();
    tv::GameObject* canvas = world.findPath("CloudConflictCanvas");
    if (!canvas) {
        canvas = world.instantiate("Objects/CanvasPrefabs/CloudConflictCanvas");
        if (!canvas) return;
        canvas->setPersistent(true);
        canvas->setActive(false);
    }
    canvas->setActive(true);
    if (auto* dialog = canvas->getComponent<CloudConflictDialog>()) dialog->show(local, cloud, std::move(answer));
}

namespace {

// Shows the two largest units that apply: 3725 seconds give "Played 1 h 2 min" and 125 give
// "Played 2 min 5 s". Zero or a negative time gives "Played 0 s".
std::string playedText(double seconds) {
    const long long s = seconds > 0 ? static_cast<long long>(seconds) : 0;
    const long long h = s / 3600, m = s / 60 % 60;
    if (h > 0) return "Played " + std::to_string(h) + " h " + std::to_string(m) + " min";
    if (m > 0) return "Played " + std::to_string(m) + " min " + std::to_string(s % 60) + " s";
    return "Played " + std::to_string(s) + " s";
}

std::string savedText(double unixSeconds) {
    if (unixSeconds <= 0) return "Saved: not known";
    const double ago = tv::WallClock::nowUnixSeconds() - unixSeconds;
    // A time ahead of this device's clock makes ago negative, so it also reads as just now.
    if (ago < 90) return "Saved just now";
    return timeText(unixSeconds, "Saved %d %b %Y, %H:%M", true);
}

void fillSummary(tv::GameObject* column, const CloudCopySummary& c) {
    if (!column) return;
    if (tv::Text* t = textOf(column, "Stars")) t->text = std::to_string(c.stars) + (c.stars == 1 ? " star" : " stars");
    if (tv::Text* t = textOf(column, "Coins")) t->text = std::to_string(c.coins) + (c.coins == 1 ? " coin" : " coins");
    if (tv::Text* t = textOf(column, "Played")) t->text = playedText(c.playedSeconds);
    if (tv::Text* t = textOf(column, "Saved")) t->text = savedText(c.savedAt);
}

}  // namespace

CloudConflictDialog::CloudConflictDialog() {
    registerMethod("keepLocal", [this] { keepLocal(); });
    registerMethod("keepCloud", [this] { keepCloud(); });
}

void CloudConflictDialog::onEnable() { opened(previousScreen); }

void CloudConflictDialog::show(const CloudCopySummary& local, const CloudCopySummary& cloud,
                               std::function<void(bool)> answer) {
    // A newer question replaces an answer still waiting, and the earlier upload then goes no
    // further.
    answer_ = std::move(answer);
    fillSummary(gameObject()->findDescendant("Local"), local);
    fillSummary(gameObject()->findDescendant("Cloud"), cloud);
}

void CloudConflictDialog::update() {
    if (tv::World::current().input().backKeyDown()) {
        // Leaving with the back key is no choice: the callback is dropped uncalled, so nothing is
        // sent or adopted, and a later upload compares the copies again.
        answer_ = nullptr;
        closed(gameObject(), previousScreen);
    }
}

void CloudConflictDialog::choose(bool local) {
    // The callback is taken out before closing and run last, when the previous screen is back, so
    // whatever it opens is not undone by closed(). A moved-from std::function has an unspecified
    // value, hence the explicit nullptr; a second press then finds nothing to call.
    auto answer = std::move(answer_);
    answer_ = nullptr;
    closed(gameObject(), previousScreen);
    if (answer) answer(local);
}
