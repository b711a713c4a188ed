// The camera rig: virtual cameras and shake sources, and the main camera they drive.
#include "platform/camera.h"

#include "engine/engine.h"
#include "engine/render.h"
#include "engine/world.h"
#include "platform/log.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace lw::engine {

namespace {

bool finiteVec(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

// Holds bare pointers to the cameras and shakes that are enabled: their onEnable and onDisable add
// and remove them, and their destructors cover removal while still enabled. Each update moves the
// virtual cameras, sums the shakes, then writes the result to the main camera.
class CameraRig final : public Facility {
public:
    static constexpr Stage stage = Stage::Camera;
    explicit CameraRig(World& world) : world_(world) {}

    void add(VirtualCamera& v) { cameras_.push_back(&v); }
    void remove(VirtualCamera& v) { std::erase(cameras_, &v); }
    void add(CameraShake& s) { shakes_.push_back(&s); }
    void remove(CameraShake& s) { std::erase(shakes_, &s); }

    // The comparison is >=, so among equal priorities the one added last wins: with 10, 10 and 5
    // in that order, the second. Null when none is enabled.
    VirtualCamera* active() const {
        VirtualCamera* best = nullptr;
        for (VirtualCamera* v : cameras_)
            if (!best || v->priority >= best->priority) best = v;
        return best;
    }

    float shakeAmplitude() const {
        float sum = 0;
        for (CameraShake* s : shakes_) sum += s->amplitude();
        return sum;
    }

    void update(float dt) override {
        // Those not active follow too, so a switch of priority finds them already in place.
        for (VirtualCamera* v : cameras_) v->advance(dt);
        Vec2 shake{};
        for (CameraShake* s : shakes_) {
            s->advance(dt);
            shake = shake + s->offset();
        }
        VirtualCamera* v = active();
        Camera* cam = world_.facility<Render>().mainCamera();
        // A main camera on the virtual camera's own object is left alone: the shaken position
        // would become the start of the next follow step.
        if (!v || !cam || &cam->object() == &v->object()) return;
        Axes axes = v->object().worldMatrix().axes();
        // The shake goes to the main camera only, along the view's right and up; the virtual
        // camera keeps its unshaken position, so offsets do not pile up over frames.
        cam->object().setPosition(v->object().position() + axes.right * shake.x + axes.up * shake.y);
        cam->object().setLocalRotation(v->orientation());
        cam->fieldOfView = v->fieldOfView;
    }

private:
    World& world_;
    std::vector<VirtualCamera*> cameras_;
    std::vector<CameraShake*> shakes_;
};

} // namespace lw::engine

namespace lw {

namespace {
engine::CameraRig& rigOf(const Component& c) { return engine::worldOf(c.object()).facility<engine::CameraRig>(); }
engine::CameraRig& rig() { return engine::Engine::current().world().facility<engine::CameraRig>(); }
constexpr float ln100 = 4.60517019f; // "nearly all" of a gap or an impulse: 99%
constexpr float maxShake = 100;      // however often a source fires, its strength stays within this
} // namespace

// ---- VirtualCamera

void VirtualCamera::advance(float dt) {
    if (follow != followSeen_) {
        followSeen_ = follow;
        followId_ = follow ? follow->id() : ObjectId{};
        warned_ = false;
    }
    if (!follow) return;
    // The pointer is compared with what the id resolves to before anything is read through it,
    // since the object may have gone meanwhile.
    if (resolve(followId_) != follow) {
        if (!warned_) lw::log(object().name() + ": the followed object is gone; the camera stays where it is");
        warned_ = true;
        return;
    }
    Vec3 forward = object().worldMatrix().axes().forward;
    float back = std::isfinite(distance) ? distance : 0;
    Vec3 target = follow->position() + (engine::finiteVec(followOffset) ? followOffset : Vec3{}) - forward * back;
    Vec3 now = object().position();
    // Written as !(damping > 0) so that NaN also counts as rigid.
    bool rigid = !(damping > 0) || !std::isfinite(damping);
    if (snap_ || rigid) {
        now = target;
        snap_ = false;
    } else if (dt > 0) {
        // The share closed depends on time, not on the number of frames: with damping 1 and a
        // still target, one step of 1 s leaves 1% of the gap, and two of 0.5 s leave 10%, then 1%.
        now += (target - now) * (1 - lw::exp(-dt * ln100 / damping));
    }
    object().setPosition(now);
}

void VirtualCamera::onEnable() { rigOf(*this).add(*this); }
void VirtualCamera::onDisable() { rigOf(*this).remove(*this); }
VirtualCamera::~VirtualCamera() {
    if (isActiveAndEnabled()) rigOf(*this).remove(*this);
}
void VirtualCamera::describe(Describe& d) {
    d.shown("follow", follow ? follow->name() : std::string());
    d.field("followOffset", followOffset);
    d.field("distance", distance);
    d.field("fieldOfView", fieldOfView);
    d.field("damping", damping);
    d.field("priority", priority);
}

// ---- CameraShake

void CameraShake::fire(float force) {
    // Shots add up to the cap (80 and then 30 give 100), and each restarts the time to the cut-off
    // in advance().
    if (!std::isfinite(force) || force <= 0) return;
    amplitude_ = std::min(amplitude_ + force, maxShake);
    sinceFire_ = 0;
}

void CameraShake::advance(float dt) {
    // A step of zero holds the current offset while a shake is live; a spent source gives none.
    if (!(dt > 0) || !std::isfinite(dt) || amplitude_ <= 0) {
        offset_ = amplitude_ > 0 ? offset_ : Vec2{};
        return;
    }
    float life = std::isfinite(duration) && duration > 0 ? duration : 0.3f;
    sinceFire_ += dt;
    // With duration 0.5, a strength of 5 is 0.5 after 0.25 s; at 0.5 s the remaining 0.05 is cut
    // to zero, which ends the shake.
    amplitude_ *= lw::exp(-dt * ln100 / life);
    if (sinceFire_ >= life) amplitude_ = 0;
    // Two sines a little out of step on each axis: an uneven wobble without drawing random numbers.
    phase_ += dt * (std::isfinite(frequency) ? frequency : 0);
    constexpr float tau = 2 * std::numbers::pi_v<float>;
    // The weights 0.6 and 0.4 add up to 1, so each axis stays within amplitude times gain.
    float x = 0.6f * lw::sin(tau * phase_ + 0.3f) + 0.4f * lw::sin(tau * 2.3f * phase_ + 1.1f);
    float y = 0.6f * lw::sin(tau * 1.3f * phase_ + 2.0f) + 0.4f * lw::sin(tau * 2.9f * phase_);
    float g = std::isfinite(gain) ? gain : 0;
    offset_ = amplitude_ > 0 ? Vec2{x, y} * (amplitude_ * g) : Vec2{};
}

void CameraShake::onEnable() { rigOf(*this).add(*this); }
// Clearing the strength keeps an old shake from resuming when the source is enabled again.
void CameraShake::onDisable() {
    rigOf(*this).remove(*this);
    amplitude_ = 0;
    offset_ = {};
}
CameraShake::~CameraShake() {
    if (isActiveAndEnabled()) rigOf(*this).remove(*this);
}
void CameraShake::describe(Describe& d) {
    d.field("duration", duration);
    d.field("gain", gain);
    d.field("frequency", frequency);
    d.shown("amplitude", amplitude_);
}

VirtualCamera* camera::active() { return rig().active(); }
float camera::shakeAmplitude() { return rig().shakeAmplitude(); }

} // namespace lw
