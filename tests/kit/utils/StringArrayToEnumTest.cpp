// The enumeration generator: a list of names becomes a source file under Assets/Scripts/, and
// names that are not identifiers, or folders that would lead elsewhere, are refused unwritten.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "kit/utils/StringArrayToEnum.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a project tree of its own and points the generator at it. The project sits one
// level down in the temporary folder, so a file written beside it is still counted.
class StringArrayToEnumTest : public ::testing::Test {
protected:
    StringArrayToEnumTest() {
        outside_ =
            fs::temp_directory_path() / ("jelly-enum-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(outside_);
        project_ = outside_ / "project";
        scripts_ = project_ / "Assets" / "Scripts";
        // The generator does not create folders, so the one it writes to has to be there
        // beforehand.
        fs::create_directories(scripts_);
        StringArrayToEnum::SetProjectRoot(project_);
    }
    ~StringArrayToEnumTest() override {
        // The root is global to the generator and is cleared before the tree it names is deleted.
        StringArrayToEnum::SetProjectRoot({});
        fs::remove_all(outside_);
    }

    // Binary mode compares line ends and tabs byte for byte. A file that cannot be opened reads as
    // an empty string, which matches none of the expected texts.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    int FilesUnder(const fs::path& folder) const {
        int n = 0;
        // Unlike an iterator given an error code, this one throws on a missing folder; the
        // constructor has already created the tree.
        for (const auto& e : fs::recursive_directory_iterator(folder)) n += e.is_regular_file() ? 1 : 0;
        return n;
    }

    fs::path outside_, project_, scripts_;
};

TEST_F(StringArrayToEnumTest, WritesOneEntryPerNameValuedByItsIndex) {
    engine::log::Capture log;
    // Values are positions in the list, not a running count: Forest is 0, the empty name at 1
    // writes no line, and Desert_2 keeps 2.
    ASSERT_TRUE(StringArrayToEnum::Generate("LevelName", {"Forest", "", "Desert_2"}).ok());
    EXPECT_EQ(Read(scripts_ / "LevelName.h"), "public enum LevelName\n{\n\tForest = 0,\n\tDesert_2 = 2,\n}\n")
        << "the empty entry leaves a gap";
    EXPECT_TRUE(log.Lines().empty());

    StringArrayToEnum::Test();
    EXPECT_EQ(Read(scripts_ / "MyEnum.h"), "public enum MyEnum\n{\n\tFoo = 0,\n\tGoo = 1,\n\tHoo = 2,\n}\n");

    // Again with other entries: the file is replaced whole.
    ASSERT_TRUE(StringArrayToEnum::Generate("LevelName", {"Sea"}).ok());
    EXPECT_EQ(Read(scripts_ / "LevelName.h"), "public enum LevelName\n{\n\tSea = 0,\n}\n");
    // LevelName.h and MyEnum.h, so a temporary file left over from replacing the first would be
    // noticed.
    EXPECT_EQ(FilesUnder(outside_), 2);

    // An empty list is accepted and still writes a complete, empty enumeration.
    ASSERT_TRUE(StringArrayToEnum::Generate("Empty", {}).ok());
    EXPECT_EQ(Read(scripts_ / "Empty.h"), "public enum Empty\n{\n}\n");
}

TEST_F(StringArrayToEnumTest, GoesIntoAnExistingSubfolderAndReportsAMissingOne) {
    fs::create_directories(scripts_ / "Generated" / "Levels");
    ASSERT_TRUE(StringArrayToEnum::Generate("Sound", {"Pop"}, "Generated/Levels").ok());
    EXPECT_EQ(Read(scripts_ / "Generated" / "Levels" / "Sound.h"), "public enum Sound\n{\n\tPop = 0,\n}\n");

    const engine::Status missing = StringArrayToEnum::Generate("Sound", {"Pop"}, "Nowhere");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.message().find("Nowhere"), std::string::npos) << missing.message();
    // A missing subfolder is reported, not created, so a mistyped name leaves no trace.
    EXPECT_FALSE(fs::exists(scripts_ / "Nowhere"));

    // Now the base folder itself is gone, which is an error even when no subfolder is asked for.
    fs::remove_all(project_ / "Assets");
    const engine::Status noBase = StringArrayToEnum::Generate("Sound", {"Pop"});
    EXPECT_FALSE(noBase.ok());
    EXPECT_NE(noBase.message().find("does not exist"), std::string::npos) << noBase.message();
}

// One refused call. The last member is a piece of text the message must contain, so a row can give
// just the telling part, such as the index of the bad entry.
struct Refusal {
    const char* enumName;
    std::vector<std::string> entries;
    const char* subfolder;
    const char* why;
};

TEST_F(StringArrayToEnumTest, RefusesNamesThatAreNotIdentifiersAndFoldersOutsideItsOwn) {
    // Rows that go through this folder must fail for how the path is written, not because the
    // folder is missing.
    fs::create_directories(scripts_ / "Generated");
    // Folder paths are judged by their parts, not by where they end up: "./Generated" names an
    // existing folder inside and is still refused. Empty names count towards the index, so in
    // "Pop", "", "Pop" the repeat is entry 2. A line feed in a name is shown as \x0a in the
    // message.
    const Refusal cases[] = {
        {"../Escape", {"A"}, "", "\"../Escape\": its name is not a C++ identifier"},
        {"My Enum", {"A"}, "", "is not a C++ identifier"},
        {"3D", {"A"}, "", "is not a C++ identifier"},
        {"", {"A"}, "", "is not a C++ identifier"},
        {"Caf\xc3\xa9", {"A"}, "", "is not a C++ identifier"},
        {"class", {"A"}, "", "\"class\": its name is a C++ keyword"},
        {"Sound", {"Pop", "Boom = 1, Evil"}, "", "entry 1 \"Boom = 1, Evil\" is not a C++ identifier"},
        {"Sound", {"a-b"}, "", "entry 0 \"a-b\" is not a C++ identifier"},
        {"Sound", {"Pop", "}\n#include <x>"}, "", "entry 1 \"}\\x0a#include <x>\""},
        {"Sound", {"delete"}, "", "entry 0 \"delete\" is a C++ keyword"},
        {"Sound", {"Pop", "", "Pop"}, "", "entry 2 \"Pop\" repeats entry 0"},
        {"Sound", {"Pop"}, "../../outside", "has a \".\" or \"..\" part"},
        {"Sound", {"Pop"}, "Generated/../..", "has a \".\" or \"..\" part"},
        {"Sound", {"Pop"}, "./Generated", "has a \".\" or \"..\" part"},
        {"Sound", {"Pop"}, "/tmp", "is an absolute path"},
        {"Sound", {"Pop"}, "Generated\\..\\..", "holds a backslash"},
        {"Sound", {"Pop"}, "C:", "holds a colon"},
        {"Sound", {"Pop"}, "Generated//Deep", "has an empty part"},
        {"Sound", {"Pop"}, "Generated/", "has an empty part"},
        {"Sound", {"Pop"}, "Gen\nerated", "holds a control character"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(std::string(c.enumName) + " in " + c.subfolder);
        engine::log::Capture log;
        const engine::Status s = StringArrayToEnum::Generate(c.enumName, c.entries, c.subfolder);
        EXPECT_FALSE(s.ok());
        EXPECT_NE(s.message().find(c.why), std::string::npos) << s.message();
        // A refusal is reported twice with the same text, as the returned status and as a single
        // error line. The assertion also guards the indexing below.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::log::Level::Error);
        EXPECT_EQ(log.Lines()[0].text, s.message());
    }
    EXPECT_EQ(FilesUnder(outside_), 0) << "nothing written, inside or out";
}

TEST_F(StringArrayToEnumTest, RefusesASubfolderThatIsALinkLeadingOut) {
    const fs::path elsewhere = outside_ / "elsewhere";
    fs::create_directories(elsewhere);
    // The name "Shortcut" has nothing wrong in its spelling; only following the link shows that it
    // ends outside the scripts folder.
    fs::create_directory_symlink(elsewhere, scripts_ / "Shortcut");
    fs::create_directories(scripts_ / "Inner");
    fs::create_directory_symlink(scripts_ / "Inner", scripts_ / "InnerLink");

    engine::log::Capture log;
    const engine::Status s = StringArrayToEnum::Generate("Sound", {"Pop"}, "Shortcut");
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.message().find("leads outside"), std::string::npos) << s.message();
    EXPECT_TRUE(fs::is_empty(elsewhere));

    // A file that is a link is replaced by the new file; what it pointed at is left alone.
    fs::create_symlink(elsewhere / "victim.h", scripts_ / "Evil.h");
    EXPECT_TRUE(StringArrayToEnum::Generate("Evil", {"A"}).ok());
    EXPECT_FALSE(fs::exists(elsewhere / "victim.h"));
    EXPECT_FALSE(fs::is_symlink(scripts_ / "Evil.h"));

    // A link that stays inside is a folder like any other.
    EXPECT_TRUE(StringArrayToEnum::Generate("Sound", {"Pop"}, "InnerLink").ok());
    // The file is looked up under the real folder, which shows that the link was followed.
    EXPECT_TRUE(fs::exists(scripts_ / "Inner" / "Sound.h"));
}

TEST(StringArrayToEnumNames, IdentifiersAreAsciiWordsThatAreNotKeywords) {
    // "override" and "final" have a special meaning only in certain places and are otherwise
    // ordinary names, so they are allowed.
    for (const char* name : {"A", "_", "_private", "Level_10", "x9", "override", "final", "MyEnum"})
        EXPECT_TRUE(StringArrayToEnum::IsIdentifier(name)) << name;
    // "and" is an operator spelled as a word and "co_await" is a keyword since C++20, so both are
    // reserved. The last name consists of bytes outside ASCII.
    for (const char* name :
         {"", "9x", "a b", "a.b", "a/b", "int", "namespace", "co_await", "and", "\xce\xb1"})
        EXPECT_FALSE(StringArrayToEnum::IsIdentifier(name)) << name;
}

}  // namespace
