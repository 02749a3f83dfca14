// Lays PNGs out on one sheet over a checkerboard so the pictures can be reviewed together.
// Usage: contact_sheet <out.png> <cell px> <columns> <in.png>...
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "raster.h"

using namespace art;

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s <out.png> <cell px> <columns> <in.png>...\n", argv[0]);
        return 2;
    }
    int cell = std::atoi(argv[2]), cols = std::atoi(argv[3]);
    // Rounding up keeps a part-filled last row: seven pictures in three columns give (7 + 2) / 3 =
    // 3 rows.
    int n = argc - 4, rows = (n + cols - 1) / cols, pad = 8;
    Image sheet(cols * (cell + pad) + pad, rows * (cell + pad) + pad);
    sheet.each([](int x, int y, Col& c) {
        float v = (((x / 16) + (y / 16)) & 1) ? 0.55f : 0.65f;
        c = {v, v, v * 1.05f, 1};
    });
    for (int i = 0; i < n; ++i) {
        int w, h, ch;
        // Asking for 4 channels makes grey and RGB files arrive as RGBA too, which the stride of 4
        // below relies on.
        unsigned char* data = stbi_load(argv[4 + i], &w, &h, &ch, 4);
        if (!data) {
            std::fprintf(stderr, "cannot read %s\n", argv[4 + i]);
            // The index still advances, so an unreadable picture leaves its cell empty.
            continue;
        }
        Image src(w, h);
        src.each([&](int x, int y, Col& c) {
            const unsigned char* p = data + (size_t(y) * w + x) * 4;
            float a = p[3] / 255.0f;
            // Colour is stored multiplied by alpha.
            c = {p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a};
        });
        stbi_image_free(data);
        // The longer side fills the cell: 512x256 in a 128 px cell gets s = 0.25, is drawn 128x64
        // and sits 32 px down.
        float s = float(cell) / std::max(w, h);
        float ox = pad + (i % cols) * (cell + pad) + (cell - w * s) * 0.5f;
        float oy = pad + (i / cols) * (cell + pad) + (cell - h * s) * 0.5f;
        sheet.draw(src, ox, oy, s);
    }
    return sheet.savePng(argv[1]) ? 0 : 1;
}
