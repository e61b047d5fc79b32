#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

// A sequence's timeline: items ordered by start time (ties in placement order), each a nested
// timeline that the sequence moves with its own playhead.
class SequenceCore final : public TweenCore {
public:
    enum class Place { Append, Join, Prepend, Insert };

    SequenceCore() = default;
    ~SequenceCore() override;

    double cycleDuration() const override { return length_; }
    bool targetGone() const override;
    void markKilled() override;

    // Places a child; false (with the reason) when it cannot be placed.
    bool place(const std::shared_ptr<TweenCore>& child, Place where, double at, std::string& why);
    bool appendInterval(double seconds, std::string& why);
    bool prependInterval(double seconds, std::string& why);
    size_t itemCount() const { return items_.size(); }

protected:
    void render(double from, double to, bool backward, bool silent) override;
    void cycleRestarted(bool backward) override;

private:
    struct Item {
        double start;
        std::shared_ptr<TweenCore> core;
    };
    bool editable(std::string& why) const;
    void shift(double seconds);

    std::vector<Item> items_;
    double length_ = 0;
    double lastPlaced_ = 0;
};

}  // namespace engine::detail
