// Keyboard mnemonics: the letter after '&' in a caption ("&Font" is
// reached with Alt+F).
#pragma once

#include <string>
#include <vector>

// The first caption whose mnemonic is key ('A' to 'Z' or '0' to '9', in
// either case); -1 when none has it or key is neither a letter nor a
// digit. A caption's mnemonic is the character after its first '&'; a
// caption without one, or ending in '&', has none.
int FindPageByMnemonic(const std::vector<std::string>& captions, char32_t key);
