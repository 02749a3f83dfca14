/*
 * Flattens the node tree of a binary glTF file into triangle lists, one per material. readModel
 * loads the file, then visits the nodes from the scene's roots down, multiplying each local matrix
 * onto its parent's, and appends every triangle primitive to the part of its material. The
 * accessor readers check indices, layouts and byte ranges before copying, so the triangle loop can
 * index their results directly. Positions or indices that cannot be read fail the whole model,
 * while missing normals or texture coordinates are filled in.
 */
#include "platform/gl/Models.h"

#include <tiny_gltf.h>

#include <cstring>
#include <functional>
#include <map>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace tv::gl {
namespace {

// One accessor's elements as floats (`n` components each); false for a layout this reader does not take.
bool readFloats(const tinygltf::Model& g, int index, int n, std::vector<float>& out) {
    if (index < 0 || index >= static_cast<int>(g.accessors.size())) return false;
    const tinygltf::Accessor& a = g.accessors[static_cast<size_t>(index)];
    if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)) != n ||
        a.bufferView < 0 || a.bufferView >= static_cast<int>(g.bufferViews.size()))
        return false;
    const tinygltf::BufferView& view = g.bufferViews[static_cast<size_t>(a.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(g.buffers.size())) return false;
    const std::vector<unsigned char>& data = g.buffers[static_cast<size_t>(view.buffer)].data;
    // The stride comes from the view, or is the packed element size when the view gives none;
    // tinygltf answers -1 for an invalid layout.
    const int stride = a.ByteStride(view);
    if (stride <= 0) return false;
    const size_t start = view.byteOffset + a.byteOffset, each = sizeof(float) * static_cast<size_t>(n);
    // The last element needs only its own bytes, not a full stride: three vec3 at stride 32 end at
    // 2 * 32 + 12 = 76. An empty accessor skips the test because count - 1 would wrap round.
    if (a.count > 0 && start + static_cast<size_t>(stride) * (a.count - 1) + each > data.size()) return false;
    out.resize(a.count * static_cast<size_t>(n));
    // Copied bytewise because nothing guarantees that the buffer's offsets are aligned for floats.
    for (size_t i = 0; i < a.count; ++i) std::memcpy(&out[i * static_cast<size_t>(n)], &data[start + i * static_cast<size_t>(stride)], each);
    return true;
}

// Widens 1, 2 or 4 byte indices to 32 bits. On success every index is below vertexCount, which
// readModel relies on when it looks up vertices; on failure `out` may hold the indices read so
// far.
bool readIndices(const tinygltf::Model& g, int index, size_t vertexCount, std::vector<uint32_t>& out) {
    out.clear();
    if (index < 0) {  // not indexed: the vertices in order
        for (size_t i = 0; i < vertexCount; ++i) out.push_back(static_cast<uint32_t>(i));
        return true;
    }
    if (index >= static_cast<int>(g.accessors.size())) return false;
    const tinygltf::Accessor& a = g.accessors[static_cast<size_t>(index)];
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(g.bufferViews.size())) return false;
    const tinygltf::BufferView& view = g.bufferViews[static_cast<size_t>(a.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(g.buffers.size())) return false;
    const std::vector<unsigned char>& data = g.buffers[static_cast<size_t>(view.buffer)].data;
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    const int stride = a.ByteStride(view);
    if ((size != 1 && size != 2 && size != 4) || stride <= 0) return false;
    const size_t start = view.byteOffset + a.byteOffset;
    if (a.count > 0 && start + static_cast<size_t>(stride) * (a.count - 1) + static_cast<size_t>(size) > data.size())
        return false;
    for (size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = &data[start + i * static_cast<size_t>(stride)];
        uint32_t v = 0;
        if (size == 1) v = *p;
        else if (size == 2) { uint16_t s; std::memcpy(&s, p, 2); v = s; }
        else std::memcpy(&v, p, 4);
        // With 24 vertices, index 23 passes and 24 rejects the whole primitive.
        if (v >= vertexCount) return false;
        out.push_back(v);
    }
    return true;
}

// A node's transform relative to its parent. A full matrix wins over separate parts; glTF and glm
// both store it by columns, so the 16 numbers copy straight across. Otherwise the product is
// translation * rotation * scale, so a point is scaled first and moved last, and absent parts
// count as identity.
mat4 localMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        mat4 m;
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(node.matrix[static_cast<size_t>(i)]);
        return m;
    }
    mat4 m(1.0f);
    if (node.translation.size() == 3)
        m = glm::translate(m, vec3(node.translation[0], node.translation[1], node.translation[2]));
    // glTF stores a quaternion as x, y, z, w, while glm's constructor takes w first.
    if (node.rotation.size() == 4)
        m *= glm::mat4_cast(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
    if (node.scale.size() == 3) m = glm::scale(m, vec3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

// Gives `fallback` when the extension is absent, is not an object, lacks the key or holds
// something other than a number there.
double extensionNumber(const tinygltf::ExtensionMap& ext, const char* name, const char* key, double fallback) {
    const auto it = ext.find(name);
    if (it == ext.end() || !it->second.IsObject() || !it->second.Has(key)) return fallback;
    const tinygltf::Value& v = it->second.Get(key);
    return v.IsNumber() ? v.GetNumberAsDouble() : fallback;
}

// Builds a part without vertices from a material. An index outside the list, such as the -1 of a
// primitive with no material, gives ModelPart's defaults.
ModelPart partOf(const tinygltf::Model& g, int material) {
    ModelPart p;
    if (material < 0 || material >= static_cast<int>(g.materials.size())) return p;
    const tinygltf::Material& m = g.materials[static_cast<size_t>(material)];
    p.material = m.name;
    p.paint = m.name == "Paint";
    const std::vector<double>& c = m.pbrMetallicRoughness.baseColorFactor;
    // The file's alpha counts only in BLEND mode; in the other modes the part stays opaque
    // whatever number is stored.
    if (c.size() == 4) p.color = glm::vec4(c[0], c[1], c[2], m.alphaMode == "BLEND" ? c[3] : 1.0);
    if (m.emissiveFactor.size() == 3) p.emissive = vec3(m.emissiveFactor[0], m.emissiveFactor[1], m.emissiveFactor[2]);
    // Roughness 0.8 gives shininess 0.2; clamping first keeps the result within 0 to 1.
    p.shininess = static_cast<float>(1.0 - std::clamp(m.pbrMetallicRoughness.roughnessFactor, 0.0, 1.0));
    p.clearCoat = static_cast<float>(std::clamp(extensionNumber(m.extensions, "KHR_materials_clearcoat", "clearcoatFactor", 0.0), 0.0, 1.0));
    return p;
}

}  // namespace

// "Models/Cars/Sedan" has a slash and is a file; "cylinder" has none and is a built-in shape.
bool isModelName(std::string_view mesh) { return mesh.find('/') != std::string_view::npos; }

bool readModel(const std::filesystem::path& file, Model& out, std::string& error) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model g;
    std::string warning;
    out.parts.clear();
    if (!loader.LoadBinaryFromFile(&g, &error, &warning, file.string())) {
        if (error.empty()) error = "not a binary glTF file";
        return false;
    }
    // Maps a glTF material index to a position in out.parts. A position stays right when the
    // vector grows, where a pointer would not.
    std::map<int, size_t> partOfMaterial;
    // Scratch buffers shared by all primitives. `nrm` and `uv` can still hold an earlier
    // primitive's values, so they are read only under hasNormals and hasUv.
    std::vector<float> pos, nrm, uv;
    std::vector<uint32_t> idx;
    bool bad = false;
    // A std::function so that the lambda can call itself for the children. Once `bad` is set each
    // further visit returns at once, which keeps the first error message.
    const std::function<void(int, const mat4&)> visit = [&](int n, const mat4& parent) {
        if (n < 0 || n >= static_cast<int>(g.nodes.size()) || bad) return;
        const tinygltf::Node& node = g.nodes[static_cast<size_t>(n)];
        const mat4 world = parent * localMatrix(node);
        if (node.mesh >= 0 && node.mesh < static_cast<int>(g.meshes.size())) {
            // Normals need the inverse transpose to stay perpendicular under uneven scale: with
            // scale (2, 1, 1), normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
            // A negative determinant, as from scale (-1, 1, 1), turns the winding inside out.
            const bool mirrored = glm::determinant(glm::mat3(world)) < 0;
            for (const tinygltf::Primitive& prim : g.meshes[static_cast<size_t>(node.mesh)].primitives) {
                // A mode of -1 means none was given, and glTF's default is triangles. Strips,
                // fans, lines and points are passed over without an error.
                if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;
                const auto at = prim.attributes.find("POSITION");
                if (at == prim.attributes.end() || !readFloats(g, at->second, 3, pos)) {
                    bad = true;
                    error = "a primitive without readable positions";
                    return;
                }
                const size_t count = pos.size() / 3;
                const auto an = prim.attributes.find("NORMAL");
                // Normals that are unreadable or differ in number from the positions count as
                // absent, and the triangles get flat ones below.
                const bool hasNormals = an != prim.attributes.end() && readFloats(g, an->second, 3, nrm) && nrm.size() == pos.size();
                const auto au = prim.attributes.find("TEXCOORD_0");
                const bool hasUv = au != prim.attributes.end() && readFloats(g, au->second, 2, uv) && uv.size() / 2 == count;
                if (!readIndices(g, prim.indices, count, idx)) {
                    bad = true;
                    error = "a primitive with unreadable indices";
                    return;
                }
                // The size is taken before the push, so it is the new part's position. Primitives
                // with materials 3, 0, 3 give parts 0, 1 and 0 again.
                auto [it, added] = partOfMaterial.try_emplace(prim.material, out.parts.size());
                if (added) out.parts.push_back(partOf(g, prim.material));
                // This reference holds for the loop below because out.parts grows only at the next
                // primitive.
                std::vector<MeshVertex>& verts = out.parts[it->second].vertices;
                // Indices left over after the last full triangle are dropped: 7 indices make 2
                // triangles.
                for (size_t t = 0; t + 2 < idx.size(); t += 3) {
                    MeshVertex tri[3];
                    for (int k = 0; k < 3; ++k) {
                        const size_t v = idx[t + static_cast<size_t>(k)];
                        tri[k].position = vec3(world * glm::vec4(pos[v * 3], pos[v * 3 + 1], pos[v * 3 + 2], 1.0f));
                        tri[k].uv = hasUv ? vec2(uv[v * 2], uv[v * 2 + 1]) : vec2(0);
                        if (hasNormals) tri[k].normal = glm::normalize(normalMatrix * vec3(nrm[v * 3], nrm[v * 3 + 1], nrm[v * 3 + 2]));
                    }
                    // Restores the outward winding, and must come before the face normal below,
                    // which is computed from the corner order.
                    if (mirrored) std::swap(tri[1], tri[2]);
                    if (!hasNormals) {
                        const vec3 f = glm::cross(tri[1].position - tri[0].position, tri[2].position - tri[0].position);
                        // A triangle without area has no direction to normalise, so it gets
                        // straight up instead of a division by zero.
                        const vec3 n = glm::length(f) > 0 ? glm::normalize(f) : vec3(0, 1, 0);
                        for (MeshVertex& mv : tri) mv.normal = n;
                    }
                    verts.insert(verts.end(), tri, tri + 3);
                }
            }
        }
        for (int c : node.children) visit(c, world);
    };
    // defaultScene is negative when the file names none; the first scene is used then.
    const int scene = g.defaultScene >= 0 ? g.defaultScene : 0;
    if (scene < static_cast<int>(g.scenes.size()))
        for (int n : g.scenes[static_cast<size_t>(scene)].nodes) visit(n, mat4(1.0f));
    else
        for (size_t n = 0; n < g.nodes.size(); ++n) visit(static_cast<int>(n), mat4(1.0f));
    // Parts finished before the failure are thrown away, so a caller gets no half-read model.
    if (bad) {
        out.parts.clear();
        return false;
    }
    // A part is created before its triangles are counted, so a material may end up with none.
    // Erasing shifts positions, which is harmless now that partOfMaterial is no longer used.
    std::erase_if(out.parts, [](const ModelPart& p) { return p.vertices.empty(); });
    if (out.parts.empty()) {
        error = "no triangles";
        return false;
    }
    return true;
}

}  // namespace tv::gl
