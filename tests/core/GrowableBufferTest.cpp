/*
 * Drives a GrowableBuffer and a std::string through the same random sequence of replace,
 * self-append and append calls until they pass five mebibytes, and requires identical bytes. A
 * moved-to buffer must keep those bytes, and truncate and find must then agree with the string's
 * substr and find.
 */
#include "GrowableBuffer.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

using namespace clientlist;

TEST(GrowableBuffer, BehavesLikeAStringAcrossTheMappedSizes) {
    // Past a megabyte the buffer becomes a mapping that grows in place; the bytes must not care.
    GrowableBuffer buffer;
    std::string model;
    // The fixed seed makes every run take the same sequence of calls, so a failure can be
    // repeated.
    std::mt19937 random(7);
    // 5u << 20 is 5 × 1,048,576 bytes. Pieces of up to 4,999 bytes carry the buffer across the
    // one-megabyte point and well beyond it.
    while (model.size() < (5u << 20)) {
        const std::string piece(random() % 5000, static_cast<char>('a' + random() % 26));
        switch (random() % 4) {
        case 0:
            if (!model.empty()) {
                const size_t at = random() % model.size();
                // min keeps at + length inside the model. For example, at = size - 10 allows a
                // length of at most 10.
                const size_t length = std::min<size_t>(random() % 100, model.size() - at);
                buffer.replace(at, length, piece);
                model.replace(at, length, piece);
            }
            break;
        case 1:
            if (!model.empty()) {
                const size_t at = random() % model.size();
                const size_t length = std::min<size_t>(random() % 3000, model.size() - at);
                // append_own copies a stretch of the buffer's own bytes onto its end; the model
                // mirrors it with append(model, at, length).
                buffer.append_own(at, length);
                model.append(model, at, length);
            }
            break;
        default: buffer.append(piece); model.append(piece);
        }
    }
    ASSERT_EQ(buffer.view(), model);
    GrowableBuffer moved = std::move(buffer);
    moved.truncate(1000);
    EXPECT_EQ(moved.view(), model.substr(0, 1000));
    EXPECT_EQ(moved.find('a', 0), model.substr(0, 1000).find('a'));
}
