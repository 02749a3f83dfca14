#pragma once
// The triangles of a UI image: a plain quad, a 9-slice (borders a quarter of
// the picture on each side, corners kept unstretched), or a partial fill
// (horizontal from the left, vertical from the bottom, radial clockwise from
// twelve o'clock — the draining time stars). Screen pixels, y up; free of GL.
#include <vector>

#include "platform/Math.h"
#include "platform/ui/Widgets.h"

namespace tv::gl {

struct UiVertex {
    vec2 pos;
    vec2 uv;  // v = 0 at the picture's bottom row
    glm::vec4 color;
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial };

struct ImageLook {
    ImageType type = ImageType::Simple;
    FillMethod fill = FillMethod::Horizontal;
    float fillAmount = 1;
    bool preserveAspect = false;
    vec2 textureSize{0};  // pixels; zero for a plain colour
    float pixelScale = 1;  // screen pixels per picture pixel for the 9-slice borders
    glm::vec4 color{1};
};

ImageType imageTypeFromName(std::string_view name);
FillMethod fillMethodFromName(std::string_view name);

// Appends the image's triangles (three vertices each) covering `rect`.
void buildImage(const Rect& rect, const ImageLook& look, std::vector<UiVertex>& out);

// The area `rect` shrinks to when a picture of `textureSize` keeps its aspect, centred.
Rect fitAspect(const Rect& rect, vec2 textureSize);

}  // namespace tv::gl
