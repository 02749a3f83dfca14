#pragma once
// VehicleScreenScript: the garage. It sits on the root object "Garage" of the
// scene "VehicleSelection" and drives everything on it: the showroom turntable
// with one display model per car (named "1" to "4"), the car panel (its star
// rating, bars of its top speed and its pick-up from a standstill as measured
// by driving it, price or video count, one action button that selects, buys or
// earns the car on show), the header totals, the
// back button and back key, and the steering-wheel shop panel
// "GarageShopCanvas" with its fifteen designs.
//
// Coins, ownership and the chosen car and wheel live in the progress record
// (GameState::current().records.SaveMGR); coins are compared against GameState::current().session.CoinCount and
// spent through MenuScript::incrementCoins. The video car is earned through the
// rewarded-video service ServiceManagers::current().ad_MGR.
//
// Everything the scene is expected to hold is looked up by name on creation; a
// missing piece is logged once and the rest of the garage keeps working.
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Resources.h"

namespace tv {
class GameObject;
class Button;
class Image;
class Text;
class Animation;
}  // namespace tv
class MenuScript;

class VehicleScreenScript : public tv::Component {
    TV_COMPONENT(VehicleScreenScript)
public:
    static constexpr int MAX_SHOP_CARS = 4;
    // How a car drives: its top speed (m/s) with the gas held on the flat, its time from a standstill
    // to 3 m/s (s), and its turning circle (m): the diameter its body sweeps at full lock, kerb to kerb.
    // Null for a number that is no car of the shop.
    struct Feel {
        float topSpeed, secondsTo3, turningCircle;
    };
    static const Feel* feelOf(int car);

    VehicleScreenScript();
    void load(const nlohmann::json& j) override;
    void awake() override;
    void onEnable() override;
    void update() override;

    // ---- the car on show and the turntable ----
    int currSelectedCar = 1;
    tv::GameObject* currSelectedCarObj = nullptr;
    tv::vec3 startPos{-34.81f, 0.0f, -1.47f};
    tv::vec3 beforeStartPos{-34.81f, -5.0f, -1.47f};
    float currRotate = 0;
    float rotationSpeed = 30;
    float currTimer = 0;
    std::vector<tv::GameObject*> carList;
    int prevScreen = 0;
    MenuScript* ms = nullptr;

    // ---- the car panel ----
    tv::Button* nextBtn = nullptr;
    tv::Button* prevBtn = nullptr;
    tv::GameObject* canvasObj = nullptr;
    tv::Animation* canvasOBJAnim = nullptr;
    tv::Image* speedIMG = nullptr;
    tv::Image* pickUpIMG = nullptr;
    tv::Image* turnIMG = nullptr;
    tv::Image* starIMG = nullptr;
    tv::Text* priceText = nullptr;
    tv::GameObject* priceObj = nullptr;
    tv::GameObject* costObj = nullptr;
    tv::GameObject* garageShopOBJ = nullptr;
    tv::GameObject* AccesoriesContentOBJ = nullptr;
    tv::Text* starOBJ = nullptr;
    tv::Text* coinOBJ = nullptr;
    tv::Text* shopCoinOBJ = nullptr;  // the shop's own coin total, so the balance shows over the dimmed garage
    const tv::Sprite* watchVideoSprite = nullptr;
    const tv::Sprite* CoinSprite = nullptr;
    int rewardedCarId = 0;
    std::function<void(int)> shopRewardedVideoAction;

    // The paint swatches: a ring (bright round the paint in use) with the paint's "Dot" on it.
    tv::GameObject* paintSwatches[4] = {};
    void showPaints();
    void choosePaint(int paint);  // 0 to 3, for the car on show

    // The cars' names for the panel's "CarName" label (content of the scene; optional).
    std::vector<std::string> carNames;

    // ---- button handlers ----
    void nextCarBtn();
    void prevCarBtn();
    void purchaseCar();
    void goToMainMenu();
    void onSteeringSelect();
    void onSteeringClose();
    void OnAccessoriesPurchase();
    void onPaintSelect();  // one of the four paints under the car ("Paint1" to "Paint4")
    // The buy confirmation ("BuyConfirm"): its BUY and CANCEL.
    void confirmPurchase();
    void cancelPurchase();
    // A car dearer than this asks to confirm its purchase.
    static constexpr int kConfirmOver = 100;
    // How long "NEW CAR!" shows after a car is bought or won (s).
    static constexpr float kCelebrateSeconds = 2.0f;

    // ---- internal operations ----
    void displayCurrCar();
    void updateCarValuesInUI();
    void onShopRewardedVideoCompleted(int result);
    void SceneLoaded(const std::string& scene);

    // The shop's item press with the wheel number given (the button handler reads it from the pressed item).
    void purchaseWheel(int n);

private:
    void stepCar(int delta);
    void setStepButtons();
    void leaveGarage(bool withClick);
    void showNotEnoughCoins();
    void buyWithCoins(int car, int cost);
    void celebrate();
    void hideCelebration();
    bool confirming() const;
    void relabelWheels();
    bool shopOpen() const;
    tv::GameObject* confirmObj_ = nullptr;
    tv::GameObject* newCarObj_ = nullptr;
};
