// File references built on first use: reading the file that names them builds nothing, the
// first use builds the template once, and a bad file is met then, with the usual one line.
#include "SerializeFixture.h"
#include "engine/core/AssetRef.h"
#include "engine/serialize/SceneWriter.h"

namespace engine::testing {
namespace {

class Shelf : public Component {
    JELLY_COMPONENT(Shelf)
public:
    std::vector<AssetRef<Transform>> _items;
    void Reflect(FieldVisitor& v) override { Field(v, "_items", _items); }
};

class AssetRefTest : public SerializeTest {
protected:
    AssetRefTest() { registry.Add<Shelf>(); }

    Shelf& LoadShelf(const std::string& items) {
        WriteFile("shelf.json", R"({"objects": [{"name": "Shelf", "components": [{"type": "Shelf", "fields": {"_items": )" +
                                    items + "}}]}]}");
        LoadResult shelf = library->Load("shelf.json", scene);
        EXPECT_TRUE(shelf) << shelf.error;
        return *shelf.root()->GetComponent<Shelf>();
    }
};

TEST_F(AssetRefTest, NamedFilesAreBuiltOnFirstUseOnceAndBadOnesSayWhyThen) {
    WriteFile("items/good.json", R"({"objects": [{"name": "Good"}]})");
    WriteFile("items/bad.json", R"({"objects": [{"name": )");
    // Neither file is read with the shelf: the bad one does not stop it loading.
    Shelf& shelf = LoadShelf(R"([{"asset": "items/good.json"}, {"asset": "items/bad.json"}, null])");
    EXPECT_EQ(library->templates().roots().size(), 0u) << "nothing built until used";

    Transform* good = shelf._items[0].Get();
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->gameObject().name(), "Good");
    EXPECT_EQ(&good->gameObject().scene(), &library->templates());
    EXPECT_EQ(shelf._items[0].Get(), good) << "built once";
    EXPECT_EQ(AssetRef<Transform>(shelf._items[0]).Get(), good) << "copies share the template";

    std::string error;
    EXPECT_EQ(shelf._items[1].Get(&error), nullptr);
    EXPECT_NE(error.find(Shown("items/bad.json")), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(shelf._items[1].DisplayPath(), Shown("items/bad.json"));

    EXPECT_FALSE(shelf._items[2].named());
    EXPECT_EQ(shelf._items[2].Get(&error), nullptr);

    // Written back as it was read, used or not.
    const WriteResult written = SceneWriter(library.get()).Write(shelf.gameObject());
    ASSERT_TRUE(written) << written.error;
    EXPECT_NE(written.text.find(R"("asset": "items/bad.json")"), std::string::npos) << written.text;
}

TEST_F(AssetRefTest, AFieldThatIsNoFileReferenceIsRefusedWhenRead) {
    for (const char* items : {R"([{"ref": "x"}])", R"([{"asset": ""}])", R"([{"asset": 3}])", R"(["items/a.json"])"}) {
        SCOPED_TRACE(items);
        WriteFile("shelf.json", std::string(R"({"objects": [{"name": "Shelf", "components": [{"type": "Shelf", "fields": {"_items": )") +
                                    items + "}}]}]}");
        LoadResult shelf = library->Load("shelf.json", scene);
        EXPECT_FALSE(shelf);
        EXPECT_NE(shelf.error.find("/_items/0"), std::string::npos) << shelf.error;
    }
}

}  // namespace
}  // namespace engine::testing
