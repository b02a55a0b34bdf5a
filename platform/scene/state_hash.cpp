/*
 * Folds the state of a world's objects into one 64-bit number, or prints it piece by piece for
 * comparison. stateHash passes the whole scene through a single hasher, while writeStateListing
 * starts a fresh one for each object and component, so a difference stays in the column where it
 * arose. Both rely on hashOwnState and hashComponent, so a change there alters both outputs.
 */
#include "platform/scene/state_hash.hpp"

#include <cstdio>
#include <ostream>

#include "platform/scene/game_object.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace platform {

// The xor comes before the multiplication, as FNV-1a requires, and the product wraps modulo 2^64.
// Bytes are taken as they lie in memory, so results compare between machines of the same byte
// order.
void StateHasher::bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        value_ ^= p[i];
        value_ *= 1099511628211ull;
    }
}

void StateHasher::integer(std::int64_t v) {
    const char kind = 'i';
    bytes(&kind, 1);
    bytes(&v, sizeof v);
}

void StateHasher::number(double v) {
    const char kind = 'f';
    bytes(&kind, 1);
    if (v == 0) v = 0;  // -0 and +0 are the same state
    bytes(&v, sizeof v);
}

// The length goes in before the characters, so "ab" then "c" differs from "a" then "bc": the
// lengths are 2 and 1 against 1 and 2.
void StateHasher::text(std::string_view s) {
    const char kind = 's';
    bytes(&kind, 1);
    integer(static_cast<std::int64_t>(s.size()));
    bytes(s.data(), s.size());
}

void StateHasher::reference(const GameObject* target) {
    if (!target) return text("");
    text(target->path());
}

void StateHasher::reference(const Transform* target) {
    reference(target ? &target->gameObject() : nullptr);
}

// The index in the owner's list follows the path, which tells apart two components of the same
// type on one object.
void StateHasher::reference(const Component* target) {
    if (!target) return text("");
    const GameObject& owner = target->gameObject();
    reference(&owner);
    const auto& list = owner.components();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == target) integer(static_cast<std::int64_t>(i));
}

namespace {
void hashVector(StateHasher& h, const Vec3& v) {
    for (int i = 0; i < 3; ++i) h.number(v[i]);
}

// The object's own state, without its children's.
void hashOwnState(StateHasher& h, const GameObject& obj) {
    h.text(obj.name());
    h.text(obj.tag());
    h.integer(obj.layer());
    h.integer(obj.activeSelf());
    const Transform& t = obj.transform();
    hashVector(h, t.localPosition());
    const Quat q = t.localRotation();
    // A float widens to double exactly, so no difference between two rotations is lost.
    for (float c : {q.x, q.y, q.z, q.w}) h.number(c);
    hashVector(h, t.localScale());
}

void hashComponent(StateHasher& h, const Component& c, const ComponentType* type) {
    h.integer(c.enabled());
    if (!type) return;  // built in code, not from scene data: nothing described
    h.text(type->name);
    // A field without a hash function is left out of the result.
    for (const FieldInfo& f : type->fields)
        if (f.hash) f.hash(c, h);
}

// Depth first: the object, its components, then its children in list order. Reordering siblings
// therefore changes the hash.
void hashObject(StateHasher& h, const GameObject& obj) {
    hashOwnState(h, obj);
    for (const auto& c : obj.components()) hashComponent(h, *c, Registry::instance().typeOf(*c));
    for (const Transform* child : obj.transform().children()) hashObject(h, child->gameObject());
}

void listObject(const GameObject& obj, std::ostream& out) {
    StateHasher own;
    hashOwnState(own, obj);
    out << obj.path() << " " << hashText(own.value());
    for (const auto& c : obj.components()) {
        const ComponentType* type = Registry::instance().typeOf(*c);
        // A new hasher for each component keeps one changed component from altering the hashes
        // printed after it.
        StateHasher h;
        hashComponent(h, *c, type);
        out << " " << (type ? type->name : std::string("(code)")) << "=" << hashText(h.value());
    }
    out << "\n";
    for (const Transform* child : obj.transform().children()) listObject(child->gameObject(), out);
}
}  // namespace

std::uint64_t stateHash(const World& world) {
    StateHasher h;
    for (const GameObject* root : world.roots())
        if (!root->isTemplate()) hashObject(h, *root);
    return h.value();
}

void writeStateListing(const World& world, std::ostream& out) {
    for (const GameObject* root : world.roots())
        if (!root->isTemplate()) listObject(*root, out);
}

std::string hashText(std::uint64_t hash) {
    // Sixteen digits and the terminator. Short values are padded with zeros: 255 gives fourteen
    // zeros and then "ff".
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace platform
