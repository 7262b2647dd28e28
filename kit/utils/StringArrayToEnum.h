#pragma once
// StringArrayToEnum: writes a source file declaring an enumeration whose entries are the given
// strings, each valued by its index, for developers turning a list of names (levels, sounds) into
// code. The file is <root>/Assets/Scripts/[<subfolder>/]<enumName>.h:
//
//   public enum MyEnum
//   {
//   	Foo = 0,
//   	Hoo = 2,
//   }
//
// Empty entries are skipped and leave a gap in the values. The names become code and a file
// name, so they are checked first: the enumeration's name and every entry must be a C++
// identifier (ASCII letters, digits and '_', not starting with a digit, not a keyword), the
// entries distinct, and the sub-folder a plain relative path that stays inside Assets/Scripts
// (no "." or ".." parts, no absolute path, backslash, colon or control character, no link that
// leads out). A refusal is an error line and the returned failure; the file is not touched.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Status.h"

class StringArrayToEnum {
public:
    // Under the project's root folder (the working folder unless SetProjectRoot chose another).
    static constexpr std::string_view kBaseFolder = "Assets/Scripts/";
    static constexpr std::string_view kSourceExtension = ".h";

    // The base folder and the sub-folders must exist; a failure to write (missing folder, no
    // permission) comes back as the failure. An existing file is replaced whole, never half.
    static engine::Status Generate(std::string_view enumName, const std::vector<std::string>& enumEntries,
                                   std::string_view subfolderName = "");
    // MyEnum with Foo, Goo and Hoo (0, 1 and 2), in the base folder itself.
    static void Test();

    // The folder that holds Assets/; empty goes back to the working folder.
    static void SetProjectRoot(std::filesystem::path root);
    static std::filesystem::path ProjectRoot();

    // The checks above, one at a time (an empty name is refused).
    static bool IsIdentifier(std::string_view name);
    static engine::Status CheckSubfolder(std::string_view subfolderName);
};
