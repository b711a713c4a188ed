/*
 * Works out the sunlight's colour, the haze and the moment of nightfall each frame from the sun
 * animation's progress and the cycle's night flag. fallen carries the last frame's darkness, so
 * the swell and the caption come once per change to dark.
 */
#include "presentation/nightfall.h"

#include "core/lightCycle.h"
#include "presentation/dangerCaptions.h"

namespace lw::game {

// The light's colour at the start replaces the default as the day end of the blend.
void nightfall::start() { dayLight = sunLight->color; }

void nightfall::update() {
    float warm = 0, veil = 0;
    bool dark = cycle->isNight;
    if (sun->isInState("sunGoNight")) {
        float t = sun->normalizedTime() * dayLength;
        // With the defaults, 440 s gives 30 / 60 = 0.5.
        warm = clamp01((t - sunsetFrom) / (nightFrom - sunsetFrom));
        // The veil thickens with the sunset and thins again as the dark takes over.
        veil = t < nightFrom ? warm : 1 - clamp01((t - nightFrom) / (dayLength - nightFrom));
        dark = dark || t >= nightFrom;
    }
    if (dark && !fallen) {
        duskSound->play();
        captions->show("caption.nightfall", 5);
    }
    fallen = dark;
    sunLight->color = lerp(dayLight, sunsetLight, warm);
    haze->color.a = hazeAlpha * veil;
    haze->object().setActive(veil > 0);
}

void nightfall::describe(Describe& d) {
    d.ref("cycle", cycle);
    d.ref("sun", sun);
    d.ref("sunLight", sunLight);
    d.ref("haze", haze);
    d.ref("duskSound", duskSound);
    d.ref("captions", captions);
    d.field("dayLength", dayLength);
    d.field("sunsetFrom", sunsetFrom);
    d.field("nightFrom", nightFrom);
    d.field("dayLight", dayLight);
    d.field("sunsetLight", sunsetLight);
    d.field("hazeAlpha", hazeAlpha);
    d.field("fallen", fallen);
}

} // namespace lw::game
