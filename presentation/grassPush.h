#pragma once
// A tuft of grass that bends away from the player walking into it, with a rustle; its volume widens while
// the player is in it, so brushing its edge does not bend it back and forth.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/object.h"

#include <string>
#include <vector>

namespace lw::game {

class grassPush : public Component {
public:
    Animator* animator = nullptr;    // the tuft's: triggers "pushRight" and "pushLeft"
    Object* player = nullptr;
    Vec3 newSize{};                  // the box volume's size while the player is in it
    Vec3 originalSize{};             // and once they have left
    std::vector<std::string> sounds; // one rustle is picked, each as likely

    void start() override;
    void onTriggerEnter(Object& other) override;
    void onTriggerExit(Object& other) override;
    void describe(Describe& d) override;

private:
    AudioSource* source_ = nullptr;
    void resize(Vec3 size);
};

} // namespace lw::game
