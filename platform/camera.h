#pragma once
// The game camera: a virtual camera that follows a target from a set orientation and drives the scene's main
// camera (platform/render.h) once a frame, after every update and routine (frame step 6), and camera shake
// sources whose impulses shake the view for a moment.
#include "platform/object.h"

namespace lw {

// Places the main camera behind its follow target. Its orientation is its own object's rotation (Euler
// degrees: x pitch, tilting down when positive; y yaw; z roll): turning the virtual camera's object turns the
// view. The camera sits `distance` back from the target point along the view direction, so a change of
// pitch swings it round the target; followOffset moves that target point in world space. Of several enabled
// virtual cameras the one with the highest priority drives (a tie: the one enabled last).
class VirtualCamera : public Component {
public:
    Object* follow = nullptr;    // none: the camera stays where it is
    Vec3 followOffset{};
    float distance = 10;
    float fieldOfView = 60;      // vertical, degrees; handed to the main camera
    float damping = 0;           // seconds to close nearly all (99%) of a gap to the target; 0 keeps up exactly
    int priority = 10;

    Vec3 orientation() const { return object().localRotation(); }
    void setOrientation(Vec3 eulerDegrees) { object().setLocalRotation(eulerDegrees); }
    // Jumps to the target on the next frame however large the damping (after a cut or a teleport).
    void snap() { snap_ = true; }
    // One step towards the target (the engine calls it once a frame).
    void advance(float dt);

    void onEnable() override;
    void onDisable() override;
    ~VirtualCamera() override;
    void describe(Describe& d) override;

private:
    bool snap_ = true;          // the first step always lands on the target
    Object* followSeen_ = nullptr;
    ObjectId followId_{};       // finds out when the followed object has gone
    bool warned_ = false;
};

// A source of camera shake. Each fire adds an impulse of that force; the shake dies away exponentially and is
// exactly still `duration` seconds of game time after the last impulse. The main camera is moved by the sum of
// all sources, across the view, as long as a virtual camera drives it.
class CameraShake : public Component {
public:
    float duration = 0.3f;  // seconds until an impulse has died away
    float gain = 0.3f;      // world units of movement per unit of force
    float frequency = 18;   // shakes per second, roughly

    void fire(float force);
    // The current strength, in units of force (0 when still).
    float amplitude() const { return amplitude_; }
    // This source's current movement of the camera, in the camera's right (x) and up (y) directions.
    Vec2 offset() const { return offset_; }

    // One step (the engine calls it once a frame).
    void advance(float dt);

    void onEnable() override;
    void onDisable() override;
    ~CameraShake() override;
    void describe(Describe& d) override;

private:
    float amplitude_ = 0;
    float sinceFire_ = 0;
    float phase_ = 0;
    Vec2 offset_{};
};

namespace camera {

// The virtual camera now driving the main camera, or nullptr.
VirtualCamera* active();
// The summed strength of every shake source now (0 when the view is still).
float shakeAmplitude();

} // namespace camera

} // namespace lw
