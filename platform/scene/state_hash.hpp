#pragma once
// One number for the state of a running world, to tell whether two runs went the same way: every
// object's name, tag, layer, active flag and local transform, and every component's enabled flag
// and described fields, walked in scene order (roots in order, children in order), never in
// memory order. References count by the path of the object they point at, assets by name.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace platform {

class Component;
class GameObject;
class Transform;
class World;

// 64-bit FNV-1a over the values it is given, each tagged with its kind so that adjacent values
// cannot run into one another.
class StateHasher {
public:
    void integer(std::int64_t v);
    void number(double v);
    void text(std::string_view s);
    void reference(const GameObject* target);
    void reference(const Transform* target);
    void reference(const Component* target);
    std::uint64_t value() const { return value_; }

private:
    void bytes(const void* data, std::size_t size);
    std::uint64_t value_ = 14695981039346656037ull;
};

std::uint64_t stateHash(const World& world);
// The same walk, one line per object: its path and the hash of its own state, then each
// component's type and hash. Two listings of runs that parted show by `diff` where they parted.
void writeStateListing(const World& world, std::ostream& out);
// Sixteen lower-case hex digits.
std::string hashText(std::uint64_t hash);

}  // namespace platform
