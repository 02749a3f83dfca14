#include "platform/desktop/MemoryLocation.h"

#include <set>

#include "platform/desktop/CloudSaves.h"

namespace tv::desktop {
namespace {

class MemoryLocation final : public CloudLocation {
public:
    explicit MemoryLocation(MemoryFiles& files) : files_(files) {}

    std::string describe() const override { return "memory"; }
    CloudWrite probe() override { return {CloudStatus::Ok, {}, {}}; }

    CloudFile read(const std::string& path, std::size_t maxBytes) override {
        if (!isValidCloudPath(path)) return {CloudStatus::BadPath, {}, {}, "bad path"};
        const auto it = files_.find(path);
        if (it == files_.end()) return {CloudStatus::NotFound, {}, {}, path + " does not exist"};
        if (it->second.size() > maxBytes)
            return {CloudStatus::TooLarge, {}, tagOf(it->second), path + " is more than " + std::to_string(maxBytes) + " bytes"};
        return {CloudStatus::Ok, it->second, tagOf(it->second), {}};
    }

    CloudWrite write(const std::string& path, std::string_view bytes, std::string_view ifMatch) override {
        if (!isValidCloudPath(path)) return {CloudStatus::BadPath, {}, "bad path"};
        const auto it = files_.find(path);
        if (ifMatch.empty() && it != files_.end()) return {CloudStatus::Conflict, {}, path + " was written by someone else"};
        if (!ifMatch.empty() && ifMatch != kAnyVersion && (it == files_.end() || tagOf(it->second) != ifMatch))
            return {CloudStatus::Conflict, {}, path + " changed since it was read"};
        files_[path] = std::string(bytes);
        return {CloudStatus::Ok, tagOf(bytes), {}};
    }

    CloudList list(const std::string& dir) override {
        if (!dir.empty() && !isValidCloudPath(dir)) return {CloudStatus::BadPath, {}, "bad path"};
        const std::string prefix = dir.empty() ? std::string() : dir + "/";
        std::set<std::string> names;
        for (const auto& [path, bytes] : files_) {
            if (!path.starts_with(prefix)) continue;
            const std::string rest = path.substr(prefix.size());
            const std::size_t slash = rest.find('/');
            names.insert(slash == std::string::npos ? rest : rest.substr(0, slash + 1));
        }
        if (names.empty() && !dir.empty()) return {CloudStatus::NotFound, {}, dir + " does not exist"};
        return {CloudStatus::Ok, {names.begin(), names.end()}, {}};
    }

    CloudWrite remove(const std::string& path) override {
        if (files_.erase(path) == 0) return {CloudStatus::NotFound, {}, path + " does not exist"};
        return {CloudStatus::Ok, {}, {}};
    }

private:
    static std::string tagOf(std::string_view bytes) {
        std::string tag = savedGameHash(bytes);  // a quoted version; built in place (GCC 12 at -O3 warns falsely on a + chain)
        tag.insert(tag.begin(), '"');
        tag.push_back('"');
        return tag;
    }
    MemoryFiles& files_;
};

}  // namespace

std::unique_ptr<CloudLocation> makeMemoryLocation(MemoryFiles& files) { return std::make_unique<MemoryLocation>(files); }

}  // namespace tv::desktop
