/*
 * Runs the menu scene with an advert service that writes down the calls it gets, and checks how
 * the consent question, the stored answer and the start of the advert service fit together. A load
 * builds the world, swaps in the recording service and sets the SDK key; taps on the buttons then
 * change the store, the visible menus and the recorded calls. The store outlives a load, so a
 * second load in one test acts as a later start of the game. The list of calls outlives it too,
 * and is cleared where a test wants to see just what comes next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../menu/menu_fixture.hpp"
#include "ads/applovinadsmanager.hpp"
#include "ads/checkinggdpr.hpp"
#include "ads/levelplaymanager.hpp"
#include "platform/ads/adverts.hpp"
#include "platform/app/application.hpp"
#include "platform/audio/audio_system.hpp"

using namespace fivedays;

namespace {

// A service that notes, in order, what the game asks of it.
class RecordingService : public platform::ads::NoNetworkAdverts {
public:
    // The list belongs to the fixture, so a test can still read it after the service itself has
    // been handed over to the world.
    explicit RecordingService(std::vector<std::string>& calls) : calls_(calls) {}
    void setSdkKey(const std::string& key) override { calls_.push_back("key " + key); }
    // The callback runs inside this call, so whatever the game asks for on completion lands in the
    // list after "initialize".
    void initialize(std::function<void()> done) override {
        calls_.push_back("initialize");
        done();
    }
    void setHasUserConsent(bool consent) override { calls_.push_back(consent ? "consent yes" : "consent no"); }
    // The request is noted first and then handed to the base class, so the game still gets the
    // no-network outcome for it.
    void loadInterstitial(const std::string& unit) override {
        calls_.push_back("load");
        NoNetworkAdverts::loadInterstitial(unit);
    }

private:
    std::vector<std::string>& calls_;
};

}  // namespace

class Consent : public fixtures::MenuScene {
protected:
    std::vector<std::string> calls;
    // Every load makes a new service writing to the same list, so the calls of two loads add up
    // unless the test clears it between them. The key set here comes back in the list as "key
    // sdk-key-of-this-build".
    void loadRecording() {
        load([this](platform::World& w) {
            w.system<platform::ads::Adverts>().setService(std::make_unique<RecordingService>(calls));
            w.system<platform::app::Application>().setAdvertSdkKey("sdk-key-of-this-build");
        });
    }
};

TEST_F(Consent, is_asked_on_a_first_start_before_any_menu_button_can_be_used) {
    loadRecording();
    EXPECT_TRUE(shown("GDPRmenu"));
    EXPECT_FALSE(shown("menuButtons"));
    // A tap reports whether it could be carried out, so false here means the button is out of
    // reach while the question stands.
    EXPECT_FALSE(tap("PlayButton"));
    EXPECT_FALSE(tap("BearTrapButton"));
    EXPECT_FALSE(shown("OptionButtons"));
    // Nothing is asked of the advert service before the answer.
    EXPECT_TRUE(calls.empty());
}

TEST_F(Consent, an_answer_is_kept_and_passed_to_the_advert_service_before_it_starts) {
    struct Case {
        const char* button;
        int stored;
        const char* consent;
    } cases[] = {{"RefuseButton", 0, "consent no"}, {"AcceptButton", 1, "consent yes"}};
    for (const auto& c : cases) {
        // A fresh store turns the second row into a first start again; with the answer of the
        // first row still in it, the question would not come up and the tap would fail.
        store = fixtures::RecordingStore{};
        calls.clear();
        loadRecording();
        ASSERT_TRUE(tap(c.button));
        // That an answer was given and what it was are two separate keys. After a refusal they
        // hold 1 and 0, which keeps a refusal apart from a question still open.
        EXPECT_EQ(store.getInt(keys::GDPRoption), 1);
        EXPECT_EQ(store.getInt(keys::GDPRconsentValue), c.stored);
        EXPECT_FALSE(shown("GDPRmenu"));
        EXPECT_TRUE(shown("PlayButton"));
        // Comparing the whole list checks the order and also that nothing more was asked: the
        // consent has to come before the key and the start.
        EXPECT_EQ(calls, (std::vector<std::string>{c.consent, "key sdk-key-of-this-build", "initialize"})) << c.button;
    }
}

TEST_F(Consent, is_asked_once_then_never_then_again_from_the_options) {
    loadRecording();
    tap("RefuseButton");
    // Later starts: no question, whatever the answer was; the manager starts at once with it.
    calls.clear();
    // The store is kept on purpose: it holds the refusal, so this load starts with GDPRoption 1
    // and consent 0.
    loadRecording();
    EXPECT_FALSE(shown("GDPRmenu"));
    EXPECT_TRUE(shown("menuButtons"));
    EXPECT_EQ(calls, (std::vector<std::string>{"consent no", "key sdk-key-of-this-build", "initialize"}));
    // Asked again from the options: the answer replaces the old one and reaches the service at once.
    openOptions();
    ASSERT_TRUE(tap("PrivacyButton"));
    EXPECT_TRUE(shown("GDPR_Optionmenu"));
    EXPECT_FALSE(shown("menuButtons_Optionmenu"));
    // Cleared once the options are open, so the list below shows what the new answer alone causes:
    // one consent call, with no second key or start.
    calls.clear();
    ASSERT_TRUE(tap("AcceptButton"));
    EXPECT_EQ(store.getInt(keys::GDPRconsentValue), 1);
    EXPECT_FALSE(shown("GDPR_Optionmenu"));
    EXPECT_TRUE(shown("menuButtons_Optionmenu"));
    EXPECT_FALSE(at("GDPRmenu").activeSelf());  // the title screen's question is left alone
    EXPECT_EQ(calls, (std::vector<std::string>{"consent yes"}));
}

TEST_F(Consent, the_title_screens_privacy_button_asks_the_question_again) {
    // The stored value starts at 1 so that the 0 found after the refusal must have been written by
    // it.
    store.setInt(keys::GDPRconsentValue, 1);
    loadAnswered();
    ASSERT_TRUE(tap("PrivacyOptionButton"));
    EXPECT_TRUE(shown("GDPRmenu"));
    EXPECT_FALSE(shown("menuButtons"));
    ASSERT_TRUE(tap("RefuseButton"));
    EXPECT_EQ(store.getInt(keys::GDPRconsentValue), 0);
    EXPECT_FALSE(shown("GDPRmenu"));
    EXPECT_TRUE(shown("PlayButton"));
}

TEST(ConsentCheck, a_screen_shows_the_question_instead_of_its_buttons_only_while_it_is_unanswered) {
    // With 0 the question starts hidden and the buttons shown, and one frame has to swap them;
    // with 1 it is the reverse. Starting from the wrong state means a check that does nothing
    // fails in both rounds.
    for (int answered : {0, 1}) {
        platform::MemorySettings store;
        store.setInt(keys::GDPRoption, answered);
        platform::World world({{}, &store, 1});
        auto& question = world.createObject("GDPRmenu");
        auto& buttons = world.createObject("menuButtons");
        question.setActive(answered == 1);  // the opposite of what the check should leave
        buttons.setActive(answered == 0);
        // The world is built without a scene here, so the two objects the component switches are
        // wired by hand before the first frame.
        auto& check = world.createObject("Screen").addComponent<GDPROkOrNot>();
        check.GDPRmenu = &question;
        check.menuButtons = &buttons;
        // Paused beforehand, so that finding the sound running after the frame shows that the
        // check resumed it, in both rounds.
        world.system<platform::audio::AudioSystem>().setPaused(true);
        world.frame(0.02f);
        EXPECT_EQ(question.activeSelf(), answered == 0);
        EXPECT_EQ(buttons.activeSelf(), answered == 1);
        EXPECT_FALSE(world.system<platform::audio::AudioSystem>().paused());
    }
}

TEST_F(Consent, the_second_managers_read_the_answer_but_never_start_their_service) {
    store.setInt(keys::GDPRoption, 1);
    store.setInt(keys::GDPRconsentValue, 1);
    loadRecording();
    auto& manager = component<LevelPlayManager>("LevelPlayManager");
    // The choice is an optional, so this tells a stored yes from a value that was never read.
    EXPECT_EQ(manager._savedConsentChoice, std::optional<bool>(true));
    EXPECT_FALSE(manager.isSdkInitialized);
}

TEST_F(Consent, the_advert_manager_is_made_once_per_run_and_survives_scene_changes) {
    store.setInt(keys::GDPRoption, 1);
    loadRecording();
    AppLovinAdsManager* first = AppLovinAdsManager::Instance(*world);
    ASSERT_NE(first, nullptr);
    // The second "Menu" covers loading the scene that is already open, besides the changes between
    // two different scenes.
    for (const char* scene : {"Scene", "Menu", "Menu"}) {
        world->loadScene(scene);
        frames(2);
        EXPECT_EQ(AppLovinAdsManager::Instance(*world), first) << scene;
    }
    std::vector<AppLovinAdsManager*> managers;
    // The pointer alone would not reveal a spare manager, so the roots of the world are searched
    // for further ones. Comparing with a list of one checks both their number and which one is
    // left.
    for (auto* root : world->roots())
        for (auto* m : root->getComponents<AppLovinAdsManager>()) managers.push_back(m);
    EXPECT_EQ(managers, std::vector<AppLovinAdsManager*>{first});
    // The service was set up once, when the run began.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "initialize"), 1);
}
