/*
 * Builds an instance of each registered component and lets it describe its own fields to a
 * visitor, which writes them to the stream as they arrive. Text already written cannot be taken
 * back, so the note that a number is unbounded waits in the visitor until the next call shows
 * whether a range was declared. The values shown are whatever a newly created component holds.
 */
#include "app/ComponentListing.h"

#include <sstream>
#include <string>

#include "engine/math/Color.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/JsonDiagnostics.h"

namespace {

class ListingVisitor final : public engine::FieldVisitor {
public:
    explicit ListingVisitor(std::ostream& out) : out_(out) {}

    void Value(std::string_view n, bool& v) override { Put(n, v ? "true" : "false"); }
    void Value(std::string_view n, int& v) override {
        Put(n, std::to_string(v));
        // Held, not printed: a following Limits drops it and writes its range instead.
        open_ = " (any int)";
    }
    void Value(std::string_view n, float& v) override {
        Put(n, Num(v));
        open_ = " (any finite number)";
    }
    void Value(std::string_view n, std::string& v) override { Put(n, "\"" + v + "\""); }
    void Value(std::string_view n, engine::Vec2& v) override {
        Put(n, "[" + Num(v.x) + "," + Num(v.y) + "]");
    }
    void Value(std::string_view n, engine::Vec3& v) override {
        Put(n, "[" + Num(v.x) + "," + Num(v.y) + "," + Num(v.z) + "]");
    }
    void Value(std::string_view n, engine::Vec4& v) override {
        Put(n, "[" + Num(v.x) + "," + Num(v.y) + "," + Num(v.z) + "," + Num(v.w) + "]");
    }
    void Value(std::string_view n, engine::Quat& v) override {
        Put(n, "quat[" + Num(v.x) + "," + Num(v.y) + "," + Num(v.z) + "," + Num(v.w) + "]");
    }
    void Value(std::string_view n, engine::Color& v) override { Put(n, "\"" + v.ToHex() + "\""); }
    void Reference(std::string_view n, engine::RefSlot) override { Put(n, "ref"); }
    void Asset(std::string_view n, engine::AssetSlot) override { Put(n, "ref"); }
    void Enumeration(std::string_view n, int& v, std::span<const std::string_view> names) override {
        std::string all;
        for (std::string_view name : names) all += (all.empty() ? "" : "|") + std::string(name);
        // With names A and B, the value 1 prints "B (A|B)"; a value outside the names prints just
        // "A|B", which also keeps the index in bounds.
        Put(n, v >= 0 && v < static_cast<int>(names.size()) ? std::string(names[v]) + " (" + all + ")" : all);
    }
    bool BeginList(std::string_view n, std::size_t& count) override {
        Put(n, "[list of " + std::to_string(count) + "]");
        // Elements are not shown: a Limits after the list is about its numbers.
        return false;
    }
    void EndList() override {}
    bool BeginRecord(std::string_view n) override {
        Put(n, "{");
        ++depth_;
        return true;
    }
    void EndRecord() override {
        // The last field's note has to come out before the brace, or it would seem to describe the
        // whole record.
        Flush();
        --depth_;
        out_ << " }";
    }
    void Limits(double min, double max) override {
        open_.clear();
        out_ << " (" << engine::json_diag::RangeText(min, max) << ")";
    }
    // Leaves the pending note alone, so a Limits after it can still replace that note.
    void Required() override { out_ << " (required)"; }
    void Companion(std::string_view type, bool (*)(const engine::Component&)) override {
        // The field before is finished here, so its note goes ahead of the bracket.
        Flush();
        out_ << " [needs " << type << " on its object]";
    }
    void InScene(std::string_view type, bool (*)(const engine::Component&)) override {
        Flush();
        out_ << " [needs " << type << " in the scene]";
    }
    // A number without a declared range may take any value of its type; said once the next
    // field shows that no range followed.
    void Flush() {
        // With nothing pending this writes an empty string, so extra calls do no harm.
        out_ << open_;
        open_.clear();
    }

private:
    static std::string Num(float f) {
        std::ostringstream s;
        // Stream formatting drops trailing zeros: 0.5 prints as "0.5", where std::to_string would
        // give "0.500000".
        s << f;
        return s.str();
    }
    void Put(std::string_view name, const std::string& value) {
        Flush();
        out_ << " " << name << "=" << value;
    }
    std::ostream& out_;
    std::string open_;
    int depth_ = 0;
};

}  // namespace

void PrintComponentListing(const engine::ComponentRegistry& registry, std::ostream& out) {
    for (std::string_view name : registry.Names()) {
        auto component = registry.Create(name);
        out << name << ":";
        ListingVisitor visitor(out);
        // A name that yields no component still gets its line, with nothing after the colon.
        if (component) component->Reflect(visitor);
        // No field follows the last one to push its note out.
        visitor.Flush();
        out << "\n";
    }
}
