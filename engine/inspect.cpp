/*
 * Shows and changes component fields through the one describe() call that components offer. Dumper
 * and Setter are two visitors for it: the first copies each field it is handed into a JSON object,
 * the second waits for the field whose name matches and parses the text into it. dumpState() walks
 * the active world with a Dumper per component, and setField() finds one component and sends a
 * Setter through it. References are shown by name but cannot be set.
 */
#include "engine/inspect.h"

#include "engine/engine.h"
#include "engine/parse_number.h"
#include "engine/quote.h"
#include "engine/world.h"

#include <charconv>
#include <cmath>
#include <unordered_set>

namespace lw::engine {

namespace {

// Floats as their shortest decimal form, so 0.3f reads 0.3 and not 0.30000001192092896.
nlohmann::json number(float v) {
    // JSON has no NaN or infinity, so such a value is written as null.
    if (!std::isfinite(v)) return nullptr;
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    // The short text is read back as a double because JSON numbers are stored as doubles here;
    // should that fail, the float is widened as it is.
    return parseNumber<double>({buf, r.ptr}).value_or(v);
}
nlohmann::json number(double v) { return std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(nullptr); }

// The scene's live objects and components: a reference is shown by name only while its target is one of
// them (a removed object leaves a stale pointer behind).
struct Live {
    // A snapshot of addresses: it goes out of date as soon as the world adds or removes something,
    // so build it right before the dump and use it at once.
    explicit Live(const World& world) {
        for (auto& o : world.objects()) {
            objects.insert(o.get());
            for (auto& c : o->components()) components.insert(c.get());
        }
    }
    std::unordered_set<const Object*> objects;
    std::unordered_set<const Component*> components;
};

class Dumper final : public Describe {
public:
    // Keeps a reference to the Live set, which must outlive the Dumper.
    explicit Dumper(const Live& live) : live_(live) {}
    nlohmann::json out = nlohmann::json::object();
    void field(std::string_view n, int& v) override { out[std::string(n)] = v; }
    void field(std::string_view n, float& v) override { out[std::string(n)] = number(v); }
    void field(std::string_view n, double& v) override { out[std::string(n)] = number(v); }
    void field(std::string_view n, bool& v) override { out[std::string(n)] = v; }
    // Texts may hold any bytes: write the dump with nlohmann::json::error_handler_t::replace.
    void field(std::string_view n, std::string& v) override { out[std::string(n)] = v; }
    // An operation has no value to show, and its function must not run during a dump.
    void operation(std::string_view, const std::function<void()>&) override {}
    void ref(std::string_view n, const Object* target, Ref) override {
        // The pointer is looked up by address before it is followed, so a stale target is not
        // read. A null target is not in the set either and also becomes null.
        out[std::string(n)] = live_.objects.contains(target) ? nlohmann::json(target->name()) : nullptr;
    }
    // A component is shown by the name of the object it sits on, not by its own type.
    void ref(std::string_view n, const Component* target, Ref) override {
        out[std::string(n)] = live_.components.contains(target) ? nlohmann::json(target->object().name()) : nullptr;
    }

private:
    const Live& live_;
};

class Setter final : public Describe {
public:
    // Both views are kept without a copy, so the texts must live as long as the Setter.
    Setter(std::string_view name, std::string_view value) : name_(name), value_(value) {}
    void field(std::string_view n, int& v) override { parseInto(n, v, "not a whole number: "); }
    void field(std::string_view n, float& v) override { parseInto(n, v, "not a number: "); }
    void field(std::string_view n, double& v) override { parseInto(n, v, "not a number: "); }
    void field(std::string_view n, bool& v) override {
        // A text that is none of the four accepted words leaves the field as it was and fills
        // error.
        if (!settable(n)) return;
        if (value_ == "true" || value_ == "1") v = true;
        else if (value_ == "false" || value_ == "0") v = false;
        else error = "not true or false: " + inQuotes(value_);
    }
    void field(std::string_view n, std::string& v) override {
        if (settable(n)) v = value_;
    }
    void operation(std::string_view, const std::function<void()>&) override {}
    void ref(std::string_view n, const Object*, Ref) override { refuse(n, isReference); }
    void ref(std::string_view n, const Component*, Ref) override { refuse(n, isReference); }
    bool found = false;
    std::string error;

private:
    static constexpr const char* isReference = " is a reference: only the scene sets it";
    // Whether n is the field asked for and a script may set it (a value only shown is refused).
    bool settable(std::string_view n) {
        // This test comes before the name test, and refuse() does its own, so other shown fields
        // pass without an error.
        if (listingShown()) {
            refuse(n, " is shown only: setting it changes nothing");
            return false;
        }
        if (n != name_) return false;
        // Set before the value is parsed, so that a bad value is reported as such and not as a
        // missing field.
        found = true;
        return true;
    }
    void refuse(std::string_view n, const char* why) {
        if (n != name_) return;
        found = true;
        error = std::string(n) + why;
    }
    // A number read as the field's own type, so a float field never takes a value only a double holds.
    template <class T> void parseInto(std::string_view n, T& v, const char* what) {
        if (!settable(n)) return;
        if (auto parsed = parseNumber<T>(value_)) v = *parsed;
        else error = what + inQuotes(value_);
    }
    std::string_view name_, value_;
};

nlohmann::json fieldsOf(Component& c, const Live& live) {
    Dumper d(live);
    c.describe(d);
    return std::move(d.out);
}

} // namespace

// The temporary Live lasts until the whole expression ends, which covers the Dumper's use of it.
// It walks the entire world for one component; for many, build one Live and pass it along as
// dumpState() does.
nlohmann::json fieldsOf(Component& c) { return fieldsOf(c, Live(worldOf(c.object()))); }

nlohmann::json dumpState(Engine& engine) {
    nlohmann::json objects = nlohmann::json::array();
    // Built once for the whole dump, as the world does not change while it is walked.
    Live live(engine.world());
    for (auto& o : engine.world().objects()) {
        nlohmann::json comps = nlohmann::json::array();
        for (auto& c : o->components())
            comps.push_back({{"type", c->typeName()}, {"enabled", c->enabled()}, {"fields", fieldsOf(*c, live)}});
        Vec3 p = o->position();
        objects.push_back({{"name", o->name()},
                           {"tag", o->tag()},
                           {"active", o->activeInHierarchy()},
                           {"position", {number(p.x), number(p.y), number(p.z)}},
                           {"components", std::move(comps)}});
    }
    return {{"scene", {{"index", engine.activeIndex()}, {"name", engine.activeName()}}},
            {"time", number(engine.runClock())},
            {"gameTime", number(engine.world().gameTime())},
            {"objects", std::move(objects)}};
}

std::string setField(Engine& engine, std::string_view typeDotField, std::string_view value) {
    auto dot = typeDotField.find('.');
    if (dot == std::string_view::npos) return "expected type.field, got " + inQuotes(typeDotField);
    // The split is at the first dot: moneyCount.count gives moneyCount and count, and any later
    // dot stays in the field name.
    auto type = typeDotField.substr(0, dot), field = typeDotField.substr(dot + 1);
    Component* c = engine.world().findComponent(type);
    if (!c) return "no component of type " + printable(type);
    Setter s(field, value);
    c->describe(s);
    if (!s.found) return printable(type) + " has no field " + printable(field);
    // Empty when the field took the value, which callers read as success.
    return s.error;
}

} // namespace lw::engine
