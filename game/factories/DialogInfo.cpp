/*
 * Builds one window with a hidden level table per kind of object and shows the one that fits the
 * selected object. Other subsystems hand in their fillers through registerPanel(); SelectOB()
 * stores the selection, and Open() calls fill(), which picks the panel, lets the filler write its
 * cells and tints the row of the object's level. Next and Prev move a page cursor inside the
 * selection and call fill() again. Cells are found by child position, so the order in which the
 * builders add nodes is part of the contract with the fillers.
 */
#include "game/factories/DialogInfo.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_builder.h"
#include "game/ui/DialogParts.h"
#include "game/world/Manager.h"

namespace game {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

constexpr int kImages = 3;
constexpr float kBadgeWidth = 130, kHeaderHeight = 76, kRowHeight = 62, kRowGap = 8;
// The height is 76 + 5 x (62 + 8) = 426; the last row ends at 418, leaving one row gap below it.
constexpr eng::Vec2 kPanelSize{800, kHeaderHeight + DialogInfo::kLevels*(kRowHeight + kRowGap)};
constexpr const char* kRowSprite = "shape:panel";

// A column of a level table: an emoji over it, or header image n (1 to 3) standing there.
struct Column {
  const char* glyph = nullptr;
  int image = 0;
};

// The name becomes the panel's node name, and mmmBuild() and panelOf() look panels up by it, so a
// change here has to be made in mmmBuild() too. The position of a column decides which text of a
// row stands under it.
struct PanelLook {
  DialogInfo::Loai kind;
  const char* name;
  std::vector<Column> columns;
  int levels = DialogInfo::kLevels;
};

// The six level tables: the columns in the order of a row's texts.
const std::vector<PanelLook>& panelLooks() {
  using L = DialogInfo::Loai;
  static const std::vector<PanelLook> looks = {
      {L::odat, "infoField", {{"💵"}, {"⏱️"}, {nullptr, 2}, {"⭐"}}},
      {L::nhadan, "infoNhaDan", {{"👷"}}},
      {L::trangtri, "infotrangtri", {{"⚡"}}, 1},
      {L::chuongvatnuoi, "infochuong", {{nullptr, 1}, {"⏱️"}, {nullptr, 3}, {"💩"}, {"⭐"}}},
      {L::caylaunam, "infoCayLauNam", {{"⏱️"}, {nullptr, 2}, {"🍂"}, {"⭐"}}},
      {L::nhamay, "infoNhaMay", {{"⏱️"}, {nullptr, 2}, {"⭐"}}},
      {L::nhakho, "infoNhaKho", {{"📦"}}},
  };
  return looks;
}

std::map<DialogInfo::Loai, DialogInfo::Panel>& panels() {
  // A local static is created on first use, so a subsystem may register its panel before this
  // dialog exists, even during static initialisation.
  static std::map<DialogInfo::Loai, DialogInfo::Panel> table;
  return table;
}

const DialogInfo::Panel* registeredPanel(DialogInfo::Loai kind) {
  auto it = panels().find(kind);
  // An entry without a fill function counts as not registered, so callers can call fill without
  // testing it.
  return it == panels().end() || !it->second.fill ? nullptr : &it->second;
}

// The box of column c of n in a row or the header.
RectSpec columnBox(size_t c, size_t n, float height) {
  // The columns share what the badge leaves. With four columns each gets (800 - 130) / 4 = 167.5,
  // so column 1 starts at 130 + 167.5 + 5 = 302.5 and its box is 157.5 wide, which leaves 10
  // between neighbours.
  float width = (kPanelSize.x - kBadgeWidth) / float(n);
  return RectSpec::at(anchor::kLeft, {width - 10, height}, {kBadgeWidth + width * float(c) + 5, 0});
}

// Header image n stands over the column that names it, or at the left above the level badges.
RectSpec imageBox(const PanelLook& look, int n) {
  for (size_t c = 0; c < look.columns.size(); ++c)
    if (look.columns[c].image == n) return columnBox(c, look.columns.size(), kHeaderHeight - 10);
  return RectSpec::at(anchor::kLeft, {kBadgeWidth - 20, kHeaderHeight - 6}, {10, 0});
}

// The images stay hidden until a filler gives them a picture.
void buildHeader(eng::Node* panel, const PanelLook& look) {
  eng::Node* header = eng::makeNode(panel, "Header", RectSpec::band(0, kHeaderHeight));
  // All three images are made for every kind, even where no column names them, so headerImage()
  // finds 1 to 3 in any panel built here.
  for (int n = 1; n <= kImages; ++n)
    dialog::makeGlyph(header, "Image" + std::to_string(n), imageBox(look, n), "")->node()->setActive(false);
  for (size_t c = 0; c < look.columns.size(); ++c)
    if (look.columns[c].glyph)
      dialog::makeGlyph(header, "Col" + std::to_string(c + 1),
                        columnBox(c, look.columns.size(), kHeaderHeight - 16), look.columns[c].glyph);
}

void buildRow(eng::Node* panel, const PanelLook& look, int level) {
  // Level 1 starts right below the header at 76, level 2 at 76 + 70 = 146 and level 5 at 356.
  float y = kHeaderHeight + float(level - 1) * (kRowHeight + kRowGap);
  eng::Image* row =
      eng::makeImage(panel, "Level" + std::to_string(level),
                     RectSpec::at(anchor::kTopLeft, {kPanelSize.x, kRowHeight}, {0, y}), kRowSprite);
  row->setRaycastTarget(false);
  // The badge has to be the row's first child. It takes position 0, so the texts land on 1 onward,
  // the numbers rowText() uses.
  eng::Node* badge =
      eng::makeNode(row->node(), "Badge", RectSpec::at(anchor::kLeft, {kBadgeWidth, kRowHeight}));
  dialog::makeGlyph(badge, "Star", RectSpec::at(anchor::kLeft, {46, 46}, {16, 0}), "⭐");
  dialog::makeValue(badge, "Text", RectSpec::fill(64, 6, 10, 8), std::to_string(level), 32);
  for (size_t c = 0; c < look.columns.size(); ++c)
    dialog::makeValue(row->node(), "Text" + std::to_string(c + 1),
                      columnBox(c, look.columns.size(), kRowHeight - 12), "", 32);
}

eng::Node* buildPanel(eng::Node* window, const PanelLook& look) {
  eng::Node* panel = eng::makeNode(window, look.name, RectSpec::at(anchor::kTop, kPanelSize, {0, 104}));
  // The header goes in before the rows and takes child 0, which makes a row's child index equal to
  // its level. Anything inserted between them would shift the cells that rowText() and
  // tintCurrentLevel() reach.
  buildHeader(panel, look);
  for (int level = 1; level <= look.levels; ++level) buildRow(panel, look, level);
  panel->setActive(false);
  return panel;
}

void buildWindow(eng::Node* root, DialogInfo& dialog) {
  eng::Node* window =
      eng::makePanel(root, "Window", RectSpec::centered({880, kPanelSize.y + 150}, {0, 24}))->node();
  eng::Image* ribbon =
      eng::makeImage(window, "Ribbon", RectSpec::at(anchor::kTop, {460, 80}, {0, -34}), sprites::kButtonBlue);
  ribbon->setRaycastTarget(false);
  dialog::makeGlyph(ribbon->node(), "Icon", RectSpec::at(anchor::kLeft, {54, 54}, {20, -2}), "ℹ️");
  dialog.txtName = dialog::makeValue(ribbon->node(), "txtName", RectSpec::fill(84, 8, 30, 12), "", 36,
                                     eng::Color::white());
  dialog.txtName->setOutline(dialog::kOutline, 3);
  dialog::makeCloseButton(window, [&dialog] {
    dialog::clickSound();
    dialog.Close();
  });
  // The click handler copies op, because the parameter is gone once the arrow is built, but it
  // refers to the dialog, which must outlive the button.
  auto arrow = [&](const char* name, eng::Vec2 anchorPoint, float x, const char* glyph,
                   void (DialogInfo::*op)()) {
    dialog::makeGlyphButton(window, name, RectSpec::at(anchorPoint, {76, 96}, {x, 20}),
                            sprites::kButtonOrange, glyph, "", [&dialog, op] {
                              dialog::clickSound();
                              (dialog.*op)();
                            });
  };
  arrow("btnPrev", anchor::kLeft, -50, "◀️", &DialogInfo::Prev);
  arrow("btnNext", anchor::kRight, 50, "▶️", &DialogInfo::Next);
  for (const PanelLook& look : panelLooks()) buildPanel(window, look);
}

}  // namespace

void DialogInfo::registerPanel(Loai kind, Panel panel) {
  // Nothing is redrawn here: a panel registered while the dialog is open shows at the next fill().
  panels()[kind] = std::move(panel);
}

DialogInfo* DialogInfo::mmmBuild(eng::Scene& scene) {
  eng::Node* root = eng::makeCanvas(scene, kNodeName, kCanvasOrder)->node();
  auto* dialog = root->addComponent<DialogInfo>();
  dialog::makeDim(root);
  buildWindow(root, *dialog);
  // The backdrop was added first, so the window is child 1. panelOf() and fill() count on the same
  // order.
  eng::Node* window = root->child(1);
  dialog->infoField = window->find("infoField");
  dialog->infoNhaDan = window->find("infoNhaDan");
  dialog->infotrangtri = window->find("infotrangtri");
  dialog->infochuong = window->find("infochuong");
  dialog->infoCayLauNam = window->find("infoCayLauNam");
  dialog->infoNhaMay = window->find("infoNhaMay");
  dialog->icon1 = headerImage(dialog->infoField, 1);
  dialog->icon2 = headerImage(dialog->infoField, 2);
  dialog->setPartsShown(false);
  return dialog;
}

eng::Image* DialogInfo::headerImage(eng::Node* panel, int n) {
  eng::Node* image = panel ? panel->find("Header/Image" + std::to_string(n)) : nullptr;
  return image ? image->getComponent<eng::Image>() : nullptr;
}

void DialogInfo::setHeaderImage(eng::Node* panel, int n, const std::string& sprite) {
  eng::Image* image = headerImage(panel, n);
  if (!image) return;
  image->setSprite(sprite);
  // An empty sprite name hides the image, so a filler can clear a picture left by the object shown
  // before.
  image->node()->setActive(!sprite.empty());
}

eng::Text* DialogInfo::rowText(eng::Node* panel, int level, int t) {
  // A missing panel, row or cell gives null. Levels 2 to 5 of the decoration table end here, as it
  // is built with a single row.
  eng::Node* row = panel ? panel->child(size_t(level)) : nullptr;
  eng::Node* text = row ? row->child(size_t(t)) : nullptr;
  return text ? text->getComponent<eng::Text>() : nullptr;
}

void DialogInfo::setRowText(eng::Node* panel, int level, int t, const std::string& text) {
  if (eng::Text* cell = rowText(panel, level, t)) cell->setText(text);
}

std::string DialogInfo::gainText(int n) {
  return "+" + std::to_string(n);
}

// The info button of the interface opens it by name.
DialogInfo::DialogInfo() : Dialog({.parts = 2, .clicks = false, .locksCamera = true}) {
  registerOperation("Open", &DialogInfo::Open);
  registerOperation("Close", &DialogInfo::Close);
  registerOperation("Next", &DialogInfo::Next);
  registerOperation("Prev", &DialogInfo::Prev);
}

void DialogInfo::SelectOB(const std::string& name, int kind, int row) {
  // The number is cast without a range check; one that matches no look makes panelOf() return
  // null, and fill() then shows no table.
  loai = Loai(kind);
  tenOB = name;
  id = row;
}

void DialogInfo::Open() {
  // A factory starts at its first recipe on each opening, while id keeps the row that SelectOB()
  // stored.
  idspNhaMay = 0;
  setPartsShown(true);
  fill();
  openingSteps(true);
}

void DialogInfo::OpenFor(const std::string& name, int kind, int row) {
  SelectOB(name, kind, row);
  Open();
}

bool DialogInfo::hasPanel(int kind) {
  return registeredPanel(Loai(kind)) != nullptr;
}

void DialogInfo::Close() {
  hideDialog();
  for (const PanelLook& look : panelLooks()) panelOf(look.kind)->setActive(false);
}

eng::Node* DialogInfo::panelOf(Loai kind) const {
  for (const PanelLook& look : panelLooks())
    if (look.kind == kind) return node()->child(1)->find(look.name);
  return nullptr;
}

// Only the selected kind's panel shows, and only once its subsystem told how to fill it.
void DialogInfo::fill() {
  // The panels are hidden first, so a kind without a filler does not leave the table of the
  // previous object on screen.
  for (const PanelLook& look : panelLooks()) panelOf(look.kind)->setActive(false);
  const Panel* filler = registeredPanel(loai);
  eng::Node* panel = panelOf(loai);
  // The arrows follow pageCount alone. This has to come before the early return, so that they are
  // also switched off for a kind that has no filler.
  bool browsing = filler && filler->pageCount;
  node()->child(1)->find("btnPrev")->setActive(browsing);
  node()->child(1)->find("btnNext")->setActive(browsing);
  if (!filler || !panel) return;
  filler->fill(*this, panel);
  // The tint is set again on each fill, because objects of one kind share a panel and may differ
  // in level.
  tintCurrentLevel(panel);
  panel->setActive(true);
}

void DialogInfo::tintCurrentLevel(eng::Node* panel) {
  int level = engine().prefs().getInt("lv" + tenOB);
  // Rows other than the current one are set back to white, which removes the tint left by another
  // object. A level outside 1 to 5 tints none.
  for (int L = 1; L <= kLevels; ++L)
    if (eng::Node* row = panel->child(size_t(L)))
      row->getComponent<eng::Image>()->setColor(L == level ? kCurrentLevel : eng::Color::white());
}

void DialogInfo::Next() {
  step(1);
}

void DialogInfo::Prev() {
  step(-1);
}

void DialogInfo::step(int delta) {
  const Panel* filler = registeredPanel(loai);
  int* cursor = page();
  if (!filler || !filler->pageCount || !cursor) return;
  int next = *cursor + delta;
  // Browsing stops at both ends instead of wrapping. With 3 pages the cursor runs from 0 to 2, and
  // Next at 2 would give 3, which is refused.
  if (next < 0 || next >= filler->pageCount(*this)) return;
  *cursor = next;
  fill();
}

// What Next and Prev browse: the crops for a plot, the recipes for a factory.
int* DialogInfo::page() {
  // The pointer leads into the selection itself, so step() changes the very value the filler
  // reads. For a plot, browsing therefore moves id away from the row that was selected.
  if (loai == Loai::odat) return &id;
  if (loai == Loai::nhamay) return &idspNhaMay;
  return nullptr;
}

}  // namespace game
