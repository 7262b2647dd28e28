/*
 * Walks a loaded component's Reflect with a visitor that writes nothing into the fields and only
 * keeps track of where it is, so that a declaration can be judged against the field named just
 * before it. Value, list and record calls move the current path on, and lists also note whether
 * they are empty or hold a null reference. Required then reads that remembered state, while Rule,
 * InScene and Companion ask the component itself. The first unmet declaration fills fault_ and the
 * later ones leave it alone, so the order inside Reflect decides which fault is reported.
 */
#include "engine/serialize/DeclarationCheck.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/serialize/JsonDiagnostics.h"

namespace engine {

namespace {

// "a Transform", "an Animator": the type's own name, without its namespace.
std::string AType(std::string name) {
    if (const auto at = name.rfind("::"); at != std::string::npos) name.erase(0, at + 2);
    const bool vowel = !name.empty() && std::string_view("AEIO").find(name[0]) != std::string_view::npos;
    return (vowel ? "an " : "a ") + name;
}

class DeclarationChecker final : public FieldVisitor {
public:
    DeclarationChecker(const Component& self, const FileNamer& files) : self_(self), files_(files) {}

    void Value(std::string_view n, bool&) override { Step(n); }
    void Value(std::string_view n, int&) override { Step(n); }
    void Value(std::string_view n, float&) override { Step(n); }
    void Value(std::string_view n, std::string&) override { Step(n); }
    void Value(std::string_view n, Vec2&) override { Step(n); }
    void Value(std::string_view n, Vec3&) override { Step(n); }
    void Value(std::string_view n, Vec4&) override { Step(n); }
    void Value(std::string_view n, Quat&) override { Step(n); }
    void Value(std::string_view n, Color&) override { Step(n); }
    void Enumeration(std::string_view n, int&, std::span<const std::string_view>) override { Step(n); }
    // Keeps the slot so that a Required right after it can read the reference. A null marks the
    // innermost frame only when that frame is a list, so EndList can tell that an element is
    // unset.
    void Reference(std::string_view n, RefSlot slot) override {
        Step(n);
        last_ = slot;
        hasLast_ = true;
        if (!frames_.empty() && frames_.back().list && slot.get(slot.ref) == nullptr) frames_.back().emptyRef = true;
    }
    // The count stays as it came in, because the list is inspected at its present size and not
    // refilled.
    bool BeginList(std::string_view n, std::size_t&) override {
        Step(n);
        frames_.push_back({last_path_, true, 0});
        return true;
    }
    void EndList() override {
        // A required list needs at least one element, and every reference in it set.
        const bool full = !frames_.empty() && frames_.back().next > 0 && !frames_.back().emptyRef;
        // The path is copied out before Pop destroys the frame, and the three list fields are set
        // after it because Pop clears hasList_.
        const std::string path = frames_.empty() ? std::string{} : frames_.back().path;
        Pop();
        listPath_ = path;
        listFull_ = full;
        hasList_ = true;
    }
    bool BeginRecord(std::string_view n) override {
        Step(n);
        frames_.push_back({last_path_, false, 0});
        return true;
    }
    void EndRecord() override { Pop(); }

    // Judges whichever came last, a finished list or a single reference. After a plain value or a
    // record neither flag is set and nothing is reported.
    void Required() override {
        if (fault_) return;
        if (hasList_) {
            if (listFull_) return;
            fault_.field = listPath_;
            fault_.fault = std::string(self_.Type().name) +
                           " cannot run with this list empty or holding null: list at least one {\"ref\": \"<id>\"}";
            return;
        }
        if (!hasLast_ || last_.get(last_.ref) != nullptr) return;
        fault_.field = last_path_;
        fault_.fault = std::string(self_.Type().name) + " cannot run with this reference empty: point it at " +
                       AType(json_diag::TypeName(last_.targetType)) + " with {\"ref\": \"<id>\"}";
    }
    void Rule(FieldFault (*rule)(const Component&, const FileNamer&)) override {
        if (!fault_) fault_ = rule(self_, files_);
    }
    // A dormant scene is exempt: its objects are not running there, so what they need around them
    // may be absent. No field is named, since the fault lies outside this component.
    void InScene(std::string_view type, bool (*present)(const Component&)) override {
        if (fault_ || self_.scene().IsDormant() || present(self_)) return;
        fault_.fault = std::string(self_.Type().name) + " needs " + AType(std::string(type)) +
                       " somewhere in the scene: add an object with one (the game's main scene has them all)";
    }
    // Unlike InScene this also holds in a dormant scene, as the companion belongs to the same
    // object and is copied or missing along with it.
    void Companion(std::string_view type, bool (*present)(const Component&)) override {
        if (fault_ || present(self_)) return;
        fault_.fault = std::string(self_.Type().name) + " needs " + AType(std::string(type)) +
                       " on the same object: add {\"type\": \"" + std::string(type) +
                       "\"} to this object's components";
    }

    DeclarationFault fault_;

private:
    struct Frame {
        std::string path;
        bool list;
        std::size_t next;
        bool emptyRef = false;  // lists: a reference element is null
    };
    // Makes the path of the field being visited and forgets the previous one, so a Required cannot
    // reach back past it. List elements are numbered and their name is ignored: in a list at
    // "/targets" the first two steps give "/targets/0" and "/targets/1".
    void Step(std::string_view name) {
        hasLast_ = false;
        hasList_ = false;
        if (frames_.empty()) {
            last_path_ = json_diag::Child("", name);
        } else if (frames_.back().list) {
            last_path_ = json_diag::Child(frames_.back().path, frames_.back().next++);
        } else {
            last_path_ = json_diag::Child(frames_.back().path, name);
        }
    }
    // Clearing both flags keeps a Required after a record from testing the last reference inside
    // that record.
    void Pop() {
        if (!frames_.empty()) frames_.pop_back();
        hasLast_ = false;
        hasList_ = false;
    }

    const Component& self_;
    const FileNamer& files_;
    std::vector<Frame> frames_;
    std::string last_path_;
    RefSlot last_{};
    // At most one of hasLast_ and hasList_ is true at a time; each says whether the matching
    // remembered state is still current.
    bool hasLast_ = false;
    std::string listPath_;  // the list that ended last, for a Required after it
    bool listFull_ = false;
    bool hasList_ = false;
};

}  // namespace

// Call it after references are resolved: one still waiting would read as null here and count as
// missing.
DeclarationFault CheckDeclarations(Component& component, const FileNamer& files) {
    DeclarationChecker checker(component, files);
    component.Reflect(checker);
    return checker.fault_;
}

}  // namespace engine
