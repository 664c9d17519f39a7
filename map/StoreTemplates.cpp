// The store's window, panels, confirmation windows, the claim window and the offer popup,
// built in code.
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "map/MapResources.h"
#include "map/TemplateParts.h"
#include "map/OfferPackController.h"
#include "map/UICanvasClaimPurchase.h"
#include "map/UIPurchaseItem.h"
#include "map/UIShowOfferController.h"
#include "map/UIStoreChests.h"
#include "map/UIStoreHeroes.h"
#include "map/UIStoreIAPs.h"
#include "map/UIStoreMenu.h"
#include "map/UIStoreMercenaries.h"
#include "map/UIWindowStoreChest.h"
#include "map/UIWindowStoreHero.h"
#include "map/UIWindowStoreMercenary.h"

namespace castra {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::UIBuilder;

using P = TemplateParts;
constexpr auto Canvas = &TemplateParts::Canvas;
constexpr auto At = &TemplateParts::At;
// The text starts empty: fixed captions are set by the builder below, the rest is left to the
// controller that receives the pointer.
Text* Label(const std::string& name, GameObject* parent, Vec2 at, Vec2 size = {260, 40}) { return P::Label(name, parent, at, size); }
// Takes a localization key, not a finished text, unlike the helper it calls. The lookup happens
// once, while the object is being built; an empty key skips it and passes an empty label.
Button* Btn(const std::string& name, GameObject* parent, Vec2 at, Vec2 size = {160, 60}, const std::string& labelKey = {}) {
  return P::Btn(name, parent, at, size, labelKey.empty() ? std::string() : engine::Localization::Get(labelKey));
}
// Store pictures keep their taps: they sit under buttons.
Image* Pic(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const std::string& sprite = {}) {
  Image* i = P::Pic(name, parent, at, size, sprite);
  // Has to come after P::Pic, which has just switched the flag off. Decorations that should let
  // taps through switch it off once more at the call.
  i->raycastTarget = true;
  return i;
}
// Uses the default half-dark tint. The builders call it before they create their window box, so
// the blocker is made first and the window's own buttons come after it.
void Blocker(GameObject* root) { P::Blocker(root); }
// A bare page without canvas or blocker, because it is shown inside the store window. Its 1200 x
// 700 equals the size of PanelsBin in Store, so the two must change together.
GameObject* Panel(const std::string& name, GameObject* parent) {
  return UIBuilder::CreateRect(name, parent, {1200, 700})->gameObject();
}

// Builds the store's frame only: title, gem count, close button, tabs and an empty bin for the
// pages, which have factories of their own. The component is added before the children so that its
// references and the click handlers can be filled as each child appears.
GameObject* Store(GameObject* parent) {
  GameObject* root = Canvas("Store", MapResources::kStoreSortingOrder, parent);
  Blocker(root);
  auto* store = root->AddComponent<UIStoreMenu>();
  GameObject* box = Pic("Window", root, {0, 0}, {1600, 900}, "UI/Dialog/box")->gameObject();
  store->textTitle = Label("TextTitle", box, {0, 400}, {600, 60});
  store->textSubtitle = Label("TextSubtitle", box, {0, 345}, {600, 40});
  store->imageGlowSubtitle = Pic("GlowSubtitle", box, {0, 345}, {620, 50}, "UI/Store/glow");
  store->imageGlowSubtitle->raycastTarget = false;
  store->textCrystals = Label("TextCrystals", box, {620, 400}, {200, 50});
  Pic("GemIcon", box, {540, 400}, {36, 36}, "UI/Icons/gem")->raycastTarget = false;
  Button* close = Btn("ButtonClose", box, {760, 410}, {70, 70}, "NORMAL/close_x");
  // The handler keeps a raw pointer to the component, which sits on the root of the same object
  // tree as the button.
  close->onClick.AddListener(store, [store] { store->ButtonClose(); });
  store->buttonClose = close;
  GameObject* tabs = UIBuilder::CreateRect("Categories", box, {200, 600}, {-680, 0})->gameObject();
  auto* layout = tabs->AddComponent<engine::ui::VerticalLayoutGroup>();
  layout->spacing = 0;
  store->CategoriesLayout = layout;
  // The position in this list is the tab's number everywhere: it picks the label in kTabLabels,
  // the entry in buttonPanel and the argument of ButtonPanel. Tab 2, for example, is TabHeroes
  // with the hero title. Reordering one list means reordering the others.
  static const char* const kTabs[] = {"TabCrystals", "TabChests", "TabHeroes", "TabMercenaries", "TabOfferPacks"};
  static const char* const kTabLabels[] = {"HUD/gems", "STORE/title_chest", "STORE/title_hero", "STORE/title_mercenary",
                                           "STORE/title_offerpacks"};
  for (int i = 0; i < 5; ++i) {
    // Tabs get no position of their own, since the vertical layout group on their parent arranges
    // them. Five tabs of height 100 with no spacing take 500 of the column's 600.
    Button* tab = Btn(kTabs[i], tabs, {0, 0}, {180, 100}, kTabLabels[i]);
    // The number is captured by value, so each tab keeps its own; a reference to i would be dead
    // by the time of a click.
    tab->onClick.AddListener(store, [store, i] { store->ButtonPanel(i); });
    store->buttonPanel[static_cast<size_t>(i)] = tab;
  }
  // Centred at 100 and 1200 wide, the bin runs from -500 to 700, clear of the tab column that ends
  // at -580. Its top edge is at 310, just under the subtitle, which reaches down to 325.
  store->transformPanelsBin = UIBuilder::CreateRect("PanelsBin", box, {1200, 700}, {100, -40});
  return root;
}

// Six buttons in a grid of three columns and two rows. The reward and price texts are appended in
// button order, so entry i of either vector belongs to the button that calls ButtonBuyIAP(i).
GameObject* PanelIAPs(GameObject* parent) {
  GameObject* root = Panel("PanelIAPs", parent);
  auto* p = root->AddComponent<UIStoreIAPs>();
  for (int i = 0; i < 6; ++i) {
    // The remainder picks the column and the comparison picks the row: button 4 has remainder 1
    // and is not below 3, so it lands at (0, -160).
    const Vec2 at{-400.0f + 400.0f * static_cast<float>(i % 3), i < 3 ? 160.0f : -160.0f};
    Button* b = Btn("ButtonIAP" + std::to_string(i), root, at, {300, 280});
    b->onClick.AddListener(p, [p, i] { p->ButtonBuyIAP(i); });
    p->textRewardIAP.push_back(Label("TextReward", b->gameObject(), {0, 40}));
    p->textPriceIAP.push_back(Label("TextPrice", b->gameObject(), {0, -100}));
  }
  return root;
}

GameObject* PanelChests(GameObject* parent) {
  GameObject* root = Panel("PanelChests", parent);
  auto* p = root->AddComponent<UIStoreChests>();
  for (int i = 0; i < 3; ++i) {
    // The three chests stand at x = -400, 0 and 400, which leaves 80 between buttons 320 wide.
    Button* b = Btn("ButtonChest" + std::to_string(i), root, {-400.0f + 400.0f * static_cast<float>(i), 0}, {320, 480});
    b->onClick.AddListener(p, [p, i] { p->ButtonBuyChest(i); });
    // Each chest by its name and picture, its price in gems below.
    static const char* const kTitles[] = {"STORE/chest_bronze_title", "STORE/chest_silver_title", "STORE/chest_gold_title"};
    Label("TextTitle", b->gameObject(), {0, 190}, {300, 40})->text = engine::Localization::Get(kTitles[i]);
    static const char* const kPictures[] = {"UI/Store/chest_bronze", "UI/Store/chest_silver", "UI/Store/chest_gold"};
    Pic("ImageChest", b->gameObject(), {0, 20}, {220, 190}, kPictures[i])->raycastTarget = false;
    Pic("GemIcon", b->gameObject(), {-45, -200}, {30, 30}, "UI/Icons/gem")->raycastTarget = false;
    // Left without text here. Entry i belongs to chest i, so the order of the pushes must follow
    // the order of the buttons.
    p->textPriceChest.push_back(Label("TextPrice", b->gameObject(), {0, -200}));
  }
  return root;
}

GameObject* PanelHeroes(GameObject* parent) {
  GameObject* root = Panel("PanelHeroes", parent);
  auto* p = root->AddComponent<UIStoreHeroes>();
  // Created before the slots and as large as the whole panel, so it must not take taps: Pic has
  // switched them on.
  p->imageGlowHero = Pic("GlowHero", root, {0, 0}, {1200, 700}, "UI/Store/glow");
  p->imageGlowHero->raycastTarget = false;
  for (int k = 0; k < UIStoreHeroes::kSlots; ++k) {
    const size_t s = static_cast<size_t>(k);
    // A step of 170 for slots 160 wide leaves gaps of 10; slot 3 lands at x = 0. Another kSlots
    // needs a new start value to keep the row centred.
    Button* b = Btn("SlotHero" + std::to_string(k), root, {-510.0f + 170.0f * static_cast<float>(k), 0}, {160, 420});
    // Passes the place in the row, so it is up to the panel to know which hero stands there.
    b->onClick.AddListener(p, [p, k] { p->ButtonBuySlot(k); });
    GameObject* go = b->gameObject();
    p->slot[s] = go;
    p->heroTitle[s] = Label("Title", go, {0, 170}, {150, 40})->gameObject();
    p->heroUnlockedShow[s] = Label("Owned", go, {0, -170}, {150, 40})->gameObject();
    // Shares its spot with the Owned label, so only one of the two can be shown legibly at a time.
    // The price is a child of this rect and disappears along with it.
    GameObject* buy = UIBuilder::CreateRect("Buy", go, {150, 60}, {0, -170})->gameObject();
    p->heroUnlockedHide[s] = buy;
    p->textPriceHero[s] = Label("TextPrice", buy, {0, 0}, {150, 50});
  }
  return root;
}

GameObject* PanelMercenaries(GameObject* parent) {
  GameObject* root = Panel("PanelMercenaries", parent);
  auto* p = root->AddComponent<UIStoreMercenaries>();
  for (int i = 0; i < UIStoreMercenaries::N; ++i) {
    const size_t s = static_cast<size_t>(i);
    // Five columns, 260 apart, in two rows: number 7 has remainder 2 and goes to (0, -170). There
    // is room for ten; number 10 would land on top of number 5.
    const Vec2 at{-520.0f + 260.0f * static_cast<float>(i % 5), i < 5 ? 170.0f : -170.0f};
    Button* b = Btn("Mercenary" + std::to_string(i), root, at, {240, 320});
    b->onClick.AddListener(p, [p, i] { p->ButtonBuyMercenary(i); });
    GameObject* go = b->gameObject();
    // The sprite's name ends in the mercenary's number, so pictures must be numbered in the same
    // order as the cards.
    p->imageMercenaryCard[s] = Pic("Card", go, {0, 30}, {200, 200}, "UI/Mercenaries/mercenary_" + std::to_string(i));
    p->mercenaryTitle[s] = Label("Title", go, {0, 140}, {220, 40})->gameObject();
    p->mercenaryUnlockedShow[s] = Label("Owned", go, {0, -130}, {220, 40})->gameObject();
    GameObject* buy = UIBuilder::CreateRect("Buy", go, {220, 50}, {0, -130})->gameObject();
    p->mercenaryUnlockedHide[s] = buy;
    p->textPriceMercenary[s] = Label("TextPrice", buy, {0, 0}, {200, 40});
    // A child of the card rather than of Buy, so hiding the price does not hide the requirement.
    p->textRequirementMercenary[s] = Label("TextRequirement", go, {0, -100}, {220, 60});
  }
  return root;
}

// Builds one offer column and stores its parts in v, which is one of the two views inside p. The
// flag decides the column's name and which purchase its button starts; the layout is the same for
// both.
void OfferColumn(OfferPackController* p, OfferPackController::OfferView& v, GameObject* root, float x, bool fixed) {
  GameObject* col = UIBuilder::CreateRect(fixed ? "Offer1" : "Offer2", root, {560, 660}, {x, 0})->gameObject();
  v.Header = Pic("Header", col, {0, 280}, {540, 90});
  v.NameText = Label("NameText", col, {0, 280}, {500, 60});
  // Slots stand at x = -195, -65, 65 and 195. Each pass appends once to all three vectors, so one
  // index names the slot, its icon and its amount. Objs holds the parent of the other two, so
  // switching it off hides both.
  for (int i = 0; i < 4; ++i) {
    GameObject* slot = UIBuilder::CreateRect("Item" + std::to_string(i), col, {120, 160},
                                             {-195.0f + 130.0f * static_cast<float>(i), 80})->gameObject();
    v.Objs.push_back(slot);
    v.Items.push_back(Pic("Icon", slot, {0, 20}, {100, 100}));
    v.ItemsTexts.push_back(Label("Amount", slot, {0, -60}, {120, 40}));
  }
  v.OldPrice = Label("OldPrice", col, {0, -120}, {300, 40});
  Button* buy = Btn("ButtonBuy", col, {0, -220}, {300, 90});
  // The price is written on the button's own label. It is found by name, so this string must match
  // the name CreateButton gives that label.
  v.Price = engine::ui::UI::FindByName<Text>(buy->gameObject(), "Text");
  if (fixed) buy->onClick.AddListener(p, [p] { p->BuyFixedOffer(); });
  else buy->onClick.AddListener(p, [p] { p->BuySecondOffer(); });
}

// Sixteen paths, header_0 to header_15, shared by the offer panel, the claim window and the popup.
// The claim window picks one by pack index, so the order of the pictures has to follow the order
// of the packs.
std::vector<std::string> Headers() { return TemplateParts::Sprites("UI/Offers/header_", 16); }

GameObject* PanelOfferPacks(GameObject* parent) {
  GameObject* root = Panel("PanelOfferPacks", parent);
  auto* p = root->AddComponent<OfferPackController>();
  p->headers = Headers();
  // Columns 560 wide centred at -300 and 300 cover -580 to -20 and 20 to 580.
  OfferColumn(p, p->offer1, root, -300, true);
  OfferColumn(p, p->offer2, root, 300, false);
  // Placed over the second column, the one with a time limit. The timer text is its child, so
  // hiding the ribbon hides both.
  p->timerRibbon = Pic("TimerRibbon", root, {300, 330}, {300, 50})->gameObject();
  p->offer2Timer = Label("Offer2Timer", p->timerRibbon.get(), {0, 0}, {280, 40});
  return root;
}

// Shared frame of the three confirmation windows. W must offer ButtonOk and ButtonCancel. The
// created parts go back through the reference parameters because each window class keeps them in
// fields of different names; the caller has to store them.
template <class W>
GameObject* Confirm(const std::string& name, GameObject* parent, W*& window, Image*& image, Text*& title, Text*& price) {
  // Five above the store's order, so the confirmation and its blocker lie over the open store.
  GameObject* root = Canvas(name, MapResources::kStoreSortingOrder + 5, parent);
  Blocker(root);
  GameObject* box = Pic("Window", root, {0, 0}, {600, 500}, "UI/Dialog/box")->gameObject();
  window = root->AddComponent<W>();
  title = Label("TextTitle", box, {0, 200}, {540, 50});
  image = Pic("Image", box, {0, 50}, {220, 220});
  price = Label("TextPrice", box, {0, -100}, {300, 50});
  // The handlers hold a copy of the pointer, not a reference to the caller's local variable, which
  // is gone when a button is pressed.
  W* w = window;
  Btn("ButtonOk", box, {-120, -190}, {200, 70}, "NORMAL/ok")->onClick.AddListener(w, [w] { w->ButtonOk(); });
  Btn("ButtonCancel", box, {120, -190}, {200, 70}, "NORMAL/cancel")->onClick.AddListener(w, [w] { w->ButtonCancel(); });
  return root;
}

// The local pointers start without a value and are valid only once Confirm has returned, since it
// assigns all four. The mercenary and hero windows work the same way.
GameObject* BuyChest(GameObject* parent) {
  UIWindowStoreChest* w;
  Image* i;
  Text *t, *p;
  GameObject* root = Confirm("CanvasStoreBuyChest", parent, w, i, t, p);
  w->imageChest = i;
  w->textChestTitle = t;
  w->textChestPrice = p;
  return root;
}

GameObject* BuyMercenary(GameObject* parent) {
  UIWindowStoreMercenary* w;
  Image* i;
  Text *t, *p;
  GameObject* root = Confirm("CanvasStoreBuyMercenary", parent, w, i, t, p);
  w->imageMercenary = i;
  w->textMercenaryTitle = t;
  w->textMercenaryPrice = p;
  return root;
}

GameObject* BuyHero(GameObject* parent) {
  UIWindowStoreHero* w;
  Image* i;
  Text *t, *p;
  GameObject* root = Confirm("CanvasStoreBuyHero", parent, w, i, t, p);
  w->imageHero = i;
  w->textHeroTitle = t;
  w->textHeroPrice = p;
  // Confirm does not hand back the window box, so it is reached as the image's parent; the extra
  // texts then sit in the same box as the common ones.
  GameObject* box = i->gameObject()->parent();
  w->textHeroDescription = Label("TextDescription", box, {0, -60}, {540, 40});
  w->textStatsHp = Label("TextHp", box, {-180, -140}, {160, 40});
  w->textStatsAttack = Label("TextAttack", box, {0, -140}, {160, 40});
  w->textStatsDefence = Label("TextDefence", box, {180, -140}, {160, 40});
  return root;
}

// One entry of the claim window, created once per item in the pack. The component must be on the
// root, because ShowPack looks for it there before filling in icon and amount.
GameObject* PurchaseItem(GameObject* parent) {
  GameObject* root = UIBuilder::CreateRect("PurchaseItem", parent, {140, 180})->gameObject();
  auto* item = root->AddComponent<UIPurchaseItem>();
  item->icon = Pic("Icon", root, {0, 20}, {120, 120});
  item->amount = Label("Amount", root, {0, -70}, {140, 40});
  return root;
}

GameObject* ClaimPurchase(GameObject* parent) {
  GameObject* root = Canvas("CanvasClaimPurchase", MapResources::kCeremonySortingOrder, parent);
  Blocker(root);
  GameObject* box = Pic("Window", root, {0, 0}, {900, 560}, "UI/Dialog/box")->gameObject();
  auto* claim = root->AddComponent<UICanvasClaimPurchase>();
  claim->headers = Headers();
  claim->header = Pic("Header", box, {0, 230}, {860, 90});
  claim->titleText = Label("TitleText", box, {0, 230}, {800, 60});
  GameObject* items = UIBuilder::CreateRect("ItemsParent", box, {860, 200}, {0, 30})->gameObject();
  // ShowPack puts the item views under this object; without it they would go straight under the
  // canvas root.
  claim->ItemsParent = items;
  Btn("ButtonClose", box, {0, -210}, {240, 80}, "NORMAL/close")->onClick.AddListener(claim, [claim] { claim->ButtonClose(); });
  return root;
}

// Has no blocker, unlike the windows above, so the popup does not cover the screen around its
// body.
GameObject* ShowOffer(GameObject* parent) {
  GameObject* root = Canvas("CanvasShowOffer", MapResources::kPopupSortingOrder, parent);
  auto* popup = root->AddComponent<UIShowOfferController>();
  // Hung by its top-left corner from the screen's: shown 10 units in, below the top bar's
  // rows, and hidden once it has slid its whole width (200) out past the edge.
  Button* body = Btn("Body", root, {0, 0}, {200, 200});
  body->onClick.AddListener(popup, [popup] { popup->OpenOffer(); });
  auto* rt = body->GetComponent<RectTransform>();
  // With both anchors and the pivot at the top left, the anchored position is the offset between
  // the two corners: x = -200 puts the 200-wide body exactly outside the left edge.
  rt->SetAnchors({0, 1}, {0, 1});
  rt->SetPivot({0, 1});
  popup->mainTransform = rt;
  popup->headerSprites = Headers();
  popup->headerImage = Pic("Header", body->gameObject(), {0, 40}, {190, 50});
  popup->offerNameText = Label("OfferName", body->gameObject(), {0, 40}, {180, 50});
  popup->offerNameText->fontSize = 20;  // a pack's name on one line, clear of the close button
  // Shares the row at -30 with the timer and its clock, so the two are readable only one at a
  // time.
  popup->specialOfferText = Label("SpecialOffer", body->gameObject(), {0, -30}, {180, 40});
  popup->timerDescriptionText = Label("Timer", body->gameObject(), {20, -30}, {140, 40});
  popup->timerClockImage = Pic("Clock", body->gameObject(), {-70, -30}, {36, 36}, "UI/Icons/clock");
  Btn("ButtonClose", body->gameObject(), {80, 80}, {36, 36})->onClick.AddListener(popup, [popup] { popup->Close(); });
  // Done after the anchors and the pivot are set, because the position is measured from them. The
  // popup therefore starts off screen.
  rt->SetAnchoredPosition(popup->positionHidden);
  return root;
}

}  // namespace

// Ties each resource path to its builder. It must run before one of these paths is instantiated.
// The functions are passed, not called, so no window is built here.
void RegisterStoreTemplates() {
  using R = engine::Resources;
  R::RegisterFactory(UIStoreMenu::STORE_PATH, Store);
  R::RegisterFactory("UI/WindowStore/PanelIAPs", PanelIAPs);
  R::RegisterFactory("UI/WindowStore/PanelChests", PanelChests);
  R::RegisterFactory("UI/WindowStore/PanelHeroes", PanelHeroes);
  R::RegisterFactory("UI/WindowStore/PanelMercenaries", PanelMercenaries);
  R::RegisterFactory("UI/WindowStore/PanelOfferPacks", PanelOfferPacks);
  R::RegisterFactory(UIStoreChests::CONFIRM_PATH, BuyChest);
  R::RegisterFactory(UIStoreHeroes::CONFIRM_PATH, BuyHero);
  R::RegisterFactory(UIStoreMercenaries::CONFIRM_PATH, BuyMercenary);
  R::RegisterFactory(UICanvasClaimPurchase::ITEM_PATH, PurchaseItem);
  R::RegisterFactory("Store/CanvasClaimPurchase", ClaimPurchase);
  // The same text as OfferPacksManager::POPUP_PATH, but written out, so a change to one needs the
  // other.
  R::RegisterFactory("Canvas/CanvasShowOffer", ShowOffer);
}

}  // namespace castra
