#pragma once
// A locked gate: opened only with its key, bought at the shop.
// So far it holds only what the shop sets; the rest of it comes with the gates.
#include "platform/object.h"

namespace lw::game {

class openDoor : public Component {
public:
    bool haveKey = false; // the key of this gate has been bought
    void describe(Describe& d) override { d.field("haveKey", haveKey); }
};

} // namespace lw::game
