/*
 * Turns a list of strings into the text of an enum class and writes it out in one call. Generate
 * judges the names and the sub-folder as text, then looks at the folders on disk, then builds the
 * whole file in memory and hands it to AtomicFile. A refused name, entry or path goes through
 * Refuse, which logs it and returns the failure; a missing base folder is returned without a log
 * line. The project root is the one setting kept between calls, so SetProjectRoot has to run
 * before the Generate it is meant for.
 */
#include "kit/utils/StringArrayToEnum.h"

#include <algorithm>
#include <iterator>
#include <system_error>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/PathRules.h"

namespace {

#ifdef _WIN32
constexpr std::string_view kNewLine = "\r\n";
#else
constexpr std::string_view kNewLine = "\n";
#endif

// Keywords and alternative tokens of C++20: spelled like identifiers, usable as none.
constexpr std::string_view kKeywords[] = {
    "alignas",     "alignof",   "and",        "and_eq",    "asm",      "auto",         "bitand",
    "bitor",       "bool",      "break",      "case",      "catch",    "char",         "char8_t",
    "char16_t",    "char32_t",  "class",      "compl",     "concept",  "const",        "consteval",
    "constexpr",   "constinit", "const_cast", "continue",  "co_await", "co_return",    "co_yield",
    "decltype",    "default",   "delete",     "do",        "double",   "dynamic_cast", "else",
    "enum",        "explicit",  "export",     "extern",    "false",    "float",        "for",
    "friend",      "goto",      "if",         "inline",    "int",      "long",         "mutable",
    "namespace",   "new",       "noexcept",   "not",       "not_eq",   "nullptr",      "operator",
    "or",          "or_eq",     "private",    "protected", "public",   "register",     "reinterpret_cast",
    "requires",    "return",    "short",      "signed",    "sizeof",   "static",       "static_assert",
    "static_cast", "struct",    "switch",     "template",  "this",     "thread_local", "throw",
    "true",        "try",       "typedef",    "typeid",    "typename", "union",        "unsigned",
    "using",       "virtual",   "void",       "volatile",  "wchar_t",  "while",        "xor",
    "xor_eq",
};

using engine::paths::Printable;

// Explicit ranges rather than std::isalpha, so the answer does not depend on the locale and the
// bytes of a non-ASCII UTF-8 letter fail.
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Built on first use and handed out by reference, so SetProjectRoot assigns straight into it. An
// empty path means no root was chosen.
std::filesystem::path& RootSetting() {
    static std::filesystem::path root;
    return root;
}

engine::Status Refuse(std::string_view enumName, const std::string& why) {
    std::string message =
        "StringArrayToEnum refused to generate the enumeration " + Printable(enumName) + ": " + why;
    // Logged before the return, which moves the text out of `message`.
    engine::log::Error(message);
    return engine::Status::Fail(std::move(message));
}

// Only words the reason; call it after IsIdentifier has said no, since a good name would get the
// second text too. "class" gets the first, "2nd" and an empty name the second.
std::string IdentifierProblem(std::string_view name) {
    if (std::find(std::begin(kKeywords), std::end(kKeywords), name) != std::end(kKeywords))
        return " is a C++ keyword, not a name";
    return " is not a C++ identifier (ASCII letters, digits and '_', not starting with a digit)";
}

}  // namespace

bool StringArrayToEnum::IsIdentifier(std::string_view name) {
    // The empty test comes first because front() on an empty view is undefined.
    if (name.empty() || !(IsAsciiLetter(name.front()) || name.front() == '_')) return false;
    for (char c : name)
        if (!(IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_')) return false;
    // Keywords pass the character tests, so this search alone turns them away. It matches case:
    // "class" is refused, "Class" accepted.
    return std::find(std::begin(kKeywords), std::end(kKeywords), name) == std::end(kKeywords);
}

// Looks at the text only, not at the disk, and does not log; Generate passes the message on to
// Refuse. Empty stands for the base folder itself.
engine::Status StringArrayToEnum::CheckSubfolder(std::string_view subfolderName) {
    if (subfolderName.empty()) return engine::Status::Ok();
    if (const std::string fault = engine::paths::RelativeNameFault(subfolderName); !fault.empty())
        return engine::Status::Fail("the sub-folder " + Printable(subfolderName) + " " + fault +
                                    "; give a relative path inside " + std::string(kBaseFolder) +
                                    " such as \"Generated\" or \"Levels/Names\"");
    return engine::Status::Ok();
}

void StringArrayToEnum::SetProjectRoot(std::filesystem::path root) {
    RootSetting() = std::move(root);
}

// The working folder is asked for on each call, so it follows later changes. With the error code,
// a failed lookup gives an empty path instead of throwing.
std::filesystem::path StringArrayToEnum::ProjectRoot() {
    std::error_code ec;
    return RootSetting().empty() ? std::filesystem::current_path(ec) : RootSetting();
}

engine::Status StringArrayToEnum::Generate(std::string_view enumName,
                                           const std::vector<std::string>& enumEntries,
                                           std::string_view subfolderName) {
    // Everything is checked before anything is written: a refused call leaves no file behind.
    if (!IsIdentifier(enumName)) return Refuse(enumName, "its name" + IdentifierProblem(enumName));
    for (std::size_t i = 0; i < enumEntries.size(); ++i) {
        const std::string& entry = enumEntries[i];
        // Skipped before the duplicate search, so several empty entries do not count as repeats.
        if (entry.empty()) continue;
        const std::string where = "entry " + std::to_string(i) + " " + Printable(entry);
        if (!IsIdentifier(entry)) return Refuse(enumName, where + IdentifierProblem(entry));
        // Compares with earlier entries only: in {"A", "B", "A"} the fault is found at i = 2, j =
        // 0, and entry 2 is reported as repeating entry 0.
        for (std::size_t j = 0; j < i; ++j)
            if (enumEntries[j] == entry)
                return Refuse(enumName, where + " repeats entry " + std::to_string(j));
    }
    if (engine::Status s = CheckSubfolder(subfolderName); !s) return Refuse(enumName, s.message());

    std::error_code ec;
    const std::filesystem::path base = ProjectRoot() / kBaseFolder;
    // A lookup error also yields false, so it is reported as a missing folder.
    if (!std::filesystem::is_directory(base, ec))
        return engine::Status::Fail("cannot write the enumeration " + std::string(enumName) +
                                    ": the folder " + base.string() + " does not exist");
    std::filesystem::path folder = base;
    if (!subfolderName.empty()) folder /= std::string(subfolderName);
    const std::filesystem::path target = folder / (std::string(enumName) + std::string(kSourceExtension));

    // The name is clean; only a link among the existing folders could lead out of the base.
    const std::filesystem::path realBase = std::filesystem::canonical(base, ec);
    // `ec` is set here when canonical failed; without a real base there is nothing to compare
    // links with, so that is refused too.
    if (ec || !engine::paths::LinkLeadingOutside(realBase, std::string(subfolderName)).empty())
        return Refuse(enumName, "the sub-folder " + Printable(subfolderName) + " leads outside " +
                                    realBase.string() + " through a link");

    std::string text;
    text.append("#pragma once").append(kNewLine);
    text.append("// Generated by StringArrayToEnum: run it again rather than edit.").append(kNewLine);
    text.append("enum class ").append(enumName).append(kNewLine);
    text.append("{").append(kNewLine);
    // The value is the index in the list, not a count of lines written: {"Foo", "", "Hoo"} gives
    // Foo = 0 and Hoo = 2.
    for (std::size_t i = 0; i < enumEntries.size(); ++i) {
        if (enumEntries[i].empty()) continue;
        text.append("\t")
            .append(enumEntries[i])
            .append(" = ")
            .append(std::to_string(i))
            .append(",")
            .append(kNewLine);
    }
    text.append("};").append(kNewLine);
    // The target itself may be a link: the rename replaces the link, never what it points at.
    return engine::AtomicFile::Write(target, text);
}

// Writes a real file, replacing any MyEnum.h already there; the caller gets no result, only the
// log does.
void StringArrayToEnum::Test() {
    if (engine::Status s = Generate("MyEnum", {"Foo", "Goo", "Hoo"}); !s) engine::log::Error(s.message());
}
