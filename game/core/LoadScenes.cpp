/*
 * Assembles the loading picture and then animates it. mmmBuildScene creates the camera and widgets
 * and hands the balloon, tips and bar to a LoadScenes component on the canvas. Its start reveals
 * one tip and launches two independent routines: one moves the balloon, the other advances the
 * progress and finally changes the scene.
 */
#include "game/core/LoadScenes.h"

#include <cmath>
#include <string>

#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "game/meta/QVRUILanguage.h"

namespace game {

namespace {

constexpr float kBalloonDelay = 0.8f;
constexpr float kStepSeconds = 0.02f;
// One step of 0.005 every 0.02 s gives 50 steps, or a quarter of the bar, per second.
constexpr float kStep = 0.005f;
// The wait takes a float while the due time is a double, so a routine can wake a hair early; the
// slack counts that step as due instead of waiting again for a tiny remainder.
constexpr double kDueSlack = 1e-6;
constexpr int kFarmScene = 1;

constexpr eng::Color kSky = eng::Color::rgb(126, 200, 240);
constexpr eng::Color kHill = eng::Color::rgb(104, 178, 76);
constexpr eng::Color kHillFar = eng::Color::rgb(140, 200, 96);
constexpr eng::Color kTitle = eng::Color::rgb(255, 214, 64);
constexpr eng::Color kOutline = eng::Color::rgb(90, 60, 24);
constexpr eng::Color kInk = eng::Color::rgb(92, 64, 40);

using eng::RectSpec;
namespace anchor = eng::anchor;

// The size serves as both width and height, and the preserved aspect keeps a picture that is not
// square from being stretched to fit. Raycasts are off because these pictures are decoration only.
eng::Image* sticker(eng::Node* parent, const char* name, const char* emoji, eng::Vec2 at, float size) {
  auto* image = eng::makeImage(parent, name, RectSpec::at(anchor::kTopLeft, {size, size}, at), emoji);
  image->setPreserveAspect(true);
  image->setRaycastTarget(false);
  return image;
}

void buildBackdrop(eng::Node* canvas) {
  eng::makeImage(canvas, "Sky", RectSpec::fill(), "", kSky)->setRaycastTarget(false);
  eng::makeImage(canvas, "HillFar", RectSpec::at(anchor::kBottomRight, {1100, 420}, {260, 200}),
                 "shape:circle", kHillFar);
  eng::makeImage(canvas, "Hill", RectSpec::at(anchor::kBottomLeft, {1900, 460}, {-420, 230}), "shape:circle",
                 kHill);
  sticker(canvas, "Sun", "emoji:☀️", {1090, 40}, 130);
  sticker(canvas, "Cloud0", "emoji:☁️", {150, 70}, 120);
  sticker(canvas, "Cloud1", "emoji:☁️", {760, 14}, 90);
  sticker(canvas, "House", "emoji:🏡", {120, 440}, 150);
  sticker(canvas, "Tree", "emoji:🌳", {300, 420}, 120);
  sticker(canvas, "Cow", "emoji:🐄", {930, 480}, 110);
  sticker(canvas, "Tractor", "emoji:🚜", {1060, 520}, 100);
  sticker(canvas, "Corn", "emoji:🌽", {420, 462}, 70);
  sticker(canvas, "Sunflower", "emoji:🌻", {492, 474}, 60);
}

void buildTitle(eng::Node* canvas) {
  auto* title =
      eng::makeText(canvas, "Title", RectSpec::at(anchor::kTop, {800, 150}, {0, 90}), "Isofarm", 120, kTitle);
  title->setBold(true);
  title->setOutline(kOutline, 6);
  title->setShadow(true);
}

std::vector<eng::Node*> buildTips(eng::Node* canvas) {
  auto* panel = eng::makePanel(canvas, "Tips", RectSpec::at(anchor::kTop, {960, 120}, {0, 300}));
  std::vector<eng::Node*> tips;
  // The tips all fill the same panel and would overlap, so each starts hidden and start activates
  // a single one. The node name, the initial text and the language key are the same string, "tip0"
  // to "tip7".
  for (int n = 0; n < LoadScenes::kTipCount; ++n) {
    std::string key = "tip" + std::to_string(n);
    auto* text = eng::makeText(panel->node(), key, RectSpec::fill(36, 14, 36, 14), key, 30, kInk);
    text->setWrap(true);
    text->setBestFit(true, 18);
    text->node()->addComponent<QVRUILanguage>(key);
    text->node()->setActive(false);
    tips.push_back(text->node());
  }
  return tips;
}

eng::Image* buildBar(eng::Node* canvas) {
  auto* label =
      eng::makeText(canvas, "Loading", RectSpec::at(anchor::kBottom, {600, 50}, {0, -120}), "loading", 30);
  label->setBold(true);
  label->setOutline(kOutline, 3);
  label->node()->addComponent<QVRUILanguage>("loading");
  return eng::makeBar(canvas, "Bar", RectSpec::at(anchor::kBottom, {760, 44}, {0, -66}), 0);
}

}  // namespace

void LoadScenes::mmmBuildScene(eng::Scene& scene) {
  eng::Node* cameraNode = scene.createNode("Main Camera");
  auto* camera = cameraNode->addComponent<eng::Camera>();
  camera->setBackground(kSky);
  scene.engine().setMainCamera(camera);

  eng::Canvas* canvas = eng::makeCanvas(scene, "LoadingCanvas");
  eng::Node* root = canvas->node();
  buildBackdrop(root);
  buildTitle(root);
  auto* balloon = sticker(root, "bongbay", "emoji:🎈", {960, 150}, 120);
  balloon->node()->setActive(false);
  std::vector<eng::Node*> tips = buildTips(root);
  eng::Image* fill = buildBar(root);

  // start reads mangTIP and the routines read bongbay and imgFill, so these fields must be filled
  // before start runs.
  auto* loading = root->addComponent<LoadScenes>();
  loading->bongbay = balloon->node();
  loading->mangTIP = std::move(tips);
  loading->imgFill = fill;
}

void LoadScenes::start() {
  if (!mangTIP.empty()) {
    // The upper bound is inclusive, hence size - 1. On an empty list that would wrap round to a
    // huge index, which the check above prevents.
    std::uniform_int_distribution<size_t> pick(0, mangTIP.size() - 1);
    mangTIP[pick(engine().random())]->setActive(true);
  }
  startRoutine(mmmShowBalloon());
  startRoutine(mmmProgress());
}

// The balloon bobs gently once it is up.
eng::Routine LoadScenes::mmmShowBalloon() {
  co_await eng::wait(kBalloonDelay);
  if (!bongbay) co_return;
  bongbay->setActive(true);
  eng::Vec3 rest = bongbay->localPosition();
  // Measuring from the moment of showing starts the sine at 0, so the balloon does not jump. It
  // moves up to 10 units either side of rest, one cycle taking 2π / 2.5, about 2.5 s. The offset
  // is applied to the stored rest position, so it cannot drift. The loop has no exit of its own.
  for (double shown = time().time;;) {
    co_await eng::nextFrame();
    float lift = 10.f * std::sin(float(time().time - shown) * 2.5f);
    bongbay->setLocalPosition({rest.x, rest.y - lift, rest.z});
  }
}

// A frame longer than a step applies every step that fell due in it, so the bar fills in its 201
// steps in about four seconds whatever the frame rate.
eng::Routine LoadScenes::mmmProgress() {
  // The due time advances by whole steps instead of restarting from the current time, so a late
  // frame does not delay the steps after it.
  double due = time().time + kStepSeconds;
  while (i < 1) {
    co_await eng::wait(float(due - time().time));
    // Starting from time 0, a frame at 0.07 s applies the steps due at 0.02, 0.04 and 0.06, taking
    // i to 0.015 and leaving 0.08 as the next due time. The loop thus ends with due in the future,
    // which keeps the next wait positive.
    for (; i < 1 && time().time + kDueSlack >= due; due += kStepSeconds) i += kStep;
    if (imgFill) imgFill->setFillAmount(i);
  }
  scene().load(kFarmScene);
}

}  // namespace game
