#include "presentation/matScroll.h"

#include "platform/render.h"
#include "platform/time.h"

#include <cmath>

namespace lw::game {

// The offset is kept within one repeat of the texture, which looks the same, so it keeps its precision
// however long the scene runs.
void matScroll::start() { renderer_ = object().get<MeshRenderer>(); }

void matScroll::update() {
    double t = time::sinceSceneLoad();
    renderer_->ownMaterial().textureOffset = {float(std::fmod(t * ScrollX, 1.0)),
                                                                  float(std::fmod(t * ScrollY, 1.0))};
}

void matScroll::describe(Describe& d) {
    d.field("ScrollX", ScrollX);
    d.field("ScrollY", ScrollY);
}

} // namespace lw::game
