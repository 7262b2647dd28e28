/*
 * Keeps the marker entries in one vector. Add replaces a matching entry or appends a new one,
 * Entries and For hand out views into the vector, and Invoke looks up an exposed method by type
 * and name and calls it with the stored arguments. Those views must not be kept across an Add or
 * Clear, which can move or destroy the entries.
 */
#include "kit/utils/EditorMarkers.h"

#include <algorithm>

namespace {
// Built on the first call, so it is ready however early a registration runs.
std::vector<EditorMarkerEntry>& Registry() {
    static std::vector<EditorMarkerEntry> entries;
    return entries;
}
}  // namespace

void EditorMarkers::Add(EditorMarkerEntry entry) {
    std::vector<EditorMarkerEntry>& entries = Registry();
    const auto same = std::find_if(entries.begin(), entries.end(), [&](const EditorMarkerEntry& e) {
        // The variant index is the kind of marker, so one member can carry a read-only marker and
        // a slider together.
        return e.type == entry.type && e.member == entry.member && e.marker.index() == entry.marker.index();
    });
    if (same != entries.end()) {
        *same = std::move(entry);
    } else {
        entries.push_back(std::move(entry));
    }
}

std::span<const EditorMarkerEntry> EditorMarkers::Entries() {
    return Registry();
}

std::vector<const EditorMarkerEntry*> EditorMarkers::For(std::string_view type) {
    std::vector<const EditorMarkerEntry*> found;
    for (const EditorMarkerEntry& e : Registry())
        if (e.type == type) found.push_back(&e);
    return found;
}

bool EditorMarkers::Invoke(engine::Component& component, std::string_view method) {
    const std::string_view type = component.Type().name;
    for (const EditorMarkerEntry& e : Registry()) {
        const auto* expose = std::get_if<ExposeMethodInEditorAttribute>(&e.marker);
        // Markers of another kind give a null expose, and an entry with an empty invoke is passed
        // over.
        if (expose && e.invoke && e.type == type && e.member == method) {
            // Copies: the method may itself register markers and move the entries.
            const auto invoke = e.invoke;
            const std::vector<EditorValue> values(expose->ParameterValues().begin(),
                                                  expose->ParameterValues().end());
            invoke(component, values);
            return true;
        }
    }
    return false;
}

void EditorMarkers::Clear() {
    Registry().clear();
}
