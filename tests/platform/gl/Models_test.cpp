// Models read from binary glTF: the cars the game ships (each at its collider's size, wound outward, with
// the parts the game colours and lights), node transforms (a mirrored node still winds outward), and files
// that are no model.
#include <gtest/gtest.h>

#include <tiny_gltf.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/gl/Models.h"

using namespace tv;
using namespace tv::gl;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(TOVREL_SOURCE_DIR) / "assets";

// Returns a pointer into the node passed in, so that JSON must outlive the result; null when no
// component has the type. The node must have a "components" entry, because reading a const JSON
// object by key does not add a missing one.
const nlohmann::json* component(const nlohmann::json& node, const char* type) {
    for (const auto& c : node["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// Share of triangles whose winding agrees with their vertex normals.
double outwardShare(const ModelPart& p) {
    // Takes three vertices at a time as one triangle. The cross product of two edges gives the
    // side it is wound toward, and a positive dot product with the sum of its vertex normals
    // counts as agreement. Triangles with almost no area have no usable direction and are left
    // out. With nothing left to count the share is 0, so an empty part fails the 0.97 limit below.
    size_t agree = 0, total = 0;
    for (size_t i = 0; i + 2 < p.vertices.size(); i += 3) {
        const vec3 f = glm::cross(p.vertices[i + 1].position - p.vertices[i].position,
                                  p.vertices[i + 2].position - p.vertices[i].position);
        if (glm::length(f) < 1e-9f) continue;
        ++total;
        agree += glm::dot(f, p.vertices[i].normal + p.vertices[i + 1].normal + p.vertices[i + 2].normal) > 0;
    }
    return total ? static_cast<double>(agree) / static_cast<double>(total) : 0;
}

size_t triangles(const Model& m) {
    size_t n = 0;
    for (const ModelPart& p : m.parts) n += p.vertices.size() / 3;
    return n;
}

// Each car and its wheels, and the lighter version of both that Low draws (NAME_Low): the same size and
// parts, fewer triangles.
TEST(Models, EveryCarIsItsCollidersLengthAndWidthWithTheLookedForParts) {
    int cars = 0;
    for (const auto& e : fs::directory_iterator(kAssets / "Objects" / "Cars"))
        for (const std::string version : {"", "_Low"}) {
            // Every entry of the folder is parsed as a car, once per version; a file there that is
            // not JSON makes the parse throw.
            std::ifstream in(e.path());
            const nlohmann::json car = nlohmann::json::parse(in);
            SCOPED_TRACE(e.path().filename().string() + version);
            // This and box point into car, which stays alive for the whole pass.
            const nlohmann::json* body = nullptr;  // on the child that leans
            for (const auto& child : car["children"])
                if (child.value("name", "") == "Body") body = component(child, "MeshRenderer");
            const nlohmann::json* box = component(car, "BoxCollider");
            ASSERT_TRUE(body && box);
            const std::string name = (*body)["mesh"];
            ASSERT_TRUE(isModelName(name));
            Model m, full;
            std::string error;
            ASSERT_TRUE(readModel(kAssets / (name + version + ".glb"), m, error)) << error;
            // On the pass with the empty suffix this is the same file as m, so the triangle counts
            // are compared for "_Low" alone.
            ASSERT_TRUE(readModel(kAssets / (name + ".glb"), full, error)) << error;
            if (!version.empty()) {
                EXPECT_LT(triangles(m), triangles(full) / 2);
            }
            // The bounds start inside out, so the first vertex sets both; they gather over all
            // parts of the car.
            vec3 lo(1e9f), hi(-1e9f);
            std::vector<std::string> names;
            for (const ModelPart& p : m.parts) {
                names.push_back(p.material);
                EXPECT_GT(outwardShare(p), 0.97) << p.material;
                if (p.material == "Paint") {
                    EXPECT_TRUE(p.paint);
                    EXPECT_GT(p.clearCoat, 0.5f);
                }
                if (p.material == "Glass") {
                    EXPECT_EQ(p.color.a < 1.0f, version.empty());  // see-through, but solid at Low
                }
                for (const MeshVertex& v : p.vertices) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
            }
            for (const char* wanted : {"Paint", "Glass", "HeadLight", "TailLight", "Plate"})
                EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
            // The collider's size is indexed x, y, z: width is x and length is z, the axis the car
            // points along.
            const float length = (*box)["size"][2], width = (*box)["size"][0];
            EXPECT_NEAR(hi.z - lo.z, length, 0.03f);
            // The sum is twice the centre's offset, so 0.03 lets the centre sit 0.015 off.
            EXPECT_NEAR(hi.z + lo.z, 0.0f, 0.03f);  // centred on the collider
            // Only the mirrors stand out past the collider's sides.
            EXPECT_LE(hi.x, width / 2 + 0.25f);
            // With a collider 1.8 wide, hi.x has to lie between 0.85 and 1.15.
            EXPECT_GE(hi.x, width / 2 - 0.05f);
            // The wheels: a tyre in the unit cube the template scales to the wheel collider's size.
            for (const auto& child : car["children"])
                if (component(child, "WheelCollider"))
                    for (const auto& g : child["children"])
                        if (const nlohmann::json* w = component(g, "MeshRenderer")) {
                            // The mesh's y size is the wheel's diameter: a collider radius of 0.35
                            // needs 0.7 here, or the drawn tyre would sink into the road or float
                            // above it.
                            EXPECT_FLOAT_EQ((*w)["size"][1].get<float>(),
                                            2 * (*component(child, "WheelCollider"))["radius"].get<float>());
                            Model wheel, fullWheel;
                            const std::string wheelName = (*w)["mesh"];
                            ASSERT_TRUE(readModel(kAssets / (wheelName + version + ".glb"), wheel, error))
                                << error;
                            ASSERT_TRUE(readModel(kAssets / (wheelName + ".glb"), fullWheel, error)) << error;
                            if (!version.empty()) {
                                // Any saving will do for a wheel, while the body above must drop
                                // below half.
                                EXPECT_LT(triangles(wheel), triangles(fullWheel));
                            }
                            bool tyre = false;
                            for (const ModelPart& p : wheel.parts) {
                                tyre |= p.material == "Tyre";
                                EXPECT_GT(outwardShare(p), 0.97) << p.material;
                                // Distance from the axle, which runs along x: the tyre may reach
                                // 0.5, half of the unit cube, before it is scaled.
                                for (const MeshVertex& v : p.vertices)
                                    EXPECT_LE(glm::length(vec2(v.position.y, v.position.z)), 0.5f + 1e-4f);
                            }
                            EXPECT_TRUE(tyre);
                        }
            ++cars;
        }
    // One count per car and version, so four car files give 8. Adding a car means raising this by
    // two.
    EXPECT_EQ(cars, 8);
}

// One triangle (wound outward with its normal +z) under a node with the given scale.
void writeTriangle(const fs::path& file, std::vector<double> nodeScale, bool withNormals) {
    // The buffer holds positions at byte 0, normals at 36 and indices at 72. The three indices
    // take 6 bytes; the 8 reserved for them round the total up to 80, a multiple of four.
    tinygltf::Model g;
    const float pos[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const float nrm[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    const uint16_t idx[3] = {0, 1, 2};
    tinygltf::Buffer buffer;
    buffer.data.resize(sizeof pos + sizeof nrm + 8);
    std::memcpy(buffer.data.data(), pos, sizeof pos);
    std::memcpy(buffer.data.data() + sizeof pos, nrm, sizeof nrm);
    std::memcpy(buffer.data.data() + sizeof pos + sizeof nrm, idx, sizeof idx);
    g.buffers.push_back(buffer);
    // glTF links its objects by index, so view and accessor both append and return the position of
    // what they added.
    auto view = [&](size_t offset, size_t length) {
        tinygltf::BufferView v;
        v.buffer = 0, v.byteOffset = offset, v.byteLength = length;
        g.bufferViews.push_back(v);
        return static_cast<int>(g.bufferViews.size()) - 1;
    };
    auto accessor = [&](int v, int component, int type, size_t count) {
        tinygltf::Accessor a;
        a.bufferView = v, a.componentType = component, a.type = type, a.count = count;
        // glTF requires bounds on positions. The box from 0 to 1 is exact for this triangle.
        if (type == TINYGLTF_TYPE_VEC3) a.minValues = {0, 0, 0}, a.maxValues = {1, 1, 1};
        g.accessors.push_back(a);
        return static_cast<int>(g.accessors.size()) - 1;
    };
    tinygltf::Primitive prim;
    prim.attributes["POSITION"] = accessor(view(0, sizeof pos), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 3);
    // Without normals the bytes stay in the buffer, but no attribute points at them, so the reader
    // has to find the direction itself.
    if (withNormals)
        prim.attributes["NORMAL"] = accessor(view(sizeof pos, sizeof nrm), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 3);
    prim.indices = accessor(view(sizeof pos + sizeof nrm, sizeof idx), TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                            TINYGLTF_TYPE_SCALAR, 3);
    prim.material = 0;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    tinygltf::Material mat;
    mat.name = "Paint";
    mat.pbrMetallicRoughness.baseColorFactor = {1, 0.5, 0.25, 1};
    // The reader is expected to turn this into a shininess of 0.75, that is 1 - 0.25.
    mat.pbrMetallicRoughness.roughnessFactor = 0.25;
    g.materials.push_back(mat);
    tinygltf::Mesh mesh;
    mesh.primitives.push_back(prim);
    g.meshes.push_back(mesh);
    tinygltf::Node node;
    node.mesh = 0;
    node.scale = nodeScale;
    node.translation = {0, 2, 0};
    g.nodes.push_back(node);
    tinygltf::Scene scene;
    scene.nodes = {0};
    g.scenes.push_back(scene);
    g.defaultScene = 0;
    g.asset.version = "2.0";
    tinygltf::TinyGLTF writer;
    // The flags embed the buffer and write binary glTF. A failed assertion leaves only this
    // helper; the caller goes on to readModel.
    ASSERT_TRUE(writer.WriteGltfSceneToFile(&g, file.string(), true, true, false, true));
}

struct NodeCase {
    const char* name;
    std::vector<double> scale;
    bool normals;
    float normalZ;  // the normal after the node's transform
};

TEST(Models, NodeTransformsMoveTheTrianglesAndMirroredNodesStillWindOutward) {
    // Mirroring in x takes the corner (1, 0, 0) to (-1, 0, 0): the corners now run clockwise seen
    // from +z while the normal still points to +z, so the reader must reverse them. Flipping z
    // leaves this flat triangle in place but turns its normal to -z, which needs the reversal too.
    // In the last row the normal has to come from the winding once the mirroring is made good,
    // hence +1.
    const NodeCase cases[] = {
        {"plain", {1, 1, 1}, true, 1},
        {"mirrored in x", {-1, 1, 1}, true, 1},
        {"flipped in z", {1, 1, -1}, true, -1},
        {"without normals", {-2, 1, 1}, false, 1},
    };
    // The process id keeps test processes running at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("tovrel-models-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const NodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / "tri.glb";
        writeTriangle(file, c.scale, c.normals);
        Model m;
        std::string error;
        ASSERT_TRUE(readModel(file, m, error)) << error;
        ASSERT_EQ(m.parts.size(), 1u);
        const ModelPart& p = m.parts[0];
        EXPECT_TRUE(p.paint);
        EXPECT_NEAR(p.shininess, 0.75f, 1e-5f);
        EXPECT_FLOAT_EQ(p.color.g, 0.5f);
        ASSERT_EQ(p.vertices.size(), 3u);
        // Every scale above leaves y alone, so the corners at y 0 and 1 land at 2 and 3 after the
        // move by 2 in all rows.
        float lowest = 1e9f, highest = -1e9f;
        for (const MeshVertex& v : p.vertices) {
            lowest = std::min(lowest, v.position.y), highest = std::max(highest, v.position.y);
            EXPECT_NEAR(v.normal.z, c.normalZ, 1e-5f);
        }
        EXPECT_FLOAT_EQ(lowest, 2.0f);  // moved up by the node
        EXPECT_FLOAT_EQ(highest, 3.0f);
        // There is a single triangle, so the share is either 0 or 1 and can be compared exactly.
        EXPECT_EQ(outwardShare(p), 1.0);
    }
    fs::remove_all(dir);
}

TEST(Models, FilesThatAreNoModelAreRefusedWithAReason) {
    const fs::path dir = fs::temp_directory_path() / ("tovrel-models-bad-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "text.glb") << "not a model at all";
    {
        std::ifstream in(kAssets / "Models" / "Cars" / "Sedan.glb", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // Half of a real model keeps its valid beginning, so the reader gets further than with
        // plain text before it finds data missing.
        std::ofstream(dir / "cut.glb", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    for (const char* name : {"missing.glb", "text.glb", "cut.glb"}) {
        Model m;
        std::string error;
        EXPECT_FALSE(readModel(dir / name, m, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        // A refused file must leave no half-read parts behind for a caller to draw.
        EXPECT_TRUE(m.parts.empty()) << name;
    }
    fs::remove_all(dir);
    // "box" is the name of a built-in shape, so it must not be taken for a model file.
    EXPECT_FALSE(isModelName("box"));
    EXPECT_TRUE(isModelName("Models/Cars/Sedan"));
}

}  // namespace
