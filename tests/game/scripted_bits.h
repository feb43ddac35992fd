#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

// Move bits written out by a test: word n is wordAt(n).
class TScriptedBits {
public:
    explicit TScriptedBits(std::function<std::uint64_t(std::int64_t)> wordAt)
        : wordAt_(std::move(wordAt)) {}

    // The given words in order, then `rest` for ever.
    TScriptedBits(std::vector<std::uint64_t> words, std::uint64_t rest)
        : TScriptedBits([words = std::move(words), rest](std::int64_t n) {
              return n < static_cast<std::int64_t>(words.size()) ? words[n] : rest;
          }) {}

    std::uint64_t NextWord() { return wordAt_(next_++); }

    // One word at a time is enough for a test.
    std::span<const std::uint64_t> NextWords(std::size_t) {
        last_ = NextWord();
        return {&last_, 1};
    }

private:
    std::function<std::uint64_t(std::int64_t)> wordAt_;
    std::int64_t next_ = 0;
    std::uint64_t last_ = 0;
};
