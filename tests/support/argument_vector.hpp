// The argument vector a program's main receives, made from words.
#pragma once

#include <string>
#include <vector>

// Pointers to each word of `words`, then a null pointer; valid while `words` lives unchanged.
inline std::vector<char*> argument_vector(std::vector<std::string>& words)
{
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    return argv;
}
