/*
 * Runs an AdService without a device or real waiting. The fixture gives it a post function that
 * only fills a queue and a presenter that only records. A request is answered in two steps:
 * advance() moves the service's clock until the answer is due, and drain() then runs what was
 * posted, so a test has to do both in that order. Once an advert or consent form is presented, the
 * test plays the viewer by calling the callbacks the presenter kept.
 */
#include "engine/services/ad_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/prefs/prefs.h"

namespace eng {
namespace {

// A presenter that records what it was asked to show and lets the test play the viewer.
struct Viewer : AdPresenter {
  // Kept rather than run, so the test decides when the viewer answers. While it is empty, no form
  // has been presented.
  std::function<void(ConsentAnswer)> answer;
  std::function<void()> earned, closed;
  bool closeEarly = false;
  int adverts = 0;
  void presentConsentForm(std::function<void(ConsentAnswer)> a) override { answer = std::move(a); }
  void presentAdvert(AdFormat, float, bool early, std::function<void()> e, std::function<void()> c) override {
    ++adverts;
    closeEarly = early;
    earned = std::move(e);
    closed = std::move(c);
  }
};

class AdServiceTest : public ::testing::Test {
 protected:
  AdServiceTest() : service(prefs, [this](std::function<void()> fn) { queue.push_back(std::move(fn)); }) {
    service.setPresenter(&viewer);
  }
  // The main thread's turn: everything the service posted runs now.
  void drain() {
    // Swapping first leaves the queue empty while the callbacks run. One that posts again then
    // fills the next turn and can't disturb the vector being walked.
    std::vector<std::function<void()>> now;
    now.swap(queue);
    for (auto& fn : now) fn();
  }
  void initialised() {
    // This request needs no form, as the consent cases below show, so initialize() can follow
    // without an answer from the viewer.
    service.requestConsentInfoUpdate({"US", false}, [](auto) {});
    service.advance(1);
    service.initialize([] {});
    service.advance(1);
    drain();
  }
  // Gives null when the load fails. The callback writes to a local by reference, so it has to run
  // in the drain() here, which needs the one second to cover the load's latency.
  std::shared_ptr<Advert> loaded(AdFormat format) {
    std::shared_ptr<Advert> ad;
    service.load(format, "unit",
                 [&ad](std::shared_ptr<Advert> a, std::optional<AdError>) { ad = std::move(a); });
    service.advance(1);
    drain();
    return ad;
  }

  // Order matters: the service is built last and destroyed first, so the prefs, queue and viewer
  // it works with outlive it.
  Prefs prefs{""};
  std::vector<std::function<void()>> queue;
  Viewer viewer;
  AdService service;
};

TEST_F(AdServiceTest, AnswersArriveThroughThePostNeverInPlaceAndOnlyAfterTheirLatency) {
  service.setMode(AdMode::Ready);
  initialised();
  bool done = false;
  service.load(AdFormat::Rewarded, "unit", [&done](auto ad, auto error) { done = ad && !error; });
  service.advance(0.2f);
  drain();
  EXPECT_FALSE(done) << "a load takes a moment";
  service.advance(1);
  EXPECT_FALSE(done) << "due, but not called from inside the service";
  drain();
  EXPECT_TRUE(done);
}

TEST_F(AdServiceTest, ConsentIsAskedInTheEeaAndTheAnswerIsKept) {
  struct Case {
    AdService::ConsentRequest request;
    bool required;
  } cases[] = {{{"DE", false}, true}, {{"US", true}, true}, {{"US", false}, false}, {{"", false}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request.region);
    // Without this wipe and reset, the consent given in one case would be remembered in the next
    // and no form would be required.
    prefs.deleteAll();
    service.resetConsent();
    service.requestConsentInfoUpdate(c.request, [](auto) {});
    service.advance(3);
    drain();
    EXPECT_EQ(service.isConsentFormRequired(), c.required);
    EXPECT_EQ(service.canRequestAds(), !c.required);
    // Cleared so that the check below tells whether this case, not an earlier one, presented the
    // form.
    viewer.answer = nullptr;
    service.loadAndShowConsentFormIfRequired([](auto) {});
    drain();
    ASSERT_EQ(bool(viewer.answer), c.required);
    if (!c.required) continue;
    viewer.answer(ConsentAnswer::Consent);
    drain();
    EXPECT_TRUE(service.canRequestAds());
    service.requestConsentInfoUpdate(c.request, [](auto) {});
    service.advance(3);
    EXPECT_FALSE(service.isConsentFormRequired()) << "asked once";
  }
}

TEST_F(AdServiceTest, ForcedModesTakeTheirPath) {
  struct Case {
    AdMode mode;
    bool loads, opens, failsToShow, early;
  } cases[] = {{AdMode::Ready, true, true, false, false},
               {AdMode::FailLoad, false, false, false, false},
               {AdMode::FailShow, true, false, true, false},
               {AdMode::CloseEarly, true, true, false, true}};
  // Start-up runs in Ready mode, so each forced mode is tested on load and show alone.
  service.setMode(AdMode::Ready);
  initialised();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(adModeName(c.mode)));
    service.setMode(c.mode);
    std::shared_ptr<Advert> ad = loaded(AdFormat::Rewarded);
    ASSERT_EQ(bool(ad), c.loads);
    if (!ad) continue;
    bool opened = false, failed = false;
    // These capture locals of this round, so the drain() below must deliver the events before the
    // round ends.
    ad->onOpened = [&] { opened = true; };
    ad->onFailedToShow = [&](const AdError&) { failed = true; };
    viewer.adverts = 0;
    ad->show([] {});
    drain();
    EXPECT_EQ(opened, c.opens);
    EXPECT_EQ(failed, c.failsToShow);
    EXPECT_EQ(viewer.adverts, c.opens ? 1 : 0);
    if (c.opens) {
      EXPECT_EQ(viewer.closeEarly, c.early);
    }
    EXPECT_FALSE(ad->canShowAd()) << "an advert shows once";
  }
}

TEST_F(AdServiceTest, EventsOfAShowSurviveTheAdvertBeingDestroyedButNotTheService) {
  service.setMode(AdMode::Ready);
  initialised();
  std::shared_ptr<Advert> ad = loaded(AdFormat::Rewarded);
  ASSERT_TRUE(ad);
  int closed = 0, earned = 0;
  ad->onClosed = [&] { ++closed; };
  ad->show([&] { ++earned; });
  drain();
  ad->destroy();  // the adapter loads the next one as soon as this one closes
  // The advert is already destroyed here, so both events must reach the callbacks through what the
  // show itself kept.
  viewer.earned();
  viewer.closed();
  drain();
  EXPECT_EQ(earned, 1);
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace eng
