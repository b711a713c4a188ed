/*
 * Orders sprites for drawing, steps particle systems and projects world points onto the screen,
 * working from lists of raw component pointers. Components join these lists in onEnable and leave
 * in onDisable; a destructor leaves too if its component is still enabled, which keeps dead
 * pointers out. The camera maths starts from an object's axes: viewMatrix and projectionMatrix
 * build the matrices and uprightPoint applies them. worldToScreen and standsBetween both go
 * through uprightPoint, so they agree on where a thing appears. Materials belong to the facility,
 * and mesh renderers hold plain pointers to them.
 */
#include "engine/render.h"

#include "engine/engine.h"
#include "platform/camera.h"
#include "platform/log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lw::engine {

namespace {

// Goes by the component's own world, not the current engine's, so registering does not depend on
// which engine is current.
Render& renderOf(const Component& c) { return worldOf(c.object()).facility<Render>(); }

bool finite(float v) { return std::isfinite(v); }

} // namespace

// ---- the facility

void Render::update(float deltaTime) {
    float unscaled = world_.engine().unscaledDeltaTime();
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        ParticleSystem& p = *particles_[i];
        p.simulate(p.useUnscaledTime ? unscaled : deltaTime);
    }
}

// The first enabled camera tagged MainCamera, else the camera enabled first. Null when no camera
// is enabled, which callers must handle.
Camera* Render::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->object().tag() == "MainCamera") return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}

std::vector<SpriteRenderer*> Render::spritesInDrawOrder() const {
    std::vector<SpriteRenderer*> out = sprites_;
    const Camera* cam = mainCamera();
    // Without a camera there is no depth, so sorting order and then enabling order decide.
    if (!cam) {
        std::stable_sort(out.begin(), out.end(),
                         [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
        return out;
    }
    Axes axes = cam->object().worldMatrix().axes();
    std::vector<std::pair<SpriteRenderer*, float>> keyed;
    keyed.reserve(out.size());
    // The key is the distance along the camera's forward axis, not the straight line to the
    // sprite: one 10 ahead and 3 to the side has key 10. It is computed once per sprite, ahead of
    // the sort.
    for (SpriteRenderer* s : out) keyed.push_back({s, dot(s->object().position() - axes.origin, axes.forward)});
    std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) {
        // Orders 0, 0 and 1 at depths 5, 9 and 20 are drawn as the one at 9, the one at 5, then
        // the one at 20: sorting order beats depth.
        if (a.first->sortingOrder != b.first->sortingOrder) return a.first->sortingOrder < b.first->sortingOrder;
        return a.second > b.second;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].first;
    return out;
}

// Each material has its own heap allocation, so the returned reference stays good as more are
// added.
Material& Render::createMaterial(std::string name) {
    materials_.push_back(std::make_unique<Material>());
    materials_.back()->name = std::move(name);
    return *materials_.back();
}

Material& Render::copyMaterial(const Material& from) {
    materials_.push_back(std::make_unique<Material>(from));
    return *materials_.back();
}

Render& render() { return Engine::current().world().facility<Render>(); }

// ---- camera maths

Mat4 viewMatrix(const Axes& a) {
    // Rows: right, up, and -forward, so the camera looks down -z as OpenGL expects. With +X to the right of
    // a camera looking along +Z the basis is mirrored: the renderer culls front faces as clockwise.
    return {{a.right.x, a.up.x, -a.forward.x, 0, //
             a.right.y, a.up.y, -a.forward.y, 0, //
             a.right.z, a.up.z, -a.forward.z, 0, //
             -dot(a.right, a.origin), -dot(a.up, a.origin), dot(a.forward, a.origin), 1}};
}

Mat4 viewMatrix(const Object& camera) { return viewMatrix(camera.worldMatrix().axes()); }

// Unusable camera values are replaced here rather than passed on: the field of view is held to
// 1..179 degrees, and a far plane that is not beyond the near one becomes near + 1000, which keeps
// n - f below from being zero.
Mat4 projectionMatrix(const Camera& camera, float aspect) {
    float fov = finite(camera.fieldOfView) ? std::clamp(camera.fieldOfView, 1.0f, 179.0f) : 60.0f;
    float n = finite(camera.nearClip) && camera.nearClip > 0 ? camera.nearClip : 0.3f;
    float f = finite(camera.farClip) && camera.farClip > n ? camera.farClip : n + 1000;
    if (!finite(aspect) || aspect <= 0) aspect = 1;
    // Dividing by 360 turns degrees into half the angle in radians: a field of view of 60 gives
    // the tangent of 30 degrees, so t is about 1.73.
    float t = 1 / lw::tan(fov * std::numbers::pi_v<float> / 360);
    Mat4 out;
    out.m.fill(0);
    out[0] = t / aspect;
    out[5] = t;
    // With out[14] this maps the near plane to -1 and the far plane to 1, after the division by
    // the distance that out[11] puts into w.
    out[10] = (f + n) / (n - f);
    out[11] = -1;
    out[14] = 2 * f * n / (n - f);
    return out;
}

Vec3 uprightPoint(const Mat4& view, const Mat4& pr, Vec3 p) {
    // x as far across as the ground under the point, y from the point itself.
    Vec3 v = view.point(p), foot = view.point({p.x, 0, p.z});
    float w = -v.z, footW = -foot.z;
    // A point in the camera's own plane cannot be divided by its distance; x and y become 0 and z
    // carries the distance for the caller to test.
    if (std::fabs(w) < 1e-9f) return {0, 0, w};
    // With the camera tilted down, a point may be 8 away and its foot 10. At view x 2 it is drawn
    // at 2/10 rather than 2/8, right above its foot. If either is not clearly in front of the
    // camera, plain perspective is used.
    float x = w > 1e-3f && footW > 1e-3f ? pr[0] * foot.x / footW : pr[0] * v.x / w;
    return {x, (pr[5] * v.y + pr[9] * v.z) / w, w};
}

ScreenPoint worldToScreen(const Camera& camera, Vec3 p, Vec2 screen) {
    float aspect = screen.y > 0 ? screen.x / screen.y : 1;
    Vec3 n = uprightPoint(viewMatrix(camera.object()), projectionMatrix(camera, aspect), p);
    // Otherwise the zero x and y from uprightPoint would come out as the middle of the screen. A
    // point behind the camera still gets a position, so callers have to look at the depth.
    if (std::fabs(n.z) < 1e-9f) return {{0, 0}, n.z};
    return {{(n.x + 1) * 0.5f * screen.x, (n.y + 1) * 0.5f * screen.y}, n.z};
}

// Compares the player's point with the rectangle around the four projected corners. A sprite with
// a corner at or behind the camera counts as not between.
bool standsBetween(const Mat4& view, const Mat4& projection, const std::array<Vec3, 4>& corners, Vec3 player) {
    Vec3 at = uprightPoint(view, projection, player);
    if (at.z <= 0) return false;
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (Vec3 c : corners) {
        Vec3 n = uprightPoint(view, projection, c);
        if (n.z <= 0) return false;
        x0 = std::min(x0, n.x), x1 = std::max(x1, n.x), y0 = std::min(y0, n.y), y1 = std::max(y1, n.y);
    }
    // Its foot nearer the camera than the player's by a step: what stands beside the player is not in front.
    float foot = uprightPoint(view, projection, (corners[0] + corners[1]) * 0.5f).z;
    // Depth is taken at the player's ground point, since under a tilted camera height changes it.
    // With the player's foot at 10, a sprite's foot at 9.6 is not in front, and one at 9.4 is.
    float playerFoot = uprightPoint(view, projection, {player.x, 0, player.z}).z;
    return foot < playerFoot - 0.5f && at.x > x0 && at.x < x1 && at.y > y0 && at.y < y1;
}

} // namespace lw::engine

// ---- platform/render.h

namespace lw {

using engine::renderOf;

bool SpriteRenderer::flipX() const { return object().lossyScale().x < 0; }
void SpriteRenderer::onEnable() { renderOf(*this).add(*this); }
void SpriteRenderer::onDisable() { renderOf(*this).remove(*this); }
// While the component is enabled, its object and world must still be alive here, because renderOf
// reaches through both.
SpriteRenderer::~SpriteRenderer() {
    if (isActiveAndEnabled()) renderOf(*this).remove(*this);
}
void SpriteRenderer::describe(Describe& d) {
    d.field("sprite", sprite);
    d.field("sortingOrder", sortingOrder);
    d.field("color", color);
}

// Gives this renderer a material it can change without touching others that share the original.
// Later calls return the same copy until material is pointed elsewhere; then a new copy is made
// and the old one stays in the facility's list.
Material& MeshRenderer::ownMaterial() {
    if (!own_.material || material != own_.material) {
        Material& copy = material ? renderOf(*this).copyMaterial(*material) : renderOf(*this).createMaterial("");
        own_.material = &copy;
        material = &copy;
    }
    return *own_.material;
}
void MeshRenderer::onEnable() { renderOf(*this).add(*this); }
void MeshRenderer::onDisable() { renderOf(*this).remove(*this); }
MeshRenderer::~MeshRenderer() {
    if (isActiveAndEnabled()) renderOf(*this).remove(*this);
}
void MeshRenderer::describe(Describe& d) {
    d.field("mesh", mesh, MeshKind::Cylinder); // 0 box, 1 quad, 2 plane, 3 cylinder
    d.field("size", size);
    d.shown("material", material ? material->name : std::string()); // materials are swapped by reference
}

void Light::onEnable() { renderOf(*this).add(*this); }
void Light::onDisable() { renderOf(*this).remove(*this); }
Light::~Light() {
    if (isActiveAndEnabled()) renderOf(*this).remove(*this);
}
void Light::describe(Describe& d) {
    d.field("kind", kind, LightKind::Spot); // 0 point, 1 directional, 2 spot
    d.field("color", color);
    d.field("intensity", intensity);
    d.field("range", range);
    d.shown("spotAngle", spotAngle); // spots light as points do
}

void Camera::onEnable() { renderOf(*this).add(*this); }
void Camera::onDisable() { renderOf(*this).remove(*this); }
Camera::~Camera() {
    if (isActiveAndEnabled()) renderOf(*this).remove(*this);
}
void Camera::describe(Describe& d) {
    // The main camera takes the field of view of the virtual camera that drives it, frame by frame.
    VirtualCamera* driver = camera::active();
    if (driver && &driver->object() != &object() && renderOf(*this).mainCamera() == this)
        d.shown("fieldOfView", fieldOfView);
    else
        d.field("fieldOfView", fieldOfView);
    d.field("nearClip", nearClip);
    d.field("farClip", farClip);
    d.field("clearColor", clearColor);
}

void Line::onEnable() { renderOf(*this).add(*this); }
void Line::onDisable() { renderOf(*this).remove(*this); }
Line::~Line() {
    if (isActiveAndEnabled()) renderOf(*this).remove(*this);
}

// ---- particles

namespace {
constexpr int hardParticleCap = 100000; // whatever the scene asks, no system keeps more than this
} // namespace

// The top 24 bits over 2^24 give a value from 0 up to but not including 1, which a float holds
// exactly. A zero state would stay zero under the shifts, hence the replacement.
float ParticleSystem::random01() {
    // xorshift64*: the effect's own numbers, so particles never shift the game's random draws.
    if (rng_ == 0) rng_ = 0x2545F4914F6CDD1Dull;
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    return float((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / float(1ull << 24);
}

// Does nothing while the system counts as playing, which includes the time after emission ends
// while its last particles live.
void ParticleSystem::play() {
    if (playing_) return;
    playing_ = emitting_ = true;
    elapsed_ = 0;
    owed_ = 0;
    if (burst > 0) emit(burst);
}

// Without clearToo the remaining particles go on moving and ageing, as simulate does not ask
// whether the system is playing.
void ParticleSystem::stop(bool clearToo) {
    playing_ = emitting_ = false;
    owed_ = 0;
    if (clearToo) clear();
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int count) {
    int cap = std::clamp(maxParticles, 0, hardParticleCap);
    // The room left can be negative if maxParticles was lowered while particles were alive; the
    // next line then stops.
    count = std::min(count, cap - int(particles_.size()));
    if (count <= 0) return;
    Vec3 origin = object().position();
    float radius = finite(shapeRadius) && shapeRadius > 0 ? shapeRadius : 0;
    float speed = finite(startSpeed) ? startSpeed : 0;
    float life = finite(lifetime) && lifetime > 0 ? lifetime : 0;
    float size = finite(startSize) ? startSize : 0;
    for (int i = 0; i < count; ++i) {
        // A direction uniform on the sphere, and a distance that fills the ball evenly.
        float z = 2 * random01() - 1;
        float phi = 2 * std::numbers::pi_v<float> * random01();
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        Vec3 dir{r * lw::cos(phi), r * lw::sin(phi), z};
        // Volume grows with the cube of the radius: a draw of 0.125 lands at half the radius, and
        // an eighth of the ball lies within that.
        float out = radius * lw::cbrt(random01());
        particles_.push_back({origin + dir * out, dir * speed, 0, life, size, startColor});
    }
    emitted_ += count;
}

void ParticleSystem::simulate(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0) || !finite(dt)) return;
    float rate = emissionRate;
    if (!finite(rate) || rate < 0) {
        if (!warned_) lw::log(object().name() + ": particle emission rate must be 0 or more; using 0");
        warned_ = true;
        rate = 0;
    }
    Vec3 acc = finite(acceleration.x) && finite(acceleration.y) && finite(acceleration.z) ? acceleration : Vec3{};
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position: from rest, an acceleration of -10 over 0.1 s gives -1
        // and a move of -0.1 in the same step.
        p.velocity += acc * dt;
        p.position += p.velocity * dt;
    }
    // Dead particles go before new ones are emitted, which frees room under the cap. The new ones
    // are first moved in the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        float span = dt;
        elapsed_ += dt;
        if (!looping && elapsed_ >= duration) {
            // The last step counts only up to duration: with duration 1, going from 0.95 by 0.1
            // leaves a span of 0.05.
            span = std::max(0.0f, dt - (elapsed_ - std::max(0.0f, duration)));
            emitting_ = false;
        }
        owed_ += rate * span;
        // Fractions carry over: 1.5 owed emits 1 and keeps 0.5. The small allowance lets 0.99995
        // count as 1, and the max below stops the remainder going negative.
        float due = std::floor(owed_ + 1e-4f);
        int room = std::max(0, std::clamp(maxParticles, 0, hardParticleCap) - int(particles_.size()));
        // Compared as floats first, so that a huge amount due is never converted to int.
        if (due > float(room)) {
            owed_ = 0; // at the cap, the surplus is dropped rather than saved up
            emit(room);
        } else {
            owed_ = std::max(0.0f, owed_ - due);
            emit(int(due));
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::onEnable() {
    engine::Render& r = renderOf(*this);
    r.add(*this);
    // Seeded before play(), whose burst already draws random numbers.
    rng_ = r.nextSeed() ^ (std::uint64_t(object().id().index) << 32);
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    renderOf(*this).remove(*this);
    // Also resets the playing flag; otherwise play() would return at once when the component is
    // enabled again.
    stop(true);
}

ParticleSystem::~ParticleSystem() {
    if (isActiveAndEnabled()) renderOf(*this).remove(*this);
}

void ParticleSystem::describe(Describe& d) {
    d.field("playOnAwake", playOnAwake);
    d.field("looping", looping);
    d.field("duration", duration);
    d.field("emissionRate", emissionRate);
    d.field("burst", burst);
    d.field("startColor", startColor);
    d.field("startSize", startSize);
    d.field("lifetime", lifetime);
    d.field("startSpeed", startSpeed);
    d.field("shapeRadius", shapeRadius);
    d.field("maxParticles", maxParticles);
    d.field("sprite", sprite);
    d.shown("playing", playing_);
    d.shown("particles", int(particles_.size()));
    // The operations capture this, so they must not be run after the component is gone.
    d.operation("play", [this] { play(); });
    d.operation("stop", [this] { stop(); });
}

// ---- free functions

void render::setAmbientColor(Color c) { engine::render().ambient = c; }
Color render::ambientColor() { return engine::render().ambient; }
Material& render::createMaterial(std::string name) { return engine::render().createMaterial(std::move(name)); }
// Null when the active scene has no enabled camera.
Camera* render::mainCamera() { return engine::render().mainCamera(); }

} // namespace lw
