// name_floor FILE: the least a reader of FILE must do with its names, timed beside the
// translators by translate_bench.sh. Reads the whole text, cuts it into white-space separated
// words and looks every word up in one open-addressing table of all the words met (the table
// of the reader's pre-pass, with its hash), adding the new ones; prints the number of distinct
// words. Each look-up of a word met far earlier reads a slot and a text placed by its hash, so
// once the table outgrows the processor's caches its time per word grows with the file.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "utils/name_hash.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::perror(argv[1]);
        return 1;
    }
    std::ostringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();

    struct slot {
        const char* text = nullptr; // null: free
        std::size_t length = 0;
    };
    std::size_t capacity = 64;
    while (capacity < 2 * (text.size() / 24 + 16)) capacity *= 2; // as many words as the pre-pass expects
    std::vector<slot> slots(capacity);
    std::size_t count = 0;
    // the slot holding the word, or the free slot where its probe ends
    const auto free_slot = [&slots, &capacity](const char* text, std::size_t length) {
        const std::string_view w(text, length);
        for (std::size_t i = name_hash_of(text, length) & (capacity - 1);; i = (i + 1) & (capacity - 1))
            if (slots[i].text == nullptr || std::string_view(slots[i].text, slots[i].length) == w) return i;
    };
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    const char* p = text.data();
    const char* end = p + text.size();
    while (p != end) {
        while (p != end && blank(*p)) ++p;
        const char* b = p;
        while (p != end && !blank(*p)) ++p;
        if (p == b) break;
        const std::string_view w(b, static_cast<std::size_t>(p - b));
        if (2 * (count + 1) > capacity) { // more distinct words than the pre-pass expects
            std::vector<slot> old(2 * capacity);
            old.swap(slots);
            capacity *= 2;
            for (const slot& s : old)
                if (s.text != nullptr) slots[free_slot(s.text, s.length)] = s;
        }
        slot& s = slots[free_slot(w.data(), w.size())];
        if (s.text == nullptr) {
            s.text = w.data();
            s.length = w.size();
            ++count;
        }
    }
    std::printf("%zu\n", count);
    return 0;
}
