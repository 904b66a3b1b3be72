// What the tests of the walk models share: a history from its symbols, a symbol from its
// character, limits that keep every walk, and a small bigram model worked out by hand.
#pragma once

#include <memory>
#include <string>

#include "model/context_counter.h"
#include "model/model_choice.h"
#include "model/name_model.h"
#include "test_support.h"
#include "text/katakana_tables.h"
#include "text/word_symbols.h"

namespace nanakamado::test {

// Length limits that keep every walk, however short or long.
inline constexpr LengthLimits kNoLimits{LengthMode::None, LengthMode::None, 0, 0};

// The history of a walk that drew these symbols after the start.
inline SymbolHistory History(const char* symbolsAfterTheStart) {
    SymbolHistory history;
    for (const std::uint8_t symbol : WordSymbols(U16(symbolsAfterTheStart))) history.Push(symbol);
    return history;
}

// The symbol of one character (■ for the end).
inline int Symbol(const char* character) {
    return std::string(character) == "■" ? kBoundarySymbol : SymbolIndex(U16(character)[0]);
}

// A bigram model (backoff, order 1, no prior) of アイ, イア and ウア: ■ア ■イ ■ウ 1/3 each; after
// ア: イ 1/3, the end 2/3; after イ: ア and the end 1/2; after ウ: ア.
inline std::shared_ptr<const WalkModel> SmallBigramModel() {
    NameModelBuilder builder;
    for (const std::u16string word : {u"アイ", u"イア", u"ウア"}) builder.AddLine(word);
    auto bigrams = std::make_shared<NameModel>();
    builder.Finish(LengthLimits{}, *bigrams);
    const ContextCounter counter(1);
    return MakeWalkModel(bigrams, counter, ModelSettings{});
}

}  // namespace nanakamado::test
