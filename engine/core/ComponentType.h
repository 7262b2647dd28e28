#pragma once
// What the engine knows of a component type: its name (for files, messages and the duplicate
// manager warning), how to make one, and which per-frame steps it takes part in.
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

namespace engine {

class Component;

enum Phase : std::uint8_t {
    kPhaseUpdate = 1,
    kPhaseFixedUpdate = 2,
    kPhaseLateUpdate = 4,
};

struct ComponentType {
    std::string_view name;
    std::unique_ptr<Component> (*create)();  // null when not default-constructible
    std::uint8_t phases;                      // the steps the type overrides
};

template <class T>
ComponentType MakeComponentType(std::string_view name, std::uint8_t phases);

// A step counts as taken when the type (or a base between it and Component) overrides it.
template <class Overridden, class Base>
constexpr bool Overrides() { return !std::is_same_v<Overridden, Base>; }

}  // namespace engine

// Inside the class body of every concrete component:  JELLY_COMPONENT(Jelly)
#define JELLY_COMPONENT(T)                                                                   \
public:                                                                                      \
    static const ::engine::ComponentType& StaticType() {                                     \
        using Step = void (::engine::Component::*)();                                        \
        static const ::engine::ComponentType type = ::engine::MakeComponentType<T>(          \
            #T, (::engine::Overrides<decltype(&T::Update), Step>() ? ::engine::kPhaseUpdate : 0) | \
                    (::engine::Overrides<decltype(&T::FixedUpdate), Step>() ? ::engine::kPhaseFixedUpdate : 0) | \
                    (::engine::Overrides<decltype(&T::LateUpdate), Step>() ? ::engine::kPhaseLateUpdate : 0)); \
        return type;                                                                         \
    }                                                                                        \
    const ::engine::ComponentType& Type() const override { return StaticType(); }           \
    std::unique_ptr<::engine::Component> Clone() const override {                           \
        return std::make_unique<T>(*this);                                                   \
    }                                                                                        \
                                                                                             \
private:
