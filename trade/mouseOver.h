#pragma once
// The item inspector of one shop article: when its button is selected it fills the shop's detail panel with
// the article's picture, name, description and its level or amount, and nudges the tray; the pointer over it
// shows it there too, until the pointer leaves. The panel's buy button then buys the article selected.
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/ui.h"

#include <string>

namespace lw::game {

class mouseOver : public Component, public PointerHandler {
public:
    Animator* bandejaPlay = nullptr;      // the shop's tray; "bandejaMov3" on selection
    Object* bigIcon = nullptr;            // the detail panel's picture; carries an image
    TextLabel* itemName = nullptr;        // the detail panel's three lines
    TextLabel* itemDescription = nullptr;
    TextLabel* itemAmount = nullptr;
    // The texts by their keys (core/texts.h), shown in the stored language.
    std::string textBoxItemName;          // the article's name
    std::string textBoxItemDescription;   // the article's description
    std::string upgradeOrAmount;          // the text before the number on the amount line
    float numberLevel = 0;                // a level or a count, written by the shop
    std::string textBoxItemAmount;        // the text after the number, such as a limit "/10"
    Button* buyButton = nullptr;          // the detail panel's "购买": buys the article last selected

    // Shows this article on the detail panel and gives it the buy button; bound to the button's selection.
    void Selected();
    // Fills the detail panel with this article.
    void show();
    // The amount line: upgradeOrAmount, numberLevel in its shortest decimal form, textBoxItemAmount.
    std::string amountLine() const;

    // A click on the button, by the pointer, a finger, Return or the gamepad, writes the amount line again
    // after the purchase it made.
    void awake() override;
    void update() override;
    void describe(Describe& d) override;
    void onPointerEnter() override { show(); }
    void onPointerExit() override;

private:
    std::string shownName_; // the name it last wrote on the panel, and in which language
    int shownIn_ = -1;
};

} // namespace lw::game
