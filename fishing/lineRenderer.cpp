/*
 * Copies the positions of the scene's points into the line on each update; start sets the point
 * count once, before update writes by index.
 */
#include "fishing/lineRenderer.h"

#include <string>

namespace lw::game {

void lineRenderer::start() { line->pointCount = int(points().size()); }

void lineRenderer::update() {
    auto at = points();
    for (std::size_t i = 0; i < at.size(); ++i) line->setPosition(int(i), at[i]->position());
}

void lineRenderer::describe(Describe& d) {
    d.ref("line", line);
    auto at = points();
    // i + 1 makes the keys match the field names, pos1 to pos8.
    for (std::size_t i = 0; i < at.size(); ++i) d.ref("pos" + std::to_string(i + 1), at[i]);
}

} // namespace lw::game
