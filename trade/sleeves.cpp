/*
 * Compares the jacket's sprite name with the last one handled and, only when it differs, renames
 * both arm sprites to match.
 */
#include "trade/sleeves.h"

#include "platform/render.h"
#include "platform/ui.h"

namespace lw::game {

namespace {
// The object needs one of the two components; SpriteRenderer wins if both exist.
std::string* spriteOf(Object& o) {
    if (auto* r = o.get<SpriteRenderer>()) return &r->sprite;
    return &o.get<Image>()->sprite;
}
} // namespace

void sleeves::update() {
    const std::string& now = *spriteOf(*jacket);
    if (now == worn_) return;
    worn_ = now;
    *spriteOf(*nearArm) = now + "_arm_near";
    *spriteOf(*farArm) = now + "_arm_far";
}

void sleeves::describe(Describe& d) {
    d.ref("jacket", jacket);
    d.ref("nearArm", nearArm);
    d.ref("farArm", farArm);
}

} // namespace lw::game
