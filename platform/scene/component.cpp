/*
 * Gives components short calls for services that live in their World: time, random numbers,
 * settings, object lookup, creation and destruction, and the scheduler. Nearly every method passes
 * straight on and keeps no state here. They reach the world through owner_, which is null until
 * the component is attached to its object, so a component's constructor must not call them.
 */
#include "platform/scene/component.hpp"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace platform {

Component::~Component() = default;

// Must not return, since GameObject::require has no reference to give back after calling it.
void GameObject::missingComponent(const std::type_info& type) const {
    int status = 0;
    // The demangled name is allocated with malloc and so is released with free, which accepts
    // null. If demangling fails, the raw type name goes into the message.
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    throw NullReference("object '" + path() + "' has no component " + name);
}

// Leaves enabled_ alone and hands the change to the world.
void Component::setEnabled(bool enabled) {
    world().setComponentEnabled(*this, enabled);
}

const std::string& Component::typeName() const {
    return Registry::instance().nameOf(*this);
}

Time& Component::time() const {
    return world().time();
}
Random& Component::random() const {
    return world().random();
}
Settings& Component::settings() const {
    return world().settings();
}
GameObject* Component::find(std::string_view name) const {
    return world().find(name);
}
std::vector<GameObject*> Component::findAllWithTag(std::string_view tag) const {
    return world().findAllWithTag(tag);
}
void Component::destroy(GameObject& obj, float delay) const {
    world().destroy(obj, delay);
}
void Component::destroy(Component& component) const {
    world().destroy(component);
}

GameObject& Component::instantiate(const GameObject& original, const Vec3& position, const Quat& rotation) const {
    return world().instantiate(original, position, rotation);
}
GameObject& Component::instantiate(const GameObject& original) const {
    return world().instantiate(original);
}

// Only the object's active state is tested, not this component's enabled flag. On refusal the
// caller gets a default handle and the sequence is dropped.
SequenceHandle Component::startSequence(Sequence sequence) {
    if (!owner_->activeInHierarchy()) {
        world().log().error("sequence started on inactive object '" + owner_->path() + "' by " + typeName() +
                            "; it does not run");
        return {};
    }
    // Passing *this makes this component the host, the key by which stopAllSequences finds its
    // sequences.
    return world().scheduler().start(*this, std::move(sequence));
}

void Component::stopSequence(const SequenceHandle& handle) {
    world().scheduler().stop(handle);
}
void Component::stopAllSequences() {
    world().scheduler().stopHost(this);
}

// The returned id is what cancelInvoke takes; the 0 and false stand for no interval and no repeat.
std::uint64_t Component::invoke(std::function<void()> fn, float delay) {
    return world().scheduler().invoke(*this, std::move(fn), delay, 0, false);
}

std::uint64_t Component::invokeRepeating(std::function<void()> fn, float delay, float interval) {
    return world().scheduler().invoke(*this, std::move(fn), delay, interval, true);
}

// Goes by id alone, while cancelInvokes and isInvoking go by this component.
void Component::cancelInvoke(std::uint64_t id) {
    world().scheduler().cancelInvoke(id);
}
void Component::cancelInvokes() {
    world().scheduler().cancelInvokes(this);
}
bool Component::isInvoking() const {
    return world().scheduler().isInvoking(this);
}

}  // namespace platform
