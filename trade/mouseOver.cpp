#include "trade/mouseOver.h"

#include "core/texts.h"
#include <charconv>

namespace lw::game {

std::string mouseOver::amountLine() const {
    char digits[32];
    auto end = std::to_chars(digits, digits + sizeof digits, numberLevel).ptr;
    return texts::text(upgradeOrAmount) + std::string(digits, end) + textBoxItemAmount;
}

void mouseOver::Selected() {
    show();
    bandejaPlay->play("bandejaMov3");
    if (!buyButton) return;
    buyButton->removeAllOnClick();
    buyButton->onClick([this] {
        ui::select(&object()); // the press on the buy button let go of the selection
        object().get<Button>()->click();
    });
}

void mouseOver::show() {
    bigIcon->get<Image>()->sprite = object().get<Image>()->sprite;
    bigIcon->setActive(true);
    itemName->text = shownName_ = texts::text(textBoxItemName);
    shownIn_ = int(texts::stored());
    itemDescription->text = texts::text(textBoxItemDescription);
    itemAmount->text = amountLine();
    itemName->object().setActive(true);
    itemDescription->object().setActive(true);
    itemAmount->object().setActive(true);
    if (buyButton) buyButton->object().setActive(true);
}

// The article on the panel when the player changes the language is written again in the new one.
void mouseOver::update() {
    if (shownIn_ < 0 || int(texts::stored()) == shownIn_) return;
    if (itemName->text == shownName_)
        show();
    else
        shownIn_ = -1; // another article is on the panel now
}

// The pointer gone from the article, the panel goes back to the one selected.
void mouseOver::onPointerExit() {
    Object* selected = ui::selected();
    mouseOver* shown = selected && selected->activeInHierarchy() ? selected->get<mouseOver>() : nullptr;
    if (shown && shown != this) shown->show();
}

void mouseOver::awake() {
    // A key bought gives its place and the selection to its seed, whose line the panel shows by then.
    object().get<Button>()->onClick([this] {
        if (ui::selected() == &object()) itemAmount->text = amountLine();
    });
}

void mouseOver::describe(Describe& d) {
    d.ref("bandejaPlay", bandejaPlay);
    d.ref("bigIcon", bigIcon);
    d.ref("itemName", itemName);
    d.ref("itemDescription", itemDescription);
    d.ref("itemAmount", itemAmount);
    d.field("textBoxItemName", textBoxItemName);
    d.field("textBoxItemDescription", textBoxItemDescription);
    d.field("upgradeOrAmount", upgradeOrAmount);
    d.field("numberLevel", numberLevel);
    d.field("textBoxItemAmount", textBoxItemAmount);
    d.ref("buyButton", buyButton, Ref::Optional);
    d.operation("Selected", [this] { Selected(); });
}

} // namespace lw::game
