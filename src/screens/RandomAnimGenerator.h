#pragma once
// A decoration that starts its animation at a random moment in the first four
// seconds, looping or going back and forth at random.
#include "platform/Component.h"

namespace tv {
class Animation;
}

class RandomAnimGenerator : public tv::Component {
    TV_COMPONENT(RandomAnimGenerator)
public:
    void awake() override;
    void update() override;
    tv::Animation* thisObjAnimator = nullptr;
    float startTime = 0;
    int wrapMode = 0;  // 1: loop, 0: ping-pong
};
