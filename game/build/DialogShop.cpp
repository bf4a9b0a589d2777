/*
 * Runs the build shop's panel: opening and closing it, switching tabs and scrolling an entry into
 * view. Tab changes end in showTab, which sets the page, the button pictures and the title
 * together; choonshop and mmmOpen first ask pageReady whether the page has content. While the
 * tutorial runs, two step tables decide when the panel appears, where the hand points and when
 * closing hides it. Outside the tutorial the panel simply follows Open and Close.
 */
#include "game/build/DialogShop.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "game/build/DialogShopLayout.h"
#include "game/build/ItemBuild.h"
#include "game/core/GameData.h"
#include "game/meta/QVRLanguage.h"
#include "game/meta/QVRUILanguage.h"
#include "game/ui/DialogParts.h"
#include "game/world/Manager.h"
#include "game/world/TutorialSteps.h"

namespace game {

namespace {

// Tutorial steps at which the shop opens, each with the element or object its hand points at.
struct OpenStep {
  int step;
  const char* target;
  // True points the hand with handAt; false scrolls the list to the entry and uses handOn.
  bool worldHand;
};
constexpr OpenStep kOpenSteps[] = {
    {tutorial_step::kShopPlotEntry, ItemBuild::kPlotEntry, false},
    {tutorial_step::kShopHouseEntry, ItemBuild::kHouseEntry, false},
    {tutorial_step::kShopHenHouseEntry, ItemBuild::kHenHouseEntry, false},
    {tutorial_step::kShopFeedMillEntry, ItemBuild::kFeedMillEntry, true},
};
// Tutorial steps at which closing hides the panel (elsewhere it stays for the next hand).
constexpr int kCloseSteps[] = {tutorial_step::kPlotPlaced, tutorial_step::kHousePlaced,
                               tutorial_step::kBuyHenHouse, tutorial_step::kBuyFeedMill};

// Null means the shop has no part in this step, and Open then leaves the panel as it is.
const OpenStep* openStep(int step) {
  for (const OpenStep& s : kOpenSteps)
    if (s.step == step) return &s;
  return nullptr;
}

bool closesAt(int step) {
  for (int s : kCloseSteps)
    if (s == step) return true;
  return false;
}

void notice(const char* key) {
  GameData::mmmNotice(QVRLanguage::mmmTranslation(key));
}

}  // namespace

// Built under an inactive node, so nothing wakes before the fields are in place.
DialogShop* DialogShop::mmmBuild(eng::Scene& scene) {
  eng::Node* root = eng::makeCanvas(scene, kNodeName, kCanvasOrder)->node();
  root->setActive(false);
  auto* shop = root->addComponent<DialogShop>();
  // Fills the page, button and title fields that showTab walks through, so it has to run before
  // the root becomes active.
  shop_layout::buildPanel(root, *shop);
  root->setActive(true);
  return shop;
}

DialogShop::DialogShop() : Dialog({.parts = 1, .locksCamera = true}) {
  registerOperation("mmmOpen", [this](const eng::Arg& tab) { mmmOpen(eng::argInt(tab)); });
  registerOperation("Open", &DialogShop::Open);
  registerOperation("Close", &DialogShop::Close);
  registerOperation("choonshop", [this](const eng::Arg& tab) { choonshop(eng::argInt(tab)); });
  // A swipe along the list, for scripts that cannot swipe.
  registerOperation("mmmShowEntry", [this](const eng::Arg& entry) { mmmShowEntry(eng::argString(entry)); });
}

// current_ already starts at kTabBuild, but the pages, button pictures and title still have to be
// switched to match it.
void DialogShop::ready() {
  // The first page without the tutorial's refusal or a click: nothing was pressed yet.
  showTab(kTabBuild);
}

eng::Node* DialogShop::panel() const {
  return node()->child(0);
}

void DialogShop::Open() {
  int step = shop_tutorial::step();
  const OpenStep* hand = step > 0 ? openStep(step) : nullptr;
  // Outside the tutorial the panel always shows; inside it, only at a step listed in kOpenSteps.
  if (step <= 0 || hand) setPartsShown(true);
  if (hand && hand->worldHand)
    shop_tutorial::handAt(hand->target);
  else if (hand) {
    mmmShowEntry(hand->target);  // the list does not scroll during the tutorial
    shop_tutorial::handOn(hand->target);
  }
  openingSteps(true);
}

// Relies on the nesting view, content, entry, with the ScrollView on the entry's grandparent. If a
// link is missing, nothing scrolls.
void DialogShop::mmmShowEntry(const std::string& entry) {
  eng::Node* item = scene().find(entry);
  eng::Node* content = item ? item->parent() : nullptr;
  eng::Node* view = content ? content->parent() : nullptr;
  auto* list = view ? view->getComponent<eng::ScrollView>() : nullptr;
  if (!list) return;
  eng::Rect at = eng::UiRect::place(*item, {}), frame = eng::UiRect::place(*view, {});
  // The entry's middle minus half the view's width: an entry at 900, 200 wide, in a view of 600
  // gives 900 + 100 - 300 = 700.
  list->scrollTo(at.x + at.w / 2 - frame.w / 2);
}

void DialogShop::Close() {
  int step = shop_tutorial::step();
  if (step <= 0 || closesAt(step)) setPartsShown(false);
  openingSteps(false);
}

// Refusals come first, so the click sounds only when the tab really changes.
void DialogShop::choonshop(int i) {
  if (shop_tutorial::running()) return notice("tutorial2");
  if (!pageReady(i)) return notice("comingsoon");
  showTab(i);
  dialog::clickSound();
}

// Unlike choonshop this gives no notice: with an empty page or during the tutorial, the shop opens
// on the tab it last showed.
void DialogShop::mmmOpen(int i) {
  if (!shop_tutorial::running() && pageReady(i)) showTab(i);
  Open();
}

bool DialogShop::pageReady(int i) const {
  // The order matters: the range is tested before indexing, and the pointer before its children
  // are counted.
  return i >= 0 && size_t(i) < mangshop.size() && mangshop[size_t(i)] &&
         mangshop[size_t(i)]->childCount() > 0;
}

// Does not check i itself: choonshop and mmmOpen ask pageReady first, and ready passes a fixed
// tab.
void DialogShop::showTab(int i) {
  current_ = i;
  for (size_t j = 0; j < mangshop.size(); ++j) {
    bool chosen = int(j) == i;
    if (mangshop[j]) mangshop[j]->setActive(chosen);
    // select and unselect are read at the button's index, so they need an entry for each button.
    if (j < mangButton.size() && mangButton[j])
      if (auto* picture = mangButton[j]->node()->getComponent<eng::Image>())
        picture->setSprite(chosen ? select[j] : unselect[j]);
  }
  if (!titleShop || size_t(i) >= nameENG.size()) return;
  titleShop->setText(QVRLanguage::mmmTranslation(nameENG[size_t(i)]));
  // The label's key follows the title, so it does not keep the key of the earlier tab.
  if (auto* label = titleShop->node()->getComponent<QVRUILanguage>()) label->mKey = nameENG[size_t(i)];
}

}  // namespace game
