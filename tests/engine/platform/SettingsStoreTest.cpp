/*
 * Sets values in settings stores, saves them as JSON and opens the same file again to see what a
 * next launch would find. A set that changes something marks the store dirty, and SaveIfDirty
 * writes a dirty store and clears the mark when the write succeeds. Loading happens in the
 * constructor, which also clears away leftovers of broken saves and moves damaged files aside. A
 * log capture therefore has to exist before the store whose loading it should hear. Many tests
 * check the names in the folder and the number of log lines as well as the values.
 */
#include "engine/platform/SettingsStore.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

using test::TempFolder;

// The game's use: set values during a frame, save at its end, find them again on the next launch.
TEST(SettingsStore, ValuesSavedAtTheEndOfAFrameAreThereOnTheNextLaunch) {
    TempFolder dir;
    const auto file = dir / "settings.json";
    {
        // The block ends the first store before the second is made, so the values below can have
        // come from the file alone.
        SettingsStore store(file);
        store.SetInt("CurrentLevel", 3);
        store.SetString("FirstRunDate", "01/31/25 18:04:05");
        store.SetFloat("Volume", 0.25f);
        EXPECT_TRUE(store.IsDirty());
        ASSERT_TRUE(store.SaveIfDirty());
        EXPECT_FALSE(store.IsDirty());
    }
    SettingsStore next(file);
    EXPECT_EQ(next.GetInt("CurrentLevel", -1), 3);
    EXPECT_EQ(next.GetString("FirstRunDate"), "01/31/25 18:04:05");
    EXPECT_EQ(next.GetFloat("Volume"), 0.25f);
    EXPECT_FALSE(next.IsDirty());
    // A person can read and mend the file.
    const std::string text = TempFolder::ReadFile(file);
    EXPECT_NE(text.find("\"CurrentLevel\": 3"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Volume\": 0.25"), std::string::npos) << text;
}

TEST(SettingsStore, EveryValueComesBackExactlyAndKeepsItsType) {
    TempFolder dir;
    const auto file = dir / "settings.json";
    // The NUL is added as a single character, since one inside the literal would end the text
    // there; " end" after it shows that nothing is cut off.
    const std::string awkward = std::string("quote \" backslash \\ newline \n tab \t nul ") + '\0' + " end";
    {
        SettingsStore store(file);
        store.SetInt("int max", INT_MAX);
        store.SetInt("int min", INT_MIN);
        store.SetFloat("whole float", 1.0f);  // must not come back as an int
        // 0.1 has no exact binary form, so the file needs enough digits for the reader to land on
        // the same float again. The largest and the smallest float test the same at both ends of
        // the range.
        store.SetFloat("tenth", 0.1f);
        store.SetFloat("largest", FLT_MAX);
        store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.SetFloat("negative zero", -0.0f);
        store.SetString("awkward", awkward);
        store.SetString("empty", "");
        store.SetString("ünïcødé ключ", "値 🎈");
        ASSERT_TRUE(store.Save());
    }
    SettingsStore loaded(file);
    EXPECT_EQ(loaded.Size(), 10u);
    EXPECT_EQ(loaded.GetInt("int max"), INT_MAX);
    EXPECT_EQ(loaded.GetInt("int min"), INT_MIN);
    // The default differs from the stored value, so a lost or retyped entry cannot pass as a
    // match.
    EXPECT_EQ(loaded.GetFloat("whole float", -1.0f), 1.0f);
    // The file must tell 1.0 from 1: read as an int, the entry counts as another type and gives
    // the default.
    EXPECT_EQ(loaded.GetInt("whole float", -1), -1);
    EXPECT_EQ(loaded.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(loaded.GetFloat("largest"), FLT_MAX);
    EXPECT_EQ(loaded.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    // Comparing would prove nothing here, because -0.0 equals 0.0; the sign bit is what could get
    // lost.
    EXPECT_TRUE(std::signbit(loaded.GetFloat("negative zero", 1.0f)));
    EXPECT_EQ(loaded.GetString("awkward"), awkward);
    // GetString gives an empty text for a missing key too, so HasKey is needed to tell the two
    // apart.
    EXPECT_TRUE(loaded.HasKey("empty"));
    EXPECT_EQ(loaded.GetString("ünïcødé ключ"), "値 🎈");
}

TEST(SettingsStore, GetsGiveTheDefaultForMissingKeysAndOtherTypes) {
    SettingsStore store;
    store.SetInt("i", 7);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "text");

    EXPECT_EQ(store.GetInt("missing", 42), 42);
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("f", 42), 42);
    EXPECT_EQ(store.GetInt("s", 42), 42);
    // Numbers are not converted between the types: the stored 7 is not read as 7.0, just as 2.5 is
    // not cut to 2 above.
    EXPECT_EQ(store.GetFloat("i", 9.5f), 9.5f);
    EXPECT_EQ(store.GetFloat("s", 9.5f), 9.5f);
    EXPECT_EQ(store.GetString("i", "none"), "none");
    EXPECT_EQ(store.GetString("f", "none"), "none");
    EXPECT_EQ(store.GetString("missing"), "");

    // A set of another type replaces the value.
    store.SetString("i", "now text");
    // A key has one value of one type. Once it holds text, the int is gone and asking for it gives
    // the default.
    EXPECT_EQ(store.GetInt("i", -1), -1);
    EXPECT_EQ(store.GetString("i"), "now text");
}

TEST(SettingsStore, OnlyRealChangesMakeTheStoreDirty) {
    TempFolder dir;
    const auto file = dir / "settings.json";
    SettingsStore store(file);
    EXPECT_FALSE(store.IsDirty());
    // Success here means there was nothing to do; no file is made for a store without changes.
    ASSERT_TRUE(store.SaveIfDirty());
    EXPECT_FALSE(std::filesystem::exists(file)) << "a clean store must not touch the disk";

    store.SetInt("IsVibrationOn", 1);
    ASSERT_TRUE(store.SaveIfDirty());
    const auto written = std::filesystem::last_write_time(file);

    // The rows build on one another, so their order matters. The key goes from 1 to int 0 to float
    // 0.0 and is then deleted, which leaves the store empty for "delete all of nothing"; the new
    // key after that gives the last row something to delete.
    struct Case {
        const char* what;
        void (*change)(SettingsStore&);
        bool dirties;
    } cases[] = {
        {"same int again", [](SettingsStore& s) { s.SetInt("IsVibrationOn", 1); }, false},
        {"delete a missing key", [](SettingsStore& s) { s.DeleteKey("nothing"); }, false},
        {"another int", [](SettingsStore& s) { s.SetInt("IsVibrationOn", 0); }, true},
        {"same value as another type", [](SettingsStore& s) { s.SetFloat("IsVibrationOn", 0.0f); }, true},
        {"delete a key", [](SettingsStore& s) { s.DeleteKey("IsVibrationOn"); }, true},
        {"delete all of nothing", [](SettingsStore& s) { s.DeleteAll(); }, false},
        {"a new key", [](SettingsStore& s) { s.SetString("a", "b"); }, true},
        {"delete all", [](SettingsStore& s) { s.DeleteAll(); }, true},
    };
    for (const Case& c : cases) {
        c.change(store);
        EXPECT_EQ(store.IsDirty(), c.dirties) << c.what;
        // Saving clears the mark, so that the next row starts clean and its result is due to its
        // own change.
        ASSERT_TRUE(store.SaveIfDirty()) << c.what;
    }
    EXPECT_NE(std::filesystem::last_write_time(file), written);
    // A fresh store reads the file, which shows that the emptied state was written and not just
    // kept in memory.
    EXPECT_EQ(SettingsStore(file).Size(), 0u) << "deletes are saved too";
}

TEST(SettingsStore, ValuesTheFileCannotHoldAreRefusedWithAWarning) {
    SettingsStore store;
    store.SetFloat("f", 1.5f);
    store.SetString("s", "kept");
    // The capture starts after the two valid values, so the warnings counted below come from the
    // refused ones.
    log::Capture capture;
    store.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("f", std::numeric_limits<float>::infinity());
    store.SetString("s", "\xff\xfe not text");
    store.SetString("s", "\xc0\xaf");  // an overlong '/'
    store.SetInt("\xed\xa0\x80", 1);   // a lone surrogate as a key
    EXPECT_EQ(store.GetFloat("f"), 1.5f);
    EXPECT_EQ(store.GetString("s"), "kept");
    // The bad key added no entry, and the refused values left the old ones as they were.
    EXPECT_EQ(store.Size(), 2u);
    int warnings = 0;
    for (const auto& line : capture.Lines()) warnings += line.level == log::Level::Warning;
    // Two floats, two texts and one key are refused, and each gives a warning of its own.
    EXPECT_EQ(warnings, 5);
}

// A damaged file never stops the game: it is kept aside for a person to look at, and play goes on.
TEST(SettingsStore, ADamagedFileIsMovedAsideWithAWarningAndTheStoreStartsEmpty) {
    // The bytes are the whole file. The binary row passes its length, 4, because its first byte is
    // a NUL and the text would otherwise be empty. The deeply nested row is there for the stack: a
    // reader that calls itself once per level could run out of it.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not JSON", "CurrentLevel=3"},
        {"cut short", "{\n  \"CurrentLevel\": 3,\n  \"IsVib"},
        {"empty", ""},
        {"an array", "[1, 2, 3]"},
        {"a bare string", "\"settings\""},
        {"binary", std::string("\x00\x01\x02\xff", 4)},
        {"invalid UTF-8 inside a string", "{\"a\": \"\xff\"}"},
        {"nested a hundred thousand deep", "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each row keeps the number at 1; in a shared one the second row would
        // find corrupt-1 taken.
        TempFolder dir;
        const auto file = dir / "settings.json";
        TempFolder::WriteFile(file, c.bytes);

        log::Capture capture;
        SettingsStore store(file);
        EXPECT_EQ(store.Size(), 0u);
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].level, log::Level::Warning);
        EXPECT_TRUE(capture.Contains("settings.json.corrupt-1")) << capture.Lines()[0].text;
        // The damaged bytes must survive unchanged under the new name, and the old name must be
        // free again.
        EXPECT_EQ(TempFolder::ReadFile(dir / "settings.json.corrupt-1"), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(file));

        // A store that started from a damaged file still saves to the original name, and the next
        // load finds the value.
        store.SetInt("CurrentLevel", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(SettingsStore(file).GetInt("CurrentLevel"), 1);
    }
}

TEST(SettingsStore, EachDamagedFileGetsItsOwnPlaceAside) {
    TempFolder dir;
    const auto file = dir / "settings.json";
    log::Capture capture;
    TempFolder::WriteFile(file, "first");
    // Constructing the store is what moves the file away; that frees the name for the second
    // damaged file.
    SettingsStore one(file);
    TempFolder::WriteFile(file, "second");
    SettingsStore two(file);
    // The number goes up when a name is taken, so a later damaged file does not overwrite an
    // earlier one.
    EXPECT_EQ(TempFolder::ReadFile(dir / "settings.json.corrupt-1"), "first");
    EXPECT_EQ(TempFolder::ReadFile(dir / "settings.json.corrupt-2"), "second");
}

TEST(SettingsStore, AnUnreadableFileIsMovedAsideToo) {
    TempFolder dir;
    const auto file = dir / "settings.json";
    // A folder under the file's name makes reading fail even for a user whom file permissions do
    // not stop.
    std::filesystem::create_directory(file);  // cannot be read as a file, by anyone
    log::Capture capture;
    SettingsStore store(file);
    EXPECT_EQ(store.Size(), 0u);
    EXPECT_TRUE(capture.Contains("corrupt-1"));
    // The folder is renamed as it is. Left in place, it would block the save below, which needs
    // the name for a file.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "settings.json.corrupt-1"));
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save());
}

TEST(SettingsStore, EntriesOfOtherTypesAreDroppedWithOneWarningThatCountsThem) {
    TempFolder dir;
    const auto file = dir / "settings.json";
    // Three entries are kept and seven are ignored: true, the list, null, the object, the two
    // whole numbers beyond the int range (which ends at 2147483647) and 1e300, which is past the
    // largest float of about 3.4e38.
    TempFolder::WriteFile(file, R"({"CurrentLevel": 4, "flag": true, "list": [1], "nothing": null,
                                    "object": {"a": 1}, "too big": 3000000000, "too negative": -3000000000,
                                    "past float": 1e300, "name": "jelly", "ratio": 0.5})");
    log::Capture capture;
    SettingsStore store(file);
    EXPECT_EQ(store.Size(), 3u);
    EXPECT_EQ(store.GetInt("CurrentLevel"), 4);
    EXPECT_EQ(store.GetString("name"), "jelly");
    EXPECT_EQ(store.GetFloat("ratio"), 0.5f);
    ASSERT_EQ(capture.Lines().size(), 1u) << "a file full of odd values must not flood the log";
    EXPECT_TRUE(capture.Contains("ignored 7 values, the first of \"flag\""));
    EXPECT_TRUE(std::filesystem::exists(file)) << "a readable file stays where it is";

    // Fifty thousand of them (as many as fit under the file's size cap) still give that one line.
    std::string many = "{";
    // Lists are not a type the store holds, so each entry made here is ignored. Each ends in a
    // comma, which the CurrentLevel entry added next makes valid JSON.
    for (int i = 0; i < 50000; ++i) many += "\"k" + std::to_string(i) + "\": [" + std::to_string(i) + "],";
    many += "\"CurrentLevel\": 2}";
    TempFolder::WriteFile(file, many);
    log::Capture again;
    SettingsStore crowded(file);
    EXPECT_EQ(crowded.GetInt("CurrentLevel"), 2);
    // The second capture holds one line of its own, although the first is still alive and took the
    // earlier warning.
    ASSERT_EQ(again.Lines().size(), 1u);
    EXPECT_TRUE(again.Contains("ignored 50000 values"));
}

// A crash can stop a save anywhere. Before the rename the old file is whole; after it the new one is.
TEST(SettingsStore, ASaveInterruptedBeforeTheRenameLeavesTheOldValues) {
    // leftover is what a stopped save had put in its temporary file. The second row is the telling
    // one: its JSON is complete and says 9, yet without the rename it must not win over the saved
    // 8.
    struct Case {
        const char* what;
        std::string leftover;
    } cases[] = {
        {"temporary file half written", "{\n  \"CurrentLevel\": 9"},
        {"temporary file complete but never renamed", "{\"CurrentLevel\": 9}\n"},
        {"temporary file created, nothing written", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const auto file = dir / "settings.json";
        {
            SettingsStore store(file);
            store.SetInt("CurrentLevel", 8);
            ASSERT_TRUE(store.Save());
        }
        // The name is that of the settings file with ".tmp-" and six characters added, the form
        // the store looks for when it clears up.
        TempFolder::WriteFile(dir / "settings.json.tmp-Ab3dE9", c.leftover);

        log::Capture capture;
        SettingsStore store(file);
        EXPECT_EQ(store.GetInt("CurrentLevel"), 8);
        // An interrupted save is no damage to the settings file, so loading gives no warning.
        EXPECT_TRUE(capture.Lines().empty());
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"settings.json"}) << "the leftover is cleared away";
    }
}

TEST(SettingsStore, ALeftoverFromTheVeryFirstSaveMeansAnEmptyStore) {
    TempFolder dir;
    TempFolder::WriteFile(dir / "settings.json.tmp-zzzzzz", "{\"Curr");
    // Another file's temporary has the same ending; clearing has to match the beginning of the
    // name too, or it would delete what a different store is writing.
    TempFolder::WriteFile(dir / "other.json.tmp-zzzzzz", "not ours");
    SettingsStore store(dir / "settings.json");
    EXPECT_EQ(store.Size(), 0u);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"other.json.tmp-zzzzzz"});
}

TEST(SettingsStore, AFailedSaveSaysWhyOnceAndTriesAgainNextFrame) {
    TempFolder dir;
    // The folder is not made yet, and the store does not make it, so saving fails until the test
    // does so further down.
    const auto folder = dir / "not yet";
    SettingsStore store(folder / "settings.json");
    store.SetInt("CurrentLevel", 2);

    log::Capture capture;
    Status first = store.SaveIfDirty();
    ASSERT_FALSE(first);
    EXPECT_NE(first.message().find("settings.json"), std::string::npos) << first.message();
    // The failure is still returned to the caller at each try; it is the log line that is not
    // repeated.
    EXPECT_FALSE(store.SaveIfDirty());
    EXPECT_FALSE(store.SaveIfDirty());
    EXPECT_EQ(capture.Lines().size(), 1u) << "one line, not one per frame";
    EXPECT_EQ(capture.Lines()[0].level, log::Level::Error);
    // The mark stays after a failed save. That is why the later SaveIfDirty writes the value
    // without another set.
    EXPECT_TRUE(store.IsDirty());

    std::filesystem::create_directory(folder);
    EXPECT_TRUE(store.SaveIfDirty());
    EXPECT_EQ(SettingsStore(folder / "settings.json").GetInt("CurrentLevel"), 2);
}

TEST(SettingsStore, AMemoryStoreSavesNothing) {
    SettingsStore store;
    store.SetInt("a", 1);
    // A store without a file has nothing to write and counts that as success, so the mark is
    // cleared and callers need no special case.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_TRUE(store.File().empty());
}

TEST(SettingsStore, AnOverrideRedirectsTheGlobalStoreWhileItLives) {
    SettingsStore mine;
    {
        // The override refers to the store and does not copy it, so the store has to outlive it.
        // Overrides nest: when the inner one ends, Global goes back to the one before it.
        SettingsStore::GlobalOverride use(mine);
        SettingsStore::Global().SetInt("IsVibrationOn", 0);
        SettingsStore inner;
        {
            SettingsStore::GlobalOverride nested(inner);
            EXPECT_EQ(&SettingsStore::Global(), &inner);
        }
        EXPECT_EQ(&SettingsStore::Global(), &mine);
    }
    // The value set through Global is in the test's own store; the default of 1 would show if it
    // had gone elsewhere.
    EXPECT_EQ(mine.GetInt("IsVibrationOn", 1), 0);
}

}  // namespace
}  // namespace engine
