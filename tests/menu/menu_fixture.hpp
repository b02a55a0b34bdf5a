#pragma once
// The menu scene loaded headless with a settings store the test fills first, stepped at a fixed
// frame time, with taps on its widgets by name as a finger would make them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/world.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/ui_system.hpp"
#include "settings/keys.hpp"

namespace fixtures {

// A store that also keeps every write in order, so a test can tell a write of the same value
// from no write at all.
class RecordingStore : public platform::MemorySettings {
public:
    struct Write {
        std::string key;
        int value;
        bool operator==(const Write&) const = default;
    };
    void setInt(const std::string& key, std::int32_t value) override {
        writes.push_back({key, value});
        MemorySettings::setInt(key, value);
    }
    std::vector<Write> writesOf(const std::string& key) const {
        std::vector<Write> out;
        for (const auto& w : writes)
            if (w.key == key) out.push_back(w);
        return out;
    }
    std::vector<Write> writes;
};

class MenuScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    RecordingStore store;
    std::unique_ptr<platform::World> world;
    std::vector<std::string> defects;

    void TearDown() override {
        for (const auto& d : defects) ADD_FAILURE() << "engine reported: " << d;
    }

    // Opens the menu with the settings as they are now; `beforeLoad` sets up the world's
    // facilities (the advert service, the build's links) as a program would before its first scene.
    void load(const std::function<void(platform::World&)>& beforeLoad = {}) {
        world.reset();
        world = std::make_unique<platform::World>(platform::World::Options{FIVEDAYS_DEFAULT_ASSETS, &store, 1});
        world->log().setSink([this](const std::string& m) { defects.push_back(m); });
        if (beforeLoad) beforeLoad(*world);
        world->loadSceneNow("Menu");
        frames(1);
    }
    // The menu of a player who has answered the consent question already.
    void loadAnswered() {
        store.setInt(fivedays::keys::GDPRoption, 1);
        load();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->frame(kFrame);
    }
    // A tap on the named widget where it is on screen; false when it is not on screen.
    bool tap(const std::string& name) {
        bool onScreen = world->system<platform::ui::UiSystem>().clickByName(name);
        frames(2);
        return onScreen;
    }
    // Opens the named drop-down and taps its option `index`.
    void choose(const std::string& dropdown, int index) {
        ASSERT_TRUE(tap(dropdown));
        auto rows = component<platform::ui::Dropdown>(dropdown).optionRects();
        ASSERT_LT(static_cast<size_t>(index), rows.size());
        auto& ui = world->system<platform::ui::UiSystem>();
        ui.pointerDown(7, rows[static_cast<size_t>(index)].center());
        ui.pointerUp(7, rows[static_cast<size_t>(index)].center());
        frames(2);
    }
    void openNewGame() { ASSERT_TRUE(tap("PlayButton")); }
    void openOptions() { ASSERT_TRUE(tap("OptionsButton")); }

    // An object by name or path, active or not.
    platform::GameObject& at(const std::string& nameOrPath) const {
        platform::GameObject* found = nullptr;
        for (platform::GameObject* root : world->roots()) {
            if (found) break;
            if (nameOrPath.find('/') != std::string::npos) {
                auto slash = nameOrPath.find('/');
                if (root->name() != nameOrPath.substr(0, slash)) continue;
                if (auto* t = root->transform().find(nameOrPath.substr(slash + 1))) found = &t->gameObject();
            } else if (root->name() == nameOrPath) {
                found = root;
            } else if (auto* t = findBelow(root->transform(), nameOrPath)) {
                found = &t->gameObject();
            }
        }
        if (!found) throw std::runtime_error("no object '" + nameOrPath + "' in the menu");
        return *found;
    }
    template <class T>
    T& component(const std::string& nameOrPath) const {
        return at(nameOrPath).template require<T>();
    }
    bool shown(const std::string& nameOrPath) const { return at(nameOrPath).activeInHierarchy(); }
    bool isOn(const std::string& toggle) const { return component<platform::ui::Toggle>(toggle).isOn; }

private:
    static platform::Transform* findBelow(platform::Transform& t, const std::string& name) {
        for (platform::Transform* child : t.children()) {
            if (child->gameObject().name() == name) return child;
            if (auto* below = findBelow(*child, name)) return below;
        }
        return nullptr;
    }
};

}  // namespace fixtures
