#pragma once
// ExposeMethodInEditorAttribute: marks a component's method for editor tooling, which shows it
// as a button and calls it with ParameterValues. It changes nothing at run time; components
// attach it to a method through EditorMarkers.
//
//   ExposeMethodInEditorAttribute()                   both flags off, no arguments
//   ExposeMethodInEditorAttribute(true, true)         both flags on
//   ExposeMethodInEditorAttribute(3, "Level_3")       arguments, both flags off
//   ExposeMethodInEditorAttribute(false, true, 0.5f)  flags, then arguments
// Leading bools are the flags, as far as they go: (true, 3) is two arguments, flags off.
#include <concepts>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// One argument value handed to an exposed method.
using EditorValue = std::variant<bool, int, float, double, std::string>;

class ExposeMethodInEditorAttribute {
public:
    ExposeMethodInEditorAttribute() = default;

    template <class... V>
    requires(std::constructible_from<EditorValue, V>&&...)
        ExposeMethodInEditorAttribute(bool isValueChange, bool isForceExecuteInEditMode = false,
                                      V&&... parameterValues)
        : _isValueChange(isValueChange),
          _isForceExecuteInEditMode(isForceExecuteInEditMode),
          _parameterValues{EditorValue(std::forward<V>(parameterValues))...} {}

    // Argument values only, both flags off. Not for one or two bools alone: those are the flags.
    template <class... V>
    requires(sizeof...(V) > 0 && !(std::same_as<std::remove_cvref_t<V>, bool> && ...) &&
             (std::constructible_from<EditorValue, V> &&
              ...)) explicit ExposeMethodInEditorAttribute(V&&... parameterValues)
        : _parameterValues{EditorValue(std::forward<V>(parameterValues))...} {}

    bool IsValueChange() const { return _isValueChange; }
    bool IsForceExecuteInEditMode() const { return _isForceExecuteInEditMode; }
    std::span<const EditorValue> ParameterValues() const { return _parameterValues; }

    friend bool operator==(const ExposeMethodInEditorAttribute&,
                           const ExposeMethodInEditorAttribute&) = default;

private:
    bool _isValueChange = false;
    bool _isForceExecuteInEditMode = false;
    std::vector<EditorValue> _parameterValues;
};
