#pragma once
// ListUtility: iteration that tolerates growth, in-place shuffles and random picks over any
// indexable list (size() and operator[], such as std::vector or std::array).
//
// Iterate fixes its end when it starts, so callbacks may append to the list they walk (the
// timer updater relies on it); appended elements are left for the next walk. Elements are read
// by index on every step, so a reallocation during the walk is harmless.
//
//   ListUtility::Shuffle(levels);
//   const Palette& colours = ListUtility::GetRandomValue(_colors);
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/math/Random.h"

class ListUtility {
public:
    // The shuffle's own source, seeded from the clock on first use; tests seed it.
    static engine::Random& RandomNumberGenerator();

    // Fisher-Yates from the end: n - 1 draws for n elements, none for 0 or 1.
    template <class List>
    static void Shuffle(List& list) {
        engine::Random& random = RandomNumberGenerator();
        for (int n = static_cast<int>(list.size()); n > 1; --n) {
            const int k = random.Range(0, n);
            using std::swap;
            swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n - 1)]);
        }
    }

    // callback(item) for every element in index order.
    template <class List, class Callback>
    requires std::is_invocable_v<Callback&, decltype(std::declval<List&>()[0])>
    static void Iterate(List& list, Callback&& callback) {
        if (IsEmptyCallback(callback)) return;
        Iterate(list, 0, static_cast<int>(list.size()),
                [&callback](auto&& item, int) { callback(std::forward<decltype(item)>(item)); });
    }

    // callback(item, index) for every element in index order.
    template <class List, class Callback>
    requires std::is_invocable_v<Callback&, decltype(std::declval<List&>()[0]), int>
    static void Iterate(List& list, Callback&& callback) {
        Iterate(list, 0, static_cast<int>(list.size()), std::forward<Callback>(callback));
    }

    // callback(list[i], i) for i from startIndex up to endIndex - 1: the third argument is an
    // end index, not a count. The end is fixed now; an end past the list, or a list that
    // shrinks during the walk, stops the walk at the list's end instead of reading past it.
    template <class List, class Callback>
    static void Iterate(List& list, int startIndex, int endIndex, Callback&& callback) {
        if (list.size() == 0 || IsEmptyCallback(callback)) return;
        for (int i = startIndex < 0 ? 0 : startIndex; i < endIndex; ++i) {
            if (static_cast<std::size_t>(i) >= list.size()) return;
            callback(list[static_cast<std::size_t>(i)], i);
        }
    }

    // An element drawn uniformly with the engine's global random source (not the shuffle's).
    // Throws std::out_of_range for an empty list, which has nothing to pick.
    template <class List>
    static decltype(auto) GetRandomValue(List& list) {
        if (list.size() == 0) throw std::out_of_range("ListUtility::GetRandomValue of an empty list");
        const int k = engine::Random::Default().Range(0, static_cast<int>(list.size()));
        return list[static_cast<std::size_t>(k)];
    }

private:
    template <class T>
    struct IsFunction : std::false_type {};
    template <class R, class... A>
    struct IsFunction<std::function<R(A...)>> : std::true_type {};

    // A null function pointer or an empty std::function calls nothing.
    template <class Callback>
    static bool IsEmptyCallback(const Callback& callback) {
        using C = std::remove_cvref_t<Callback>;
        if constexpr (std::is_pointer_v<C> || std::is_member_pointer_v<C> || IsFunction<C>::value) {
            return !callback;
        } else {
            return false;
        }
    }
};
