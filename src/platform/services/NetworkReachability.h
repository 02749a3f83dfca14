#pragma once
// NetworkReachability: whether the internet can be reached now, asked before
// the game starts something that needs it. A cheap answer, not a promise.
namespace tv {

class NetworkReachability {
public:
    virtual ~NetworkReachability() = default;
    virtual bool isReachable() = 0;
};

}  // namespace tv
