#include "engine/physics.h"

#include "engine/engine.h"
#include "platform/time.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lw::engine {

namespace {

// The ground plane in Box2D: world X is b2 x and world Z is b2 y. A positive yaw about Y turns +X towards -Z
// (right-handed, Y up), which on the (x, z) plane is a clockwise turn: the b2 angle is minus the yaw.
constexpr float degreesToRadians = b2_pi / 180.0f;
b2Vec2 ground(Vec3 p) { return {p.x, p.z}; }
float groundAngle(float yawDegrees) { return -yawDegrees * degreesToRadians; }

// Sensors (trigger volumes, movers) meet only each other; solids meet nothing in the broad phase, so no
// contact is ever made for them: movers find them by query in move().
constexpr std::uint16_t sensorCategory = 0x0002;
constexpr std::uint16_t solidCategory = 0x0001;

constexpr float minExtent = 0.001f; // the smallest half size or radius a shape is built with
constexpr int pushIterations = 4;   // push-out passes after each substep of a move (corners need more than one)
constexpr int maxSubsteps = 10000;  // a longer move takes longer substeps (and may pass thin walls)
// No character covers more ground than this in one move (the fastest run for a whole slow frame is a few
// metres); a longer one is a broken speed, and a warp is the way to put something far away.
constexpr float maxMoveLength = 1000;

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct PairKey {
    ObjectId a, b; // a before b
    friend bool operator<(const PairKey& l, const PairKey& r) {
        auto key = [](const PairKey& k) {
            return std::tuple(k.a.index, k.a.generation, k.b.index, k.b.generation);
        };
        return key(l) < key(r);
    }
};

PairKey makePair(ObjectId x, ObjectId y) {
    bool xFirst = std::pair(x.index, x.generation) < std::pair(y.index, y.generation);
    return xFirst ? PairKey{x, y} : PairKey{y, x};
}

// True when o is root or lies below it.
bool within(const Object* o, const Object* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

template <class F> class Query final : public b2QueryCallback {
public:
    explicit Query(F f) : f_(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override {
        f_(fixture);
        return true;
    }

private:
    F f_;
};

} // namespace

struct Physics::Impl {
    enum class Kind { Sensor, Solid };

    // A body's shape as built, in the body's frame; a difference from the current one rebuilds the fixture.
    struct Footprint {
        Kind kind = Kind::Sensor;
        bool box = false;
        float halfX = 0, halfY = 0; // box
        float radius = 0;           // circle
        b2Vec2 offset{0, 0};
        friend bool operator==(const Footprint& l, const Footprint& r) {
            return l.kind == r.kind && l.box == r.box && l.halfX == r.halfX && l.halfY == r.halfY &&
                   l.radius == r.radius && l.offset == r.offset;
        }
    };

    // One enabled Collider or CharacterMover and its Box2D body (one fixture each).
    struct Body {
        Collider* collider = nullptr;     // one of these two
        CharacterMover* mover = nullptr;
        Object* object = nullptr;
        ObjectId id;
        bool onMoverObject = false; // a solid collider on a mover's object is part of the character
        b2Body* body = nullptr;
        b2Fixture* fixture = nullptr;
        Footprint built;
        bool moved = false; // a volume that has moved since it was made is dynamic from then on
        bool warned = false;
    };

    explicit Impl(World& w) : world(w) {}

    World& world;
    b2World box2d{b2Vec2(0, 0)};
    std::unordered_map<const Component*, std::unique_ptr<Body>> bodies;
    std::set<PairKey> known;   // contacts as last reported
    std::set<PairKey> current; // contacts now, rebuilt from Box2D after any removal during the reports
    // Touching pairs of two volumes that both stand still (static bodies, between which Box2D keeps no
    // contact): found once when either is built, dropped when either moves, changes or goes.
    std::set<std::pair<const Body*, const Body*>> stillPairs;
    bool removedSinceCount = false;
    bool warnedMove = false;
    bool stepping = false; // in step(): trigger calls are being made

    void warn(Body& b, const std::string& what) {
        if (b.warned) return;
        b.warned = true;
        world.engine().log().write("Physics: " + what + " on " + b.object->name() + "; using a safe default");
    }

    static bool hasMover(const Object& o) { return o.get<CharacterMover>() != nullptr; }

    // Radius and offset of a circle from the object's scale; the offset is in the body's frame.
    Footprint footprintOf(Body& b) {
        Vec3 s = b.object->lossyScale();
        if (!finite(s)) {
            warn(b, "a scale that is not finite");
            s = {1, 1, 1};
        }
        float ax = std::fabs(s.x), az = std::fabs(s.z);
        Footprint f;
        Vec3 center = b.collider ? b.collider->center : b.mover->center;
        if (!finite(center)) {
            warn(b, "a center that is not finite");
            center = {};
        }
        f.offset = {center.x * s.x, center.z * s.z};
        auto circle = [&](float r) {
            if (!std::isfinite(r)) {
                warn(b, "a radius that is not finite");
                r = 0.5f;
            }
            f.radius = std::max(std::fabs(r) * std::max(ax, az), minExtent);
        };
        if (b.mover) {
            f.kind = Kind::Sensor;
            circle(b.mover->radius);
            return f;
        }
        const Collider& c = *b.collider;
        f.kind = c.isTrigger || b.onMoverObject ? Kind::Sensor : Kind::Solid;
        if (c.shape == Shape::Box) {
            Vec3 size = c.size;
            if (!finite(size)) {
                warn(b, "a box size that is not finite");
                size = {1, 1, 1};
            }
            f.box = true;
            f.halfX = std::max(std::fabs(size.x) * ax * 0.5f, minExtent);
            f.halfY = std::max(std::fabs(size.z) * az * 0.5f, minExtent);
        } else {
            circle(c.radius);
        }
        return f;
    }

    static bool still(const Body& b) {
        return b.body && b.body->GetType() == b2_staticBody && b.built.kind == Kind::Sensor;
    }

    void forgetStill(const Body& b) {
        std::erase_if(stillPairs, [&](auto& p) { return p.first == &b || p.second == &b; });
    }

    // The volumes that stand still and overlap this one, which stands still too.
    void meetStill(Body& b) {
        if (!still(b)) return;
        const b2Transform& xf = b.body->GetTransform();
        Query query([&](b2Fixture* fixture) {
            auto* other = reinterpret_cast<Body*>(fixture->GetUserData().pointer);
            if (other == &b || !still(*other)) return;
            if (b2TestOverlap(b.fixture->GetShape(), 0, fixture->GetShape(), 0, xf, fixture->GetBody()->GetTransform()))
                stillPairs.insert(&b < other ? std::pair<const Body*, const Body*>{&b, other}
                                             : std::pair<const Body*, const Body*>{other, &b});
        });
        box2d.QueryAABB(&query, b.fixture->GetAABB(0));
    }

    void build(Body& b, const Footprint& f) {
        forgetStill(b);
        if (b.body && b.built.kind != f.kind) {
            box2d.DestroyBody(b.body);
            b.body = nullptr;
            b.fixture = nullptr;
        }
        if (!b.body) {
            b2BodyDef def;
            def.type = bodyType(b, f);
            def.allowSleep = false;
            def.gravityScale = 0;
            def.fixedRotation = true;
            auto [position, angle] = placement(b);
            def.position = position;
            def.angle = angle;
            def.userData.pointer = reinterpret_cast<std::uintptr_t>(&b);
            b.body = box2d.CreateBody(&def);
        }
        if (b.fixture) b.body->DestroyFixture(b.fixture);
        b2PolygonShape polygon;
        b2CircleShape circle;
        b2FixtureDef def;
        if (f.box) {
            polygon.SetAsBox(f.halfX, f.halfY, f.offset, 0);
            def.shape = &polygon;
        } else {
            circle.m_p = f.offset;
            circle.m_radius = f.radius;
            def.shape = &circle;
        }
        def.friction = 0;
        def.density = 0;
        def.isSensor = f.kind == Kind::Sensor;
        def.filter.categoryBits = f.kind == Kind::Sensor ? sensorCategory : solidCategory;
        def.filter.maskBits = f.kind == Kind::Sensor ? sensorCategory : 0;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&b);
        b.fixture = b.body->CreateFixture(&def);
        b.built = f;
        meetStill(b);
    }

    // Solids are static. So are trigger volumes that have not moved yet: two of those cannot begin or end
    // touching without a change, so their overlap is found once (stillPairs) instead of tested by Box2D every
    // step (most of a scene's volumes stand still). A character and a volume that has moved are dynamic.
    static b2BodyType bodyType(const Body& b, const Footprint& f) {
        if (f.kind == Kind::Solid) return b2_staticBody;
        return b.mover || b.moved ? b2_dynamicBody : b2_staticBody;
    }

    std::pair<b2Vec2, float> placement(Body& b) {
        Vec3 p = b.object->position();
        float yaw = b.object->worldYaw();
        if (!finite(p) || !std::isfinite(yaw)) {
            warn(b, "a position or rotation that is not finite");
            return {b.body ? b.body->GetPosition() : b2Vec2(0, 0), b.body ? b.body->GetAngle() : 0.0f};
        }
        return {ground(p), groundAngle(yaw)};
    }

    void add(Body b) {
        const Component* key = b.collider ? static_cast<const Component*>(b.collider) : b.mover;
        if (bodies.contains(key)) return;
        b.object = &key->object();
        b.id = b.object->id();
        auto& owned = bodies[key] = std::make_unique<Body>(b);
        build(*owned, footprintOf(*owned));
    }

    void remove(const Component* key) {
        auto it = bodies.find(key);
        if (it == bodies.end()) return;
        box2d.DestroyBody(it->second->body); // takes its contacts along; no listener hears it
        forgetStill(*it->second);
        bodies.erase(it);
        removedSinceCount = true;
    }

    void sync() {
        for (auto& [key, owned] : bodies) {
            Body& b = *owned;
            Footprint f = footprintOf(b);
            if (!(f == b.built)) build(b, f);
            auto [position, angle] = placement(b);
            if (position != b.body->GetPosition() || angle != b.body->GetAngle()) {
                if (!b.moved && b.built.kind == Kind::Sensor) {
                    b.moved = true;
                    forgetStill(b); // Box2D keeps its contacts from now on
                    b.body->SetType(b2_dynamicBody);
                }
                b.body->SetTransform(position, angle);
            }
        }
    }

    // Object pairs with at least one touching pair of sensor fixtures, two sides of one object excluded.
    std::set<PairKey> touchingPairs() {
        std::set<PairKey> pairs;
        for (b2Contact* c = box2d.GetContactList(); c; c = c->GetNext()) {
            if (!c->IsTouching()) continue;
            b2Fixture* fa = c->GetFixtureA();
            b2Fixture* fb = c->GetFixtureB();
            if (!fa->IsSensor() || !fb->IsSensor()) continue;
            auto* a = reinterpret_cast<Body*>(fa->GetUserData().pointer);
            auto* b = reinterpret_cast<Body*>(fb->GetUserData().pointer);
            if (a->id == b->id) continue;
            pairs.insert(makePair(a->id, b->id));
        }
        for (auto [a, b] : stillPairs)
            if (a->id != b->id) pairs.insert(makePair(a->id, b->id));
        removedSinceCount = false;
        return pairs;
    }

    // The pair is still in contact (a trigger call may have disabled a collider or deactivated an object).
    bool holds(const PairKey& p) {
        if (removedSinceCount) current = touchingPairs();
        return current.contains(p);
    }

    void send(const PairKey& p, TriggerCall call) {
        Object* a = world.resolve(p.a);
        Object* b = world.resolve(p.b);
        if (!a || !b) return; // one side is gone: there is no object left to name
        world.sendTrigger(*a, call, *b);
        world.sendTrigger(*b, call, *a);
    }

    void report() {
        current = touchingPairs();
        std::vector<PairKey> exits, enters, stays;
        std::set_difference(known.begin(), known.end(), current.begin(), current.end(), std::back_inserter(exits));
        std::set_difference(current.begin(), current.end(), known.begin(), known.end(),
                            std::back_inserter(enters));
        std::set_intersection(current.begin(), current.end(), known.begin(), known.end(),
                              std::back_inserter(stays));
        known = current;
        // The lists are our own copies: calls below may change colliders and objects freely.
        for (const PairKey& p : exits) send(p, TriggerCall::Exit);
        for (const PairKey& p : enters) {
            if (!holds(p)) {
                known.erase(p); // ended before anyone heard it began: no exit either
                continue;
            }
            send(p, TriggerCall::Enter);
        }
        for (const PairKey& p : stays)
            if (holds(p)) send(p, TriggerCall::Stay);
    }

    // Pushes a circle at c out of every solid fixture it overlaps (the mover's own object's excluded).
    void pushOut(b2Vec2& c, float r, const Object& self) {
        b2CircleShape circle;
        circle.m_radius = r;
        for (int pass = 0; pass < pushIterations; ++pass) {
            bool moved = false;
            b2AABB box;
            box.lowerBound = c - b2Vec2(r + b2_polygonRadius, r + b2_polygonRadius);
            box.upperBound = c + b2Vec2(r + b2_polygonRadius, r + b2_polygonRadius);
            Query query([&](b2Fixture* fixture) {
                auto* owner = reinterpret_cast<Body*>(fixture->GetUserData().pointer);
                if (owner->built.kind != Kind::Solid || within(owner->object, &self)) return;
                const b2Transform& xfA = fixture->GetBody()->GetTransform();
                b2Transform xfB(c, b2Rot(0));
                const b2Shape* shape = fixture->GetShape();
                b2Manifold m;
                if (shape->GetType() == b2Shape::e_polygon)
                    b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(shape), xfA, &circle, xfB);
                else if (shape->GetType() == b2Shape::e_circle)
                    b2CollideCircles(&m, static_cast<const b2CircleShape*>(shape), xfA, &circle, xfB);
                else
                    return;
                if (m.pointCount == 0) return;
                b2WorldManifold wm;
                wm.Initialize(&m, xfA, shape->m_radius, xfB, r);
                if (wm.separations[0] >= 0) return;
                c -= wm.separations[0] * wm.normal; // the normal points from the solid to the circle
                moved = true;
            });
            box2d.QueryAABB(&query, box);
            if (!moved) break;
        }
    }
};

Physics::Physics(World& world) : impl_(std::make_unique<Impl>(world)) {}
Physics::~Physics() = default;

void Physics::add(Collider& c) {
    Impl::Body b;
    b.collider = &c;
    b.onMoverObject = Impl::hasMover(c.object());
    impl_->add(b);
}

void Physics::remove(Collider& c) { impl_->remove(&c); }

void Physics::add(CharacterMover& m) {
    Impl::Body b;
    b.mover = &m;
    impl_->add(b);
    // Solid colliders on the object are now the character's: they take part in triggers, block nobody.
    for (auto& [key, owned] : impl_->bodies)
        if (owned->collider && owned->object == &m.object()) owned->onMoverObject = true;
}

void Physics::remove(CharacterMover& m) { impl_->remove(&m); }

void Physics::step() {
    impl_->sync();
    // Only the contacts matter: every body is a sensor or static, so there is nothing to solve, and Step's
    // solver with its profiling timers cost most of a step with a hundred sensors. Update the contacts directly.
    auto& contacts = const_cast<b2ContactManager&>(impl_->box2d.GetContactManager());
    contacts.FindNewContacts();
    contacts.Collide();
    impl_->stepping = true;
    impl_->report();
    impl_->stepping = false;
}

bool Physics::stepping() const { return impl_->stepping; }

Vec3 Physics::move(CharacterMover& m, Vec3 displacement) {
    Object& o = m.object();
    Vec3 start = o.position();
    if (!finite(displacement) || !finite(start) || displacement.length() > maxMoveLength) {
        if (!impl_->warnedMove) {
            impl_->warnedMove = true;
            impl_->world.engine().log().write("Physics: move of " + o.name() +
                                              " with a value that is not finite or out of all scale; it stays "
                                              "where it is");
        }
        return {};
    }
    Vec3 s = o.lossyScale();
    float radius = std::isfinite(m.radius) ? std::fabs(m.radius) : 0.3f;
    radius = std::max(radius * std::max(std::fabs(s.x), std::fabs(s.z)), minExtent);
    b2Rot turn(groundAngle(o.worldYaw()));
    b2Vec2 from = ground(start) + b2Mul(turn, b2Vec2(m.center.x * s.x, m.center.z * s.z));

    // Substeps of at most half the radius: the circle's center never passes a wall's near face, so the
    // push-out always goes back the way it came, however thin the wall and however long the move.
    b2Vec2 delta = ground(displacement);
    float maxStep = radius * 0.5f;
    int substeps = std::max(1, int(std::ceil(delta.Length() / maxStep)));
    substeps = std::min(substeps, maxSubsteps);
    b2Vec2 stepDelta = (1.0f / float(substeps)) * delta;
    b2Vec2 c = from;
    impl_->pushOut(c, radius, o); // a warp may have left it inside something
    for (int i = 0; i < substeps; ++i) {
        c += stepDelta;
        impl_->pushOut(c, radius, o);
    }
    Vec3 moved{c.x - from.x, displacement.y, c.y - from.y};
    o.setPosition(start + moved);
    return moved;
}

std::size_t Physics::contactCount() const { return impl_->known.size(); }

} // namespace lw::engine

// ---- platform/physics.h

namespace lw {

using engine::Engine;
using engine::worldOf;

void Collider::onEnable() { worldOf(object()).physics().add(*this); }
void Collider::onDisable() { worldOf(object()).physics().remove(*this); }
Collider::~Collider() { worldOf(object()).physics().remove(*this); }

void Collider::describe(Describe& d) {
    d.field("shape", shape, Shape::Capsule); // 0 box, 1 sphere, 2 capsule
    d.field("center", center);
    d.field("size", size);
    d.field("radius", radius);
    d.field("height", height);
    d.field("isTrigger", isTrigger);
}

void CharacterMover::move(Vec3 displacement) {
    Vec3 moved = worldOf(object()).physics().move(*this, displacement);
    long long frame = Engine::current().frameCount();
    if (lastMoveFrame_ != frame) {
        lastMoveFrame_ = frame;
        lastDisplacement_ = {};
        lastMoveSeconds_ = Engine::current().deltaTime();
    }
    lastDisplacement_ += moved;
}

void CharacterMover::warp(Vec3 position) { object().setPosition(position); }

Vec3 CharacterMover::velocity() const {
    const Engine& e = Engine::current();
    float dt = e.deltaTime();
    if (lastMoveFrame_ == e.frameCount()) return dt > 0 ? lastDisplacement_ / dt : Vec3{};
    // The physics steps open a frame, before its updates move anything: a trigger hears the last frame's move.
    bool lastFrame = lastMoveFrame_ == e.frameCount() - 1 && worldOf(object()).physics().stepping();
    return lastFrame && lastMoveSeconds_ > 0 ? lastDisplacement_ / lastMoveSeconds_ : Vec3{};
}

void CharacterMover::onEnable() { worldOf(object()).physics().add(*this); }
void CharacterMover::onDisable() { worldOf(object()).physics().remove(*this); }
CharacterMover::~CharacterMover() { worldOf(object()).physics().remove(*this); }

void CharacterMover::describe(Describe& d) {
    d.field("radius", radius);
    d.field("height", height);
    d.field("center", center);
}

} // namespace lw
