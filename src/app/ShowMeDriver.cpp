/*
 * Joins ShowMe to the autopilot. The constructor installs the lookup that turns a pack and level
 * into a route file; after that, drive() compares ShowMe::running() with whether a pilot exists
 * and starts, steps or drops the pilot accordingly.
 */
#include "app/ShowMeDriver.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "play/ShowMe.h"

ShowMeDriver::ShowMeDriver() {
    ShowMe::routeFor = [](int pack, int level, bool challenge) -> std::string {
        // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) about `"DC_" + std::to_string(...)`.
        std::string name = challenge ? "DC_" : "P";
        // Pack 2, level 5 gives P2_5.json; challenge 5 gives DC_5.json, with the pack ignored.
        if (!challenge) name.append(std::to_string(pack)).append("_");
        name.append(std::to_string(level));
        const std::filesystem::path p =
            tv::Resources::root().parent_path() / "tools" / "levels" / "routes" / (name + ".json");
        std::error_code ec;
        return std::filesystem::is_regular_file(p, ec) ? p.string() : std::string();
    };
}

// Defined here because destroying the unique_ptr needs the whole Autopilot type, which the header
// only declares.
ShowMeDriver::~ShowMeDriver() = default;

void ShowMeDriver::drive(tv::World& world) {
    auto& p = pilot_;
    if (!ShowMe::running()) {
        if (p) {
            p->releaseAll(world);
            p.reset();
        }
        return;
    }
    if (!p) {
        const tv::FileRead file = tv::readFileCapped(ShowMe::route(), Autopilot::kMaxRouteBytes);
        // With exceptions off, broken JSON comes back as a discarded value, tested below.
        const nlohmann::json j = file.ok() ? nlohmann::json::parse(file.bytes, nullptr, false) : nlohmann::json();
        Autopilot::Route route;
        std::string error;
        if (!file.ok() || j.is_discarded() || !Autopilot::parse(j, route, error)) {
            tv::logWarning("show me: no usable route in " + ShowMe::route());
            ShowMe::stop();
            return;
        }
        p = std::make_unique<Autopilot>(std::move(route), Autopilot::Controls::Fingers);
    }
    if (p->step(world) == Autopilot::State::Stuck) {
        // The pilot stays until a later call finds ShowMe no longer running.
        p->releaseAll(world);
        ShowMe::stop();
    }
}
