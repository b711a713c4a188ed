/*
 * Checks a world's components for required references left empty. Each component describes itself
 * to a collector that ignores plain values and records the names of null required references;
 * these are logged, and the component is switched off. Animators also get their events checked.
 */
#include "engine/scene_check.h"

#include "engine/world.h"
#include "platform/animation.h"
#include "platform/log.h"

#include <string>

namespace lw::engine {

namespace {

// Collects the names of a component's empty required references.
class EmptyRefs final : public Describe {
public:
    void field(std::string_view, int&) override {}
    void field(std::string_view, float&) override {}
    void field(std::string_view, double&) override {}
    void field(std::string_view, bool&) override {}
    void field(std::string_view, std::string&) override {}
    void operation(std::string_view, const std::function<void()>&) override {}
    void ref(std::string_view name, const Object* target, Ref rule) override { note(name, target, rule); }
    void ref(std::string_view name, const Component* target, Ref rule) override { note(name, target, rule); }
    std::vector<std::string> names;

private:
    // Takes an untyped pointer because only null matters, which lets object and component
    // references share it.
    void note(std::string_view name, const void* target, Ref rule) {
        if (!target && rule == Ref::Required) names.emplace_back(name);
    }
};

std::string where(const Component& c) { return "Scene error: " + c.typeName() + " on " + c.object().name() + ": "; }

bool checkRefs(Component& c) {
    EmptyRefs empty;
    c.describe(empty);
    // Every empty reference gets its own line, so one run shows them all.
    for (const std::string& name : empty.names) log(where(c) + name + " is empty");
    return empty.names.empty();
}

} // namespace

void checkScene(World& world) {
    for (auto& o : world.objects())
        for (auto& c : o->components()) {
            // Only the faulty component is disabled; its object and sibling components are left as
            // they are.
            if (!checkRefs(*c)) c->setEnabled(false);
            // Runs even for an Animator that was just disabled.
            if (auto* a = dynamic_cast<const Animator*>(c.get())) a->checkEvents();
        }
}

} // namespace lw::engine
