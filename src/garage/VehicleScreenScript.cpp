/*
 * Runs the garage, where the player looks through the cars, buys or selects one, paints it and
 * chooses a steering wheel. awake finds the scene's parts and logs the missing ones, onEnable puts
 * the record's car on show, and update turns it, refreshes the counters and handles the back key.
 * Button handlers change the live record and then redraw from it, so currSelectedCar (the car on
 * show) and the record's currCarID (the car in use) can differ. Cars and wheels are numbered from
 * 1 here, while carOwnedList and currWheelID count from 0. Leaving loads the home scene and hands
 * the rest to a scene-loaded handler that does not depend on this object.
 */
#include "garage/VehicleScreenScript.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "data/Constants.h"
#include "screens/MenuScript.h"
#include "data/UserDataManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/physics/components/PhysicsComponents.h"
#include "platform/ui/Widgets.h"
#include "play/CarPaints.h"
#include "play/VehicleClass.h"
#include "screens/CanvasManager.h"
#include "screens/MenuWidgets.h"
#include "screens/ToastManager.h"
#include "services/AchievementManager.h"
#include "services/AdManager.h"
#include "services/ServiceManagers.h"

namespace {
// How each car drives, measured by driving it on the open test ground with the gas held, straight and at full
// lock (the garage's test drives them again and holds these to what the cars do).
constexpr VehicleScreenScript::Feel kFeel[VehicleScreenScript::MAX_SHOP_CARS] = {
    {4.14f, 4.1f, 9.2f}, {3.82f, 5.5f, 9.8f}, {5.71f, 2.8f, 9.0f}, {4.89f, 4.1f, 9.9f}};
// The bars' full lengths: this fast (m/s), this quick from a standstill to 3 m/s (s); the turning bar runs
// from empty at a circle this wide to full at one this tight (m).
constexpr float kFullSpeed = 6.0f;
constexpr float kFullPickUp = 2.0f;
constexpr float kWidestTurn = 11.0f, kTightestTurn = 8.0f;

// Rounds to whole tenths first and then splits the integer: 4.14 gives 41 and so "4.1", 9.96 gives
// 100 and so "10.0". It expects a value that is not negative, because the remainder would bring
// its own minus sign after the point.
std::string oneDecimal(float v) {
    const int tenths = static_cast<int>(std::lround(v * 10));
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// The showroom camera: above and in front of the turntable, looking down at the car.
const tv::vec3 kCameraPosition{-34.79f, 4.2f, 3.0f};
const tv::vec3 kCameraEuler{47.5f, 180.0f, 0.0f};

// Null while the session has no record, so callers test the result. The pointer is fetched again
// at each use and stays owned by the session.
UserDataManager* record() { return GameState::current().records.SaveMGR.get(); }

// Takes a car number from 1 and looks for its index from 0: car 3 is owned when the list holds 2.
// Without a record nothing counts as owned.
bool owns(int car) {
    const UserDataManager* r = record();
    return r && std::find(r->carOwnedList.begin(), r->carOwnedList.end(), car - 1) != r->carOwnedList.end();
}

// Keeps carOwnedList free of repeats. The change is in memory until a caller runs SaveData.
void addOwned(int car) {
    UserDataManager* r = record();
    if (r && !owns(car)) r->carOwnedList.push_back(car - 1);
}

// Null for a number with no entry in VehicleClass::all(); the pointer belongs to that list.
const VehicleClass* carRecord(int car) {
    const auto& cars = VehicleClass::all();
    return car >= 1 && car <= static_cast<int>(cars.size()) ? cars[car - 1].get() : nullptr;
}

// A cost of -1 marks a car earned by watching videos, not bought with coins, so callers test for
// it before comparing prices. A car without an entry gives 0.
int carCost(int car) {
    const VehicleClass* v = carRecord(car);
    return v ? v->vehicleCost : 0;
}

void click() { MenuScript::playOneShot(GameState::current().objects.SoundClip, 1); }

// Subscribing and unsubscribing must use the same key, or the handler would stay registered after
// its one run.
constexpr const char* kSceneLoadedKey = "VehicleScreenScript.SceneLoaded";

// The home scene has loaded after the garage: the main menu comes back, and with
// it the menu's back key (the press that left the garage is spent by then).
void backOnHomeMenu(int backTo) {
    CanvasManager::hideCanvas(canvasList::LoadingCanvas);
    CanvasManager::showCanvas(canvasList::MainMenuCanvas);
    // If the garage was enabled while the current screen was already the garage, going back to
    // that value would leave the session on a screen that has gone, so the home screen is used
    // instead.
    GameState::current().session.currentScreen = backTo == ScreenList::VehicleSelectionScreen ? ScreenList::HomeScreen : backTo;
    // The handler is meant for one load; left subscribed, it would bring up the main menu after
    // later scene loads too.
    tv::World::current().unsubscribeSceneLoaded(kSceneLoadedKey);
}

// Accepts null because awake only logs a missing scene part and leaves its pointer empty; the
// other small helpers here do the same.
void setActive(tv::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

tv::Text* textOf(tv::GameObject* o) { return o ? o->getComponent<tv::Text>() : nullptr; }

void setText(tv::Text* t, const std::string& s) {
    if (t) t->text = s;
}

// Spherical interpolation of two points about the world origin: the direction
// turns at a constant angular rate, the length changes linearly.
tv::vec3 slerpPoint(tv::vec3 a, tv::vec3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float la = glm::length(a), lb = glm::length(b);
    // A point at the origin has no direction, and normalising it would divide by zero, so such a
    // pair is blended in a straight line.
    if (la < 1e-6f || lb < 1e-6f) return glm::mix(a, b, t);
    const tv::vec3 da = a / la, db = b / lb;
    // Rounding can push the dot product of two unit vectors just past 1, for which acos returns
    // NaN.
    const float cosAngle = std::clamp(glm::dot(da, db), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    tv::vec3 dir;
    // For nearly equal directions sin(angle) is close to zero and the division below would break
    // down; a normalised straight blend gives practically the same direction.
    if (angle < 1e-5f) {
        dir = glm::normalize(glm::mix(da, db, t));
    } else {
        const float s = std::sin(angle);
        // The two weights keep the result at unit length. Halfway through a 90 degree turn, each
        // is sin 45 / sin 90, about 0.707.
        dir = (std::sin((1 - t) * angle) / s) * da + (std::sin(t * angle) / s) * db;
    }
    return dir * glm::mix(la, lb, t);
}
}  // namespace

VehicleScreenScript::VehicleScreenScript() {
    // Ties the names by which handlers are called to the methods. hideCelebration is listed as
    // well because celebrate schedules it by that name, so a renamed entry must be changed there
    // too.
    const std::pair<const char*, void (VehicleScreenScript::*)()> handlers[] = {
        {"nextCarBtn", &VehicleScreenScript::nextCarBtn},
        {"prevCarBtn", &VehicleScreenScript::prevCarBtn},
        {"purchaseCar", &VehicleScreenScript::purchaseCar},
        {"goToMainMenu", &VehicleScreenScript::goToMainMenu},
        {"onSteeringSelect", &VehicleScreenScript::onSteeringSelect},
        {"onSteeringClose", &VehicleScreenScript::onSteeringClose},
        {"OnAccessoriesPurchase", &VehicleScreenScript::OnAccessoriesPurchase},
        {"onPaintSelect", &VehicleScreenScript::onPaintSelect},
        {"confirmPurchase", &VehicleScreenScript::confirmPurchase},
        {"cancelPurchase", &VehicleScreenScript::cancelPurchase},
        {"hideCelebration", &VehicleScreenScript::hideCelebration},
    };
    // The member pointer is copied into the lambda because the table is local and ends with the
    // constructor.
    for (const auto& [name, fn] : handlers) registerMethod(name, [this, fn = fn] { (this->*fn)(); });
}

void VehicleScreenScript::load(const nlohmann::json& j) {
    tv::field::get(j, "watchVideoSprite", watchVideoSprite);
    tv::field::get(j, "CoinSprite", CoinSprite);
    tv::field::get(j, "rotationSpeed", rotationSpeed);
    // An entry that is not a string becomes an empty name instead of being skipped, so that
    // carNames[n - 1] still belongs to car n for the entries after it.
    if (auto it = j.find("carNames"); it != j.end() && it->is_array())
        for (const auto& n : *it) carNames.push_back(n.is_string() ? n.get<std::string>() : std::string());
}

// Looks up each scene part once and keeps the pointers. A missing part does not stop the garage:
// need passes the null on and notes the path, and later code tests the pointer before using it.
void VehicleScreenScript::awake() {
    tv::World& w = tv::World::current();
    tv::GameObject* self = gameObject();
    std::vector<std::string> missing;
    auto need = [&](tv::GameObject* o, const std::string& what) {
        if (!o) missing.push_back(what);
        return o;
    };

    // The display models, "1" to "4", among the scene's active objects.
    carList.clear();
    // A missing model leaves a null in the list, which the loops over carList skip.
    for (int n = 1; n <= MAX_SHOP_CARS; ++n) carList.push_back(need(w.find(std::to_string(n)), "the display model \"" + std::to_string(n) + "\""));

    canvasObj = need(self->findChild("Canvas"), "Canvas");
    auto under = [&](const char* path) { return need(menu::childUnder(canvasObj, path), std::string("Canvas/") + path); };
    tv::GameObject* next = under("NextBtn");
    tv::GameObject* prev = under("PrevBtn");
    nextBtn = next ? next->getComponent<tv::Button>() : nullptr;
    prevBtn = prev ? prev->getComponent<tv::Button>() : nullptr;
    canvasOBJAnim = canvasObj ? canvasObj->getComponentInChildren<tv::Animation>() : nullptr;
    tv::GameObject* stat1 = under("Background/Speed");
    tv::GameObject* stat2 = under("Background/PickUp");
    tv::GameObject* stat3 = under("Background/Turn");
    tv::GameObject* star = under("Background/Star");
    speedIMG = stat1 ? stat1->getComponent<tv::Image>() : nullptr;
    pickUpIMG = stat2 ? stat2->getComponent<tv::Image>() : nullptr;
    turnIMG = stat3 ? stat3->getComponent<tv::Image>() : nullptr;
    starIMG = star ? star->getComponent<tv::Image>() : nullptr;
    costObj = under("Background/Cost");
    priceText = textOf(costObj ? need(costObj->findChild("Text"), "Canvas/Background/Cost/Text") : nullptr);
    if (costObj) need(costObj->findChild("Status"), "Canvas/Background/Cost/Status");
    priceObj = under("Background/Price");
    for (int p = 0; p < carpaints::kPaints; ++p) paintSwatches[p] = under(("Paint" + std::to_string(p + 1)).c_str());
    confirmObj_ = under("BuyConfirm");
    newCarObj_ = under("NewCar");
    garageShopOBJ = need(self->findChild("GarageShopCanvas"), "GarageShopCanvas");
    AccesoriesContentOBJ = garageShopOBJ ? need(menu::childUnder(garageShopOBJ, "AccessoriesShop/Scroll View/Viewport/Content"),
                                                "GarageShopCanvas/AccessoriesShop/Scroll View/Viewport/Content")
                                         : nullptr;
    // These three counters are looked up without need, so a missing one adds no line to the
    // warnings below; update's setText then skips it.
    shopCoinOBJ = menu::componentUnder<tv::Text>(garageShopOBJ, "CoinBtn/CoinCount");
    starOBJ = menu::componentUnder<tv::Text>(canvasObj, "StarBtn/StarCount");
    coinOBJ = menu::componentUnder<tv::Text>(canvasObj, "CoinBtn/CoinCount");
    // The ad result arrives after purchaseCar has returned, so the callback is kept as a member
    // and handed over with each request.
    shopRewardedVideoAction = [this](int result) { onShopRewardedVideoCompleted(result); };

    for (const std::string& m : missing) tv::logWarning("garage: missing from the scene: " + m + "; that part of the garage does nothing");
}

void VehicleScreenScript::onEnable() {
    ms = MenuScript::instance();
    // Must be read before the next line overwrites it, since it decides which screen leaveGarage
    // returns to.
    prevScreen = GameState::current().session.currentScreen;
    GameState::current().session.currentScreen = ScreenList::VehicleSelectionScreen;
    if (tv::GameObject* cam = GameState::current().objects.MainCamera) {
        // The camera is detached before it is placed, so that it no longer follows a parent's
        // movement.
        cam->setParent(nullptr, false);
        cam->transform().setPosition(kCameraPosition);
        cam->transform().setEulerAngles(kCameraEuler);
    }
    if (record()) {
        // The stored id is checked because only cars 1 to MAX_SHOP_CARS have a model here. The
        // fallback changes the car on show, not the record, so looking at the garage does not
        // alter the player's choice.
        int id = record()->currCarID;
        if (id < 1 || id > MAX_SHOP_CARS) {
            tv::logWarning("garage: the record's car " + std::to_string(id) + " is not in the garage; showing car 1");
            id = 1;
        }
        currSelectedCar = id;
    }
    displayCurrCar();
    setActive(garageShopOBJ, false);
    // Done last, when the car and its values are already in place behind the loading screen.
    CanvasManager::hideCanvas(canvasList::LoadingCanvas);
}

// ---------------------------------------------------------------- the car on show

void VehicleScreenScript::setStepButtons() {
    if (nextBtn) nextBtn->interactable = currSelectedCar != MAX_SHOP_CARS;
    if (prevBtn) prevBtn->interactable = currSelectedCar > 1;
}

// Shows the current car without a slide and redraws everything that depends on it. Used on entry
// and after a rewarded video, while stepCar does the same with the slide.
void VehicleScreenScript::displayCurrCar() {
    setStepButtons();
    currSelectedCarObj = nullptr;
    for (tv::GameObject* model : carList) {
        if (!model) continue;
        // Models are matched by the number in their name, not by their place in the list. The
        // fallback 0 matches no car, so a model without a number is hidden.
        if (menu::parseLeadingInt(model->name(), 0) == currSelectedCar) {
            model->transform().setPosition(beforeStartPos);
            model->setActive(true);
            currSelectedCarObj = model;
            // At 1, the next update places the model exactly at startPos, replacing the position
            // set above.
            currTimer = 1;  // straight onto the turntable, no slide
        } else {
            model->setActive(false);
        }
    }
    updateCarValuesInUI();
    showPaints();
}

void VehicleScreenScript::stepCar(int delta) {
    // Checks the range itself as well as through the buttons' state, so currSelectedCar stays
    // within 1 to MAX_SHOP_CARS however the step was called.
    if (delta > 0 ? currSelectedCar >= MAX_SHOP_CARS : currSelectedCar <= 1) return;
    click();
    if (canvasOBJAnim) canvasOBJAnim->play();
    currSelectedCar += delta;
    setStepButtons();
    currSelectedCarObj = nullptr;
    for (tv::GameObject* model : carList) {
        if (!model) continue;
        const bool shown = menu::parseLeadingInt(model->name(), 0) == currSelectedCar;
        model->setActive(shown);
        if (shown) {
            currSelectedCarObj = model;
            // The model still has its old position here; the next update puts it at beforeStartPos
            // and starts the slide.
            currTimer = 0;  // the new car slides up onto the turntable
        }
    }
    updateCarValuesInUI();
    showPaints();
}

void VehicleScreenScript::nextCarBtn() { stepCar(+1); }
void VehicleScreenScript::prevCarBtn() { stepCar(-1); }

void VehicleScreenScript::update() {
    tv::World& w = tv::World::current();
    // The back key is ignored while a scene is loading, so a second press cannot start leaving
    // again, and while an ad is showing.
    if (w.input().backKeyDown() && !CanvasManager::isCanvasActive(canvasList::LoadingCanvas) &&
        !(ServiceManagers::current().ad_MGR && ServiceManagers::current().ad_MGR->isShowing())) {
        // One press closes one layer: the purchase question first, then the wheel shop, and the
        // garage itself only when neither is open.
        if (confirming()) {
            cancelPurchase();
            return;
        }
        if (shopOpen()) {
            setActive(garageShopOBJ, false);
            return;
        }
        leaveGarage(false);
        return;
    }
    if (currSelectedCarObj) {
        // The angle carries over when the car changes, so the next model continues the turn where
        // the last one was.
        currRotate -= w.deltaTime() * rotationSpeed;
        currSelectedCarObj->transform().setEulerAngles({0, currRotate, 0});
        if (currTimer <= 1) {
            currSelectedCarObj->transform().setPosition(slerpPoint(beforeStartPos, startPos, currTimer));
            // The slide takes a fifth of a second: at 50 frames a second each frame adds 5 * 0.02
            // = 0.1. Capping at 1 makes the last placement land exactly on startPos, and the model
            // is then held there on later frames.
            currTimer += 5 * w.deltaTime();
            if (currTimer > 1) currTimer = 1;
        }
    }
    // The counters are rewritten every frame that reaches this point, so code that changes coins
    // or stars need not refresh them.
    setText(starOBJ, std::to_string(GameState::current().session.StarCount) + "/" + std::to_string(Constants::TOTALSTARSACHIEVABLE));
    setText(coinOBJ, std::to_string(GameState::current().session.CoinCount));
    if (shopOpen()) setText(shopCoinOBJ, std::to_string(GameState::current().session.CoinCount));
}

// Points into the fixed table, so the result stays valid; null for a car without measurements.
const VehicleScreenScript::Feel* VehicleScreenScript::feelOf(int car) {
    return car >= 1 && car <= MAX_SHOP_CARS ? &kFeel[car - 1] : nullptr;
}

// Redraws the panel for the car on show from the measurements, the car's entry and the record. It
// keeps no state of its own, so it has to be called after each change of car, ownership or
// selection.
void VehicleScreenScript::updateCarValuesInUI() {
    const int n = currSelectedCar;
    if (n < 1 || n > 5) return;
    if (const Feel* f = feelOf(n)) {
        // The bars show a share of the full length. Car 1 does 4.14 of 6 m/s, which fills 0.69 of
        // the speed bar.
        if (speedIMG) speedIMG->fillAmount = std::min(1.0f, f->topSpeed / kFullSpeed);
        // The division is turned round because less time is better: 4.1 s fills 2 / 4.1 = 0.49 of
        // the bar, 2.8 s fills 0.71.
        if (pickUpIMG) pickUpIMG->fillAmount = std::min(1.0f, kFullPickUp / f->secondsTo3);
        if (turnIMG)
            turnIMG->fillAmount = std::clamp((kWidestTurn - f->turningCircle) / (kWidestTurn - kTightestTurn), 0.0f, 1.0f);
        if (canvasObj) {
            setText(menu::componentUnder<tv::Text>(canvasObj, "Background/SpeedValue"), oneDecimal(f->topSpeed) + " m/s");
            setText(menu::componentUnder<tv::Text>(canvasObj, "Background/PickUpValue"), oneDecimal(f->secondsTo3) + " s");
            setText(menu::componentUnder<tv::Text>(canvasObj, "Background/TurnValue"), oneDecimal(f->turningCircle) + " m");
        }
    }
    const VehicleClass* car = carRecord(n);
    // starCount is used directly as an index into the menu's sprites, so both ends are checked;
    // otherwise the previous image stays.
    if (starIMG && ms && car && car->starCount >= 0 && car->starCount < static_cast<int>(ms->stars.size()))
        starIMG->setSprite(ms->stars[car->starCount]);
    const int cost = car ? car->vehicleCost : 0;
    // For a video car this writes "-1" for the moment; the branch for that cost below replaces it
    // with the videos left.
    setText(priceText, std::to_string(cost));
    if (canvasObj && n - 1 < static_cast<int>(carNames.size()))
        setText(menu::componentUnder<tv::Text>(canvasObj, "Background/CarName"), carNames[n - 1]);
    if (canvasObj)
        setText(menu::componentUnder<tv::Text>(canvasObj, "CarIndex"),
                "CAR " + std::to_string(n) + " OF " + std::to_string(MAX_SHOP_CARS));

    tv::GameObject* status = costObj ? costObj->findChild("Status") : nullptr;
    tv::Image* icon = costObj ? costObj->getComponent<tv::Image>() : nullptr;
    tv::GameObject* priceLabel = priceText ? priceText->gameObject() : nullptr;
    tv::Button* action = priceObj ? priceObj->getComponent<tv::Button>() : nullptr;
    tv::Text* actionLabel = priceObj ? priceObj->getComponentInChildren<tv::Text>() : nullptr;
    // Switches the icon and the price together. The sprite is not used when hiding, which is why
    // those calls can pass null.
    auto currency = [&](bool shown, const tv::Sprite* sprite) {
        if (icon) {
            icon->setEnabled(shown);
            if (shown) icon->setSprite(sprite);
        }
        setActive(priceLabel, shown);
    };
    auto statusText = [&](const char* text) {
        setActive(status, text != nullptr);
        if (text) setText(textOf(status), text);
    };
    setActive(priceObj, true);

    const UserDataManager* r = record();
    // Tested before ownership, because the car in use is normally owned too and would otherwise
    // read "OWNED".
    if (r && r->currCarID == n) {
        currency(false, nullptr);
        statusText("SELECTED");
        if (action) action->interactable = false;
        setText(actionLabel, "BUY");
    } else if (owns(n)) {
        currency(false, nullptr);
        statusText("OWNED");
        if (action) action->interactable = true;
        setText(actionLabel, "SELECT");
    } else if (cost == -1) {
        currency(true, watchVideoSprite);
        setText(priceText, "(x" + std::to_string(r ? r->watchVideoRemaining : 0) + ")");
        statusText(nullptr);
        if (action) action->interactable = true;
        setText(actionLabel, "WATCH");
    } else {
        currency(true, CoinSprite);
        statusText(nullptr);
        // The button stays active even when the coins do not reach; purchaseCar then answers with
        // the toast.
        if (action) action->interactable = true;
        setText(actionLabel, "BUY");
    }
}

// ---------------------------------------------------------------- buying, selecting, earning

void VehicleScreenScript::showNotEnoughCoins() {
    ToastManager::setToastText("NOT ENOUGH COINS!");
    CanvasManager::showCanvas(canvasList::ToastCanvas);
}

// The one action button does what the car on show allows: select an owned car, buy with coins, or
// watch a video. Its branches must agree with the labels set in updateCarValuesInUI.
void VehicleScreenScript::purchaseCar() {
    click();
    UserDataManager* r = record();
    if (!r) return;
    const int n = currSelectedCar;
    if (owns(n)) {
        r->currCarID = n;  // stored with the next save
        updateCarValuesInUI();
        return;
    }
    const int cost = carCost(n);
    if (cost != -1) {
        if (GameState::current().session.CoinCount < cost) {
            showNotEnoughCoins();
            return;
        }
        // A dear car is bought only once the player says so.
        if (cost > kConfirmOver && confirmObj_) {
            // The question is asked only above kConfirmOver; a price equal to it is bought at
            // once, as is any price when the panel is missing. The purchase then waits for
            // confirmPurchase.
            setText(menu::componentUnder<tv::Text>(confirmObj_, "Panel/Cost"), std::to_string(cost));
            confirmObj_->setActive(true);
            return;
        }
        buyWithCoins(n, cost);
        return;
    }
    // The videos are already watched, so the car is handed over without another one.
    if (r->watchVideoRemaining == 0) {
        addOwned(n);
        r->currCarID = n;
        updateCarValuesInUI();
        celebrate();
        return;
    }
    if (AdManager* ads = ServiceManagers::current().ad_MGR.get()) {
        // Remembered because the car on show may have changed by the time the result arrives.
        rewardedCarId = n;
        ads->showRewardedVideo(Constants::rewardedvideoADString, shopRewardedVideoAction);
    }
}

void VehicleScreenScript::buyWithCoins(int n, int cost) {
    UserDataManager* r = record();
    // The conditions are tested again here, since a purchase through the question panel comes
    // later than purchaseCar's own check.
    if (!r || owns(n) || GameState::current().session.CoinCount < cost) return;
    r->currCarID = n;
    addOwned(n);
    MenuScript::incrementCoins(-cost);
    // The garage's upgrades: the first and the second car bought.
    const int bought = MenuScript::carsBought();
    // Both tests use "at least", so the second purchase reports the first achievement again along
    // with the second.
    if (bought >= 1) AchievementManager::reportAchievement(AchievementManager::achievement_carupgradeI);
    if (bought >= 2) AchievementManager::reportAchievement(AchievementManager::achievement_carupgradeII);
    updateCarValuesInUI();
    // Saved after the selection and the ownership are set, so that one stored text holds both.
    r->SaveData();
    celebrate();
}

// The panel's own active state is the only sign that a question is open; there is no separate flag
// to keep in step.
bool VehicleScreenScript::confirming() const { return confirmObj_ && confirmObj_->activeSelf(); }

void VehicleScreenScript::confirmPurchase() {
    click();
    // Once the panel is closed a further press does nothing, so one question leads to one purchase
    // at most.
    if (!confirming()) return;
    confirmObj_->setActive(false);
    const int cost = carCost(currSelectedCar);
    if (cost != -1) buyWithCoins(currSelectedCar, cost);
}

void VehicleScreenScript::cancelPurchase() {
    click();
    setActive(confirmObj_, false);
}

void VehicleScreenScript::celebrate() {
    MenuScript::playOneShot(tv::Resources::loadAudio(Constants::clapSound), 1);
    if (!newCarObj_) return;
    newCarObj_->setActive(false);  // shown again from the start: its animation plays anew
    newCarObj_->setActive(true);
    // Drops the hide still pending from an earlier celebration, which would otherwise cut this one
    // short.
    cancelInvoke("hideCelebration");
    invoke("hideCelebration", kCelebrateSeconds);
}

void VehicleScreenScript::hideCelebration() { setActive(newCarObj_, false); }

// Counts one finished video and gives the car when none remain. From a new record's 2, the first
// video leaves 1 and only saves the progress; the second leaves 0, and the car is added and
// selected. Any result other than Finished changes nothing.
void VehicleScreenScript::onShopRewardedVideoCompleted(int result) {
    if (result != rewardedVideoStatus::Finished) return;
    UserDataManager* r = record();
    if (!r) return;
    if (r->watchVideoRemaining > 0) --r->watchVideoRemaining;
    if (r->watchVideoRemaining == 0 && rewardedCarId >= 1 && !owns(rewardedCarId)) {
        addOwned(rewardedCarId);
        r->currCarID = rewardedCarId;
        celebrate();
    }
    // Saved even when no car was won, so that a watched video still counts after a restart.
    r->SaveData();
    displayCurrCar();
}

// ---------------------------------------------------------------- leaving

void VehicleScreenScript::goToMainMenu() { leaveGarage(true); }

// Shared by the menu button, with its click sound, and the back key, without it.
void VehicleScreenScript::leaveGarage(bool withClick) {
    if (withClick) click();
    CanvasManager::showCanvas(canvasList::LoadingCanvas);
    tv::World& w = tv::World::current();
    // The handler outlives this object (the scene load destroys it), so it keeps no pointer to it.
    const int backTo = prevScreen;
    // Subscribed before the load starts, so that the event cannot be missed.
    w.subscribeSceneLoaded(kSceneLoadedKey, [backTo](const std::string&) { backOnHomeMenu(backTo); });
    w.loadScene("HomeScreen");
    gameObject()->setActive(false);
}

void VehicleScreenScript::SceneLoaded(const std::string&) { backOnHomeMenu(prevScreen); }

// ---------------------------------------------------------------- the steering-wheel shop

bool VehicleScreenScript::shopOpen() const { return garageShopOBJ && garageShopOBJ->activeSelf(); }

namespace {
// The parts of one shop entry, looked up afresh for each redraw. It owns nothing, and every
// pointer except item may be null.
struct WheelItem {
    tv::GameObject* item = nullptr;
    tv::Button* button = nullptr;
    tv::Text* label = nullptr;       // "ItemPrice" text: the price, "OWNED" or "SELECTED"
    tv::GameObject* coin = nullptr;  // the coin icon "Image" beside the price
};

WheelItem wheelItem(tv::GameObject* item) {
    WheelItem w;
    w.item = item;
    w.button = item->getComponent<tv::Button>();
    if (tv::GameObject* box = menu::childUnder(item, "Item/ItemPrice")) {
        // The price box and the text inside it have the same name, so the search goes through the
        // box's direct children and takes the first match of each.
        for (tv::GameObject* c : box->children()) {
            if (c->name() == "ItemPrice" && !w.label) w.label = c->getComponent<tv::Text>();
            if (c->name() == "Image" && !w.coin) w.coin = c;
        }
    }
    return w;
}

// The design in use has the amber face of a chosen thing, not the washed-out look of a button that cannot be
// pressed (a tap on it keeps it in use); the others their own blue.
void chosen(const WheelItem& w, bool inUse) {
    constexpr glm::vec4 kBlue{0.153f, 0.29f, 0.54f, 1}, kAmber{1.0f, 0.714f, 0.153f, 1};
    constexpr glm::vec4 kLabel{1.0f, 0.831f, 0.361f, 1}, kLabelOnAmber{1, 1, 1, 1};
    if (w.button) w.button->interactable = true;
    if (auto* img = w.item->getComponent<tv::Image>()) img->color = inUse ? kAmber : kBlue;
    if (w.label) w.label->color = inUse ? kLabelOnAmber : kLabel;
}

// An owned design shows its state alone, in the middle of its price box.
void centre(const WheelItem& w) {
    setActive(w.coin, false);
    if (w.label) w.label->transform().setLocalPosition({0, 0, 0});
}

// Takes the wheel number from 1; a number outside the list counts as not owned.
bool wheelOwned(int n) {
    const UserDataManager* r = record();
    return r && n >= 1 && n <= static_cast<int>(r->steeringPurchased.size()) && r->steeringPurchased[n - 1];
}
}  // namespace

void VehicleScreenScript::onSteeringSelect() {
    click();
    UserDataManager* r = record();
    if (AccesoriesContentOBJ && r) {
        // Counts entries from 1, and this position is the wheel number, so the order of the
        // children in the scene must follow the order of steeringPurchased.
        int p = 0;
        for (tv::GameObject* item : AccesoriesContentOBJ->children()) {
            ++p;
            const WheelItem w = wheelItem(item);
            // The first design is treated as owned whatever steeringPurchased says, so it has no
            // price state.
            if (item->name() == "1") {
                const bool inUse = r->currWheelID == 0;
                setText(w.label, inUse ? "SELECTED" : "OWNED");
                chosen(w, inUse);
            } else if (wheelOwned(p)) {
                centre(w);
                setText(w.label, r->currWheelID == p - 1 ? "SELECTED" : "OWNED");
                chosen(w, r->currWheelID == p - 1);
            } else {
                setText(w.label, std::to_string(Constants::COST_PER_WHEEL));
                chosen(w, false);
            }
        }
    }
    setActive(garageShopOBJ, true);
    // Also stores a car selected through purchaseCar, which leaves its change unsaved.
    if (r) r->SaveData();
}

void VehicleScreenScript::onSteeringClose() {
    click();
    setActive(garageShopOBJ, false);
}

// ---------------------------------------------------------------- the paints

// The car on show in its paint, and the swatches in this car's paints, the one in use ringed.
void VehicleScreenScript::showPaints() {
    const int chosen = carpaints::chosen(currSelectedCar);
    carpaints::paint(currSelectedCarObj, currSelectedCar, chosen);
    for (int p = 0; p < carpaints::kPaints; ++p) {
        tv::GameObject* swatch = paintSwatches[p];
        if (!swatch) continue;
        // A full ring marks the paint in use; the others stay faint at a quarter of the opacity.
        if (auto* ring = swatch->getComponent<tv::Image>()) ring->color = {1, 1, 1, p == chosen ? 1.0f : 0.25f};
        if (tv::GameObject* dot = swatch->findChild("Dot"))
            if (auto* img = dot->getComponent<tv::Image>()) img->color = carpaints::colour(currSelectedCar, p);
    }
}

void VehicleScreenScript::choosePaint(int paint) {
    // Also catches the -1 that onPaintSelect passes for a name it cannot read.
    if (paint < 0 || paint >= carpaints::kPaints) return;
    click();
    carpaints::choose(currSelectedCar, paint);
    // The car driven in the levels, which stays between them, takes the paint at once.
    if (const VehicleClass* v = carRecord(currSelectedCar); v && v->carBody)
        carpaints::paint(v->carBody->gameObject(), currSelectedCar, paint);
    showPaints();
}

void VehicleScreenScript::onPaintSelect() {
    const std::string name = menu::selectedName();
    // Reads the digit at the end of the swatch's name: "Paint3" gives '3' - '1' = 2, the index
    // from 0. A character outside the range is turned away by choosePaint.
    choosePaint(name.size() == 6 && name.rfind("Paint", 0) == 0 ? name[5] - '1' : -1);
}

void VehicleScreenScript::OnAccessoriesPurchase() {
    // A name without a leading number gives 0, which purchaseWheel logs and refuses.
    const int n = menu::parseLeadingInt(menu::selectedName(), 0);
    purchaseWheel(n);
}

// Serves both buying and selecting: an owned wheel skips the payment and goes straight to being
// the one in use.
void VehicleScreenScript::purchaseWheel(int n) {
    UserDataManager* r = record();
    if (!r || n < 1 || n > static_cast<int>(r->steeringPurchased.size())) {
        tv::logWarning("garage: no steering wheel " + std::to_string(n) + " to buy");
        return;
    }
    if (!wheelOwned(n)) {
        // Wheel 1 is free, so neither the coin check nor the payment below applies to it.
        if (n != 1 && GameState::current().session.CoinCount < Constants::COST_PER_WHEEL) {
            showNotEnoughCoins();
            setActive(garageShopOBJ, false);
            return;
        }
        r->steeringPurchased[n - 1] = true;
        if (n != 1) MenuScript::incrementCoins(-Constants::COST_PER_WHEEL);
    }
    r->currWheelID = n - 1;
    // The driving screen's wheel shows the new design at once.
    if (tv::GameObject* game = CanvasManager::getCanvasObject(canvasList::GameCanvas)) {
        tv::GameObject* wheel = game->findDescendant("SteeringWheel");
        tv::Image* img = wheel ? wheel->getComponent<tv::Image>() : nullptr;
        // The wheel may have no sprite, or the menu may be absent; the choice is still recorded
        // and the image stays as it was.
        if (img && ms && n - 1 < static_cast<int>(ms->Steering_Wheels.size())) img->setSprite(ms->Steering_Wheels[n - 1]);
    }
    relabelWheels();
    r->SaveData();
}

// Updates an open shop after a choice. Entries not owned are left alone, since they keep the price
// written by onSteeringSelect. Choosing wheel 3 sets currWheelID to 2, so the entry at q = 2
// becomes "SELECTED" and the one used before falls back to "OWNED".
void VehicleScreenScript::relabelWheels() {
    const UserDataManager* r = record();
    if (!AccesoriesContentOBJ || !r) return;
    int q = 0;
    for (tv::GameObject* item : AccesoriesContentOBJ->children()) {
        const WheelItem w = wheelItem(item);
        if (q == r->currWheelID) {
            setText(w.label, "SELECTED");
            chosen(w, true);
            if (q != 0) centre(w);
        } else if (q == 0 || wheelOwned(q + 1)) {
            setText(w.label, "OWNED");
            chosen(w, false);
            if (q != 0) centre(w);
        }
        ++q;
    }
}
