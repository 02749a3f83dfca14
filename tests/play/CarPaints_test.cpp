// The garage's paints: each car's first paint is its own colour as its template has it, the four differ,
// and what is kept for a car is read back for that car alone (a value no paint has counts as none).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/PreferenceStore.h"
#include "play/CarPaints.h"

namespace {
namespace fs = std::filesystem;

const fs::path kCars = fs::path(TOVREL_SOURCE_DIR) / "assets" / "Objects" / "Cars";

TEST(CarPaints, EachCarsFirstPaintIsItsTemplatesColourAndTheFourDiffer) {
    const char* files[carpaints::kCars] = {"Car1_Sedan", "Car2_SUV", "Car3_Sport", "Car4_Video"};
    for (int car = 1; car <= carpaints::kCars; ++car) {
        SCOPED_TRACE(files[car - 1]);
        std::ifstream in(kCars / (std::string(files[car - 1]) + ".json"));
        const nlohmann::json t = nlohmann::json::parse(in);
        glm::vec4 own(-1);
        for (const auto& child : t["children"])
            if (child.value("name", "") == "Body")
                for (const auto& c : child["components"])
                    if (c["type"] == "MeshRenderer") own = {c["color"][0], c["color"][1], c["color"][2], c["color"][3]};
        EXPECT_EQ(carpaints::colour(car, 0), own);
        for (int a = 0; a < carpaints::kPaints; ++a)
            for (int b = a + 1; b < carpaints::kPaints; ++b) EXPECT_NE(carpaints::colour(car, a), carpaints::colour(car, b));
    }
}

TEST(CarPaints, AChoiceIsKeptForItsCarAlone) {
    tv::PreferenceStore& store = tv::PreferenceStore::instance();
    store.close();  // in memory only
    EXPECT_EQ(carpaints::chosen(2), 0);
    carpaints::choose(2, 3);
    carpaints::choose(2, 7);  // no such paint: the choice stands
    EXPECT_EQ(carpaints::chosen(2), 3);
    EXPECT_EQ(carpaints::chosen(1), 0);
    for (int kept : {-1, 4, 99}) {
        store.setInt(carpaints::storeKey(3), kept);
        EXPECT_EQ(carpaints::chosen(3), 0) << kept;
    }
    EXPECT_EQ(carpaints::colour(9, 0), carpaints::colour(1, 0));
    store.deleteAll();
}

}  // namespace
