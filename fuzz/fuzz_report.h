// Reporting a violated check with the input that broke it, shared by the
// fuzz targets.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace orvessa::fuzz {

[[noreturn]] inline void Violated(const char* target, const char* what, std::string_view input) {
    std::fprintf(stderr, "%s: %s\n  input (%zu bytes): \"", target, what, input.size());
    for (const char c : input) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f && c != '"' && c != '\\')
            std::fputc(c, stderr);
        else
            std::fprintf(stderr, "\\x%02x", u);
    }
    std::fprintf(stderr, "\"\n");
    std::abort();
}

}  // namespace orvessa::fuzz
