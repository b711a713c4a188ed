#pragma once
// What every crop plot shares: the dirt and its three looks, the highlight, the particles and sounds, and the
// steps of planting, watering, growing and harvesting. Each kind (plantCrop .. plantCrop5) holds its own
// stages and flags and runs these steps in its own order on every physics step the player stands in it.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/routine.h"

#include <string>

namespace lw::game {

class moneyCount;
class plotHint;
class shopManager;

class cropPlot : public Component {
public:
    Object* This = nullptr;          // the plot's dirt; its mesh's material shows the plot's state
    Object* getableCrop = nullptr;   // the ripe plant, shown while a harvest waits
    Animator* coinUI = nullptr;      // the coin counter: "moneyRiseAnim" at a harvest
    Animator* plantAnim = nullptr;   // the plant: one state for each stage
    Object* gameManager = nullptr;   // carries the ledger
    Object* squareOutline = nullptr; // the plot's highlight while something stands in it
    bool cropable = true;            // empty: a seed may be planted
    Material* Dirt = nullptr;           // empty plot
    Material* CroppedDirt = nullptr;    // planted, dry or ripe
    Material* WetCroppedDirt = nullptr; // just watered and growing
    ParticleSystem* plantCropParticle = nullptr;
    ParticleSystem* waterCropParticle = nullptr;
    ParticleSystem* coinParticle1 = nullptr;
    ParticleSystem* coinParticle2 = nullptr;
    game::shopManager* shopManager = nullptr; // its numOfUpgrade4 raises the yield
    AudioSource* source = nullptr;   // planting, watering and harvest sounds
    std::string wateringCan, plantingCrop, getPlant;
    AudioSource* source3D = nullptr; // at the plot: the pop of a stage that grew
    std::string pop;
    int seedNumber = 0;              // the number on the plot's sign: the seed it grows
    game::plotHint* hint = nullptr;  // names that seed when "Plant" is held here without one

    void onTriggerEnter(Object&) override { squareOutline->setActive(true); }
    void onTriggerExit(Object&) override { squareOutline->setActive(false); }

protected:
    moneyCount& ledger() const;
    void lookOf(Material* dirt);
    // Plants a held seed of this kind on the empty plot; the first stage shows, dry. Without one, the hint
    // names the seed the plot grows.
    bool plant(int& seeds, bool& firstDry, Object& firstStage, const std::string& state);
    // Waters a dry stage when the can holds at least `least`, taking `need` whole (the can may go below 0).
    bool water(bool& dry, float least, float need, float pitchFrom = 0.88f, float pitchTo = 1.12f);
    // A stage's growth: after the wait the next stage (or the ripe crop) shows and waits, dry; the grown
    // stage goes.
    Routine grow(double seconds, Object* grown, bool& nextDry, Object& next, std::string state,
                 Object* alsoShown = nullptr);
    // The yield after the levels of the crop-yield upgrade bought since `seen` was taken.
    void raiseGains(int& gains, int& seen, int perLevel) const;
    // A harvest's coins with their show and sound.
    void payOut(int gains);
    // The last harvest of a planting: the plant (and its fruit) go, the dirt lies bare, the coins are paid.
    void clearAndPay(int gains, Object* fruit = nullptr);
    Routine cropableTrue();
    void describeShared(Describe& d);
};

} // namespace lw::game
