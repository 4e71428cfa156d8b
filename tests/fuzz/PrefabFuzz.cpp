// Prefab and scene text is content anyone may edit: any text either builds a template or is a
// ContentError with a message of bounded length, never a crash or another exception, and a
// template that builds keeps within the object depth limit.
#include <cstdint>
#include <string>

#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "tests/fuzz/driver/FuzzSupport.h"

namespace {
lf::Engine& World() {
    static lf::Engine engine;
    return engine;
}

// A bounded message: quoted values are cut, so it grows with the text at most.
void CheckMessage(const lf::ContentError& e, size_t size) {
    fuzz::Check(std::string(e.what()).size() <= 2 * size + 1000);
    fuzz::Check(e.file() == "content/Fuzz.prefab.json");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World();
    lf::Log::SetConsole(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string file = "content/Fuzz.prefab.json";
    lf::Json doc;
    try {
        doc = lf::PrefabReader::Parse(text, file);
    } catch (const lf::ContentError& e) {
        CheckMessage(e, size);
        return 0;
    }
    try {
        lf::PrefabAsset prefab;
        lf::PrefabReader::ReadPrefab(doc, file, prefab);
        fuzz::Check(prefab.root() != nullptr);
        fuzz::Check(prefab.height() >= 1 && prefab.height() <= lf::kMaxObjectDepth);
    } catch (const lf::ContentError& e) {
        CheckMessage(e, size);
    }
    try {
        lf::SceneAsset scene;
        lf::PrefabReader::ReadScene(doc, file, scene);
    } catch (const lf::ContentError& e) {
        CheckMessage(e, size);
    }
    return 0;
}
