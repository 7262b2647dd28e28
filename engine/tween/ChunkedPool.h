#pragma once
// ChunkedPool<T>: slots of T addressed by a 32-bit index, grown in fixed chunks so that an
// element never moves (a callback may make new tweens while one of them runs). Released slots
// are reused; after warm-up, acquiring and releasing allocate nothing.
#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::tween {

template <class T, std::uint32_t kChunkSize = 256>
class ChunkedPool {
public:
    ChunkedPool() = default;
    ChunkedPool(const ChunkedPool&) = delete;
    ChunkedPool& operator=(const ChunkedPool&) = delete;

    // A free slot, in whatever state its last user left it.
    std::uint32_t Acquire() {
        if (!free_.empty()) {
            const std::uint32_t i = free_.back();
            free_.pop_back();
            return i;
        }
        if (made_ == Capacity()) Grow();
        return made_++;
    }
    void Release(std::uint32_t i) {
        assert(i < made_);
        free_.push_back(i);  // capacity reserved in Grow: never allocates
    }

    // Room for at least n slots without further allocation.
    void Reserve(std::uint32_t n) {
        while (Capacity() < n) Grow();
    }

    T& operator[](std::uint32_t i) {
        assert(i < made_);
        return chunks_[i / kChunkSize][i % kChunkSize];
    }
    const T& operator[](std::uint32_t i) const {
        assert(i < made_);
        return chunks_[i / kChunkSize][i % kChunkSize];
    }

    // Slots handed out at least once (valid indices are 0..made()-1).
    std::uint32_t made() const { return made_; }
    std::uint32_t Capacity() const { return static_cast<std::uint32_t>(chunks_.size()) * kChunkSize; }
    std::uint32_t InUse() const { return made_ - static_cast<std::uint32_t>(free_.size()); }

private:
    void Grow() {
        chunks_.push_back(std::make_unique<T[]>(kChunkSize));
        free_.reserve(Capacity());
    }

    std::vector<std::unique_ptr<T[]>> chunks_;
    std::vector<std::uint32_t> free_;
    std::uint32_t made_ = 0;
};

}  // namespace engine::tween
