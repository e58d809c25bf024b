// A byte buffer for a whole list. Small, it lives on the heap; from a megabyte on it is a
// memory mapping of its own that the kernel extends in place, so growing never holds the old
// and the new copy at once, and memory not yet written is not resident. (The C library's
// realloc does that only while it happens to map the block itself.)
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace clientlist {

class GrowableBuffer {
  public:
    GrowableBuffer() = default;
    GrowableBuffer(const GrowableBuffer&) = delete;
    GrowableBuffer& operator=(const GrowableBuffer&) = delete;
    GrowableBuffer(GrowableBuffer&& other) noexcept { Swap(other); }
    GrowableBuffer& operator=(GrowableBuffer&& other) noexcept {
        Swap(other);
        return *this;
    }
    ~GrowableBuffer() { Release(); }

    size_t size() const { return size_; }
    std::string_view view() const { return {data_, size_}; }
    std::string_view view(size_t at, size_t length) const { return {data_ + at, length}; }

    void clear() { size_ = 0; }
    void reserve(size_t capacity) {
        if (capacity <= capacity_) return;
#ifdef __linux__
        if (capacity >= kMapFrom) {
            capacity = (capacity + kPage - 1) / kPage * kPage;
            void* grown;
            if (mapped_) {
                grown = mremap(data_, capacity_, capacity, MREMAP_MAYMOVE);
            } else {
                grown = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
                if (grown != MAP_FAILED && size_ > 0) std::memcpy(grown, data_, size_);
                if (grown != MAP_FAILED) std::free(data_);
            }
            if (grown == MAP_FAILED) throw std::bad_alloc();
            data_ = static_cast<char*>(grown);
            capacity_ = capacity;
            mapped_ = true;
            return;
        }
#endif
        char* grown = static_cast<char*>(std::realloc(data_, capacity));
        if (!grown) throw std::bad_alloc();
        data_ = grown;
        capacity_ = capacity;
    }
    // Makes room for more bytes, growing as appends do: appends within it cannot fail.
    void reserve_more(size_t more) { Room(more); }
    void append(std::string_view text) {
        if (text.empty()) return; // memcpy may not be handed the null of an empty buffer
        Room(text.size());
        std::memcpy(data_ + size_, text.data(), text.size());
        size_ += text.size();
    }
    void push_back(char c) {
        Room(1);
        data_[size_++] = c;
    }
    // Appends a copy of a range of this buffer.
    void append_own(size_t at, size_t length) {
        if (length == 0) return;
        Room(length);
        std::memcpy(data_ + size_, data_ + at, length);
        size_ += length;
    }
    // Replaces length bytes at at with text, moving what follows.
    void replace(size_t at, size_t length, std::string_view text) {
        if (length == 0 && text.empty()) return;
        if (text.size() > length) Room(text.size() - length);
        std::memmove(data_ + at + text.size(), data_ + at + length, size_ - at - length);
        std::memcpy(data_ + at, text.data(), text.size());
        size_ = size_ - length + text.size();
    }
    void truncate(size_t size) {
        if (size < size_) size_ = size;
    }
    size_t find(char c, size_t from) const {
        const void* hit = std::memchr(data_ + from, c, size_ - from);
        return hit ? static_cast<size_t>(static_cast<const char*>(hit) - data_) : std::string_view::npos;
    }

  private:
    void Room(size_t more) {
        if (size_ + more > capacity_) reserve(std::max(size_ + more, capacity_ + capacity_ / 2 + 4096));
    }
    void Swap(GrowableBuffer& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
        std::swap(mapped_, other.mapped_);
    }
    void Release() {
#ifdef __linux__
        if (mapped_) {
            munmap(data_, capacity_);
            return;
        }
#endif
        std::free(data_);
    }

    static constexpr size_t kMapFrom = 1u << 20;
    static constexpr size_t kPage = 4096;
    bool mapped_ = false;
    char* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

} // namespace clientlist
