// The bank's templates: the menu window "UI/Bank" and the double-bank offer.
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/i18n/Localization.h"
#include "progression/BankVideo.h"
#include "progression/ProgressionResources.h"
#include "progression/UIBankMenu.h"
#include "progression/WindowBuilder.h"

namespace castra {

namespace {

using engine::GameObject;
using W = WindowBuilder;

// Builds the window and hands its widgets to UIBankMenu through the menu's fields. The component
// is added before the widgets exist, because the click handlers capture its pointer.
GameObject* CreateBankMenu(GameObject* parent) {
  GameObject* root = W::Root("Bank", parent, true);
  auto* panel = W::Panel("Window", root, {720, 520});
  GameObject* p = panel->gameObject();
  auto* menu = root->AddComponent<UIBankMenu>();
  menu->mainTransform = panel->rectTransform();
  // One height per row, shared by the arrays below: index 2 puts both income labels at y 0, the
  // current value at x -150 and the next one at x 150. All four arrays must keep the same order,
  // or a label would land in another value's field.
  const float rows[] = {120, 60, 0, -60};
  engine::Ref<engine::ui::Text>* actual[] = {&menu->textLevelActual, &menu->textPercentageActual,
                                             &menu->textIncomeActual, &menu->textIncomeMaxActual};
  engine::Ref<engine::ui::Text>* next[] = {&menu->textLevelNext, &menu->textPercentageNext, &menu->textIncomeNext,
                                           &menu->textIncomeMaxNext};
  const char* names[] = {"Level", "Percentage", "Income", "IncomeMax"};
  for (int i = 0; i < 4; ++i) {
    *actual[i] = W::Label(std::string("Text") + names[i] + "Actual", p, {-150, rows[i]}, {220, 44});
    *next[i] = W::Label(std::string("Text") + names[i] + "Next", p, {150, rows[i]}, {220, 44});
  }
  menu->buttonUpgrade = W::Press("ButtonUpgrade", p, {0, -160}, {240, 80}, [menu] { menu->ButtonUpgrade(); });
  // The price parts and the free label are children of the button, so they move and disappear with
  // it.
  GameObject* b = menu->buttonUpgrade->gameObject();
  menu->imagePrice = W::Picture("ImagePrice", b, {-70, 0}, {40, 40}, "UI/Icons/gem");
  menu->imageGlowPrice = W::Picture("ImageGlowPrice", b, {0, 0}, {260, 100}, "UI/Glow/button");
  menu->textPrice = W::Label("TextPrice", b, {20, 0}, {140, 50});
  menu->textFree = W::Label("TextFree", b, {0, 0}, {200, 50});
  auto* area = engine::ui::UIBuilder::CreateRect("AreaNotification", p, {400, 60}, {0, -230});
  // The notification button and its tick share one spot inside this area, so switching the area
  // off removes both.
  menu->areaNotification = area->gameObject();
  W::Press("ButtonNotification", area->gameObject(), {-160, 0}, {56, 56}, [menu] { menu->ButtonNotification(); });
  menu->objectTickNotification = W::Picture("Tick", area->gameObject(), {-160, 0}, {44, 44}, "UI/Icons/tick")->gameObject();
  W::Press("ButtonClose", p, {330, 230}, {60, 60}, [menu] { menu->ButtonClose(); }, engine::Localization::Get("NORMAL/close_x"));
  return root;
}

// Both buttons forward to the BankVideo on the root, which holds the reward label.
GameObject* CreateDoubleBank(GameObject* parent) {
  GameObject* root = W::Root("CanvasDoubleBank", parent, true);
  auto* panel = W::Panel("Window", root, {480, 320})->gameObject();
  auto* offer = root->AddComponent<BankVideo>();
  offer->textReward = W::Label("TextReward", panel, {0, 40}, {400, 60});
  W::Press("ButtonVideo", panel, {0, -80}, {240, 80}, [offer] { offer->ButtonVideo(); });
  W::Press("ButtonClose", panel, {210, 130}, {60, 60}, [offer] { offer->ButtonClose(); }, engine::Localization::Get("NORMAL/close_x"));
  return root;
}

}  // namespace

// Registers the builders, not finished windows; code that instantiates them must use exactly these
// paths.
void ProgressionResources::RegisterBank() {
  engine::Resources::RegisterFactory("UI/Bank", CreateBankMenu);
  engine::Resources::RegisterFactory("Canvas/CanvasDoubleBank", CreateDoubleBank);
}

}  // namespace castra
