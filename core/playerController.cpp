/*
 * Moves the player, runs the stamina dash, keeps the survival clock and handles the end of a run.
 * update moves and turns the player, draws the stamina bar, starts or drains a dash, recharges,
 * then handles death or the clock, and bounds speed last. canRun, isRunning and recharging carry
 * the dash from frame to frame. Delayed steps are routines that report back through flags. start
 * must run first, since it finds the mover that update uses.
 */
#include "core/playerController.h"

#include "core/moneyCount.h"
#include "core/shared.h"
#include "creatures/slowDownPlayer.h"
#include "menus/pauseGame.h"
#include "platform/input.h"
#include "platform/settings.h"
#include "platform/time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lw::game {

namespace {
// The run's money: coins in hand and coins spent, summed wide enough for any two ints.
std::string runMoney(const moneyCount& ledger) {
    // The cast comes before the addition, so the sum itself is done in the wide type: 2000000000 +
    // 500000000 would not fit a 32-bit int.
    return std::to_string(static_cast<long long>(ledger.count) + ledger.totalMoney);
}
} // namespace

void playerController::start() {
    characterController = object().get<CharacterMover>();
    // Without this the first update would compare with the origin and could take the starting
    // place for a movement.
    previousPosition = object().position();
    runSpeedMultiplier = 1.64f;
    animate->setFloat(playerWalk, 0.9f);
    minValue = 1.5f;
    maxValue = 20;
}

void playerController::update() {
    const float dt = time::deltaTime();

    // While a screen is up (the shop, the recycler, the wardrobe, the pause) the stick and the arrow keys move
    // its selection, not the player.
    if (canMove && !pauseDelay) {
        Vec3 direction = Vec3{input::axis("Horizontal"), 0, input::axis("Vertical")}.clampedTo(1);
        characterController->move(direction * dt * speed);
        // Facing follows the distance really covered, not the stick: an unchanged x, as when
        // standing still, keeps the current side.
        float x = object().position().x;
        if ((x < previousPosition.x && !isMovingLeft) || (x > previousPosition.x && isMovingLeft)) {
            isMovingLeft = !isMovingLeft;
            face(*playerSprite, isMovingLeft, spriteSize::player);
        }
    }

    // Measured outside the canMove block, so "isRun" also drops when a screen stops the player.
    // previousPosition may be renewed only after both comparisons have used it.
    Vec3 position = object().position();
    animate->setBool("isRun", distance(position, previousPosition) >= 0.00001f);
    previousPosition = position;

    float full = stamina / maxStamina;
    // A NaN must not reach smoothBar: the bar's shown value feeds into its own next step, so it
    // would stay NaN from then on.
    if (!std::isfinite(full)) full = 0; // a bar of no size shows empty, as the sliders do
    staminaBar->fillAmount = smoothBar(staminaBar->fillAmount, full, lerpSpeed, 20);

    if (stamina > maxStamina) stamina = maxStamina;
    if (stamina < minStamina) stamina = minStamina;

    if (input::button("Run") && canRun && !pauseGame->isPaused && !pauseDelay) {
        // Clearing canRun makes the multiplier apply once per dash: 5 * 1.64 = 8.2, where a second
        // frame would give about 13.4. Releasing the button does not end the dash; running out of
        // stamina does.
        canRun = false;
        isRunning = true;
        speed *= runSpeedMultiplier;
        dashParticles->play();
    }

    if (isRunning) {
        // The drain comes before the full-bar check below, so a dash begun at maxStamina falls
        // under it and does not get canRun back in the same frame. At 20 per second, 100 stamina
        // lasts 5 s.
        stamina -= 20 * dt;
        animate->setFloat(playerWalk, 1.24f);
    }

    if (stamina <= minStamina) {
        // Every exhausted frame starts another wait; while time stands still one of them is enough.
        if (firstAtThisInstant(lastRechargeStart_)) startRoutine(rechargeRun());
        animate->setFloat(playerWalk, 0.9f);
        isRunning = false;
        dashParticles->stop();
        staminaBar->color = rechargingColor;
        // Set back to regularSpeed and not divided by the multiplier, so no rounding or outside
        // change is carried on. While attacking holds, the current speed is left alone.
        if (!slowDownPlayer->attacking) speed = regularSpeed;
    }

    if (recharging) stamina += cooldownRun * dt;

    // A new dash has to wait for a full bar; a partly recharged one leaves canRun false.
    if (stamina >= maxStamina) {
        recharging = false;
        canRun = true;
        staminaBar->color = fullColor;
    }

    if (isDead)
        playerDead();
    else if (timeIsRunning)
        timeAlive += dt;

    // Last in the frame, so the next move uses a bounded speed: 0.5 becomes 1.5 and 25 becomes 20.
    speed = std::min(std::max(speed, minValue), maxValue); // bounds set the wrong way round end at maxValue
}

std::string playerController::timeText(double seconds) {
    // Whole numbers kept as reals: a clock written from outside may hold more hours than any int.
    double hours = std::floor(seconds / 3600);
    double minutes = std::floor(std::fmod(seconds, 3600) / 60);
    // Floored because "%.0f" rounds: 59.7 would print as 60. 3725.9 s gives 1 hour, 125.9 s left
    // for 2 minutes, and 5 seconds: "01:02:05".
    double secs = std::floor(std::fmod(seconds, 60));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02.0f:%02.0f:%02.0f", hours, minutes, secs);
    return buf;
}

void playerController::playerDead() {
    // This runs in each dead frame, so goingDead is started again as game time moves on, but not
    // twice at the same instant.
    if (firstAtThisInstant(lastDeathStart_)) startRoutine(goingDead());
    totalMoneyText->text = runMoney(*moneyCount);
    survivedTimeText->text = timeText(timeAlive);
}

void playerController::playerSurvived() {
    survived = true;
    std::string money = runMoney(*moneyCount);
    totalMoneyText->text = money;
    settings::setString("totalMoney", money);
    // From here on this string hides the member flag of the same name, which was set above.
    std::string survived = timeText(timeAlive);
    survivedTimeText->text = survived;
    settings::setString("totalTime", survived);
    settings::save(); // a phone may end the app in the background before it quits
}

void playerController::pauseCD() { startRoutine(pauseCDrun()); }

void playerController::shake() {
    // About 0.5 s after the death (0.4 in goingDead, 0.1 in stopShakeTime) stopShake is set, which
    // silences the shakes of the later goingDead runs.
    if (!stopShake) impulse->fire(0.5f);
}

Routine playerController::rechargeRun() {
    co_await wait(1.2);
    recharging = true;
}

Routine playerController::goingDead() {
    co_await wait(0.4);
    invoke("shake", 0);
    // Movement ends here and not at the death itself, so the player can still walk for those 0.4
    // s.
    canMove = false;
    animate->setTrigger("dead");
    startRoutine(stopShakeTime());
}

Routine playerController::stopShakeTime() {
    co_await wait(0.1);
    stopShake = true;
}

Routine playerController::pauseCDrun() {
    co_await wait(0.3);
    pauseDelay = false;
}

void playerController::describe(Describe& d) {
    d.field("minValue", minValue);
    d.field("maxValue", maxValue);
    d.ref("playerSprite", playerSprite);
    d.ref("animate", animate);
    d.field("playerWalk", playerWalk);
    d.ref("dashParticles", dashParticles);
    d.field("isMovingLeft", isMovingLeft);
    d.field("speed", speed);
    d.field("runSpeedMultiplier", runSpeedMultiplier);
    d.field("cooldownRun", cooldownRun);
    d.field("regularSpeed", regularSpeed);
    d.field("canRun", canRun);
    d.field("isRunning", isRunning);
    d.field("recharging", recharging);
    d.field("stamina", stamina);
    d.field("maxStamina", maxStamina);
    d.field("minStamina", minStamina);
    d.ref("staminaBar", staminaBar);
    d.field("lerpSpeed", lerpSpeed);
    d.field("canMove", canMove);
    d.field("isDead", isDead);
    d.field("killedBy", killedBy);
    d.field("survived", survived);
    d.ref("moneyCount", moneyCount);
    d.ref("totalMoneyText", totalMoneyText);
    d.ref("survivedTimeText", survivedTimeText);
    d.field("timeAlive", timeAlive);
    d.field("timeIsRunning", timeIsRunning);
    d.ref("impulse", impulse);
    d.field("stopShake", stopShake);
    d.field("fullColor", fullColor);
    d.field("rechargingColor", rechargingColor);
    d.ref("slowDownPlayer", slowDownPlayer);
    d.ref("pauseGame", pauseGame);
    d.field("pauseDelay", pauseDelay);
    d.operation("playerDead", [this] { playerDead(); });
    d.operation("playerSurvived", [this] { playerSurvived(); });
    d.operation("pauseCD", [this] { pauseCD(); });
    d.operation("shake", [this] { shake(); });
}

} // namespace lw::game
