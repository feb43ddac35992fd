#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// Words of moves that tests write out, read with the guess 1: a 1 bit is a coin won.
inline constexpr std::uint64_t kAllWon = ~std::uint64_t{0};
inline constexpr std::uint64_t kAllLost = 0;
inline constexpr std::uint64_t kLostWon = 0xAAAA'AAAA'AAAA'AAAA;  // -1, +1, ...: level

// Move bits written out by a test: word n is wordAt(n).
class TScriptedBits {
public:
    using TBlock = std::array<std::uint64_t, 8>;

    explicit TScriptedBits(std::function<std::uint64_t(std::int64_t)> wordAt)
        : wordAt_(std::move(wordAt)) {}

    // The given words in order, then `rest` for ever.
    TScriptedBits(std::vector<std::uint64_t> words, std::uint64_t rest)
        : TScriptedBits([words = std::move(words), rest](std::int64_t n) {
              return n < static_cast<std::int64_t>(words.size()) ? words[n] : rest;
          }) {}

    std::uint64_t NextWord() {
        if (refusedLeft_ > 0) return refused_[refused_.size() - refusedLeft_--];
        return wordAt_(next_++);
    }

    // As TRandomSource hands them over: eight words at a time, a refused block next.
    template <class Lanes, class Step, class Accept>
    void TakeBlocksWhile(Step&& step, Accept&& accept) {
        if (refusedLeft_ > 0) return;
        TScriptedLanes lanes{*this};
        while (step(lanes, refused_)) {
            if (!accept(static_cast<const TBlock&>(refused_))) {
                refusedLeft_ = refused_.size();
                return;
            }
        }
    }

private:
    // The scripted words in place of generators.
    struct TScriptedLanes {
        TScriptedBits& bits;
        void Step(TBlock& block) {
            for (std::uint64_t& word : block) word = bits.wordAt_(bits.next_++);
        }
    };

    std::function<std::uint64_t(std::int64_t)> wordAt_;
    std::int64_t next_ = 0;
    TBlock refused_{};
    std::size_t refusedLeft_ = 0;
};
