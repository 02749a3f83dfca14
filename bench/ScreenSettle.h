#pragma once
// When a watched screen has settled on a picture: a program's first drawn picture is not always the
// one it means to show (a loading picture may come first), so a screen counts as arrived only once
// it has shown one picture, within a small share of changed points, for a while. Small changes (a
// pulsing button, a blinking caret) stay within the share; a loading picture giving way to a menu
// does not.
#include <cstddef>
#include <set>
#include <vector>

namespace bench {

class ScreenSettle {
public:
    // A look counts as drawn once it shows at least `colours` different colours; two looks show the
    // same picture while at most `tolerance` of their points differ; the screen has settled once
    // one picture has held for `holdMs`.
    ScreenSettle(int colours, double tolerance, double holdMs)
        : colours_(colours), tolerance_(tolerance), holdMs_(holdMs) {}

    // One look at the screen, `ms` after the watch began. True once the screen has settled.
    bool see(double ms, const std::vector<unsigned long>& points) {
        if (std::set<unsigned long>(points.begin(), points.end()).size() < static_cast<size_t>(colours_)) {
            since_ = -1;
            return false;
        }
        if (firstDrawn_ < 0) firstDrawn_ = ms;
        if (since_ < 0 || changed(points) > tolerance_ * static_cast<double>(points.size())) {
            since_ = ms;
            picture_ = points;
        }
        return ms - since_ >= holdMs_;
    }

    // When the first drawn look came, and when the picture the screen settled on first showed
    // (negative until then).
    double firstDrawnAt() const { return firstDrawn_; }
    double settledAt(double nowMs) const { return since_ >= 0 && nowMs - since_ >= holdMs_ ? since_ : -1; }

private:
    size_t changed(const std::vector<unsigned long>& points) const {
        size_t n = 0;
        for (size_t i = 0; i < points.size() && i < picture_.size(); ++i) n += points[i] != picture_[i];
        return n + (points.size() > picture_.size() ? points.size() - picture_.size() : 0);
    }

    int colours_;
    double tolerance_, holdMs_;
    double firstDrawn_ = -1, since_ = -1;
    std::vector<unsigned long> picture_;
};

}  // namespace bench
