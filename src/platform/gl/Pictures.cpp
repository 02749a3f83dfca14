/*
 * Decodes PNG files into pixels for textures and works out their mip levels. readAhead queues
 * files for one worker thread, and readPicture takes a queued result, waiting if it is not ready,
 * or decodes the file itself when it was not queued. The two meet in a single map of entries
 * guarded by a mutex. The remaining functions are pure arithmetic: halve and mipLevels build the
 * smaller levels, while smallestLevelOfDetail and firstLevelNeeded find how many of the large ones
 * can be left out.
 */
#include "platform/gl/Pictures.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

namespace tv::gl {

// stbi_info reads only the header, so this is much cheaper than decoding the pixels.
bool pictureSize(const std::filesystem::path& file, int& width, int& height) {
    int n = 0;
    return stbi_info(file.c_str(), &width, &height, &n) != 0 && width > 0 && height > 0;
}

// Pixels as stored: top row first and colour not multiplied by alpha, unlike decodePicture. The 4
// makes stb_image expand each format to RGBA, while `n` receives the file's own channel count.
bool readPlainPicture(const std::filesystem::path& file, int& width, int& height, std::vector<uint8_t>& rgba) {
    int n = 0;
    stbi_uc* data = stbi_load(file.c_str(), &width, &height, &n, 4);
    if (!data) return false;
    rgba.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(data);
    return true;
}

namespace {

bool decodePicture(const std::filesystem::path& file, Picture& out) {
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &n, 4);
    if (!data) return false;
    const size_t row = static_cast<size_t>(w) * 4, pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
    // Bottom row first, premultiplied, and whether every pixel is white at some opacity.
    std::vector<stbi_uc> swap(row);
    // Stopping at h / 2 leaves the middle row of an odd height in place: with 5 rows, 0 swaps with
    // 4 and 1 with 3.
    for (int y = 0; y < h / 2; ++y) {
        stbi_uc* top = data + static_cast<size_t>(y) * row;
        stbi_uc* bottom = data + static_cast<size_t>(h - 1 - y) * row;
        std::copy_n(top, row, swap.data());
        std::copy_n(bottom, row, top);
        std::copy_n(swap.data(), row, bottom);
    }
    bool white = true;
    // Adding 127 rounds to nearest: 200 at alpha 128 is (25600 + 127) / 255 = 100.
    for (stbi_uc* p = data; p != data + pixels * 4; p += 4) {
        const unsigned a = p[3];
        p[0] = static_cast<stbi_uc>((p[0] * a + 127) / 255);
        p[1] = static_cast<stbi_uc>((p[1] * a + 127) / 255);
        p[2] = static_cast<stbi_uc>((p[2] * a + 127) / 255);
        // White times alpha is exactly alpha, so the test works on the multiplied values. A fully
        // transparent pixel is 0 in every channel and passes whatever its colour was.
        white = white && p[0] == a && p[1] == a && p[2] == a;
    }
    out.width = w;
    out.height = h;
    out.channels = white ? 1 : 4;
    out.full.width = w;
    out.full.height = h;
    // A white picture is told by its opacity alone, so one byte per pixel is kept instead of four.
    if (white) {
        out.full.pixels.resize(pixels);
        for (size_t i = 0; i < pixels; ++i) out.full.pixels[i] = data[i * 4 + 3];
    } else {
        out.full.pixels.assign(data, data + pixels * 4);
    }
    stbi_image_free(data);
    return true;
}

// The pictures asked for ahead: each file's entry is empty until its picture has been read.
struct ReadAhead {
    // `ok` and `picture` mean something only once `done` is set.
    struct Entry {
        bool done = false, ok = false;
        Picture picture;
    };
    std::mutex mutex;
    std::condition_variable cv;
    // A map keeps iterators to other entries valid through inserts and erases, which readPicture
    // needs while it waits holding one.
    std::map<std::filesystem::path, Entry> entries;
    // Joined and assigned by readAhead outside the mutex, so calls to readAhead must not overlap.
    std::thread worker;
    // Destroying a thread that is still joinable ends the program, so exit waits for the rest of
    // the list.
    ~ReadAhead() {
        if (worker.joinable()) worker.join();
    }
};

ReadAhead& readAheadState() {
    static ReadAhead state;
    return state;
}

}  // namespace

// Starts reading `files` in the background. An earlier list is finished first, so this call can
// block; there is one worker at a time.
void readAhead(std::vector<std::filesystem::path> files) {
    ReadAhead& r = readAheadState();
    if (r.worker.joinable()) r.worker.join();
    {
        const std::lock_guard<std::mutex> lock(r.mutex);
        // Entries go in before the thread starts, so a readPicture that comes right after finds
        // one and waits instead of decoding the file twice. Pictures already read and not yet
        // collected keep their entry.
        for (const auto& f : files) r.entries.try_emplace(f);
    }
    const auto readAll = [&r](const std::vector<std::filesystem::path>& list) {
        for (const auto& f : list) {
            Picture p;
            // Decoding happens outside the lock, so other files' results can be collected
            // meanwhile.
            const bool ok = decodePicture(f, p);
            const std::lock_guard<std::mutex> lock(r.mutex);
            const auto it = r.entries.find(f);
            if (it == r.entries.end() || it->second.done) continue;  // listed twice
            it->second.done = true;
            it->second.ok = ok;
            it->second.picture = std::move(p);
            r.cv.notify_all();
        }
    };
    try {
        // The thread gets its own copy of the list: `files` ends with this call, and the handler
        // below still needs it.
        r.worker = std::thread(readAll, files);
    } catch (const std::system_error&) {  // no thread to be had: each is read when first used
        const std::lock_guard<std::mutex> lock(r.mutex);
        // Without a worker nobody would set `done`, and readPicture would wait for ever on these
        // entries.
        for (const auto& f : files)
            if (const auto it = r.entries.find(f); it != r.entries.end() && !it->second.done) r.entries.erase(it);
    }
}

// A picture read ahead is handed out once: its entry is erased, so the next call for that file
// decodes it again. A failure read ahead is reported as it stands, without a second try.
bool readPicture(const std::filesystem::path& file, Picture& out) {
    ReadAhead& r = readAheadState();
    {
        std::unique_lock<std::mutex> lock(r.mutex);
        const auto it = r.entries.find(file);
        if (it != r.entries.end()) {
            // The wait releases the mutex, which the worker needs to store its result.
            r.cv.wait(lock, [&] { return it->second.done; });
            const bool ok = it->second.ok;
            if (ok) out = std::move(it->second.picture);
            r.entries.erase(it);
            return ok;
        }
    }
    return decodePicture(file, out);
}

// Shrinks a level to half size, rounded down but at least 1, blending the four pixels around each
// new centre. Channels are blended separately; with colour premultiplied, transparent pixels add
// no tint of their own.
PictureLevel halve(const PictureLevel& level, int channels) {
    PictureLevel out;
    out.width = std::max(1, level.width / 2);
    out.height = std::max(1, level.height / 2);
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * static_cast<size_t>(channels));
    // Where a pixel's centre falls in the level above: the two pixels around it and the weight
    // of the second, in 256ths.
    struct Tap {
        int a, b, weight;
    };
    const auto taps = [](int from, int to) {
        std::vector<Tap> t(static_cast<size_t>(to));
        for (int d = 0; d < to; ++d) {
            // From 5 pixels to 2, the first centre falls at 0.5 * 5 / 2 - 0.5 = 0.75: pixels 0 and
            // 1, the second weighing 192. From 4 to 2 it falls at 0.5, an even average.
            const float f = std::max((static_cast<float>(d) + 0.5f) * static_cast<float>(from) / static_cast<float>(to) - 0.5f, 0.0f);
            const int a = static_cast<int>(f);
            // The second pixel is held at the edge, as when a side is already 1 pixel and both
            // taps are pixel 0.
            t[static_cast<size_t>(d)] = {a, std::min(a + 1, from - 1), static_cast<int>((f - static_cast<float>(a)) * 256 + 0.5f)};
        }
        return t;
    };
    const std::vector<Tap> xs = taps(level.width, out.width), ys = taps(level.height, out.height);
    // Adding 128 rounds the 256ths: from 10 to 13 at weight 128 is 10 + (512 >> 8) = 12.
    const auto lerp = [](int p, int q, int w) { return p + (((q - p) * w + 128) >> 8); };
    const auto at = [&](int x, int y, int c) {
        return static_cast<int>(level.pixels[(static_cast<size_t>(y) * static_cast<size_t>(level.width) + static_cast<size_t>(x)) *
                                                 static_cast<size_t>(channels) +
                                             static_cast<size_t>(c)]);
    };
    uint8_t* dst = out.pixels.data();
    for (const Tap& y : ys)
        for (const Tap& x : xs)
            for (int c = 0; c < channels; ++c) {
                const int low = lerp(at(x.a, y.a, c), at(x.b, y.a, c), x.weight);
                const int high = lerp(at(x.a, y.b, c), at(x.b, y.b, c), x.weight);
                *dst++ = static_cast<uint8_t>(lerp(low, high, y.weight));
            }
    return out;
}

// Levels down to 1x1, counted on the longer side with halve's rounding: 256x64 has 9, and 5x5 has
// 3 (5, 2, 1).
int levelCount(int width, int height) {
    int n = 1;
    for (int s = std::max(width, height); s > 1; s /= 2) ++n;
    return n;
}

// Returns the levels from `first` to 1x1. Skipped levels are still computed, since each is made
// from the one above: 300x100 with first 2 starts at 75x25. Clamping `first` means the 1x1 level
// is always included.
std::vector<PictureLevel> mipLevels(PictureLevel full, int channels, int first) {
    std::vector<PictureLevel> out;
    first = std::clamp(first, 0, levelCount(full.width, full.height) - 1);
    PictureLevel level = std::move(full);
    for (int i = 0;; ++i) {
        const bool last = level.width == 1 && level.height == 1;
        PictureLevel next;
        // Has to come before `level` is moved into the result, which empties it.
        if (!last) next = halve(level, channels);
        if (i >= first) out.push_back(std::move(level));
        if (last) break;
        level = std::move(next);
    }
    return out;
}

// The lowest level of detail over a triangle list. With no triangle that covers a pixel it stays
// at the largest float, which firstLevelNeeded turns into the last level.
float smallestLevelOfDetail(const UiVertex* verts, size_t count, vec2 textureSize) {
    float smallest = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 2 < count; i += 3) {
        const vec2 p1 = verts[i + 1].pos - verts[i].pos, p2 = verts[i + 2].pos - verts[i].pos;
        const float det = p1.x * p2.y - p2.x * p1.y;
        if (std::abs(det) < 1e-3f) continue;  // covers no pixel
        const vec2 t1 = (verts[i + 1].uv - verts[i].uv) * textureSize, t2 = (verts[i + 2].uv - verts[i].uv) * textureSize;
        // Texels per pixel: the change of (u, v) for a step of one pixel in x and in y.
        const vec2 ddx = (t1 * p2.y - t2 * p1.y) / det, ddy = (t2 * p1.x - t1 * p2.x) / det;
        // 64 texels across 16 pixels give 4, so level 2. The largest single component never
        // exceeds the length of its step vector, so the estimate errs toward the sharper level.
        const float rho = std::max({std::abs(ddx.x), std::abs(ddx.y), std::abs(ddy.x), std::abs(ddy.y)});
        // The same texel at all corners gives a rate of 0, which has no logarithm; the lowest
        // float stands in and leads to level 0.
        smallest = std::min(smallest, rho > 0 ? std::log2(rho) : -std::numeric_limits<float>::max());
    }
    return smallest;
}

int firstLevelNeeded(float levelOfDetail, int levels) {
    // A 64th of a level below what was measured: hardware works out the level of detail with a
    // few bits of fraction.
    const float d = levelOfDetail - 1.0f / 64.0f;
    // Written as a negation so that NaN also ends up at the full-size level.
    if (!(d > 0)) return 0;
    // Rounded down because blending between levels also reads the sharper one: 2.5 needs level 2,
    // and exactly 2 gives 1 after the margin. The limit is applied before the cast, as the largest
    // float does not fit an int.
    return static_cast<int>(std::min(std::floor(d), static_cast<float>(std::max(levels - 1, 0))));
}

}  // namespace tv::gl
