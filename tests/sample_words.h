// The katakana words of the bundled sample text, read and extracted as the program does: a
// realistic word list for the tests of the layers above extraction (and of word files).
#pragma once

#include <string>
#include <vector>

#include "documents/text_reader.h"
#include "extract/katakana_extractor.h"
#include "test_support.h"

namespace nanakamado::test {

inline const std::vector<std::u16string>& SampleWords() {
    static const std::vector<std::u16string> words = ExtractWords(ReadTextFile(ExamplePath("sample-utf8.txt")).lines);
    return words;
}

}  // namespace nanakamado::test
