#pragma once

#include <atomic>
#include <memory>

#include "DelayLines.h"

namespace velmorafx
{
// Longer lines for one delay, made off the audio thread and taken by it between blocks, without a
// lock or an allocation there: the lines on offer pass to the audio thread through one atomic
// pointer, and the lines they replace come back through another, to be freed off the audio thread.
class LineHandover
{
public:
    LineHandover() = default;
    LineHandover (const LineHandover&) = delete;
    LineHandover& operator= (const LineHandover&) = delete;
    ~LineHandover() { withdraw(); }

    // Off the audio thread, one caller at a time. Puts `lines` on offer; an earlier offer the audio
    // thread has not taken is freed.
    void offer (std::unique_ptr<DelayLines> lines) noexcept { delete offered.exchange (lines.release(), std::memory_order_acq_rel); }
    // Frees the lines the audio thread gave back, if any.
    void collect() noexcept { delete returned.exchange (nullptr, std::memory_order_acq_rel); }
    // Frees the offer and what was given back, while the audio thread is not processing.
    void withdraw() noexcept
    {
        offer (nullptr);
        collect();
    }

    // Audio thread: the lines on offer, once the lines given back last were collected; nullptr
    // otherwise. The caller gives back the lines they replace.
    DelayLines* take() noexcept
    {
        if (offered.load (std::memory_order_relaxed) == nullptr || returned.load (std::memory_order_acquire) != nullptr)
            return nullptr;
        return offered.exchange (nullptr, std::memory_order_acq_rel);
    }
    void giveBack (DelayLines* lines) noexcept { returned.store (lines, std::memory_order_release); }

private:
    std::atomic<DelayLines*> offered { nullptr };
    std::atomic<DelayLines*> returned { nullptr };
};
} // namespace velmorafx
